#pragma once

// Edits a Toggle between two levels: for the input turning off and for it
// turning on, either no change or a level. A side set to no change shows an
// empty, disabled level box; choosing "Set level" stores 0 % for off and
// 100 % for on and puts the focus in that side's box.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <memory>

class FractionPairTransformDefinition;
class QDoubleSpinBox;
class QLabel;
class VeskoSegmentedControl;

class FractionPairTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FractionPairTransformWidget(QWidget* parent = nullptr);
    ~FractionPairTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    enum Side { Off = 0, On = 1 };
    VeskoSegmentedControl* control(Side side) const { return m_sides[side].control; }
    QDoubleSpinBox* spinBox(Side side) const { return m_sides[side].box; }

private:
    struct Row
    {
        QLabel* label = nullptr;
        VeskoSegmentedControl* control = nullptr;
        QDoubleSpinBox* box = nullptr;
    };

    void createRow(Side side);
    double level(Side side) const;
    void setLevel(Side side, double level);
    void showSide(Side side);
    void onSegmentChanged(Side side, int index);

    std::shared_ptr<FractionPairTransformDefinition> m_definition;
    Row m_sides[2];
};
