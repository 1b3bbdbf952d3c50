/*
 * Removes elements from a timeline and puts them back from snapshots held in the command. The
 * constructor fills m_elements, redoOn adds the removed frame arrays and rows to what is kept, and
 * undoOn consumes both, so an undo relies on the redo before it. The base class supplies the
 * timeline, the keys and the undo direction.
 */
#include "commands/delete_timeline_el_command.h"

#include "model/programming/timeline.h"
#include "operations/timeline_element_operations.h"

#include <QCoreApplication>

DeleteTimelineElCommand::DeleteTimelineElCommand(std::uint32_t timelineId, const std::set<std::uint32_t>& indexes,
                                                 QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("DeleteTimelineElCommand", "Delete Timeline Element"), timelineId,
                        NoMerge, parent)
{
    // Without a timeline m_elements stays empty, which makes isValid return false.
    const auto timeline = committedTimeline();
    if (!timeline)
        return;
    for (const std::uint32_t index : indexes) {
        const TimelineFragment* fragment = timeline->findFragment(index);
        if (!fragment)
            continue;
        TarnelOperations::RemovedTimelineElement snapshot(fragment->getTimelineEl(), fragment->getStart(),
                                                          fragment->getEnd(), fragment->getFade(),
                                                          fragment->getRelease());
        // Only the frame array's id is known at this point; its content joins the snapshot when
        // redoOn deletes it.
        snapshot.frameArrayId = fragment->getFrameArrayId();
        snapshot.name = timeline->getElementName(index);
        m_elements.emplace(index, std::move(snapshot));
    }
}

std::vector<std::uint32_t> DeleteTimelineElCommand::indexes() const
{
    std::vector<std::uint32_t> result;
    result.reserve(m_elements.size());
    for (const auto& entry : m_elements)
        result.push_back(entry.first);
    return result;
}

void DeleteTimelineElCommand::redoOn(Timeline& timeline)
{
    // The snapshots are taken by non-const reference because deleteFrameArray is given
    // snapshot.frameArray to fill for undoOn. An id of -1 means the element has no frame array.
    for (auto& [index, snapshot] : m_elements) {
        TarnelOperations::removeTimelineElement(timeline, index, keys());
        if (snapshot.frameArrayId != -1)
            TarnelOperations::deleteFrameArray(static_cast<std::uint32_t>(snapshot.frameArrayId), snapshot.frameArray,
                                               keys());
    }
    // Trimming waits until the whole loop is done, as a row counts as empty only once its last
    // element has gone.
    TarnelOperations::trimSpareTimelineRows(timeline, m_removedRows);
}

// Reverses redoOn: the rows trimmed last come back first, so they exist again before elements are
// added to them.
void DeleteTimelineElCommand::undoOn(Timeline& timeline)
{
    TarnelOperations::restoreTimelineRows(timeline, m_removedRows);
    for (const auto& [index, snapshot] : m_elements) {
        // The frame array first: the element names it.
        if (snapshot.frameArrayId != -1)
            TarnelOperations::restoreFrameArray(snapshot.frameArray, keys());
        TarnelOperations::addTimelineElement(timeline, snapshot.element, snapshot.start, snapshot.end, snapshot.fade,
                                             snapshot.release, index, snapshot.frameArrayId, snapshot.name, keys());
    }
}

// Undo reports the same indexes as added that redo reports as deleted, since elements return under
// their old indexes.
void DeleteTimelineElCommand::notify(TimelineElEditCallbackInterface& callback)
{
    if (runningUndo())
        callback.notifyElementsAdded(timelineId(), indexes(), true);
    else
        callback.notifyElementsDeleted(timelineId(), indexes());
}
