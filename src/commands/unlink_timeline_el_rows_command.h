#pragma once

// Splits an element that spans several rows into one element per row
// ("Unlink Timeline Rows"): the element keeps its first row, and every other
// row becomes an element of its own with the same times and text. New
// elements that play from a frame array get one each (the same objects again
// after an undo and redo). Refused: an element that does not exist or spans
// one row, and frame arrays beyond the project's room (told to the user).

#include "archive/object_base.h"
#include "commands/timeline_el_command.h"
#include "model/core/fix_or_group_key.h"

#include <cstdint>
#include <map>
#include <vector>

class UnlinkTimelineElRowsCommand : public TimelineElCommand
{
public:
    struct Split
    {
        std::uint32_t index = 0xFFFFFFFFu;
        std::int32_t frameArrayId = -1;
        Archive::PointerBase frameArray;
    };

    UnlinkTimelineElRowsCommand(std::uint32_t timelineId, std::uint32_t index, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    // Row key to the element it became.
    const std::map<FixOrGroupKey, Split>& splits() const { return m_splits; }
    std::uint32_t frameArraysNeeded() const { return m_frameArraysNeeded; }

protected:
    void redoOn(Timeline& timeline) override;
    void undoOn(Timeline& timeline) override;
    void notify(TimelineElEditCallbackInterface& callback) override;
    bool removesFrameArrays() override;

private:
    std::uint32_t m_index;
    std::uint32_t m_rowCount = 0;
    std::uint32_t m_frameArraysNeeded = 0;
    std::map<FixOrGroupKey, Split> m_splits;
    bool m_frameArraysChanged = false;
};
