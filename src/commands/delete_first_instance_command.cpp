/*
 * Removes the first occurrence of a recurring event. isValid makes sure a second occurrence exists
 * for the series to start at, and edit leaves the change to deleteFirstInstance.
 */
#include "commands/delete_first_instance_command.h"

#include "archive/typed_access.h"
#include "commands/operations/schedule_operations.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/occurrence_expansion.h"

#include <QCoreApplication>

DeleteFirstInstanceCommand::DeleteFirstInstanceCommand(const CommandServices& services, std::uint32_t eventId,
                                                       QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("QObject", "Delete event instance"), services, parent)
    , m_eventId(eventId)
{
}

bool DeleteFirstInstanceCommand::isValid() const
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId);
    if (!event || !event->getRule().isValid())
        return false;
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    // Two dates are enough to decide: a series that yields only one, or none, is refused.
    return Scheduling::firstOccurrenceDates(*event, calculator, 2).size() >= 2;
}

void DeleteFirstInstanceCommand::edit(TimelineBuilder::Operations&)
{
    // Set up exactly as in isValid, so that both work out the same occurrences for events that
    // depend on the sun.
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    VeskoOperations::deleteFirstInstance(m_eventId, calculator);
}
