#pragma once

// Sets the mode of a sun-or-clock tag to an event code ("Set astronomical
// time"): 0 sunrise, 1 sunset, 2 clock time, 3 civil dawn, 4 civil dusk,
// 5 nautical dawn, 6 nautical dusk. The offset starts again at 0.

#include "commands/tag_time_command.h"

class SetTagAstronomicalEventCommand : public TagTimeCommand
{
public:
    SetTagAstronomicalEventCommand(std::uint32_t tagId, std::uint8_t eventCode, const CommandServices& services,
                                   QUndoCommand* parent = nullptr);

    // The tag exists, the code is one of the seven and differs from the tag's.
    bool isValid() const override;

protected:
    void change() override;

private:
    std::uint8_t m_eventCode;
};
