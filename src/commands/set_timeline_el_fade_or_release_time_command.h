#pragma once

// Sets the fade or the release time of elements of one timeline ("Set
// Timeline Element Fade Time", "Set Timeline Element Release Time"), in
// milliseconds. A time above 24 hours is stored as 0; a release is further
// cut so that it ends before the next element sharing a row starts and
// within the timeline's length. Redo and undo are one swap. Fade and release
// commands merge only with their own kind. Refused: an element that does not
// exist and a negative time.

#include "commands/timeline_el_command.h"

#include <cstdint>
#include <map>
#include <vector>

class SetTimelineElFadeOrReleaseTimeCommand : public TimelineElCommand
{
public:
    SetTimelineElFadeOrReleaseTimeCommand(std::uint32_t timelineId, const std::map<std::uint32_t, std::int32_t>& times,
                                          bool fade, std::int32_t mergeKey, QUndoCommand* parent = nullptr);

    bool isValid() const override;
    int id() const override;
    bool isFade() const { return m_fade; }
    const std::map<std::uint32_t, std::int32_t>& times() const { return m_times; }
    const std::vector<std::uint32_t>& changed() const { return m_changed; }

protected:
    void redoOn(Timeline& timeline) override { swap(timeline); }
    void undoOn(Timeline& timeline) override { swap(timeline); }
    void notify(TimelineElEditCallbackInterface& callback) override;

private:
    struct FadeTag
    {
    };
    struct ReleaseTag
    {
    };
    void swap(Timeline& timeline);

    std::map<std::uint32_t, std::int32_t> m_times;
    bool m_fade;
    std::vector<std::uint32_t> m_changed;
};
