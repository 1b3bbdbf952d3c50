#pragma once

// A section of a timeline bounded by a start and an end marker, with the
// waypoints placed inside it by point number (1 to 65534).

#include "archive/record_code.h"

#include <cstdint>
#include <limits>
#include <map>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// An unset time of a timeline record.
constexpr std::int32_t TimelineNoTime = std::numeric_limits<std::int32_t>::max();

class WaypointSection
{
public:
    // One waypoint; shares the registry name of its section.
    class Waypoint
    {
    public:
        ARCHIVE_RECORD_CODE(Waypoint, 333)

        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const Waypoint&) const = default;

        std::uint8_t byteValue = 255;
        std::int16_t value = 0;
    };

    ARCHIVE_RECORD_CODE(WaypointSection, 332)

    // Start, end, then the waypoints as a map (tag 8) of uint16 number and tagged waypoint.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const WaypointSection&) const = default;

    std::int32_t start = TimelineNoTime;
    std::int32_t end = TimelineNoTime;
    std::map<std::uint16_t, Waypoint> waypoints;
};
