#pragma once

// Adding and removing timeline elements with their bookkeeping: row links and
// object uses in the usage tracker, GUI feature counts, names, frame arrays,
// the spare empty row at a timeline's end, and the rebuild work. Everything
// runs inside the caller's edit transaction; element indexes that name no
// element throw the timeline's "element doesn't exist", which the command
// lets roll the transaction back.

#include "archive/object_base.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline_build_keys.h"
#include "operations/removed_timeline_element.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class Timeline;
class TimelineEl;

namespace TarnelOperations {

// Sets the length (rounded and bounded by the timeline) and moves a stored
// visible range that ends beyond it back; the previous length.
std::int32_t setTimelineLength(Timeline& timeline, std::int32_t length);

// Inserts the element at the index (an index already used throws) and
// records its rows, uses and feature; the index.
std::uint32_t addTimelineElement(Timeline& timeline, const TimelineEl& element, std::int32_t start, std::int32_t end,
                                 std::int32_t fade, std::int32_t release, std::uint32_t index,
                                 std::int32_t frameArrayId, const QString& name, TimelineOperations& operations);
void removeTimelineElement(Timeline& timeline, std::uint32_t index, TimelineOperations& operations);
// The GUI feature of the element's type alone (14: 38, 15: 47, 205: 29).
void countElementGuiFeature(const TimelineEl& element, bool count);

// The frame array into the slot (null when absent), removed, its removal queued.
void deleteFrameArray(std::uint32_t frameArrayId, Archive::PointerBase& slot, TimelineOperations& operations);
// Back under its own id, its rendering queued.
void restoreFrameArray(const Archive::PointerBase& slot, TimelineOperations& operations);
// Whether the element plays from a frame array of its own.
bool usesFrameArray(const TimelineEl& element);
// The source a new frame array of the element is rendered for: the array in
// the low half, the object id in the high half; 0 when it names none.
std::uint64_t frameArrayParameters(const TimelineEl& element);
// A new frame array for the element, added under a new id; the slot holds
// the added object. Its id.
std::int32_t createFrameArray(const TimelineEl& element, Archive::PointerBase& slot);

// A new last row when the last one is in use: its id, else -1 (also when
// the ids are used up).
std::int32_t ensureSpareTimelineRow(Timeline& timeline);
void removeTimelineRow(Timeline& timeline, std::uint32_t row);
// Removes the unused rows before the last one at the end of the list.
void trimSpareTimelineRows(Timeline& timeline, std::vector<std::uint32_t>& removedRows);
void restoreTimelineRows(Timeline& timeline, const std::vector<std::uint32_t>& rows);

// Takes the key out of every timeline: an element playing only that row is
// removed with its frame array, any other loses the row.
void removeRowKeyFromTimelines(const FixOrGroupKey& key, RemovedTimelineElements& removed,
                               TimelineBuilder::Operations& operations);
void restoreRowKeyInTimelines(const RemovedTimelineElements& removed, TimelineBuilder::Operations& operations);
// Removes the chosen elements (timeline id to element indexes) with their frame arrays.
void removeTimelineElements(const std::map<std::uint32_t, std::set<std::uint32_t>>& elements,
                            RemovedTimelineElements& removed, TimelineBuilder::Operations& operations);

} // namespace TarnelOperations
