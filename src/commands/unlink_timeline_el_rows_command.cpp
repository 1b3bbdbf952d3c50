/*
 * Splits a timeline element that spans several rows, and joins it again on undo. The constructor
 * counts the rows and the frame arrays needed, isValid checks these against the project, and the
 * first redo fills m_splits with one entry per row to split off. Later runs walk the same map, so
 * each row gets back the element index and frame array it had before.
 */
#include "commands/unlink_timeline_el_rows_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "model/programming/timeline.h"
#include "operations/capacity_guard.h"
#include "operations/timeline_element_operations.h"

#include <QCoreApplication>

UnlinkTimelineElRowsCommand::UnlinkTimelineElRowsCommand(std::uint32_t timelineId, std::uint32_t index,
                                                         QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("UnlinkTimelineElRowsCommand", "Unlink Timeline Rows"), timelineId,
                        NoMerge, parent)
    , m_index(index)
{
    const auto timeline = committedTimeline();
    const TimelineFragment* fragment = timeline ? timeline->findFragment(index) : nullptr;
    if (!fragment)
        return;
    const TimelineEl& element = fragment->getTimelineEl();
    m_rowCount = static_cast<std::uint32_t>(element.linkedRows.size());
    // The original keeps its own frame array, so an element on 3 rows needs 2 new ones.
    if (m_rowCount > 1 && TarnelOperations::usesFrameArray(element))
        m_frameArraysNeeded = m_rowCount - 1;
}

bool UnlinkTimelineElRowsCommand::isValid() const
{
    if (m_rowCount < 2)
        return false;
    const auto timeline = committedTimeline();
    if (!timeline || !timeline->findFragment(m_index))
        return false;
    if (m_frameArraysNeeded == 0)
        return true;
    // With a message receiver the check can tell the user about the lack of room; without one only
    // the answer counts.
    if (TarnelOperations::OperationMessages* shown = messages())
        return TarnelOperations::checkFrameArrayCapacity(*shown, m_frameArraysNeeded);
    return TarnelOperations::hasCapacity(9, m_frameArraysNeeded);
}

// Reading the flag also clears it, so one run's change is reported once.
bool UnlinkTimelineElRowsCommand::removesFrameArrays()
{
    const bool removes = m_frameArraysChanged;
    m_frameArraysChanged = false;
    return removes;
}

void UnlinkTimelineElRowsCommand::redoOn(Timeline& timeline)
{
    const auto id = static_cast<std::uint32_t>(timeline.getObjectId());
    // Filled on the first redo only. The first row is passed over because the source element keeps
    // it.
    if (m_splits.empty()) {
        const auto& rows = timeline.getElement(m_index).linkedRows;
        for (auto row = std::next(rows.begin()); row != rows.end(); ++row)
            m_splits.emplace(*row, Split());
    }
    const TimelineFragment& source = timeline.getFragment(m_index);
    // The times and text are read before the loop, since adding elements to the timeline could
    // invalidate the reference to the source fragment.
    const std::int32_t start = source.getStart();
    const std::int32_t end = source.getEnd();
    const std::int32_t fade = source.getFade();
    const std::int32_t release = source.getRelease();
    const QString text = timeline.getElementName(m_index);
    for (auto& [row, split] : m_splits) {
        // The row leaves the source before its new element is added, so the two do not hold it at
        // once.
        timeline.removeLinkedRow(m_index, row, keys());
        UsageTracker::setTimelineRowLinked(row.toUInt64(), id, m_index, false);
        TimelineEl copy = timeline.getElement(m_index);
        copy.linkedRows = {row};
        if (TarnelOperations::usesFrameArray(copy)) {
            // No index yet means the first redo, which creates the frame array; later redos
            // restore the one the undo put away.
            if (split.index == Timeline::NoId) {
                split.frameArrayId = TarnelOperations::createFrameArray(copy, split.frameArray);
                addFrameArrayObjectKey(keys(), static_cast<std::uint32_t>(split.frameArrayId));
            } else {
                TarnelOperations::restoreFrameArray(split.frameArray, keys());
            }
            m_frameArraysChanged = true;
        }
        // Passing the kept index back in lets a later redo reuse it; on the first redo it is still
        // NoId and the result is stored.
        split.index = TarnelOperations::addTimelineElement(timeline, copy, start, end, fade, release, split.index,
                                                           split.frameArrayId, text, keys());
    }
}

void UnlinkTimelineElRowsCommand::undoOn(Timeline& timeline)
{
    const auto id = static_cast<std::uint32_t>(timeline.getObjectId());
    for (auto& [row, split] : m_splits) {
        // The split-off element goes first, then its frame array, and only then does the source
        // take the row back.
        TarnelOperations::removeTimelineElement(timeline, split.index, keys());
        if (split.frameArrayId != -1)
            TarnelOperations::deleteFrameArray(static_cast<std::uint32_t>(split.frameArrayId), split.frameArray,
                                               keys());
        timeline.addLinkedRow(m_index, row, keys());
        UsageTracker::setTimelineRowLinked(row.toUInt64(), id, m_index, true);
    }
}

void UnlinkTimelineElRowsCommand::notify(TimelineElEditCallbackInterface& callback)
{
    std::vector<std::uint32_t> indexes;
    // After an undo the split elements no longer exist, so the list is sent empty.
    if (!runningUndo())
        for (const auto& entry : m_splits)
            indexes.push_back(entry.second.index);
    callback.notifyRowsUnlinked(timelineId(), m_index, indexes);
}
