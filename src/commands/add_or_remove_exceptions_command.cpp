/*
 * Puts a set of date ranges into a scheduled event's exclusions or takes it out, with one body,
 * swap, for both directions. The flag m_add tells swap which way to go, and swap inverts it at the
 * end, so the next run reverses this one. isValid looks at the committed event and the dates
 * without changing anything.
 */
#include "commands/add_or_remove_exceptions_command.h"

#include "archive/typed_access.h"
#include "commands/operations/schedule_operations.h"
#include "model/core/scheduling_event.h"

#include <QCoreApplication>

namespace {

QString exceptionText(bool add)
{
    return add ? QCoreApplication::translate("QObject", "Add schedule exception")
               : QCoreApplication::translate("QObject", "Remove schedule exception");
}

} // namespace

AddOrRemoveExceptionsCommand::AddOrRemoveExceptionsCommand(const CommandServices& services, std::uint32_t eventId,
                                                           const Scheduling::DateRange& range, bool add,
                                                           QUndoCommand* parent)
    : AddOrRemoveExceptionsCommand(services, eventId, Scheduling::DateRangeList{range}, add, parent)
{
}

// The text comes from the constructor argument, because m_add is not yet set while the base class
// is built.
AddOrRemoveExceptionsCommand::AddOrRemoveExceptionsCommand(const CommandServices& services, std::uint32_t eventId,
                                                           const Scheduling::DateRangeList& ranges, bool add,
                                                           QUndoCommand* parent)
    : ValueSwapCommand(exceptionText(add), services, parent)
    , m_eventId(eventId)
    , m_add(add)
    , m_ranges(ranges)
{
}

bool AddOrRemoveExceptionsCommand::isValid() const
{
    if (m_ranges.isEmpty() || !Archive::findCommittedObject<Vesko::SchedulingEvent>(m_eventId))
        return false;
    for (const Scheduling::DateRange& range : m_ranges) {
        // The first bad range refuses the whole list, so good ranges beside it are not accepted on
        // their own.
        if (!range.isValid() || !VeskoOperations::isScheduleDate(range.first)
            || !VeskoOperations::isScheduleDate(range.last))
            return false;
    }
    return true;
}

void AddOrRemoveExceptionsCommand::swap()
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(m_eventId);
    // Leaving before the flip keeps the direction for the next run, as nothing was changed.
    if (!event)
        return;
    for (const Scheduling::DateRange& range : m_ranges) {
        if (m_add)
            event->addExclusion(range);
        else
            event->removeExclusion(range);
    }
    // Built with add true, the first run excludes the ranges and leaves false here; the second
    // removes them and restores true.
    m_add = !m_add;
}
