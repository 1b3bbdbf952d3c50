#pragma once

// Edits a Toggle between two levels: for the input turning off and for it
// turning on, either no change or a level. A side set to no change shows an
// empty, disabled level box; choosing "Set level" stores 0 % for off and
// 100 % for on and puts the focus in that side's box.

#include "helpers/configure_interaction_bindings/two_sided_transform_widget.h"

#include <memory>

class FractionPairTransformDefinition;
class QDoubleSpinBox;

class FractionPairTransformWidget : public TwoSidedTransformWidget
{
    Q_OBJECT

public:
    explicit FractionPairTransformWidget(QWidget* parent = nullptr);
    ~FractionPairTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    QDoubleSpinBox* spinBox(Side side) const { return m_boxes[side]; }

protected:
    void onSegmentChanged(Side side, int segment) override;

private:
    QDoubleSpinBox* createBox(Side side);
    double level(Side side) const;
    void setLevel(Side side, double level);
    void showSide(Side side);

    std::shared_ptr<FractionPairTransformDefinition> m_definition;
    QDoubleSpinBox* m_boxes[2] = {};
};
