#pragma once

// Build operations: the keys through which timeline edits tell the timeline
// builder what to render again. A key holds its kind in the top four bits and
// a 28-bit payload.

#include <cstdint>
#include <map>
#include <set>

// The keys of one timeline.
using TimelineOperations = std::set<std::uint32_t>;

namespace TimelineBuilder {
// Timeline object id to the keys of that timeline.
using Operations = std::map<std::uint32_t, std::set<std::uint32_t>>;
} // namespace TimelineBuilder

enum class TimelineKeyKind : std::uint32_t {
    FrameArrayObject = 1,
    Time = 2,
    FrameArray = 3,
    Text = 4,
    TimeVariant = 5,
    // The element's frame array cut again for each controller, not rendered.
    FrameArrayFilter = 6,
};

constexpr std::uint32_t makeTimelineKey(TimelineKeyKind kind, std::uint32_t payload)
{
    return (static_cast<std::uint32_t>(kind) << 28) | (payload & 0x0FFFFFFFu);
}

inline void addKey(TimelineOperations& ops, std::uint32_t key)
{
    ops.insert(key);
}
// A kind-5 key with the variant flag, a kind-2 key without.
constexpr std::uint32_t timeKey(std::int32_t time, bool variant = false)
{
    return makeTimelineKey(variant ? TimelineKeyKind::TimeVariant : TimelineKeyKind::Time,
                           static_cast<std::uint32_t>(time));
}
inline void addTimeKey(TimelineOperations& ops, std::int32_t time, bool variant = false)
{
    ops.insert(timeKey(time, variant));
}
inline void addFrameArrayKey(TimelineOperations& ops, std::uint32_t frameArrayId, std::uint32_t elementId)
{
    ops.insert(makeTimelineKey(TimelineKeyKind::FrameArray, (frameArrayId << 16) | (elementId & 0xFFFF)));
}
inline void addFrameArrayFilterKey(TimelineOperations& ops, std::uint32_t frameArrayId, std::uint32_t elementId)
{
    ops.insert(makeTimelineKey(TimelineKeyKind::FrameArrayFilter, (frameArrayId << 16) | (elementId & 0xFFFF)));
}
inline void addFrameArrayObjectKey(TimelineOperations& ops, std::uint32_t frameArrayId)
{
    ops.insert(makeTimelineKey(TimelineKeyKind::FrameArrayObject, frameArrayId));
}
inline void addTextKey(TimelineOperations& ops, std::uint32_t textId)
{
    ops.insert(makeTimelineKey(TimelineKeyKind::Text, textId));
}
