/*
 * Shows a bool on a switch and passes each toggle to the subclass's commit(). showValue() blocks
 * the switch's signals, so displaying a value does not commit it.
 */
#include "helpers/configure_tags/yes_no_choice_component.h"

#include "style/switch_control.h"

#include <QSignalBlocker>

QVariant YesNoChoiceComponent::value() const
{
    // False as long as createEditor() has not run.
    return m_switch && m_switch->isChecked();
}

QWidget* YesNoChoiceComponent::createEditor()
{
    m_switch = new SwitchControl;
    m_switch->setCheckable(true);
    connect(m_switch, &SwitchControl::toggled, this, [this](bool on) { commit(on); });
    return wrap(m_switch, 0);
}

void YesNoChoiceComponent::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(value.toBool());
}
