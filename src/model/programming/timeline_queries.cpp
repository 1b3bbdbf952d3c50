/*
 * Answers questions about a timeline's elements and collects the keys of what has to be built.
 * Questions about rows walk the sequence, whose time points list the ids of the elements starting
 * and ending there, and look each id up in the element store; the others mostly walk the store
 * itself. rendersIntoFrameArray decides throughout which elements concern frame arrays. Results go
 * to the return value, an output map or the caller's TimelineOperations, and only
 * refreshFrameArray also changes a stored object.
 */
#include "model/programming/timeline.h"

#include "archive/access.h"
#include "model/programming/frame_array.h"

namespace {

// The lookup by id can give null, and such an element counts as not being on the row.
bool hasRow(const TimelineFragment* fragment, const FixOrGroupKey& row)
{
    return fragment && fragment->hasRow(row);
}

} // namespace

bool Timeline::rendersIntoFrameArray(const TimelineEl& element)
{
    // Only what is rendered ahead into frames: the one-dimensional effects
    // and the two-dimensional ones without a renderer of their own are
    // compiled into look elements and need no frame array, which no build
    // would ever fill (and which an upload could then not pack).
    return element.usesFrameArray();
}

std::uint32_t Timeline::getElementType(std::uint32_t id) const
{
    return static_cast<std::uint32_t>(getElement(id).getType());
}

Pellin::Bitvector Timeline::getFrameArrayIdSet(std::uint64_t size) const
{
    Pellin::Bitvector set = Pellin::makeBitvector(size);
    // An element can have a negative frame array id; without the test the cast would turn -1 into
    // the bit index 4294967295.
    for (const TimelineFragment& fragment : elements)
        if (rendersIntoFrameArray(fragment.getTimelineEl()) && fragment.getFrameArrayId() >= 0)
            Pellin::safeBitvectorSet(set, static_cast<std::uint32_t>(fragment.getFrameArrayId()), false);
    return set;
}

bool Timeline::rowHasElements(const FixOrGroupKey& row) const
{
    for (const auto& [time, point] : sequence)
        for (std::uint32_t id : point.starts)
            if (hasRow(elements.find(id), row))
                return true;
    return false;
}

void Timeline::getRowTimes(const FixOrGroupKey& row,
                           std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>& result) const
{
    result.clear();
    for (const auto& [time, point] : sequence) {
        std::int32_t starting = 0;
        std::int32_t ending = 0;
        bool found = false;
        for (std::uint32_t id : point.starts) {
            if (hasRow(elements.find(id), row)) {
                starting = static_cast<std::int32_t>(id);
                found = true;
                break;
            }
        }
        bool foundEnd = false;
        for (std::uint32_t id : point.ends) {
            if (hasRow(elements.find(id), row)) {
                ending = static_cast<std::int32_t>(id);
                foundEnd = true;
                break;
            }
        }
        // The side without an element on the row stays 0, and a time with neither is left out.
        // Where several elements match, the first id in the point's list is taken.
        if (found || foundEnd)
            result[time] = {starting, ending};
    }
}

void Timeline::addSingleRowKeys(const FixOrGroupKey& row, TimelineOperations& ops) const
{
    for (const auto& [time, point] : sequence) {
        for (std::uint32_t id : point.starts) {
            const TimelineFragment* fragment = elements.find(id);
            // Elements linked to further rows are passed over. One key per time is enough, so the
            // first match ends the inner loop.
            if (fragment && fragment->getTimelineEl().linkedRows.size() == 1 && fragment->hasRow(row)) {
                addTimeKey(ops, time);
                break;
            }
        }
    }
}

bool Timeline::isElementFollowedOnAllRows(std::uint32_t id) const
{
    const TimelineFragment& fragment = getFragment(id);
    const auto point = sequence.find(fragment.getEnd());
    if (point == sequence.end())
        return false;
    const auto& rows = fragment.getTimelineEl().linkedRows;
    // With nothing starting at the element's end, only an element without rows passes.
    if (point->second.starts.empty())
        return rows.empty();
    // The rows may be covered by several elements together: for an element on rows A and B, one
    // follower on A and another on B give true.
    std::set<FixOrGroupKey> following;
    for (std::uint32_t next : point->second.starts)
        if (const TimelineFragment* other = elements.find(next))
            following.insert(other->getTimelineEl().linkedRows.begin(), other->getTimelineEl().linkedRows.end());
    for (const FixOrGroupKey& row : rows)
        if (following.count(row) == 0)
            return false;
    return true;
}

void Timeline::collectAllBuildOperations(TimelineOperations& ops) const
{
    if (baseLookHasContent(false)) {
        addTimeKey(ops, 0);
        addTimeKey(ops, getContentEnd());
    }
    for (const TimelineFragment& fragment : elements) {
        addTimeKey(ops, fragment.getStart());
        addTimeKey(ops, fragment.getEnd());
        if (rendersIntoFrameArray(fragment.getTimelineEl()))
            addFrameArrayKey(ops, static_cast<std::uint32_t>(fragment.getFrameArrayId()), fragment.getId());
        else if (fragment.getTimelineEl().getType() == TimelineElText)
            addTextKey(ops, elementTextId(fragment.getTimelineEl()));
    }
    for (const Mark& flag : flags.get<ByTime>())
        addTimeKey(ops, flag.time);
    for (const Mark& marker : markers.get<ByTime>())
        addTimeKey(ops, marker.time);
}

void Timeline::collectFrameArrayFilterOperations(TimelineOperations& ops) const
{
    // Unlike collectAllBuildOperations, this adds filter keys only, and no time, text or marker
    // keys.
    for (const TimelineFragment& fragment : elements)
        if (rendersIntoFrameArray(fragment.getTimelineEl()) && fragment.getFrameArrayId() >= 0)
            addFrameArrayFilterKey(ops, static_cast<std::uint32_t>(fragment.getFrameArrayId()), fragment.getId());
}

void Timeline::refreshFrameArray(std::uint32_t id, std::int32_t frameArrayId, TimelineOperations& ops)
{
    Archive::ObjectPtr<FrameArray> frameArray(
        Archive::getMod(FrameArray::_getArrayId(), static_cast<Archive::ObjectId>(frameArrayId)));
    // Only the new uuid depends on the frame array being found; the build key below is added
    // either way.
    if (frameArray)
        frameArray->renewFrameUuid(0xFFFFFFFFu);
    addFrameArrayKey(ops, static_cast<std::uint32_t>(frameArrayId), id);
}
