#pragma once

// Moves elements of one timeline to new starts, each keeping its length
// ("Move Timeline Element"). The timeline fits each move (10 ms steps, clear
// of the elements sharing its rows, an end past the length lengthening the
// timeline) and moves first an element of the command that blocks another.
// Redo and undo are one swap: afterwards the map holds the previous starts
// of the elements that moved. Refused: an element that does not exist and a
// negative start.

#include "commands/timeline_el_command.h"

#include <cstdint>
#include <map>
#include <vector>

class MoveTimelineElCommand : public TimelineElCommand
{
public:
    MoveTimelineElCommand(std::uint32_t timelineId, const std::map<std::uint32_t, std::int32_t>& starts,
                          std::int32_t mergeKey, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    int id() const override;
    const std::map<std::uint32_t, std::int32_t>& starts() const { return m_starts; }
    const std::vector<std::uint32_t>& changed() const { return m_changed; }
    // Of the moved elements after the last run.
    std::int32_t earliestStart() const { return m_earliestStart; }
    std::int32_t latestEnd() const { return m_latestEnd; }

protected:
    void redoOn(Timeline& timeline) override { swap(timeline); }
    void undoOn(Timeline& timeline) override { swap(timeline); }
    void notify(TimelineElEditCallbackInterface& callback) override;

private:
    void swap(Timeline& timeline);

    std::map<std::uint32_t, std::int32_t> m_starts;
    std::vector<std::uint32_t> m_changed;
    std::int32_t m_earliestStart = 0;
    std::int32_t m_latestEnd = 0;
};
