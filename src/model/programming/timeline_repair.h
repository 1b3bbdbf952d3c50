#pragma once

// What the repair of a stored timeline changed: one record per element and
// row, with the element's times as they were before the repair.

#include "model/core/fix_or_group_key.h"

#include <cstdint>
#include <map>
#include <vector>

struct TimelineRepair
{
    enum Code : std::int32_t {
        // It overlapped the element before it on the row; its start moved to that element's end.
        StartMoved = 0,
        // An element on the row starts inside it; its end moved to that start.
        EndMoved = 1,
        // It lay inside an element on the row; the row was unlinked from it.
        Inside = 2,
        // It played a media clip that does not exist; it was removed.
        MissingMediaClip = 3,
        // Its times were not whole multiples of 10 ms; they were rounded down.
        TimesRounded = 4,
        // Rounded, it ended at or before its start; it was removed.
        InvalidTimes = 5,
    };

    FixOrGroupKey row;
    std::int32_t type = -1;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t code = 0;
};

// Element id to the changes made to that element.
using TimelineElementRepairs = std::map<std::uint32_t, std::vector<TimelineRepair>>;
// Timeline object id to the changes made in that timeline.
using TimelineRepairMap = std::map<std::uint32_t, TimelineElementRepairs>;
