#pragma once

// Gives a scheduled event (array 52) a new recurrence rule. The per-date
// changes the new rule would not place on their dates go in the same step
// (all of them when the type changes); the first redo captures the event as it
// was, so undo brings back the old rule together with every change the edit
// removed. Refused before anything changes: a missing event and an invalid
// rule (an interval of 0, a rule without the days, weeks or dates of its type).

#include "commands/undo_data_command.h"
#include "scheduling/event/recurrence_rule.h"

#include <cstdint>

class SetEventRecurrenceCommand : public UndoDataCommand
{
public:
    SetEventRecurrenceCommand(const CommandServices& services, std::uint32_t eventId,
                              const Scheduling::RecurrenceRule& rule, QUndoCommand* parent = nullptr);

    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_eventId;
    Scheduling::RecurrenceRule m_rule;
};
