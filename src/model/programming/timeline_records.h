#pragma once

// The small records a timeline embeds: its properties (length and timecode
// format), its playback options, its waypoint sections with their waypoints
// and its A-B loop region. Each is framed by its owner with its own code.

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

// Length and timecode format of a timeline. The flag is stored since archive version 586.
class TimelineProperties
{
public:
    ARCHIVE_RECORD_CODE(TimelineProperties, 102)

    std::int32_t getLength() const { return length; }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TimelineProperties&) const = default;

    std::uint32_t propertyValue = 0xFFFFFFFFu;
    bool propertyFlag = false;
    // Milliseconds.
    std::int32_t length = 0;
    // 0 to 4; frame rate 24 for 0, 25 for 1, 30 otherwise.
    std::uint16_t timecodeFormat = 4;
};

// The settings the playback engine takes over when it runs the timeline.
class TimelineOptions
{
public:
    ARCHIVE_RECORD_CODE(TimelineOptions, 175)

    // With this bit set element edits also report where the content ends.
    static constexpr std::uint32_t ReportContentEnd = 32;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TimelineOptions&) const = default;

    std::uint32_t optionFlags = 0;
    std::int16_t priority = 0;
    std::int32_t playbackSetting1 = 200;
    std::uint16_t audioBand = 0;
    std::uint16_t audioChannel = 2;
    bool audioPeak = false;
    std::uint16_t playbackSetting2 = 120;
    std::uint8_t playbackSetting3 = 4;
    std::uint8_t playbackSetting4 = 4;
    // 100 to 111 select a timecode bus.
    std::uint8_t sourceBus = 0;
    // Hundredths of a second.
    std::int32_t timeOffset = 0;
};

// A section of a timeline bounded by a start and an end marker, with the
// waypoints placed inside it by point number (1 to 65534).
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

// The A-B loop region of a timeline in milliseconds; TimelineNoTime when unset.
class AbLoopRegion
{
public:
    ARCHIVE_RECORD_CODE(AbLoopRegion, 623)

    bool isSet() const { return a != TimelineNoTime && b != TimelineNoTime; }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const AbLoopRegion&) const = default;

    std::int32_t a = TimelineNoTime;
    std::int32_t b = TimelineNoTime;
};
