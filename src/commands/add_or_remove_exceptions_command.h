#pragma once

// Adds ranges of dates to, or removes them from, the dates a scheduled event
// (array 52) leaves out ("Add schedule exception", "Remove schedule
// exception"). Redo and undo alternate between adding and removing the same
// ranges; the text stays the one of construction. Refused before anything
// changes: a missing event, no range, and a range that is not a span of
// dates from 1900 to 2100.

#include "commands/value_swap_command.h"
#include "scheduling/event/date_range.h"

#include <cstdint>

class AddOrRemoveExceptionsCommand : public ValueSwapCommand
{
public:
    AddOrRemoveExceptionsCommand(const CommandServices& services, std::uint32_t eventId,
                                 const Scheduling::DateRange& range, bool add, QUndoCommand* parent = nullptr);
    AddOrRemoveExceptionsCommand(const CommandServices& services, std::uint32_t eventId,
                                 const Scheduling::DateRangeList& ranges, bool add, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    // Whether the next run adds.
    bool adds() const { return m_add; }

protected:
    void swap() override;

private:
    std::uint32_t m_eventId;
    bool m_add;
    Scheduling::DateRangeList m_ranges;
};
