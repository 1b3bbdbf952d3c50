#include "commands/schedule_commands.h"

#include "archive/typed_access.h"
#include "commands/add_or_remove_exceptions_command.h"
#include "commands/delete_first_instance_command.h"
#include "commands/operations/schedule_operations.h"
#include "commands/remove_scheduled_event_command.h"
#include "commands/set_event_property_command.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "operations/tag_owned_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/occurrence_expansion.h"

#include <QCoreApplication>

namespace {

// The committed event when the date is one of its occurrences, else null.
Archive::ConstObjectPtr<Vesko::SchedulingEvent> occurrenceEvent(std::uint32_t eventId, const QDate& date,
                                                                AstronomicalEventCalculator& calculator)
{
    auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    if (!event || !VeskoOperations::isScheduleDate(date)
        || !VeskoOperations::isEventOccurrence(*event, date, calculator))
        return {};
    return event;
}

} // namespace

std::unique_ptr<VeskoUndoCommand> makeDeleteEventInstanceCommand(const CommandServices& services, std::uint32_t eventId,
                                                                 const QDate& date)
{
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    const auto event = occurrenceEvent(eventId, date, calculator);
    if (!event)
        return nullptr;
    // An event a tag's own schedule makes stays where the tag refers to it:
    // moving its start or removing it would leave the tag pointing at a
    // different or missing event, so one occurrence goes as an exception.
    if (isTagScheduleEvent(*event))
        return std::make_unique<AddOrRemoveExceptionsCommand>(services, eventId, Scheduling::DateRange{date, date},
                                                              true);
    if (Scheduling::countFirstOccurrences(*event, calculator, 2) < 2)
        return std::make_unique<RemoveScheduledEventCommand>(services, eventId);
    if (date == event->getStartDate())
        return std::make_unique<DeleteFirstInstanceCommand>(services, eventId);
    return std::make_unique<AddOrRemoveExceptionsCommand>(services, eventId, Scheduling::DateRange{date, date}, true);
}

std::unique_ptr<VeskoUndoCommand> makeDeleteFutureEventInstancesCommand(const CommandServices& services,
                                                                        std::uint32_t eventId, const QDate& date)
{
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    const auto event = occurrenceEvent(eventId, date, calculator);
    if (!event)
        return nullptr;
    if (event->getStartDate() < date) {
        auto command = SetEventPropertyCommand::recurrenceEndDate(services, eventId, date.addDays(-1));
        command->setText(QCoreApplication::translate("QObject", "Delete this and all future event instances"));
        return command;
    }
    return std::make_unique<RemoveScheduledEventCommand>(services, eventId);
}
