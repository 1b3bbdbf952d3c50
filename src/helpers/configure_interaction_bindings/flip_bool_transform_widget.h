/*
 * Keeps the control together with the definition it writes to: setEditor() shows the editor's edit
 * copy, and later choices go straight into that copy.
 */
#pragma once

// Edits a Flip transform: which input value (on, off or any) flips the
// output.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <memory>

class FlipBoolTransformDefinition;
class QLabel;
class VeskoSegmentedControl;

class FlipBoolTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FlipBoolTransformWidget(QWidget* parent = nullptr);
    ~FlipBoolTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    VeskoSegmentedControl* triggerControl() const { return m_control; }

private:
    void onCurrentIndexChanged(int index);

    // Shared with the editor's edit copy; null when there is none or it is of another kind.
    std::shared_ptr<FlipBoolTransformDefinition> m_definition;
    QLabel* m_label = nullptr;
    VeskoSegmentedControl* m_control = nullptr;
};
