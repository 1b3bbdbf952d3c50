#pragma once

// The settings the playback engine takes over when it runs the timeline.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
