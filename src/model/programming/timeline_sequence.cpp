#include "model/programming/timeline.h"

#include "pellin_core/diagnostics.h"

#include <algorithm>

namespace {

void removeFirst(std::vector<std::uint32_t>& list, std::uint32_t id)
{
    const auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end())
        list.erase(it);
}

} // namespace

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
    if (time == from->first)
        return from;
    // The first point at or after `time` when it is next to `from`.
    Sequence::iterator after = sequence.end();
    bool near = false;
    if (time > from->first) {
        after = std::next(from);
        near = after == sequence.end() || after->first >= time;
    } else if (from == sequence.begin() || std::prev(from)->first < time) {
        after = from;
        near = true;
    } else if (std::prev(from)->first == time) {
        return std::prev(from);
    }
    if (!near)
        after = sequence.lower_bound(time);
    if (after != sequence.end() && after->first == time)
        return after;
    PELLIN_TRAP(time % 10);
    return sequence.emplace_hint(after, time, TimePoint());
}

void Timeline::erasePointIfEmpty(Sequence::iterator it)
{
    if (it != sequence.end() && it->second.isEmpty())
        sequence.erase(it);
}

void Timeline::applyContentEndRule(std::int32_t contentEndBefore, bool startAtZero, TimelineOperations& ops) const
{
    std::uint32_t keys[2];
    ops.insert(keys, keys + contentEndKeys(contentEndBefore, startAtZero, keys));
}

int Timeline::contentEndKeys(std::int32_t contentEndBefore, bool startAtZero, std::uint32_t* keys) const
{
    if ((options.optionFlags & TimelineOptions::ReportContentEnd) == 0)
        return 0;
    int count = 0;
    const std::int32_t contentEnd = getContentEnd();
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
    erasePointIfEmpty(startPoint);
    addTimeKey(ops, start);
    addTimeKey(ops, end);
}

void Timeline::moveElementTime(bool isStart, std::uint32_t id, std::int32_t oldTime, std::int32_t newTime,
                               TimelineOperations& ops)
{
    std::uint32_t keys[MaxEdgeKeys];
    ops.insert(keys, keys + moveElementTime(isStart, id, oldTime, newTime, keys));
}

int Timeline::moveElementTime(bool isStart, std::uint32_t id, std::int32_t oldTime, std::int32_t newTime,
                              std::uint32_t* keys)
{
    const std::int32_t contentEndBefore = getContentEnd();
    const auto iOldPoint = sequence.find(oldTime);
    PELLIN_TRAP(iOldPoint == sequence.end());
    removeFirst(isStart ? iOldPoint->second.starts : iOldPoint->second.ends, id);
    auto newPoint = pointNear(iOldPoint, newTime);
    (isStart ? newPoint->second.starts : newPoint->second.ends).push_back(id);
    erasePointIfEmpty(iOldPoint);
    keys[0] = timeKey(oldTime);
    keys[1] = timeKey(newTime);
    return 2 + contentEndKeys(contentEndBefore, isStart && (oldTime == 0 || newTime == 0), keys + 2);
}

void Timeline::setFlagAt(std::int32_t time, std::uint32_t flagId, TimelineOperations& ops)
{
    auto point = sequence.find(time);
    if (point == sequence.end()) {
        PELLIN_TRAP(time % 10);
        point = sequence.emplace(time, TimePoint()).first;
    }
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
    const std::int32_t target = loopRegion.a / 10 * 10;
    const std::int32_t at = loopRegion.b / 10 * 10;
    pointAt(at).loopTarget = target;
    addTimeKey(ops, at);
}

void Timeline::forEachElement(const std::function<void(std::uint32_t)>& callback) const
{
    for (const auto& [time, point] : sequence)
        for (std::uint32_t id : point.starts)
            callback(id);
}

Pellin::Bitvector Timeline::getElementIdSet() const
{
    Pellin::Bitvector set = Pellin::makeBitvector(static_cast<std::uint64_t>(elements.highestId() + 1));
    for (const auto& [time, point] : sequence)
        for (std::uint32_t id : point.starts)
            Pellin::safeBitvectorSet(set, id, false);
    return set;
}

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
