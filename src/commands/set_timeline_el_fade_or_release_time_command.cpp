/*
 * Handles two kinds of time in one class: the flag given at construction picks the getter, the
 * setter, the undo text and the merge id. The swap trades each held time with the timeline's and
 * collects the elements that changed, which notify then passes on.
 */
#include "commands/set_timeline_el_fade_or_release_time_command.h"

#include "commands/mergeable_command_id.h"
#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElFadeOrReleaseTimeCommand::SetTimelineElFadeOrReleaseTimeCommand(
    std::uint32_t timelineId, const std::map<std::uint32_t, std::int32_t>& times, bool fade, std::int32_t mergeKey,
    QUndoCommand* parent)
    : TimelineElCommand(
        fade
            ? QCoreApplication::translate("SetTimelineElFadeOrReleaseTimeCommand", "Set Timeline Element Fade Time")
            : QCoreApplication::translate("SetTimelineElFadeOrReleaseTimeCommand", "Set Timeline Element Release Time"),
        timelineId, mergeKey, parent)
    , m_times(times)
    , m_fade(fade)
{
}

int SetTimelineElFadeOrReleaseTimeCommand::id() const
{
    // The two empty tag types serve to give the kinds different ids; an undo stack tries to merge
    // two commands only when their ids match.
    return m_fade ? Commands::mergeableCommandId<FadeTag>() : Commands::mergeableCommandId<ReleaseTag>();
}

bool SetTimelineElFadeOrReleaseTimeCommand::isValid() const
{
    const auto timeline = committedTimeline();
    if (!timeline || m_times.empty())
        return false;
    // 0 is allowed; a single missing element or negative time refuses the whole command.
    for (const auto& [index, time] : m_times)
        if (!timeline->findFragment(index) || time < 0)
            return false;
    return true;
}

void SetTimelineElFadeOrReleaseTimeCommand::swap(Timeline& timeline)
{
    m_changed.clear();
    for (auto& [index, time] : m_times) {
        // Read before the setter runs: with 500 stored and 2000 held, 2000 is asked for and 500 is
        // held for the next run.
        const std::int32_t current =
            m_fade ? timeline.getFragmentFadeTime(index) : timeline.getFragmentReleaseTime(index);
        std::int32_t wanted = time;
        const bool changed = m_fade ? timeline.setElementFadeTime(index, wanted, keys())
                                    : timeline.setElementReleaseTime(index, wanted, keys());
        if (changed)
            m_changed.push_back(index);
        time = current;
    }
}

void SetTimelineElFadeOrReleaseTimeCommand::notify(TimelineElEditCallbackInterface& callback)
{
    callback.notifyFadeTimesChanged(timelineId(), m_changed);
}
