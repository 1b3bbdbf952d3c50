#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/record_code.h"

#include <cstdint>
#include <limits>

// The visible range of one timeline, in milliseconds; the largest int32
// means unset. Stream form: two int32; the owner frames it with tag 192.
class TimelineTransformData
{
public:
    ARCHIVE_RECORD_CODE(TimelineTransformData, 192)
    static constexpr std::int32_t Unset = std::numeric_limits<std::int32_t>::max();

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TimelineTransformData&) const = default;

    std::int32_t visibleStart = Unset;
    std::int32_t visibleEnd = Unset;
};
