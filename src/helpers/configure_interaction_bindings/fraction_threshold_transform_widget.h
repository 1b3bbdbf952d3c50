/*
 * Ties a percentage box and a two-way control to one threshold definition. setEditor() has to run
 * before input has any effect; from then on each field stores its own half of the setting.
 */
#pragma once

// Edits a Threshold transform: the level, from 0 % to 100 %, and on which
// side of it the output turns on.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <memory>

class FractionThresholdTransformDefinition;
class QDoubleSpinBox;
class QLabel;
class VeskoSegmentedControl;

class FractionThresholdTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FractionThresholdTransformWidget(QWidget* parent = nullptr);
    ~FractionThresholdTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    QDoubleSpinBox* thresholdBox() const { return m_threshold; }
    VeskoSegmentedControl* sideControl() const { return m_side; }

private:
    void onSideChanged(int index);

    // Shared with the editor's edit copy, so changes show there at once; null when the copy is
    // missing or of another kind.
    std::shared_ptr<FractionThresholdTransformDefinition> m_definition;
    QLabel* m_thresholdLabel = nullptr;
    QDoubleSpinBox* m_threshold = nullptr;
    QLabel* m_sideLabel = nullptr;
    VeskoSegmentedControl* m_side = nullptr;
};
