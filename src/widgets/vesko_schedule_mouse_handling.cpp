/*
 * Ends mouse gestures on the schedule views as undo commands or as signals. Moving an occurrence
 * or its start first looks for the target date among the series' excluded dates and then pushes a
 * command; a refusal at either step is reported with that date. A new end is pushed without that
 * check or report. Clicks are sorted by hit testing into those on an item and those on an empty
 * cell, and handleClick returns true only for a double click it turned into a signal.
 */
#include "widgets/vesko_schedule_mouse_handling.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/move_scheduled_event_instance_command.h"
#include "commands/set_event_instance_end_command.h"
#include "commands/set_event_instance_start_command.h"
#include "model/core/scheduling_event.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"

#include <QMouseEvent>

#include <cmath>

namespace {

QPoint pointerPosition(const QMouseEvent& event)
{
    // Floor after adding a half rounds halves upwards on both sides of zero: 10.5 becomes 11 and
    // -0.5 becomes 0. A bare cast would turn 10.9 into 10.
    return QPoint(int(std::floor(event.position().x() + 0.5)), int(std::floor(event.position().y() + 0.5)));
}

} // namespace

VeskoScheduleMouseHandling::VeskoScheduleMouseHandling(UndoFramework& undo, const CommandServices& services,
                                                       QObject* parent)
    : QObject(parent), m_undo(undo), m_services(services)
{
}

VeskoScheduleMouseHandling::~VeskoScheduleMouseHandling() = default;

bool VeskoScheduleMouseHandling::excludes(std::uint32_t eventId, const QDate& date)
{
    // An event that is not found counts as not excluded, so the decision is left to the command
    // pushed next.
    const auto event = Archive::findObject<Vesko::SchedulingEvent>(eventId);
    return event && event->isDateExcluded(date);
}

template <typename Command>
bool VeskoScheduleMouseHandling::push(std::unique_ptr<Command> command)
{
    // A refused command stays here and goes with the pointer.
    return m_undo.push(command);
}

void VeskoScheduleMouseHandling::createRange(const QDateTime& start, const QDateTime& end)
{
    // secsTo counts whole seconds: 09:00 to 10:30 gives 5400.
    emit addNewEvent(start, start.secsTo(end));
}

void VeskoScheduleMouseHandling::moveInstance(const Scheduling::EventInstance& occurrence, const QDateTime& start)
{
    // The id and the target date are copied before the push, so the failure signal does not read
    // the occurrence again after a command has run.
    const std::uint32_t eventId = occurrence.eventId;
    const QDate target = start.date();
    // A command the project refuses (an event gone meanwhile, a date out of
    // range) is a failed move as much as an excluded date.
    if (excludes(eventId, target)
        || !push(std::make_unique<MoveScheduledEventInstanceCommand>(m_services, eventId, occurrence.seriesDate,
                                                                     start)))
        emit moveInstanceFailed(eventId, target);
}

void VeskoScheduleMouseHandling::setInstanceStart(const Scheduling::EventInstance& occurrence,
                                                  const QDateTime& start, Scheduling::Views::Item*)
{
    const std::uint32_t eventId = occurrence.eventId;
    const QDate target = start.date();
    // The exclusion is tested first, so for an excluded date no command is even built.
    if (excludes(eventId, target)
        || !push(std::make_unique<SetEventInstanceStartCommand>(m_services, eventId, occurrence.seriesDate, start)))
        emit modifyInstanceStartFailed(eventId, target);
}

void VeskoScheduleMouseHandling::setInstanceEnd(const Scheduling::EventInstance& occurrence, const QDateTime& end,
                                                Scheduling::Views::Item*)
{
    push(std::make_unique<SetEventInstanceEndCommand>(m_services, occurrence.eventId, occurrence.seriesDate, end));
}

bool VeskoScheduleMouseHandling::handleClick(const QMouseEvent& event, int clickCount)
{
    const QPoint position = pointerPosition(event);
    const Scheduling::Views::Item* item = anyItemAt(position);
    if (clickCount == 1) {
        // An item is the library's to select or drag.
        if (item)
            return false;
        // A position without a valid cell time selects nothing. False is returned even after the
        // signal: a single click is reported but not claimed.
        const QDateTime at = dateTimeAt(cellAt(position));
        if (at.isValid())
            emit dateSelected(at.date());
        return false;
    }
    if (clickCount != 2)
        return false;
    if (!item) {
        const QDateTime at = dateTimeAt(cellAt(position));
        if (!at.isValid())
            return false;
        emit addNewEvent(at, NewEventSeconds);
        return true;
    }
    // An item that is not interactive gives no signal on a double click, and no new event is asked
    // for over it either.
    if (!item->interactive)
        return false;
    emit editEvent(std::uint32_t(item->eventId));
    return true;
}
