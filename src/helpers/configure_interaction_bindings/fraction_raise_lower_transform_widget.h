#pragma once

// Edits a Raise/Lower transform: the step added to the current level, from
// -100 % to 100 %; a negative step lowers it.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <memory>

class FractionRaiseLowerTransformDefinition;
class QDoubleSpinBox;
class QLabel;

class FractionRaiseLowerTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FractionRaiseLowerTransformWidget(QWidget* parent = nullptr);
    ~FractionRaiseLowerTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    QDoubleSpinBox* stepBox() const { return m_step; }

private:
    std::shared_ptr<FractionRaiseLowerTransformDefinition> m_definition;
    QLabel* m_label = nullptr;
    QDoubleSpinBox* m_step = nullptr;
};
