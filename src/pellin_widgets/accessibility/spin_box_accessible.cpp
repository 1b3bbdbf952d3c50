#include "pellin_widgets/accessibility/spin_box_accessible.h"

#include "pellin_widgets/accessibility/line_edit_accessible.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

SpinBoxAccessible::SpinBoxAccessible(QAbstractSpinBox* spinBox)
    : ScreenPlacedWidgetAccessible(spinBox, QAccessible::SpinBox)
{
    if (qobject_cast<QSpinBox*>(spinBox))
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    else if (qobject_cast<QDoubleSpinBox*>(spinBox))
        addControllingSignal(QStringLiteral("valueChanged(double)"));
}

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
    return m_field && m_field->isValid() ? m_field.get() : nullptr;
}

QAccessibleTextInterface* SpinBoxAccessible::fieldText() const
{
    return field();
}

QAccessibleEditableTextInterface* SpinBoxAccessible::fieldEditing() const
{
    return field();
}

QString SpinBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Value)
        return QAccessibleWidget::text(kind);
    // A decimal spin box's value is its number as shown, without the
    // prefix and suffix around it.
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(spinBox()))
        return decimal->textFromValue(decimal->value());
    return spinBox()->text();
}

void* SpinBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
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

void SpinBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (QAccessibleTextInterface* text = fieldText())
        text->selection(selectionIndex, startOffset, endOffset);
}

int SpinBoxAccessible::selectionCount() const
{
    QAccessibleTextInterface* text = fieldText();
    return text ? text->selectionCount() : 0;
}

void SpinBoxAccessible::addSelection(int startOffset, int endOffset)
{
    if (QAccessibleTextInterface* text = fieldText())
        text->addSelection(startOffset, endOffset);
}

void SpinBoxAccessible::removeSelection(int selectionIndex)
{
    if (QAccessibleTextInterface* text = fieldText())
        text->removeSelection(selectionIndex);
}

void SpinBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (QAccessibleTextInterface* text = fieldText())
        text->setSelection(selectionIndex, startOffset, endOffset);
}

int SpinBoxAccessible::cursorPosition() const
{
    QAccessibleTextInterface* text = fieldText();
    return text ? text->cursorPosition() : 0;
}

void SpinBoxAccessible::setCursorPosition(int position)
{
    if (QAccessibleTextInterface* text = fieldText())
        text->setCursorPosition(position);
}

QString SpinBoxAccessible::text(int startOffset, int endOffset) const
{
    QAccessibleTextInterface* text = fieldText();
    return text ? text->text(startOffset, endOffset) : QString();
}

QString SpinBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* text = fieldText();
    return text ? text->textBeforeOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString SpinBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* text = fieldText();
    return text ? text->textAfterOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString SpinBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* text = fieldText();
    return text ? text->textAtOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

int SpinBoxAccessible::characterCount() const
{
    QAccessibleTextInterface* text = fieldText();
    return text ? text->characterCount() : 0;
}

QRect SpinBoxAccessible::characterRect(int offset) const
{
    QAccessibleTextInterface* text = fieldText();
    return text ? text->characterRect(offset) : QRect();
}

int SpinBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    QAccessibleTextInterface* text = fieldText();
    return text ? text->offsetAtPoint(point) : -1;
}

void SpinBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    if (QAccessibleTextInterface* text = fieldText())
        text->scrollToSubstring(startIndex, endIndex);
}

QString SpinBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    QAccessibleTextInterface* text = fieldText();
    return text ? text->attributes(offset, startOffset, endOffset) : QString();
}

void SpinBoxAccessible::deleteText(int startOffset, int endOffset)
{
    if (QAccessibleEditableTextInterface* editing = fieldEditing())
        editing->deleteText(startOffset, endOffset);
}

void SpinBoxAccessible::insertText(int offset, const QString& text)
{
    if (QAccessibleEditableTextInterface* editing = fieldEditing())
        editing->insertText(offset, text);
}

void SpinBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (QAccessibleEditableTextInterface* editing = fieldEditing())
        editing->replaceText(startOffset, endOffset, text);
}
