/*
 * Checks each stored timeline of a database, repairs what it can, and turns the repairs into text
 * for the user. validateTimelines walks the timelines and calls validate on each, which fixes or
 * removes elements one by one, enters the survivors in the time-point index, then aligns flags and
 * markers through alignMarks and enters those too. Element repairs are recorded as they happen,
 * with the times held just before each one, and describeTimelineRepairs later makes one line from
 * each record.
 */
#include "model/programming/timeline_validation.h"

#include "archive/access.h"
#include "model/core/project_arrays.h"
#include "model/programming/looks.h"
#include "model/programming/media_parameters.h"
#include "model/programming/timeline.h"
#include "pellin_core/diagnostics.h"

#include <QCoreApplication>

#include <set>

namespace {

// The element's interval on one row; at most one per start.
using RowIntervals = std::map<std::int32_t, std::int32_t>;

} // namespace

// Elements are handled in container order, and only the one in hand is changed, so on a shared row
// the element met later gives way. The index must not already hold these elements, since
// addElementTimes does not look for duplicates.
bool Timeline::validate(Archive::DatabaseId databaseId, TimelineOperations& ops, TimelineElementRepairs& repairs)
{
    bool repaired = false;
    std::map<FixOrGroupKey, RowIntervals> rowIntervals;
    for (auto it = elements.begin(); it != elements.end();) {
        TimelineFragment& fragment = *it;
        const std::uint32_t id = fragment.getId();
        TimelineEl& element = fragment.getTimelineEl();
        const std::int32_t type = element.getType();
        // This creates an entry even for an element that needs no repair; the empty ones are
        // erased after the loop.
        auto& records = repairs[id];
        const auto removeElementHere = [&] {
            // A removed element gives up its name and its dynamic-text slot, as removeElement does.
            if (type == TimelineElText) {
                const std::uint16_t textId = elementTextId(element);
                // The slot is released only if this element owns it, so removing another element
                // with the same text id leaves it in place.
                if (getTextElementOwner(textId) == id)
                    releaseTextId(textId);
            }
            elementNames.erase(id);
            repaired = true;
            // The erasure ends the element that fragment and element refer to, so each caller
            // continues with the next one at once.
            it = elements.erase(it);
        };

        if (type == TimelineElMedia) {
            const auto* media = element.parametersAs<MediaParameters>();
            if (media && media->clipId != 0xFFFFFFFFu
                && Archive::getFromContext(ProjectArrays::MediaClip, static_cast<Archive::ObjectId>(media->clipId),
                                           databaseId)
                           .object()
                       == nullptr) {
                _gDebugPrint("Element error, removing reference to invalid media clip\n");
                // One record per row: a clip element on three rows gives three lines for the user.
                // With no rows there is no record, but the removal still counts as a repair.
                for (const FixOrGroupKey& row : element.linkedRows)
                    records.push_back({row, type, fragment.getStart(), fragment.getEnd(), TimelineRepair::MissingMediaClip});
                removeElementHere();
                continue;
            }
        }

        // Times in a file that are not whole multiples of 10 ms are rounded
        // down; an element left without a time range is refused.
        const std::int32_t alignedStart = fragment.getStart() / 10 * 10;
        const std::int32_t alignedEnd = fragment.getEnd() / 10 * 10;
        // Times 1234 to 1249 become 1230 to 1240 and the element stays. Times 1234 to 1239 both
        // become 1230, which leaves no range, and the element is removed.
        if (alignedStart != fragment.getStart() || alignedEnd != fragment.getEnd() || alignedEnd <= alignedStart) {
            const int code = alignedEnd <= alignedStart ? TimelineRepair::InvalidTimes : TimelineRepair::TimesRounded;
            records.push_back({element.linkedRows.empty() ? FixOrGroupKey() : *element.linkedRows.begin(), type,
                               fragment.getStart(), fragment.getEnd(), code});
            if (code == TimelineRepair::InvalidTimes) {
                _gDebugPrint("Fragment error, removing element without a valid time range\n");
                removeElementHere();
                continue;
            }
            _gDebugPrint("Fragment error, rounding unaligned times\n");
            fragment.setStart(alignedStart);
            fragment.setEnd(alignedEnd);
            repaired = true;
        }

        std::set<FixOrGroupKey> unlink;
        // The times belong to the element, not to a row, so a start or end changed for one row
        // also applies to the rows after it.
        for (const FixOrGroupKey& row : element.linkedRows) {
            RowIntervals& intervals = rowIntervals[row];
            const std::int32_t start = fragment.getStart();
            const auto next = intervals.lower_bound(start);
            if (next != intervals.begin()) {
                const auto previous = std::prev(next);
                // With a previous interval of 0 to 1000, an element from 800 to 1500 now starts at
                // 1000, while one from 800 to 900 lies inside and loses the row. A start at
                // exactly 1000 is no overlap.
                if (previous->second > start) {
                    const std::int32_t end = fragment.getEnd();
                    records.push_back({row, type, start, end,
                                       previous->second >= end ? TimelineRepair::Inside : TimelineRepair::StartMoved});
                    if (previous->second < end) {
                        _gDebugPrint("Fragment error, moving start time to align with end of previous element\n");
                        fragment.setStart(previous->second);
                    } else {
                        _gDebugPrint("Fragment error, need to remove element\n");
                        // Only noted here, because removing a row during the loop would change the
                        // collection being walked.
                        unlink.insert(row);
                    }
                }
            }
            if (next != intervals.end()) {
                // Read again, as the branch above may have moved the start.
                const std::int32_t start2 = fragment.getStart();
                const std::int32_t end = fragment.getEnd();
                if (next->first == start2) {
                    records.push_back({row, type, start2, end,
                                       next->second >= end ? TimelineRepair::Inside : TimelineRepair::StartMoved});
                    if (next->second < end) {
                        _gDebugPrint("Fragment error, moving start time to align with end of previous element\n");
                        fragment.setStart(next->second);
                    } else {
                        _gDebugPrint("Fragment error, need to remove element\n");
                        unlink.insert(row);
                    }
                } else if (next->first < end) {
                    // With a next interval starting at 1200, an element from 500 to 1500 is cut to
                    // end at 1200.
                    records.push_back({row, type, start2, end, TimelineRepair::EndMoved});
                    fragment.setEnd(next->first);
                    _gDebugPrint("Fragment error, moving end time to align with next element\n");
                }
            }
            intervals.emplace(fragment.getStart(), fragment.getEnd());
        }
        if (!records.empty())
            repaired = true;
        if (!unlink.empty()) {
            for (const FixOrGroupKey& row : unlink)
                fragment.removeRow(row);
            // An element that lost some rows lives on with the others; it goes only when the last
            // one is taken off.
            if (element.linkedRows.empty()) {
                removeElementHere();
                continue;
            }
        }

        // Done after the repairs, so the index and the keys carry the final times.
        addElementTimes(id, fragment.getStart(), fragment.getEnd());
        addTimeKey(ops, fragment.getStart());
        addTimeKey(ops, fragment.getEnd());
        if (rendersIntoFrameArray(element))
            addFrameArrayKey(ops, static_cast<std::uint32_t>(fragment.getFrameArrayId()), id);
        else if (type == TimelineElText)
            addTextKey(ops, elementTextId(element));
        ++it;
    }
    // validateTimelines takes a non-empty map to mean that there is something to report, so
    // entries without records must go.
    for (auto it = repairs.begin(); it != repairs.end();)
        it = it->second.empty() ? repairs.erase(it) : std::next(it);

    // Flags and markers read from a file stand at whole multiples of 10 ms
    // like every time point; one that cannot be moved there is dropped.
    repaired |= alignMarks(flags, true);
    // The compound assignment evaluates its right side in any case; a short-circuiting || would
    // skip the markers once something had been repaired.
    repaired |= alignMarks(markers, false);
    // This must follow the alignment, since setFlagAt and setMarkerAt trap on a time off the grid
    // when they create a point.
    for (const Mark& flag : flags.get<ByTime>())
        setFlagAt(flag.time, flag.id, ops);
    for (const Mark& marker : markers.get<ByTime>())
        setMarkerAt(marker.time, marker.id, ops);
    applyLoopTarget(ops);
    return repaired;
}

// The result can be true with no repairs listed, because aligned flags and markers leave no
// record. Use the result, not the map, to decide whether the project changed.
bool validateTimelines(Archive::DatabaseId databaseId, TimelineRepairMap& repairs,
                       TimelineBuilder::Operations& operations)
{
    bool repaired = false;
    Archive::ArrayIterator timelines = Archive::getModIterator(Timeline::_getArrayId(), databaseId);
    while (timelines.next()) {
        Archive::ObjectPtr<Timeline> timeline(timelines.getMod());
        if (!timeline)
            continue;
        const auto id = static_cast<std::uint32_t>(timelines.getObjectId());
        TimelineElementRepairs elementRepairs;
        // Indexing creates an operations entry for each timeline visited, whether or not it was
        // repaired.
        if (timeline->validate(databaseId, operations[id], elementRepairs))
            repaired = true;
        if (!elementRepairs.empty())
            repairs[id] = std::move(elementRepairs);
        // A cuelist is found under its timeline's object id. It is emptied even when the timeline
        // needed no repair.
        Archive::ObjectPtr<Cuelist> cuelist(Archive::getMod(Cuelist::_getArrayId(), timelines.getObjectId(), databaseId));
        if (cuelist)
            cuelist->cues.clear();
    }
    return repaired;
}

bool Timeline::alignMarks(MarkSet& marks, bool areFlags)
{
    // Copied out first, because erasing and inserting while walking the time index would disturb
    // the walk.
    std::vector<Mark> unaligned;
    for (const Mark& mark : marks.get<ByTime>())
        if (mark.time % 10 != 0)
            unaligned.push_back(mark);
    for (const Mark& mark : unaligned) {
        marks.get<ById>().erase(mark.id);
        const Mark rounded{mark.time / 10 * 10, mark.id};
        // A mark at 1234 goes back in at 1230. If the set refuses it, the mark stays out, as its
        // old entry is already erased.
        const bool placed = marks.insert(rounded).second;
        if (areFlags) {
            if (!placed) {
                const auto identity = flagIdentities.find(mark.id);
                if (identity != flagIdentities.end()) {
                    // The number is released before the erasure, which destroys the identity it is
                    // read from.
                    flagNumbers.release(identity->second.userNumber);
                    flagIdentities.erase(identity);
                }
            }
            continue;
        }
        // The upper 16 bits of a marker's id are its section, the lower 16 its point: 0 is the
        // section's start and SectionEndPoint its end. Other points need no update, since a
        // waypoint stores no time.
        const auto section = waypointSections.find(static_cast<std::uint16_t>(mark.id >> 16));
        if (placed && section != waypointSections.end()) {
            if ((mark.id & 0xFFFF) == 0)
                section->second.start = rounded.time;
            else if ((mark.id & 0xFFFF) == SectionEndPoint)
                section->second.end = rounded.time;
        }
    }
    return !unaligned.empty();
}

QStringList describeTimelineRepairs(const TimelineRepairMap& repairs)
{
    QStringList texts;
    for (const auto& [timelineId, elementRepairs] : repairs) {
        for (const auto& [elementId, records] : elementRepairs) {
            for (const TimelineRepair& record : records) {
                const char* what = "";
                switch (record.code) {
                case TimelineRepair::StartMoved:
                    // The macro only marks the text for the translation tools; the lookup happens
                    // where the line is put together, under the same context name.
                    what = QT_TRANSLATE_NOOP("TimelineRepair", "overlapped the element before it; its start was moved");
                    break;
                case TimelineRepair::EndMoved:
                    what = QT_TRANSLATE_NOOP("TimelineRepair", "overlapped the element after it; its end was moved");
                    break;
                case TimelineRepair::Inside:
                    what = QT_TRANSLATE_NOOP("TimelineRepair", "lay inside another element; it was taken off a row");
                    break;
                case TimelineRepair::MissingMediaClip:
                    what = QT_TRANSLATE_NOOP("TimelineRepair", "played a media clip that no longer exists; it was removed");
                    break;
                case TimelineRepair::TimesRounded:
                    what = QT_TRANSLATE_NOOP("TimelineRepair", "had times off the 10 ms grid; they were rounded");
                    break;
                // InvalidTimes ends up here, as would any code without a case of its own.
                default:
                    what = QT_TRANSLATE_NOOP("TimelineRepair", "had no valid time range; it was removed");
                    break;
                }
                // Each arg call fills the lowest placeholder left, so the calls must keep this
                // order.
                texts << QCoreApplication::translate("TimelineRepair", "Timeline %1, element %2 (%3 ms to %4 ms): %5")
                             .arg(timelineId)
                             .arg(elementId)
                             .arg(record.start)
                             .arg(record.end)
                             .arg(QCoreApplication::translate("TimelineRepair", what));
            }
        }
    }
    return texts;
}
