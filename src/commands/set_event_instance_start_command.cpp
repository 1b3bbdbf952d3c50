#include "commands/set_event_instance_start_command.h"

#include "commands/operations/schedule_operations.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"

#include <QCoreApplication>

SetEventInstanceStartCommand::SetEventInstanceStartCommand(const CommandServices& services, std::uint32_t eventId,
                                                           const QDate& occurrenceDate, const QDateTime& newStart,
                                                           QUndoCommand* parent)
    : EventInstanceCommand(QCoreApplication::translate("QObject", "Set event instance start"), services, eventId,
                           occurrenceDate, newStart, parent)
{
}

bool SetEventInstanceStartCommand::acceptsDrag(const Vesko::SchedulingEvent& event,
                                               AstronomicalEventCalculator& calculator) const
{
    const Scheduling::Extent extent =
        event.getRule().isRecurring() ? event.getRawInstanceExtent(occurrenceDate()) : event.getFirstExtent();
    if (extent.getEndType() == Scheduling::EventEndType::Auto)
        return true;
    // A start at or after the end would leave an occurrence without length.
    const QDateTime end = Scheduling::resolveEnd(extent, calculator);
    return !end.isValid() || QDateTime(dateTime().date(), dateTime().time(), Qt::UTC) < end;
}

void SetEventInstanceStartCommand::edit(TimelineBuilder::Operations&)
{
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    VeskoOperations::setEventInstanceStart(eventId(), occurrenceDate(), dateTime(), calculator);
}
