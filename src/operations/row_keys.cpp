/*
 * Turns a change to a fixture or another row object into rebuild work for the timelines that play
 * it. One half grows a set of row keys from a fixture or fixture element, through groups, pixel
 * matrices and the space. The other half looks keys up in the usage tracker and writes time points
 * and frame-array entries into the caller's map under each timeline's id. The key set is shared
 * state: what one call has put in, a later call with the same set does not walk again.
 */
#include "operations/row_keys.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"
#include "operations/project_ids.h"

#include <vector>

namespace TarnelOperations {

namespace {

// The kind of row key that the usage tracker also counts per timeline.
constexpr std::uint8_t IndexedRowKind = 5;

// Visits the group and every group that holds it, directly or through other
// groups; a key already in the set ends that branch (the set is the visited
// set, so cycles end).
void addGroupAndAncestors(std::uint32_t groupId, RowKeySet& keys)
{
    // An explicit stack replaces recursion, so deep nesting costs no call depth. If groups 3 and 9
    // hold group 7, 9 is pushed before 3 and 3 is popped first.
    std::vector<std::uint32_t> pending{groupId};
    while (!pending.empty()) {
        const std::uint32_t group = pending.back();
        pending.pop_back();
        // A group reached by two paths can be on the stack twice; the second pop fails to insert
        // and is skipped.
        if (!keys.insert(objectRowKey(FixOrGroupKey::Group, group)).second)
            continue;
        const UsageTracker::IdSet parents = UsageTracker::getUsers(ProjectArrays::Group, group, ProjectArrays::Group);
        // Reversed onto the stack so that parents are visited in ascending id.
        for (auto it = parents.rbegin(); it != parents.rend(); ++it)
            pending.push_back(*it);
    }
}

// The element renders through a frame array: that array gets a new name, so
// the builder writes it anew, and the element's frame-array work is queued.
void refreshFrameArrayOf(const Timeline& timeline, std::uint32_t index, TimelineOperations& operations)
{
    const std::uint32_t frameArrayId = timeline.getElementFrameArrayId(index);
    // All bits set means that the element has no frame array, so there is nothing to rename or
    // queue.
    if (frameArrayId == 0xFFFFFFFFu)
        return;
    if (auto frameArray = Archive::editObject<FrameArray>(frameArrayId))
        frameArray->renewFrameUuid(0xFFFFFFFFu);
    // Queued even when the array could not be opened for editing above.
    addFrameArrayKey(operations, frameArrayId, index);
}

// Kinds whose elements get time points whatever their type and whatever `full` says. Fixture and
// fixture element keys are stricter, see addRowKeyOperations.
bool addsFullTimesForAnyType(std::uint8_t kind)
{
    switch (kind) {
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 20:
    case 22: return true;
    default: return false;
    }
}

} // namespace

void addElementTimePoints(TimelineOperations& operations, const Timeline& timeline, std::uint32_t index, bool full)
{
    // Two signed 32-bit times packed in one value: 0x000003E800000064 adds 100 from the low half,
    // then 1000 from the high half. The casts bring negative times back, 0xFFFFFFFF as -1.
    const std::uint64_t range = timeline.getElementTimeRange(index);
    addTimeKey(operations, static_cast<std::int32_t>(range & 0xFFFFFFFFu), full);
    addTimeKey(operations, static_cast<std::int32_t>(range >> 32), full);
}

FixOrGroupKey fixtureElementRowKey(std::uint32_t fixtureId, std::uint32_t elementId)
{
    // Both ids must fit in 16 bits, as higher bits are dropped. The element goes in high byte
    // first: 300 (0x012C) is stored as 1 and 44.
    FixOrGroupKey key = FixOrGroupKey::make(FixOrGroupKey::FixtureElement, static_cast<std::uint16_t>(fixtureId));
    key.bytes()[3] = static_cast<std::uint8_t>(elementId >> 8);
    key.bytes()[4] = static_cast<std::uint8_t>(elementId);
    return key;
}

FixOrGroupKey objectRowKey(std::uint8_t kind, std::uint32_t objectId)
{
    return FixOrGroupKey::make(kind, static_cast<std::uint16_t>(objectId));
}

void calculateUsedRowKeys(std::uint32_t fixtureId, std::int32_t elementId, RowKeySet& keys)
{
    FixOrGroupKey start;
    if (elementId == -1) {
        // A committed fixture supplies its own key; the plain fixture key is the fallback when
        // none is found.
        const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId);
        start = fixture ? fixture->getFixOrGroupKey() : objectRowKey(FixOrGroupKey::Fixture, fixtureId);
    } else {
        start = fixtureElementRowKey(fixtureId, static_cast<std::uint32_t>(elementId));
    }
    // A present start key counts as fully expanded. Putting a fixture's key in the set by hand
    // would therefore keep its groups, matrices and space out.
    if (!keys.insert(start).second)
        return;

    auto groups = Archive::ObjectIterator<Group>::begin(0, true);
    while (groups.next()) {
        // Tests the start key itself; groups that hold it through other groups are reached by the
        // walk upwards.
        if (groups->contains(start))
            addGroupAndAncestors(static_cast<std::uint32_t>(groups.getObjectId()), keys);
    }

    // For a whole fixture the -1 becomes 0xFFFFFFFF in the cell key.
    const PixelMatrixContentKey cell{fixtureId, static_cast<std::uint32_t>(elementId)};
    auto matrices = Archive::ObjectIterator<PixelMatrix>::begin(0, true);
    while (matrices.next()) {
        if (matrices->containsFixture(cell))
            keys.insert(objectRowKey(FixOrGroupKey::PixelMatrix, static_cast<std::uint32_t>(matrices.getObjectId())));
    }

    // Looked up by fixture even when the change concerns one element.
    const std::uint32_t space = UsageTracker::getSpaceOfFixture(fixtureId);
    if (space != 0xFFFFFFFFu)
        keys.insert(objectRowKey(22, space));
}

void addRowKeyOperations(const FixOrGroupKey& key, TimelineBuilder::Operations& operations, bool full)
{
    const std::uint8_t kind = key.getKind();
    if (kind == IndexedRowKind) {
        // Every timeline with rows of this kind: the key's own id plays no part.
        for (const auto& [timelineId, rows] : UsageTracker::getRowLinkCounts()) {
            const auto timeline = Archive::findCommittedObject<Timeline>(timelineId);
            if (!timeline)
                continue;
            TimelineOperations& timelineOperations = operations[timelineId];
            for (const auto& row : rows) {
                const FixOrGroupKey rowKey = objectRowKey(IndexedRowKind, row.first);
                for (const std::uint32_t index : UsageTracker::getRowLinkElements(rowKey.toUInt64(), timelineId)) {
                    if (timeline->hasElement(index))
                        addElementTimePoints(timelineOperations, *timeline, index, full);
                }
            }
        }
        // This branch adds time points only: `full` is passed on for recordings too, and no frame
        // array is renewed.
        return;
    }
    for (const auto& [timelineId, indexes] : UsageTracker::getRowLinkTimelines(key.toUInt64())) {
        const auto timeline = Archive::findCommittedObject<Timeline>(timelineId);
        if (!timeline)
            continue;
        TimelineOperations& timelineOperations = operations[timelineId];
        for (const std::uint32_t index : indexes) {
            // The tracker's index may have no element in the committed timeline, and reading it
            // below needs one.
            if (!timeline->hasElement(index))
                continue;
            const TimelineEl& element = timeline->getElement(index);
            const bool recording = element.getType() == TimelineElRecording;
            if (addsFullTimesForAnyType(kind)) {
                // A recording is not asked for a full rebuild, even with `full` set.
                addElementTimePoints(timelineOperations, *timeline, index, full && !recording);
            } else if (kind == FixOrGroupKey::Fixture || kind == FixOrGroupKey::FixtureElement) {
                // Without `full`, an ordinary element gets no time points here and a recording
                // gets plain ones. With `full`, the ordinary element gets full ones and the
                // recording still plain ones.
                if (full || recording)
                    addElementTimePoints(timelineOperations, *timeline, index, !recording);
            }
            // Independent of the key's kind and of `full`.
            if (Timeline::rendersIntoFrameArray(element))
                refreshFrameArrayOf(*timeline, index, timelineOperations);
        }
    }
}

void addRowKeysOperations(std::size_t first, const std::vector<FixOrGroupKey>& keys,
                          TimelineBuilder::Operations& operations)
{
    // With `first` 2 and five keys, keys 2 to 4 are handled; a `first` at or past the end adds
    // nothing.
    for (std::size_t i = first; i < keys.size(); ++i)
        addRowKeyOperations(keys[i], operations, false);
}

void addPatchRowKeys(RowKeySet& keys)
{
    // Inserted without its ancestors. A later group walk on the same set stops at this key, so
    // groups that hold group 1 are not reached through it.
    keys.insert(objectRowKey(FixOrGroupKey::Group, 1));
    keys.insert(objectRowKey(IndexedRowKind, 0xFFFF));
}

} // namespace TarnelOperations
