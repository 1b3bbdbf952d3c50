#include "commands/set_event_instance_end_command.h"

#include "commands/operations/schedule_operations.h"
#include "model/core/scheduling_event.h"
#include "scheduling/util/extent_resolution.h"

#include <QCoreApplication>

SetEventInstanceEndCommand::SetEventInstanceEndCommand(const CommandServices& services, std::uint32_t eventId,
                                                       const QDate& occurrenceDate, const QDateTime& newEnd,
                                                       QUndoCommand* parent)
    : EventInstanceCommand(QCoreApplication::translate("QObject", "Set event instance end"), services, eventId,
                           occurrenceDate, newEnd, parent)
{
}

bool SetEventInstanceEndCommand::acceptsDrag(const Vesko::SchedulingEvent& event,
                                             AstronomicalEventCalculator& calculator) const
{
    const Scheduling::Extent extent =
        event.getRule().isRecurring() ? event.getRawInstanceExtent(occurrenceDate()) : event.getFirstExtent();
    // An end at or before the start would leave an occurrence without length.
    const QDateTime start = Scheduling::resolveStart(extent, calculator);
    return !start.isValid() || start < QDateTime(dateTime().date(), dateTime().time(), Qt::UTC);
}

void SetEventInstanceEndCommand::edit(TimelineBuilder::Operations&)
{
    VeskoOperations::setEventInstanceEnd(eventId(), occurrenceDate(), dateTime());
}
