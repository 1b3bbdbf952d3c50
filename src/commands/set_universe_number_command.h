#pragma once

// Gives an Art-Net or sACN universe another number ("Set Universe Number"):
// the number the user sees, an Art-Net port address from 0 to 32767 or an
// sACN universe from 1 to 63999. The fixtures patched to the universe stay
// patched to it and go to the new number with it, in this one step; their
// timeline rows are rendered again. Refused, with a message, for a number
// out of its kind's range and for one another universe of the controller
// has; refused silently for the universe's own number and for the other
// kinds (DMX ports and KiNET ports are numbered by their hardware).

#include "commands/undo_data_command.h"

#include <cstdint>
#include <optional>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class SetUniverseNumberCommand : public UndoDataCommand
{
public:
    SetUniverseNumberCommand(std::uint32_t universeId, std::uint32_t displayNumber, const CommandServices& services,
                             TarnelOperations::OperationMessages& messages, QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // The numbers a kind takes; none for a kind that is not renumbered.
    struct Range
    {
        std::uint32_t lowest = 0;
        std::uint32_t highest = 0;
    };
    static std::optional<Range> rangeOf(std::uint16_t protocol);

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_universeId;
    std::uint32_t m_displayNumber;
    TarnelOperations::OperationMessages& m_messages;
};
