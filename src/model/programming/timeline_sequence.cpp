/*
 * Keeps a timeline's time-point index: for each time in use, the elements that start or end there
 * and any flag, marker or loop target set on it. An edit finds or creates the point, changes it
 * and erases it once it is empty; edits given an operations argument also add keys for the times
 * they touched. Points stay on a 10 ms grid, which the creating paths check with a trap or, for
 * the loop target, reach by rounding. A series of edge moves hands on an iterator, the finger, so
 * that each search can start near the last point.
 */
#include "model/programming/timeline.h"

#include "pellin_core/diagnostics.h"

#include <algorithm>

namespace {

// Takes out only the first entry equal to the id and keeps the order of the rest. An id that is
// not listed changes nothing.
void removeFirst(Timeline::ElementList& list, std::uint32_t id)
{
    const auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end())
        list.erase(it);
}

// How many points a search near a known point walks before it searches the
// whole index from its root.
constexpr int NearSteps = 8;
// Below this many points the index, lists and all, stays in the processor's
// first-level cache, and a search from its root costs less than the walk
// between neighbours; above it the root-down search misses the caches more
// the larger the index grows.
constexpr std::size_t WalkFromPoints = 192;

// The first point of `sequence` at or after `time`, looked for from `from`
// (a point of it, or end() for none).
template <class Map, class Iterator>
Iterator lowerBoundFrom(Map& sequence, Iterator from, std::int32_t time)
{
    if (from != sequence.end() && sequence.size() >= WalkFromPoints) {
        Iterator it = from;
        if (it->first == time)
            return it;
        // With points at 100, 200 and 300, a start at 300 and a time of 150, the walk steps back
        // to 200, sees that 100 is too early and returns 200.
        if (it->first > time) {
            for (int step = 0; step < NearSteps; ++step) {
                // Tested before std::prev, which must not be called on the first point.
                if (it == sequence.begin())
                    return it;
                const Iterator before = std::prev(it);
                if (before->first < time)
                    return it;
                it = before;
            }
        } else {
            // The step comes before the test because the starting point is known to lie before the
            // time. Reaching end() is a valid answer: no point is late enough.
            for (int step = 0; step < NearSteps; ++step)
                if (++it == sequence.end() || it->first >= time)
                    return it;
        }
    }
    // Also reached when the steps ran out. The result is the same as the walk would give, so the
    // two constants affect cost only.
    return sequence.lower_bound(time);
}

// Map and Iterator are deduced separately, so one body serves both the const and the mutable
// members below.
template <class Map, class Iterator>
Iterator findFrom(Map& sequence, Iterator from, std::int32_t time)
{
    const Iterator it = lowerBoundFrom(sequence, from, time);
    // The lower bound may be a later point, so the time is compared before it counts as found.
    return it != sequence.end() && it->first == time ? it : sequence.end();
}

} // namespace

Timeline::Sequence::iterator Timeline::lowerBoundNear(Sequence::iterator from, std::int32_t time)
{
    return lowerBoundFrom(sequence, from, time);
}

Timeline::Sequence::const_iterator Timeline::lowerBoundNear(Sequence::const_iterator from, std::int32_t time) const
{
    return lowerBoundFrom(sequence, from, time);
}

Timeline::Sequence::iterator Timeline::findPointNear(Sequence::iterator from, std::int32_t time)
{
    return findFrom(sequence, from, time);
}

Timeline::Sequence::const_iterator Timeline::findPointNear(Sequence::const_iterator from, std::int32_t time) const
{
    return findFrom(sequence, from, time);
}

// Creates an empty point when there is none. Nothing here checks the grid, so the caller must pass
// a multiple of 10.
Timeline::TimePoint& Timeline::pointAt(std::int32_t time)
{
    return sequence[time];
}

Timeline::Sequence::iterator Timeline::pointNear(Sequence::iterator from, std::int32_t time)
{
    // An edge mostly moves by less than the gap to the next time on its way:
    // its new point is a neighbour of the old one, or goes in between them.
    // Searching the whole index from its root for each edge of a large move
    // touched nodes all over it, and cost more per edge the more it held.
    const Sequence::iterator after = lowerBoundNear(from, time);
    if (after != sequence.end() && after->first == time)
        return after;
    PELLIN_TRAP(time % 10);
    // The hint is the point that will follow the new one, which spares the insertion a second
    // search from the root.
    return sequence.emplace_hint(after, time, TimePoint());
}

void Timeline::erasePointIfEmpty(Sequence::iterator it)
{
    // end() is accepted, so callers can pass on the result of a failed find.
    if (it != sequence.end() && it->second.isEmpty())
        sequence.erase(it);
}

void Timeline::applyContentEndRule(std::int32_t contentEndBefore, bool startAtZero, TimelineOperations& ops) const
{
    std::uint32_t keys[2];
    ops.insert(keys, keys + contentEndKeys(contentEndBefore, startAtZero, keys));
}

// Writes no key, one or two and returns how many, so the buffer needs room for two. It compares
// against the present content end and must run after the edit.
int Timeline::contentEndKeys(std::int32_t contentEndBefore, bool startAtZero, std::uint32_t* keys) const
{
    if ((options.optionFlags & TimelineOptions::ReportContentEnd) == 0)
        return 0;
    int count = 0;
    const std::int32_t contentEnd = getContentEnd();
    // The key is for the earlier of the two ends: a move from 5000 to 4000 and one from 4000 to
    // 5000 both give the key of 4000.
    if (contentEnd != contentEndBefore)
        keys[count++] = timeKey(std::min(contentEnd, contentEndBefore));
    if (startAtZero)
        keys[count++] = timeKey(contentEnd);
    return count;
}

const Timeline::TimePoint* Timeline::findTimePoint(std::int32_t time) const
{
    const auto it = sequence.find(time);
    return it == sequence.end() ? nullptr : &it->second;
}

// Appends without looking for an earlier entry, so a second call for the same element would list
// it twice. It adds no keys; validate does that itself.
void Timeline::addElementTimes(std::uint32_t id, std::int32_t start, std::int32_t end)
{
    auto startPoint = sequence.find(start);
    if (startPoint == sequence.end()) {
        PELLIN_TRAP(start % 10);
        startPoint = sequence.emplace(start, TimePoint()).first;
    }
    startPoint->second.starts.push_back(id);
    auto endPoint = sequence.find(end);
    if (endPoint == sequence.end()) {
        PELLIN_TRAP(end % 10);
        endPoint = sequence.emplace(end, TimePoint()).first;
    }
    endPoint->second.ends.push_back(id);
}

void Timeline::removeElementTimes(std::uint32_t id, std::int32_t start, std::int32_t end, TimelineOperations& ops)
{
    auto startPoint = sequence.find(start);
    if (startPoint != sequence.end())
        removeFirst(startPoint->second.starts, id);
    auto endPoint = sequence.find(end);
    if (endPoint != sequence.end())
        removeFirst(endPoint->second.ends, id);
    // The end point first: erasing it never moves the start point's iterator.
    if (endPoint != startPoint)
        erasePointIfEmpty(endPoint);
    // For an element whose start and end share a point, this is the only erasure, so an erased
    // iterator is not used again.
    erasePointIfEmpty(startPoint);
    addTimeKey(ops, start);
    addTimeKey(ops, end);
}

void Timeline::moveElementTime(bool isStart, std::uint32_t id, std::int32_t oldTime, std::int32_t newTime,
                               TimelineOperations& ops)
{
    std::uint32_t keys[MaxEdgeKeys];
    // end() means no finger, so this single move searches from the root.
    Sequence::iterator finger = sequence.end();
    ops.insert(keys, keys + moveElementTime(isStart, id, oldTime, newTime, keys, finger));
}

int Timeline::moveElementTime(bool isStart, std::uint32_t id, std::int32_t oldTime, std::int32_t newTime,
                              std::uint32_t* keys, Sequence::iterator& finger)
{
    // Read before the edge moves, because contentEndKeys compares it with the end that holds
    // afterwards.
    const std::int32_t contentEndBefore = getContentEnd();
    const auto iOldPoint = findPointNear(finger, oldTime);
    PELLIN_TRAP(iOldPoint == sequence.end());
    removeFirst(isStart ? iOldPoint->second.starts : iOldPoint->second.ends, id);
    // The new point receives the edge before the old one is tested for emptiness. When both times
    // are equal the two iterators name the same point, which then survives.
    auto newPoint = pointNear(iOldPoint, newTime);
    (isStart ? newPoint->second.starts : newPoint->second.ends).push_back(id);
    erasePointIfEmpty(iOldPoint);
    // It holds the edge now, so no erasure reaches it before the next edge moves.
    finger = newPoint;
    keys[0] = timeKey(oldTime);
    keys[1] = timeKey(newTime);
    // Up to two keys follow the fixed two, so the caller's buffer must hold four.
    return 2 + contentEndKeys(contentEndBefore, isStart && (oldTime == 0 || newTime == 0), keys + 2);
}

void Timeline::setFlagAt(std::int32_t time, std::uint32_t flagId, TimelineOperations& ops)
{
    auto point = sequence.find(time);
    if (point == sequence.end()) {
        PELLIN_TRAP(time % 10);
        point = sequence.emplace(time, TimePoint()).first;
    }
    // A point holds one flag id, so setting a second flag at the same time replaces the first.
    point->second.flagId = flagId;
    addTimeKey(ops, time);
}

void Timeline::clearFlagAt(std::int32_t time, TimelineOperations& ops)
{
    const auto point = sequence.find(time);
    if (point != sequence.end()) {
        point->second.flagId = NoId;
        erasePointIfEmpty(point);
    }
    // The key is added even when no point was found.
    addTimeKey(ops, time);
}

void Timeline::setMarkerAt(std::int32_t time, std::uint32_t code, TimelineOperations& ops)
{
    auto point = sequence.find(time);
    if (point == sequence.end()) {
        PELLIN_TRAP(time % 10);
        point = sequence.emplace(time, TimePoint()).first;
    }
    point->second.markerCode = code;
    addTimeKey(ops, time);
}

void Timeline::clearMarkerAt(std::int32_t time, TimelineOperations& ops)
{
    const auto point = sequence.find(time);
    if (point != sequence.end()) {
        point->second.markerCode = NoId;
        erasePointIfEmpty(point);
    }
    addTimeKey(ops, time);
}

void Timeline::applyLoopTarget(TimelineOperations& ops)
{
    if (!loopRegion.isSet())
        return;
    // Both times are cut to the grid, 1234 to 1230, because pointAt would create a point at
    // whatever time it is given.
    const std::int32_t target = loopRegion.a / 10 * 10;
    const std::int32_t at = loopRegion.b / 10 * 10;
    pointAt(at).loopTarget = target;
    addTimeKey(ops, at);
}

// Only the starts are read, so an element is reported once, in order of start time. The callback
// must not add or erase points while the loop runs.
void Timeline::forEachElement(const std::function<void(std::uint32_t)>& callback) const
{
    for (const auto& [time, point] : sequence)
        for (std::uint32_t id : point.starts)
            callback(id);
}

Pellin::Bitvector Timeline::getElementIdSet() const
{
    // Ids serve directly as bit positions, hence one more bit than the highest id.
    Pellin::Bitvector set = Pellin::makeBitvector(static_cast<std::uint64_t>(elements.highestId() + 1));
    for (const auto& [time, point] : sequence)
        for (std::uint32_t id : point.starts)
            Pellin::safeBitvectorSet(set, id, false);
    return set;
}

// The filter returns true for what is to be skipped; its second argument is false for elements and
// true for flags and markers. With matching points at 100, 200 and 300, a time of 200 gives 100
// and 200: the first is strictly earlier, the second may be the time itself. Without a match they
// stay 0 and NoTime.
std::pair<std::int32_t, std::int32_t>
Timeline::findNeighbourTimes(std::int32_t t, const std::function<bool(std::uint32_t, bool)>& filter) const
{
    const auto matches = [&filter](const TimePoint& point) {
        for (std::uint32_t id : point.starts)
            if (!filter(id, false))
                return true;
        for (std::uint32_t id : point.ends)
            if (!filter(id, false))
                return true;
        if (point.flagId != NoId && !filter(point.flagId, true))
            return true;
        return point.markerCode != NoId && !filter(point.markerCode, true);
    };
    std::pair<std::int32_t, std::int32_t> result(0, NoTime);
    const auto atOrAfter = sequence.lower_bound(t);
    // A reverse iterator refers to the point before its base, so this search begins just ahead of
    // the given time.
    for (auto it = std::make_reverse_iterator(atOrAfter); it != sequence.rend(); ++it) {
        if (matches(it->second)) {
            result.first = it->first;
            break;
        }
    }
    for (auto it = atOrAfter; it != sequence.end(); ++it) {
        if (matches(it->second)) {
            result.second = it->first;
            break;
        }
    }
    return result;
}
