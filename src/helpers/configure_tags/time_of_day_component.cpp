/*
 * Edits a QTime in a QTimeEdit and pushes a command for each new time the user enters. showValue()
 * blocks the editor's signals, because setTime() would otherwise emit timeChanged and push a
 * command for a value that was only being displayed.
 */
#include "helpers/configure_tags/time_of_day_component.h"

#include "commands/set_tag_set_update_time_command.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>

QVariant TimeOfDayComponent::value() const
{
    return m_edit ? m_edit->time() : QTime();
}

void TimeOfDayComponent::retranslate()
{
    if (label())
        label()->setText(tr("Time of day to update the current tag"));
}

QWidget* TimeOfDayComponent::createEditor()
{
    m_edit = new QTimeEdit;
    connect(m_edit, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
        if (commandServices)
            push(std::make_unique<SetTagSetUpdateTimeCommand>(std::uint32_t(objectId), time, *commandServices));
    });
    return wrap(m_edit, 1, false);
}

void TimeOfDayComponent::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_edit);
    m_edit->setTime(value.toTime());
}
