#pragma once

// The elements of a timeline as the conversions of older projects must walk
// them: by element slot. A timeline read from a file has no time points until
// it is validated, which happens after the conversion, so the time-point walks
// of the timeline itself find nothing yet.

#include "model/programming/timeline.h"

#include <cstdint>

namespace LegacyUpgrade {

// Calls visit(element id, fragment) for every element of the timeline in
// ascending element id.
template <class TimelineT, class Visit>
void forEachStoredElement(TimelineT& timeline, Visit&& visit)
{
    const std::uint32_t count = timeline.getElementCount();
    std::uint32_t found = 0;
    for (std::uint32_t id = 0; found < count && id < Timeline::MaxElements; ++id) {
        if (auto* fragment = timeline.findFragment(id)) {
            ++found;
            visit(id, *fragment);
        }
    }
}

} // namespace LegacyUpgrade
