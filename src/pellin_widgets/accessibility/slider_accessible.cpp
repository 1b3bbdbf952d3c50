/*
 * Turns a slider's number, bounds and step into a reader's value interface, reading the widget at
 * each question. Its role is settled once, in the constructor, by the widget's class. The value is
 * heard both as text and as a number, and a number set by a reader goes straight to the slider.
 */
#include "pellin_widgets/accessibility/slider_accessible.h"

#include <QAbstractSlider>
#include <QDial>
#include <QScrollBar>

SliderAccessible::SliderAccessible(QAbstractSlider* slider)
    : ScreenPlacedWidgetAccessible(slider, qobject_cast<QScrollBar*>(slider) ? QAccessible::ScrollBar
                                           : qobject_cast<QDial*>(slider)    ? QAccessible::Dial
                                                                             : QAccessible::Slider)
{
    addControllingSignal(QStringLiteral("valueChanged(int)"));
}

QAbstractSlider* SliderAccessible::slider() const
{
    return static_cast<QAbstractSlider*>(widget());
}

QString SliderAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    if (kind == QAccessible::Value)
        return QString::number(slider()->value());
    return QAccessibleWidget::text(kind);
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!isValid())
        return {};
    // The cast picks the value interface's part of this object; the bare address of this may be
    // another part's.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return ScreenPlacedWidgetAccessible::interface_cast(type);
}

QVariant SliderAccessible::currentValue() const
{
    return slider()->value();
}

void SliderAccessible::setCurrentValue(const QVariant& value)
{
    // The slider keeps the number within its bounds: 150 on a slider from 0 to 100 sets 100.
    slider()->setValue(value.toInt());
}

QVariant SliderAccessible::maximumValue() const
{
    return slider()->maximum();
}

QVariant SliderAccessible::minimumValue() const
{
    return slider()->minimum();
}

QVariant SliderAccessible::minimumStepSize() const
{
    return slider()->singleStep();
}
