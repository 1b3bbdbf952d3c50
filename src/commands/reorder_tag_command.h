#pragma once

// Moves a tag within its tag set's list ("Reorder Tag"), before the tag
// that stood at the new position (the list's length moves it to the end).
// Moved to the front it becomes the set's default tag, and the scheduled
// events that set it are deleted: a default tag is never scheduled.

#include "commands/undo_data_command.h"

#include <cstdint>

class ReorderTagCommand : public UndoDataCommand
{
public:
    ReorderTagCommand(std::uint32_t tagId, int newPosition, const CommandServices& services,
                      QUndoCommand* parent = nullptr);

    // Finds the tag's position; valid when the new one differs and lies in
    // 0 to the list's length.
    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    std::uint32_t m_tagId;
    int m_newPosition;
    mutable int m_oldPosition = -1;
};
