/*
 * Applies one drag by looking up the event, configuring an astronomical calculator and handing
 * both to one of two schedule operations, chosen by whether the event recurs.
 */
#include "commands/move_scheduled_event_instance_command.h"

#include "archive/typed_access.h"
#include "commands/operations/schedule_operations.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <QCoreApplication>

MoveScheduledEventInstanceCommand::MoveScheduledEventInstanceCommand(const CommandServices& services,
                                                                     std::uint32_t eventId, const QDate& occurrenceDate,
                                                                     const QDateTime& newStart, QUndoCommand* parent)
    : EventInstanceCommand(QCoreApplication::translate("QObject", "Move Event instance"), services, eventId,
                           occurrenceDate, newStart, parent)
{
}

void MoveScheduledEventInstanceCommand::edit(TimelineBuilder::Operations&)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId());
    // An event that is gone makes the edit do nothing.
    if (!event)
        return;
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    // A recurring event needs the occurrence date to tell which of its dates moves. A one-off
    // event has a single start, so the new date and time is enough.
    if (event->getRule().isRecurring())
        VeskoOperations::moveEventOccurrence(eventId(), occurrenceDate(), dateTime(), calculator);
    else
        VeskoOperations::moveEventStart(eventId(), dateTime(), calculator);
}
