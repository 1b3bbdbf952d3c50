#pragma once

// Sets the start times of elements of one timeline ("Set Timeline Element
// Start Time"). The timeline fits each time: rounded down to 10 ms, the
// element kept at least 100 ms long and clear of the elements sharing its
// rows. Redo and undo are one swap of the held and the current starts.
// Refused: an element that does not exist, a start past the timeline's length
// or below 0, and elements whose first row is a DALI interface (their start
// cannot be set).

#include "commands/timeline_el_command.h"

#include <cstdint>
#include <map>
#include <vector>

class SetTimelineElStartTimeCommand : public TimelineElCommand
{
public:
    SetTimelineElStartTimeCommand(std::uint32_t timelineId, const std::map<std::uint32_t, std::int32_t>& starts,
                                  std::int32_t mergeKey, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    int id() const override;
    // Element index to the start to put next.
    const std::map<std::uint32_t, std::int32_t>& starts() const { return m_starts; }
    // The elements the last run changed.
    const std::vector<std::uint32_t>& changed() const { return m_changed; }

protected:
    void redoOn(Timeline& timeline) override { swap(timeline); }
    void undoOn(Timeline& timeline) override { swap(timeline); }
    void notify(TimelineElEditCallbackInterface& callback) override;

private:
    void swap(Timeline& timeline);

    std::map<std::uint32_t, std::int32_t> m_starts;
    std::vector<std::uint32_t> m_changed;
};
