#pragma once

// What a timeline playback reads to stretch its rate to time anchors: the
// timeline's markers by code and by time (milliseconds), and the sync table:
// per waypoint section (the high half of a marker code) the window its start
// and end give and the anchors of its waypoints (keyed by the low half; a
// waypoint's byte is the anchor kind, its 16-bit value the offset in minutes).

#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

class Timeline;

struct TimelineAnchors
{
    enum Kind : std::uint8_t {
        Sunrise = 0,
        Sunset = 1,
        ClockTime = 2,
        CivilDawn = 3,
        CivilDusk = 4,
        NauticalDawn = 5,
        NauticalDusk = 6,
    };

    struct Anchor
    {
        std::uint8_t kind = ClockTime;
        std::int16_t offsetMinutes = 0;
    };

    struct SyncGroup
    {
        // Milliseconds of the day; a group without an entry admits no time.
        std::int32_t windowStart = std::numeric_limits<std::int32_t>::max();
        std::int32_t windowEnd = std::numeric_limits<std::int32_t>::max();
        std::map<std::uint16_t, Anchor> anchors;
    };

    // The timeline's markers and their sync table; none for a missing timeline.
    static TimelineAnchors fromTimeline(const Timeline* timeline);

    void addElement(std::uint32_t key, std::int32_t startMs);

    std::map<std::uint32_t, std::int32_t> startByKey;
    // (start, key), ascending: the walk's order.
    std::vector<std::pair<std::int32_t, std::uint32_t>> byStart;
    std::map<std::uint16_t, SyncGroup> sync;
};
