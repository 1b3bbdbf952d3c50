#pragma once

// Sets the end times of elements of one timeline ("Set Timeline Element End
// Time"). The timeline fits each time: rounded down to 10 ms, the element
// kept at least 100 ms long and clear of the elements sharing its rows; an
// end past the timeline's length lengthens the timeline (at most 24 hours).
// Redo and undo are one swap of the held and the current ends. Refused: an
// element that does not exist and a negative end.

#include "commands/timeline_el_command.h"

#include <cstdint>
#include <map>
#include <vector>

class SetTimelineElEndTimeCommand : public TimelineElCommand
{
public:
    SetTimelineElEndTimeCommand(std::uint32_t timelineId, const std::map<std::uint32_t, std::int32_t>& ends,
                                std::int32_t mergeKey, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    int id() const override;
    const std::map<std::uint32_t, std::int32_t>& ends() const { return m_ends; }
    const std::vector<std::uint32_t>& changed() const { return m_changed; }

protected:
    void redoOn(Timeline& timeline) override { swap(timeline); }
    void undoOn(Timeline& timeline) override { swap(timeline); }
    void notify(TimelineElEditCallbackInterface& callback) override;

private:
    void swap(Timeline& timeline);

    std::map<std::uint32_t, std::int32_t> m_ends;
    std::vector<std::uint32_t> m_changed;
};
