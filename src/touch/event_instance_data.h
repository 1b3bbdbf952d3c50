#pragma once

// One occurrence of an event as the controller reports it for a requested
// time range: start and length in seconds, and the event id.

#include <QMetaType>

#include <cstdint>
#include <tuple>
#include <vector>

namespace Touch {

// Seconds since 1970-01-01 00:00 UTC.
using TimeSinceEpoch = std::int64_t;

struct EventInstanceData
{
    // By start, then by event id: one entry per pair.
    bool operator<(const EventInstanceData& other) const
    {
        return std::tie(start, eventId) < std::tie(other.start, other.eventId);
    }

    TimeSinceEpoch start = 0;
    std::int64_t duration = 0;
    std::int32_t eventId = -1;
};

using EventInstanceDataContainer = std::vector<EventInstanceData>;

} // namespace Touch

Q_DECLARE_METATYPE(Touch::EventInstanceDataContainer)
