#pragma once

// Gives a sun-or-clock tag a clock time ("Set actual time of tag"), given in
// milliseconds since midnight; the tag leaves any sun event.

#include "commands/tag_time_command.h"

class SetTagActualTimeCommand : public TagTimeCommand
{
public:
    SetTagActualTimeCommand(std::uint32_t tagId, std::int64_t millisecondsSinceMidnight,
                            const CommandServices& services, QUndoCommand* parent = nullptr);

    // The tag is a sun-or-clock tag whose clock time differs (a sun tag has none).
    bool isValid() const override;

protected:
    void change() override;

private:
    std::int64_t m_milliseconds;
};
