#pragma once

// Astronomical times of a schedule: one of the daily sun events and an offset
// from it.

#include <cstdint>

namespace Scheduling {

enum class AstroType : std::uint8_t {
    NauticalDawn = 0,
    CivilDawn = 1,
    Sunrise = 2,
    Sunset = 3,
    CivilDusk = 4,
    NauticalDusk = 5,
    None = 6,
};

struct AstroTime
{
    AstroType type = AstroType::None;
    std::int32_t offsetSeconds = 0;

    bool operator==(const AstroTime&) const = default;
};

// The sun event of a time-rule tag's time kind (0 sunrise, 1 sunset, 2 fixed
// time, 3 civil dawn, 4 civil dusk, 5 nautical dawn, 6 nautical dusk); fixed
// time and unknown kinds have none.
AstroType toAstroType(std::uint8_t timeKind);

} // namespace Scheduling
