/*
 * Hands each finished edit of a user-number spin box to the subclass's commit; the array and scope
 * set here select the pool of numbers.
 */
#include "helpers/configure_tags/number_component.h"

#include "style/user_number_spin_box.h"

#include <QLabel>
#include <QSignalBlocker>

QVariant NumberComponent::value() const
{
    return m_spinBox ? unsigned(m_spinBox->value()) : 0u;
}

void NumberComponent::retranslate()
{
    if (label())
        label()->setText(tr("Number"));
}

void NumberComponent::setUserNumberArray(int array)
{
    if (m_spinBox)
        m_spinBox->arrayId = array;
}

void NumberComponent::setUserNumberScope(int scope)
{
    if (m_spinBox)
        m_spinBox->scopeId = scope;
}

void NumberComponent::clear()
{
    if (!m_spinBox)
        return;
    // The scope is left as it is, so using the box again takes at least a new setUserNumberArray.
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->clear();
    m_spinBox->arrayId = UserNumberSpinBox::Unbound;
    m_spinBox->ownNumber = -1;
}

QWidget* NumberComponent::createEditor()
{
    m_spinBox = new UserNumberSpinBox;
    connect(m_spinBox, &QSpinBox::editingFinished, this, [this] { commit(); });
    return wrap(m_spinBox, 0);
}

void NumberComponent::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_spinBox);
    const int number = int(value.toUInt());
    // Set before the value, so the box already knows the number as the object's own when it
    // arrives.
    m_spinBox->ownNumber = number;
    m_spinBox->setValue(number);
}
