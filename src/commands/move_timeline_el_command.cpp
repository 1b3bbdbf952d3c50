/*
 * Checks all requested starts against the committed timeline, lets the timeline carry out the
 * moves, and keeps what it reports for the editor callback.
 */
#include "commands/move_timeline_el_command.h"

#include "commands/mergeable_command_id.h"
#include "model/programming/timeline.h"

#include <QCoreApplication>

MoveTimelineElCommand::MoveTimelineElCommand(std::uint32_t timelineId,
                                             const std::map<std::uint32_t, std::int32_t>& starts, std::int32_t mergeKey,
                                             QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("MoveTimelineElCommand", "Move Timeline Element"), timelineId,
                        mergeKey, parent)
    , m_starts(starts)
{
}

int MoveTimelineElCommand::id() const
{
    return Commands::mergeableCommandId<MoveTimelineElCommand>();
}

bool MoveTimelineElCommand::isValid() const
{
    const auto timeline = committedTimeline();
    if (!timeline || m_starts.empty())
        return false;
    // One bad entry refuses the whole command. A start of 0 is accepted, -1 is not.
    for (const auto& [index, start] : m_starts)
        if (!timeline->findFragment(index) || start < 0)
            return false;
    return true;
}

void MoveTimelineElCommand::swap(Timeline& timeline)
{
    m_changed.clear();
    // The map is input and output: an element sent from 500 to 800 leaves 500 in it, which the
    // next swap uses to move it back.
    const Timeline::MoveResult result = timeline.moveElements(m_starts, keys());
    m_earliestStart = result.lowestStart;
    m_latestEnd = result.highestEnd;
    for (const auto& entry : result.moved)
        m_changed.push_back(entry.first);
}

void MoveTimelineElCommand::notify(TimelineElEditCallbackInterface& callback)
{
    callback.notifyElementsMoved(timelineId(), m_changed, m_earliestStart);
}
