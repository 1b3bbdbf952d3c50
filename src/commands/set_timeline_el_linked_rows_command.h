#pragma once

// Sets the rows one element of a timeline spans ("Link Timeline Rows"): rows
// only the element has lose their link, rows only the wanted set has gain
// one, and the usage tracker's row links follow. Redo and undo are one swap.
// Refused: an element that does not exist, an empty set, and the set the
// element already has.

#include "commands/timeline_el_command.h"
#include "model/core/fix_or_group_key.h"

#include <cstdint>
#include <set>

class SetTimelineElLinkedRowsCommand : public TimelineElCommand
{
public:
    SetTimelineElLinkedRowsCommand(std::uint32_t timelineId, std::uint32_t index, const std::set<FixOrGroupKey>& rows,
                                   std::int32_t mergeKey, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    int id() const override;
    const std::set<FixOrGroupKey>& rows() const { return m_rows; }

protected:
    void redoOn(Timeline& timeline) override { swap(timeline); }
    void undoOn(Timeline& timeline) override { swap(timeline); }
    void notify(TimelineElEditCallbackInterface& callback) override;

private:
    void swap(Timeline& timeline);

    std::uint32_t m_index;
    std::set<FixOrGroupKey> m_rows;
};
