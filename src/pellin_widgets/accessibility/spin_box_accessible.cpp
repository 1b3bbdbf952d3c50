/*
 * Answers for spin boxes of several kinds through their common base, so the number and its bounds
 * are read by property name and not by typed calls. Questions about the text by offsets go to a
 * second interface over the inner field, made when first needed and kept by this one.
 */
#include "pellin_widgets/accessibility/spin_box_accessible.h"

#include "pellin_widgets/accessibility/line_edit_accessible.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

SpinBoxAccessible::SpinBoxAccessible(QAbstractSpinBox* spinBox)
    : ScreenPlacedWidgetAccessible(spinBox, QAccessible::SpinBox)
{
    // The signal's signature differs by kind; a date or time edit has neither.
    if (qobject_cast<QSpinBox*>(spinBox))
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    else if (qobject_cast<QDoubleSpinBox*>(spinBox))
        addControllingSignal(QStringLiteral("valueChanged(double)"));
}

// Defined here, where LineEditAccessible is a complete type, as the unique_ptr needs to delete it.
SpinBoxAccessible::~SpinBoxAccessible() = default;

QAbstractSpinBox* SpinBoxAccessible::spinBox() const
{
    return static_cast<QAbstractSpinBox*>(widget());
}

LineEditAccessible* SpinBoxAccessible::field() const
{
    if (!m_field) {
        // The field is the spin box's direct child (its getter is protected).
        if (auto* edit = spinBox()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            m_field = std::make_unique<LineEditAccessible>(edit);
    }
    // A kept interface whose field has gone is not handed out; callers must be ready for null.
    return m_field && m_field->isValid() ? m_field.get() : nullptr;
}

QString SpinBoxAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    if (kind != QAccessible::Value)
        return QAccessibleWidget::text(kind);
    // A decimal spin box's value is its number as shown, without the
    // prefix and suffix around it.
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(spinBox()))
        return decimal->textFromValue(decimal->value());
    // A whole number keeps its prefix and suffix: with the suffix " min", 5 is heard as "5 min",
    // while a decimal box of two places gives "5.00".
    return spinBox()->text();
}

void* SpinBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!isValid())
        return {};
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    // The field's own, read and changed as the field is.
    if (type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface) {
        LineEditAccessible* text = field();
        // The pointer leads into the object m_field owns, so it lasts no longer than this
        // interface.
        return text ? text->interface_cast(type) : nullptr;
    }
    return ScreenPlacedWidgetAccessible::interface_cast(type);
}

QVariant SpinBoxAccessible::currentValue() const
{
    return spinBox()->property("value");
}

void SpinBoxAccessible::setCurrentValue(const QVariant& value)
{
    spinBox()->setProperty("value", value);
}

QVariant SpinBoxAccessible::maximumValue() const
{
    // A date or time edit has no property of this name, so the answer is an invalid QVariant.
    return spinBox()->property("maximum");
}

QVariant SpinBoxAccessible::minimumValue() const
{
    return spinBox()->property("minimum");
}

QVariant SpinBoxAccessible::minimumStepSize() const
{
    return spinBox()->property("stepSize");
}
