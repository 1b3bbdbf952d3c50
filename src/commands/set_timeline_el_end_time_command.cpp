/*
 * Trades held end times with the timeline's own, element by element, and lists the elements the
 * timeline reports as changed. The same swap serves redo and undo, and notify passes on the list
 * the last swap left.
 */
#include "commands/set_timeline_el_end_time_command.h"

#include "commands/mergeable_command_id.h"
#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElEndTimeCommand::SetTimelineElEndTimeCommand(std::uint32_t timelineId,
                                                         const std::map<std::uint32_t, std::int32_t>& ends,
                                                         std::int32_t mergeKey, QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("SetTimelineElEndTimeCommand", "Set Timeline Element End Time"),
                        timelineId, mergeKey, parent)
    , m_ends(ends)
{
}

int SetTimelineElEndTimeCommand::id() const
{
    return Commands::mergeableCommandId<SetTimelineElEndTimeCommand>();
}

bool SetTimelineElEndTimeCommand::isValid() const
{
    const auto timeline = committedTimeline();
    if (!timeline || m_ends.empty())
        return false;
    for (const auto& [index, end] : m_ends)
        if (!timeline->findFragment(index) || end < 0)
            return false;
    return true;
}

void SetTimelineElEndTimeCommand::swap(Timeline& timeline)
{
    // Filled anew on each run; without this an undo would report the redo's elements a second
    // time.
    m_changed.clear();
    for (auto& [index, end] : m_ends) {
        // The end sits in the upper 32 bits of the packed range, so the shift drops the lower
        // half.
        const auto current = static_cast<std::int32_t>(timeline.getElementTimeRange(index) >> 32);
        std::int32_t wanted = end;
        if (timeline.setElementEndTime(index, wanted, keys()) != 0)
            m_changed.push_back(index);
        // With 3000 ms in the timeline and 5000 held, 5000 is asked for and 3000 kept, which the
        // next run asks for.
        end = current;
    }
}

void SetTimelineElEndTimeCommand::notify(TimelineElEditCallbackInterface& callback)
{
    callback.notifyEndTimesChanged(timelineId(), m_changed);
}
