/*
 * Changes a timeline's elements, rows, length and frame arrays while keeping the usage tracker in
 * step and collecting rebuild work in the operations the caller passes. Removals fill records with
 * what is needed to undo them, and the restoring functions replay those records. Order matters in
 * both directions: an element's data is read before it is removed, and its frame array is back
 * before the element that names it. The functions that work across timelines skip a timeline that
 * cannot be opened for editing.
 */
#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/timeline_view_state.h"
#include "model/core/view_state_ids.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "operations/project_ids.h"

namespace TarnelOperations {

namespace {

constexpr Archive::ObjectId TimelineViewStateId = 8;

std::uint32_t idOf(const Timeline& timeline)
{
    return static_cast<std::uint32_t>(timeline.getObjectId());
}

std::uint32_t guiFeatureOf(const TimelineEl& element)
{
    switch (element.getType()) {
    case TimelineElDirectColour: return 38;
    case TimelineElRecording: return 47;
    case TimelineElLiveVideo: return 29;
    default: return 0xFFFFFFFFu;
    }
}

// Fills the record with the whole element, removes it and its frame array.
void takeWholeElement(Timeline& timeline, std::uint32_t index, RemovedTimelineElement& record,
                      TimelineOperations& operations)
{
    // The range packs two 32-bit times, the start in the low half and the end in the high half:
    // start 100 and end 350 arrive as (350 << 32) | 100.
    const std::uint64_t range = timeline.getElementTimeRange(index);
    // This replaces the whole record, so whatever it held before is lost; a caller that still
    // needs the old linked rows must copy them first.
    record = RemovedTimelineElement(timeline.getElement(index), static_cast<std::int32_t>(range & 0xFFFFFFFFu),
                                    static_cast<std::int32_t>(range >> 32), timeline.getFragmentFadeTime(index),
                                    timeline.getFragmentReleaseTime(index));
    record.frameArrayId = static_cast<std::int32_t>(timeline.getElementFrameArrayId(index));
    record.name = timeline.getElementName(index);
    // From here on the index names no element, so everything the record needs has been read above.
    removeTimelineElement(timeline, index, operations);
    if (record.frameArrayId != -1)
        deleteFrameArray(static_cast<std::uint32_t>(record.frameArrayId), record.frameArray, operations);
}

} // namespace

std::int32_t setTimelineLength(Timeline& timeline, std::int32_t length)
{
    const std::int32_t previous = timeline.getLength();
    timeline.setLength(length);
    // Read back because the stored length can differ from the requested one, and the view must fit
    // the stored one.
    const std::int32_t newLength = timeline.getLength();
    const Archive::ConstObjectPtr<TimelineViewState> view(
        Archive::getFromContext(ViewStateIds::ArrayId, TimelineViewStateId));
    // Without a view state there is no visible range to correct; the new length stands all the
    // same.
    if (!view)
        return previous;
    const auto transform = view->getTimelineTransform(idOf(timeline));
    const std::int32_t visibleEnd = transform ? transform->visibleEnd : TimelineTransformData::Unset;
    if (visibleEnd > newLength) {
        // The view state is opened for change only when needed: with a new length of 600, a
        // visible end of 900 is fitted and one of 500 is left alone.
        if (const Archive::ObjectPtr<TimelineViewState> edit(
                Archive::getMod(ViewStateIds::ArrayId, TimelineViewStateId));
            edit)
            edit->fitTimelineTransform(idOf(timeline), newLength);
    }
    return previous;
}

std::uint32_t addTimelineElement(Timeline& timeline, const TimelineEl& element, std::int32_t start, std::int32_t end,
                                 std::int32_t fade, std::int32_t release, std::uint32_t index,
                                 std::int32_t frameArrayId, const QString& name, TimelineOperations& operations)
{
    TimelineEl placed = element;
    const std::uint32_t id =
        timeline.addElement(placed, start, end, fade, release, index, frameArrayId, operations);
    if (!name.isEmpty())
        timeline.setElementName(id, name);
    // The tracker is given the element as the timeline now holds it, not the caller's argument.
    UsageTracker::addTimelineElementUsage(idOf(timeline), id, timeline.getElement(id));
    return id;
}

void removeTimelineElement(Timeline& timeline, std::uint32_t index, TimelineOperations& operations)
{
    // The copy outlives the removal and gives the tracker the uses to drop. An index without an
    // element throws here, before the tracker or the timeline has changed.
    const TimelineEl element = timeline.getElement(index);
    UsageTracker::removeTimelineElementUsage(idOf(timeline), index, element);
    timeline.removeElement(index, operations);
}

void countElementGuiFeature(const TimelineEl& element, bool count)
{
    const std::uint32_t feature = guiFeatureOf(element);
    if (feature == 0xFFFFFFFFu)
        return;
    if (count)
        UsageTracker::addGuiFeatureUse(feature);
    else
        UsageTracker::removeGuiFeatureUse(feature);
}

void deleteFrameArray(std::uint32_t frameArrayId, Archive::PointerBase& slot, TimelineOperations& operations)
{
    // The slot takes the object before the removal, so the caller can hand the same slot to
    // restoreFrameArray later.
    slot = Archive::getFromContext(ProjectArrays::FrameArray, frameArrayId);
    if (slot.holdsObject())
        Archive::removeObject(ProjectArrays::FrameArray, slot);
    else
        slot = Archive::PointerBase();
    // The key is queued even when no object was found.
    addKey(operations, frameArrayId);
}

void restoreFrameArray(const Archive::PointerBase& slot, TimelineOperations& operations)
{
    // An empty slot is what deleteFrameArray leaves for an absent frame array, so there is nothing
    // to bring back.
    if (!slot.holdsObject())
        return;
    Archive::restoreObject(ProjectArrays::FrameArray, slot, Archive::NO_ID);
    addFrameArrayObjectKey(operations, static_cast<std::uint32_t>(slot.object()->getObjectId()));
}

bool usesFrameArray(const TimelineEl& element)
{
    return Timeline::rendersIntoFrameArray(element);
}

std::uint64_t frameArrayParameters(const TimelineEl& element)
{
    const auto referenced = element.referencedObject();
    if (!referenced)
        return 0;
    // Object 7 in array 3 gives 0x0000000700000003.
    return referenced->first | (std::uint64_t(static_cast<std::uint32_t>(referenced->second)) << 32);
}

std::int32_t createFrameArray(const TimelineEl& element, Archive::PointerBase& slot)
{
    slot = Archive::PointerBase(std::make_shared<FrameArray>(frameArrayParameters(element)));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    // The id variable goes in as INVALID_OBJECT and the value it holds after the call is returned.
    Archive::addObject(ProjectArrays::FrameArray, id, slot);
    return static_cast<std::int32_t>(id);
}

std::int32_t ensureSpareTimelineRow(Timeline& timeline)
{
    const std::int32_t last = timeline.getLastRow();
    // An unlinked last row already serves as the spare, so repeated calls do not pile up empty
    // rows.
    if (UsageTracker::isTimelineRowUnlinked(idOf(timeline), static_cast<std::uint16_t>(last)))
        return -1;
    return timeline.appendRow();
}

void removeTimelineRow(Timeline& timeline, std::uint32_t row)
{
    timeline.removeRow(row);
}

void trimSpareTimelineRows(Timeline& timeline, std::vector<std::uint32_t>& removedRows)
{
    removedRows.clear();
    // A copy of the row list, so the positions used below stay valid while rows are removed from
    // the timeline.
    const std::vector<std::uint32_t> rows = timeline.getRows();
    if (rows.size() <= 1)
        return;
    // Walks back from the end to the first row of the unused tail. With rows 1 to 5 and only 1 and
    // 2 linked it stops at position 2, so rows 3 and 4 go and 5 stays. If the last row is linked,
    // nothing is removed.
    std::size_t firstUnused = rows.size();
    while (firstUnused > 0
           && UsageTracker::isTimelineRowUnlinked(idOf(timeline), static_cast<std::uint16_t>(rows[firstUnused - 1])))
        --firstUnused;
    // The last row always stays, used or not.
    for (std::size_t i = firstUnused; i + 1 < rows.size(); ++i) {
        timeline.removeRow(rows[i]);
        removedRows.push_back(rows[i]);
    }
}

void restoreTimelineRows(Timeline& timeline, const std::vector<std::uint32_t>& rows)
{
    // The rows must come in the order trimSpareTimelineRows recorded them, since each lands just
    // before the last row: 1, 2, 5 becomes 1, 2, 3, 5 and then 1, 2, 3, 4, 5.
    for (const std::uint32_t row : rows)
        timeline.insertRowBeforeLast(row);
}

void removeRowKeyFromTimelines(const FixOrGroupKey& key, RemovedTimelineElements& removed,
                               TimelineBuilder::Operations& operations)
{
    // A copy: the steps below change the tracker's map.
    const UsageTracker::TimelineElements linked = UsageTracker::getRowLinkTimelines(key.toUInt64());
    for (const auto& [timelineId, indexes] : linked) {
        const auto timeline = Archive::editObject<Timeline>(timelineId);
        if (!timeline)
            continue;
        // Looked up after the null test, so a skipped timeline gets no entry in the operations.
        TimelineOperations& timelineOperations = operations[timelineId];
        for (const std::uint32_t index : indexes) {
            RemovedTimelineElement& record = removed[timelineId][index];
            // Fewer than two rows means the key is the element's only row. Take an element on rows
            // A and B and a batch that deletes both: A is unlinked and noted in the record, then B
            // removes the element. The record is overwritten with B alone, and merging A back in
            // lets a restore return both rows.
            if (timeline->getElement(index).linkedRows.size() < 2) {
                // Rows that earlier keys of the same batch unlinked come back
                // with the element.
                const std::set<FixOrGroupKey> unlinked =
                    record.isRemovedRow() ? record.element.linkedRows : std::set<FixOrGroupKey>();
                takeWholeElement(*timeline, index, record, timelineOperations);
                record.element.linkedRows.insert(unlinked.begin(), unlinked.end());
            } else {
                // The element stays in the timeline, so the record notes only the lost row.
                record.element.linkedRows.insert(key);
                timeline->removeLinkedRow(index, key, timelineOperations);
                // Done by hand here, because this branch does not pass through
                // removeTimelineElement, which updates the tracker for a whole element.
                UsageTracker::setTimelineRowLinked(key.toUInt64(), timelineId, index, false);
            }
        }
    }
}

void restoreRowKeyInTimelines(const RemovedTimelineElements& removed, TimelineBuilder::Operations& operations)
{
    for (const auto& [timelineId, records] : removed) {
        const auto timeline = Archive::editObject<Timeline>(timelineId);
        if (!timeline)
            continue;
        TimelineOperations& timelineOperations = operations[timelineId];
        for (const auto& [index, record] : records) {
            // Such a record belongs to an element that never left its timeline; adding it again
            // would collide with the index in use, so only its links return.
            if (record.isRemovedRow()) {
                // Every key a batch unlinked from the element, not only the first.
                for (const FixOrGroupKey& key : record.element.linkedRows) {
                    timeline->addLinkedRow(index, key, timelineOperations);
                    UsageTracker::setTimelineRowLinked(key.toUInt64(), timelineId, index, true);
                }
                continue;
            }
            // The frame array first: the element names it.
            if (record.frameArrayId != -1)
                restoreFrameArray(record.frameArray, timelineOperations);
            // The element returns under its old index, which must still be free. Its linked rows
            // include those merged in during the removal.
            addTimelineElement(*timeline, record.element, record.start, record.end, record.fade, record.release, index,
                               record.frameArrayId, record.name, timelineOperations);
        }
    }
}

// The records have the same form as those of removeRowKeyFromTimelines, so
// restoreRowKeyInTimelines can put these elements back too.
void removeTimelineElements(const std::map<std::uint32_t, std::set<std::uint32_t>>& elements,
                            RemovedTimelineElements& removed, TimelineBuilder::Operations& operations)
{
    for (const auto& [timelineId, indexes] : elements) {
        const auto timeline = Archive::editObject<Timeline>(timelineId);
        if (!timeline)
            continue;
        TimelineOperations& timelineOperations = operations[timelineId];
        for (const std::uint32_t index : indexes)
            takeWholeElement(*timeline, index, removed[timelineId][index], timelineOperations);
    }
}

} // namespace TarnelOperations
