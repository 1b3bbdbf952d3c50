/*
 * Checks that an occurrence can be split off and that one more event fits, then delegates the
 * split and remembers which event now holds the occurrence.
 */
#include "commands/detach_occurrence_command.h"

#include "commands/operations/schedule_operations.h"
#include "model/core/scheduling_event.h"
#include "operations/capacity_guard.h"

#include <QCoreApplication>

DetachOccurrenceCommand::DetachOccurrenceCommand(const CommandServices& services, std::uint32_t eventId,
                                                 const QDate& date, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("DetachOccurrenceCommand", "Detach Event Occurrence"), services,
                      parent)
    , m_eventId(eventId)
    , m_date(date)
{
}

bool DetachOccurrenceCommand::isValid() const
{
    return VeskoOperations::canDetachOccurrence(m_eventId, m_date)
           && TarnelOperations::hasCapacity(Vesko::SchedulingEvent::_getArrayId(), 1);
}

void DetachOccurrenceCommand::edit(TimelineBuilder::Operations&)
{
    const std::uint32_t held = VeskoOperations::detachOccurrence(m_eventId, m_date);
    // Getting the event's own id back means no separate event holds the occurrence, recorded as
    // -1. The signed 64-bit type fits every 32-bit id beside that marker.
    m_detached = held == m_eventId ? -1 : std::int64_t(held);
}
