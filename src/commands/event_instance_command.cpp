#include "commands/event_instance_command.h"

#include "archive/typed_access.h"
#include "commands/operations/schedule_operations.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"

EventInstanceCommand::EventInstanceCommand(const QString& text, const CommandServices& services, std::uint32_t eventId,
                                           const QDate& occurrenceDate, const QDateTime& dateTime, QUndoCommand* parent)
    : UndoDataCommand(text, services, parent)
    , m_eventId(eventId)
    , m_date(occurrenceDate)
    , m_dateTime(dateTime)
{
}

bool EventInstanceCommand::isValid() const
{
    if (m_eventId == 0xFFFFFFFFu || !m_dateTime.isValid() || !VeskoOperations::isScheduleDate(m_dateTime.date())
        || !VeskoOperations::isScheduleDate(m_date))
        return false;
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event)
        return false;
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    return VeskoOperations::isEventOccurrence(*event, m_date, calculator) && acceptsDrag(*event, calculator);
}
