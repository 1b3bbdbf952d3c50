/*
 * Answers for a progress bar with numbers read from it at each question, and leaves the rest to
 * the interface it derives from. interface_cast hands out this same object as the value and the
 * picture interface.
 */
#include "pellin_widgets/accessibility/progress_bar_accessible.h"

#include <QProgressBar>

ProgressBarAccessible::ProgressBarAccessible(QProgressBar* bar)
    : ScreenPlacedWidgetAccessible(bar, QAccessible::ProgressBar)
{
}

QProgressBar* ProgressBarAccessible::bar() const
{
    return static_cast<QProgressBar*>(widget());
}

QString ProgressBarAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    // Its number, whatever text the bar shows (none, a percentage, a count).
    if (kind == QAccessible::Value)
        return QString::number(bar()->value());
    return QAccessibleWidget::text(kind);
}

void* ProgressBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!isValid())
        return {};
    // The cast must come before the pointer turns into void*: each base lies at its own address
    // within the object, and the caller takes the void* for exactly the interface it asked for.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface*>(this);
    return ScreenPlacedWidgetAccessible::interface_cast(type);
}

QAccessible::State ProgressBarAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = ScreenPlacedWidgetAccessible::state();
    state.readOnly = true;
    return state;
}

QVariant ProgressBarAccessible::currentValue() const
{
    return bar()->value();
}

QVariant ProgressBarAccessible::maximumValue() const
{
    return bar()->maximum();
}

QVariant ProgressBarAccessible::minimumValue() const
{
    return bar()->minimum();
}

// A hundredth of the way, as Qt tells it.
QVariant ProgressBarAccessible::minimumStepSize() const
{
    // Divided by a double, so a bar from 0 to 50 steps by 0.5, where whole numbers would give 0.
    return (bar()->maximum() - bar()->minimum()) / 100.0;
}

QString ProgressBarAccessible::imageDescription() const
{
    return widget()->toolTip();
}
