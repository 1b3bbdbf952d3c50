#pragma once

// Sets how long a tag set's tag holds before it falls back ("Set Tag
// Timeout"), in whole seconds from 0 to one day. Redo and undo exchange the
// stored timeout with the held one.

#include "commands/value_swap_command.h"

#include <cstdint>

class SetTagSetTimeoutCommand : public ValueSwapCommand
{
public:
    static constexpr std::int64_t MaxSeconds = 86400;

    SetTagSetTimeoutCommand(std::uint32_t tagSetId, std::int64_t seconds, const CommandServices& services,
                            QUndoCommand* parent = nullptr);

    // Refuses an unchanged timeout and one outside 0 to 86,400 seconds.
    bool isValid() const override;

protected:
    void swap() override;

private:
    std::uint32_t m_tagSetId;
    std::int64_t m_seconds;
};
