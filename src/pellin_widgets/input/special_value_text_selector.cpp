/*
 * Filters the mouse events of the spin box's line edit and, while its text equals the
 * special-value text, selects everything instead of placing the cursor.
 */
#include "pellin_widgets/input/special_value_text_selector.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>

SpecialValueTextSelector::SpecialValueTextSelector(QAbstractSpinBox* spinBox)
    : QObject(spinBox)
    , m_spinBox(spinBox)
    , m_lineEdit(spinBox ? spinBox->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
{
    if (m_lineEdit)
        m_lineEdit->installEventFilter(this);
}

bool SpecialValueTextSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_lineEdit || !m_lineEdit->isEnabled())
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    // An empty field without special-value text counts as showing it.
    if (m_lineEdit->text() != m_spinBox->specialValueText())
        return false;
    // Press and release are both swallowed: a press let through would put the cursor into the word
    // and drop the selection.
    m_lineEdit->selectAll();
    return true;
}
