#pragma once

// The A-B loop region of a timeline in milliseconds; TimelineNoTime when unset.

#include "archive/record_code.h"
#include "model/programming/waypoint_section.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
