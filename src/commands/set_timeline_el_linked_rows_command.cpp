/*
 * Brings one element's linked rows to the wanted set by removing and adding only the rows that
 * differ, and tells the usage tracker of each change. The replaced set is then held, so the next
 * swap goes back.
 */
#include "commands/set_timeline_el_linked_rows_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "commands/mergeable_command_id.h"
#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElLinkedRowsCommand::SetTimelineElLinkedRowsCommand(std::uint32_t timelineId, std::uint32_t index,
                                                               const std::set<FixOrGroupKey>& rows,
                                                               std::int32_t mergeKey, QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("SetTimelineElLinkedRowsCommand", "Link Timeline Rows"), timelineId,
                        mergeKey, parent)
    , m_index(index)
    , m_rows(rows)
{
}

int SetTimelineElLinkedRowsCommand::id() const
{
    return Commands::mergeableCommandId<SetTimelineElLinkedRowsCommand>();
}

bool SetTimelineElLinkedRowsCommand::isValid() const
{
    const auto timeline = committedTimeline();
    const TimelineFragment* fragment = timeline ? timeline->findFragment(m_index) : nullptr;
    // An empty wanted set is refused here, but an undo may still empty the links if the element
    // had none before.
    return fragment && !m_rows.empty() && fragment->getTimelineEl().linkedRows != m_rows;
}

void SetTimelineElLinkedRowsCommand::swap(Timeline& timeline)
{
    // A copy, because the removals below change the element while the loop walks its rows, and
    // both loops compare with the state from before.
    const std::set<FixOrGroupKey> current = timeline.getElement(m_index).linkedRows;
    const auto id = static_cast<std::uint32_t>(timeline.getObjectId());
    // Going from rows A and B to B and C, this loop unlinks A, the next one links C, and B is left
    // alone.
    for (const FixOrGroupKey& row : current) {
        if (m_rows.count(row) != 0)
            continue;
        timeline.removeLinkedRow(m_index, row, keys());
        UsageTracker::setTimelineRowLinked(row.toUInt64(), id, m_index, false);
    }
    for (const FixOrGroupKey& row : m_rows) {
        if (current.count(row) != 0)
            continue;
        timeline.addLinkedRow(m_index, row, keys());
        UsageTracker::setTimelineRowLinked(row.toUInt64(), id, m_index, true);
    }
    m_rows = current;
}

void SetTimelineElLinkedRowsCommand::notify(TimelineElEditCallbackInterface& callback)
{
    callback.notifyLinkedRowsChanged(timelineId(), m_index);
}
