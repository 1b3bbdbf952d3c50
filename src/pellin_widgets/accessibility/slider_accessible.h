#pragma once

// What a reader of the screen hears of one of Qt's sliders, dials or scroll
// bars, answered as Qt's own interfaces answer (its number as its value,
// with its bounds and step; a scroll bar or a dial in the role of one) and
// placed in the screen's pixels (see ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QAbstractSlider;

class SliderAccessible : public ScreenPlacedWidgetAccessible, public QAccessibleValueInterface
{
public:
    explicit SliderAccessible(QAbstractSlider* slider);

    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QAbstractSlider* slider() const;
};
