#pragma once

// Length and timecode format of a timeline. The flag is stored since archive version 586.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
