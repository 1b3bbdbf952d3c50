#pragma once

// A timeline of the group benchmarks: one row of scene elements, 1 s long
// every 2 s, each playing the row key `row` picks for its number, at the
// timeline's longest length.

#include "model/core/fix_or_group_key.h"
#include "model/programming/timeline.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace BenchSupport {

inline std::shared_ptr<Timeline> timelineOfRows(std::uint32_t elements,
                                                const std::function<FixOrGroupKey(std::uint32_t)>& row)
{
    auto timeline = std::make_shared<Timeline>();
    timeline->setLength(Timeline::MaxLength);
    timeline->appendRow();
    TimelineOperations ops;
    for (std::uint32_t n = 0; n < elements; ++n) {
        TimelineEl element;
        element.setType(TimelineElScene);
        element.linkedRows.insert(row(n));
        const std::int32_t start = static_cast<std::int32_t>(n) * 2000;
        timeline->addElement(element, start, start + 1000, 0, 0, Timeline::NoId, -1, ops);
    }
    return timeline;
}

} // namespace BenchSupport
