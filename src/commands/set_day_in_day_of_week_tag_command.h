#pragma once

// Selects or deselects a weekday (0 Sunday to 6 Saturday) on a day-of-week
// tag ("Set day"). A weekday belongs to one tag at most: selecting it takes
// it away from the tag that held it.

#include "commands/tag_time_command.h"

class SetDayInDayOfWeekTagCommand : public TagTimeCommand
{
public:
    SetDayInDayOfWeekTagCommand(std::uint32_t tagId, std::uint8_t weekday, bool selected,
                                const CommandServices& services, QUndoCommand* parent = nullptr);

    // A day-of-week tag, a weekday up to 6, a selection that changes.
    bool isValid() const override;

protected:
    void change() override;

private:
    std::uint8_t m_weekday;
    bool m_selected;
};
