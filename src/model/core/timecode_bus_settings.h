#pragma once

// One bus. Stream form: bool, uint16, uint16; framed with tag 117.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class TimecodeBusSettings
{
public:
    ARCHIVE_RECORD_CODE(TimecodeBusSettings, 117)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TimecodeBusSettings&) const = default;

    bool isUsed = false;
    // Frames the bus keeps running after its timecode stops; 0 stops it at once.
    std::uint16_t freewheelFrames = 0;
    // Consecutive frames that must confirm a jump of more than 30 frames.
    std::uint16_t resyncFrames = 0;
};
