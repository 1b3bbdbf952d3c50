#include "editor/timeline_row_model.h"

#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline.h"
#include "pellin_core/gui/interface_scale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

bool readTimes(std::int32_t timelineId, std::uint32_t index, TimelineRowModel::ElementTimes& times)
{
    if (timelineId < 0)
        return false;
    const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(timelineId));
    const TimelineFragment* fragment = timeline ? timeline->findFragment(index) : nullptr;
    if (!fragment)
        return false;
    times.start = fragment->getStart();
    times.end = fragment->getEnd();
    times.fade = fragment->getFade();
    times.release = fragment->getRelease();
    return true;
}

} // namespace

TimelineRowModel::TimelineRowModel(QObject* parent)
    : QObject(parent)
{
}

TimelineRowModel::~TimelineRowModel() = default;

void TimelineRowModel::setTimeline(std::int32_t timelineId)
{
    if (timelineId == m_timelineId)
        return;
    m_timelineId = timelineId;
    m_cache.clear();
    m_rows.clear();
    m_boundaries.clear();
    if (m_timelineId >= 0)
        m_rows = rows();
    for (const std::uint64_t key : m_rows)
        m_boundaries.emplace(key, std::nullopt);
}

void TimelineRowModel::reloadTimeline()
{
    if (m_timelineId < 0 || m_commandActive)
        return;
    m_rows = rows();
    m_boundaries.clear();
    for (const std::uint64_t key : m_rows)
        m_boundaries.emplace(key, std::nullopt);
}

std::vector<std::uint64_t> TimelineRowModel::rows() const
{
    return {};
}

std::int64_t TimelineRowModel::timelineLength() const
{
    if (m_timelineId < 0)
        return 0;
    const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(m_timelineId));
    return timeline ? timeline->getLength() : 0;
}

std::int64_t TimelineRowModel::clampToTimeline(std::int64_t time) const
{
    const std::int64_t length = timelineLength();
    return time < 0 ? 0 : (time > length ? length : time);
}

const TimelineRowModel::RowBoundaries* TimelineRowModel::rowBoundaries(std::uint64_t rowKey)
{
    const auto found = m_boundaries.find(rowKey);
    if (found == m_boundaries.end())
        return nullptr;
    if (found->second)
        return &*found->second;
    RowBoundaries& edges = found->second.emplace();
    if (m_timelineId < 0)
        return &edges;
    const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(m_timelineId));
    if (!timeline)
        return &edges;
    const FixOrGroupKey key = FixOrGroupKey::fromUInt64(rowKey);
    const auto onRow = [&](std::uint32_t id) {
        const TimelineFragment* fragment = timeline->findFragment(id);
        return fragment && fragment->getTimelineEl().linkedRows.count(key) != 0;
    };
    for (const auto& [time, point] : timeline->getSequence()) {
        for (const std::uint32_t id : point.starts)
            if (onRow(id))
                edges.try_emplace(time, -1, -1).first->second.first = std::int32_t(id);
        for (const std::uint32_t id : point.ends)
            if (onRow(id))
                edges.try_emplace(time, -1, -1).first->second.second = std::int32_t(id);
    }
    return &edges;
}

std::int64_t TimelineRowModel::nextStart(std::uint64_t rowKey, std::int64_t time)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges || edges->empty())
        return timelineLength();
    auto next = edges->lower_bound(std::int32_t(std::clamp<std::int64_t>(time, INT32_MIN, INT32_MAX)));
    if (next != edges->end() && next->second.first == -1)
        ++next;
    return next == edges->end() ? timelineLength() : next->first;
}

bool TimelineRowModel::isSpanOccupied(std::uint64_t rowKey, std::int64_t a, std::int64_t b)
{
    const RowBoundaries* edges = rowBoundaries(rowKey);
    if (!edges || edges->empty())
        return false;
    const auto at = [](std::int64_t t) { return std::int32_t(std::clamp<std::int64_t>(t, INT32_MIN, INT32_MAX)); };
    const auto afterA = edges->upper_bound(at(a));    // first edge after a
    const auto fromB = edges->lower_bound(at(b));     // first edge at or after b
    const auto beforeB = fromB == edges->begin() ? edges->end() : std::prev(fromB);
    const auto upToA = afterA == edges->begin() ? edges->end() : std::prev(afterA);
    if (upToA != beforeB || afterA != fromB)
        return true; // an edge lies between a and b
    if (upToA != edges->end() && upToA->second.first != -1)
        return true; // a lies inside an element
    return afterA != edges->end() && afterA->second.second != -1;
}

std::int64_t TimelineRowModel::nearestBoundary(std::int64_t time, std::int64_t excludeTime, bool exclude, bool noEnd)
{
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::int64_t result = 0;
    const std::int64_t length = timelineLength();
    const auto consider = [&](std::optional<std::int64_t> candidate) {
        if (!candidate || (exclude && *candidate == excludeTime))
            return;
        const std::int64_t distance = std::llabs(*candidate - time);
        if (distance < best) {
            best = distance;
            result = *candidate;
        }
    };
    for (const std::uint64_t key : m_rows) {
        const RowBoundaries* edges = rowBoundaries(key);
        if (!edges || edges->empty()) {
            consider(0);
            consider(noEnd ? std::nullopt : std::optional<std::int64_t>(length));
            continue;
        }
        const auto next = edges->lower_bound(std::int32_t(std::clamp<std::int64_t>(time, INT32_MIN, INT32_MAX)));
        consider(next == edges->begin() ? 0 : std::prev(next)->first);
        if (next != edges->end())
            consider(next->first);
        else if (!noEnd)
            consider(length);
    }
    return result;
}

std::optional<std::int64_t> TimelineRowModel::snapToBoundary(std::int64_t time, std::int64_t candidate, double scale)
{
    if (double(std::llabs(candidate - time)) * scale < Pellin::dpiScaled(5))
        return candidate;
    return std::nullopt;
}

void TimelineRowModel::forgetBoundaries()
{
    for (auto& entry : m_boundaries)
        entry.second.reset();
}

const TimelineRowModel::ElementTimes* TimelineRowModel::times(std::uint32_t index)
{
    auto it = m_cache.find(index);
    if (it == m_cache.end()) {
        ElementTimes read;
        if (!readTimes(m_timelineId, index, read))
            return nullptr;
        it = m_cache.emplace(index, read).first;
    }
    return &it->second;
}

bool TimelineRowModel::shows(std::uint32_t timelineId) const
{
    return m_timelineId >= 0 && std::uint32_t(m_timelineId) == timelineId;
}

void TimelineRowModel::reread(const Indexes& indexes)
{
    for (const std::uint32_t index : indexes) {
        ElementTimes read;
        if (readTimes(m_timelineId, index, read))
            m_cache[index] = read;
        else
            m_cache.erase(index);
    }
}

void TimelineRowModel::drop(const Indexes& indexes)
{
    for (const std::uint32_t index : indexes)
        m_cache.erase(index);
}

void TimelineRowModel::notifyCommandActive(bool active)
{
    m_commandActive = active;
}

void TimelineRowModel::notifyStartTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    forgetBoundaries();
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyElementsMoved(std::uint32_t timelineId, const Indexes& indexes, std::int32_t)
{
    if (!shows(timelineId))
        return;
    forgetBoundaries();
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyEndTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    forgetBoundaries();
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyFadeTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    forgetBoundaries();
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyElementsAdded(std::uint32_t timelineId, const Indexes& indexes, bool restored)
{
    if (!shows(timelineId))
        return;
    forgetBoundaries();
    emit elementsAdded(indexes);
    if (!restored)
        emit elementsCreated(indexes);
}

void TimelineRowModel::notifyElementsDeleted(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    forgetBoundaries();
    drop(indexes);
    emit elementsDeleted(indexes);
}

void TimelineRowModel::notifyElementsModified(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    forgetBoundaries();
    drop(indexes);
    emit elementsChanged(indexes);
}

// Row links change which rows an element lies on: the edges are read again.
void TimelineRowModel::notifyLinkedRowsChanged(std::uint32_t timelineId, std::uint32_t)
{
    if (shows(timelineId))
        forgetBoundaries();
}

void TimelineRowModel::notifyRowsUnlinked(std::uint32_t timelineId, std::uint32_t, const Indexes&)
{
    if (shows(timelineId))
        forgetBoundaries();
}
