#include "commands/set_event_recurrence_command.h"

#include "archive/typed_access.h"
#include "commands/operations/schedule_operations.h"
#include "model/core/scheduling_event.h"

#include <QCoreApplication>

namespace {

QString recurrenceText(Scheduling::RecurrenceType type)
{
    using Scheduling::RecurrenceType;
    switch (type) {
    case RecurrenceType::Once:
        return QCoreApplication::translate("QObject", "Set event not to recur");
    case RecurrenceType::Daily:
        return QCoreApplication::translate("QObject", "Set event daily recurrence");
    case RecurrenceType::Weekly:
        return QCoreApplication::translate("QObject", "Set event weekly recurrence");
    case RecurrenceType::MonthlyByDay:
    case RecurrenceType::MonthlyByDate:
        return QCoreApplication::translate("QObject", "Set event monthly recurrence");
    case RecurrenceType::Yearly:
        return QCoreApplication::translate("QObject", "Set event annual recurrence");
    case RecurrenceType::YearlyByDate:
    case RecurrenceType::YearlyByDay:
        break;
    }
    return QString();
}

} // namespace

SetEventRecurrenceCommand::SetEventRecurrenceCommand(const CommandServices& services, std::uint32_t eventId,
                                                     const Scheduling::RecurrenceRule& rule, QUndoCommand* parent)
    : UndoDataCommand(recurrenceText(rule.getType()), services, parent)
    , m_eventId(eventId)
    , m_rule(rule)
{
}

bool SetEventRecurrenceCommand::isValid() const
{
    return m_rule.isValid() && Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
}

void SetEventRecurrenceCommand::edit(TimelineBuilder::Operations&)
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return;
    VeskoOperations::pruneChangesForRule(*event, m_rule);
    event->setRule(m_rule);
}
