#pragma once

// Astronomical times of a schedule: one of the daily sun events and an offset
// from it in seconds (positive after the event).

#include "scheduling/event/scheduling_enums.h"

#include <QMetaType>

#include <cstdint>

namespace Scheduling {

// No astronomical time is AstroType None with offset 0.
struct AstroTime
{
    AstroType type = AstroType::None;
    std::int64_t offsetSeconds = 0;

    bool operator==(const AstroTime&) const = default;
};

// The sun event of a time-rule tag's time kind (0 sunrise, 1 sunset, 2 fixed
// time, 3 civil dawn, 4 civil dusk, 5 nautical dawn, 6 nautical dusk); fixed
// time and unknown kinds have none.
AstroType toAstroType(std::uint8_t timeKind);
// The inverse: the time kind of a sun event, 2 (fixed time) for None and
// unknown values.
std::uint8_t fromAstroType(AstroType type);

AstroTime makeAstroTime(std::uint8_t timeKind, std::int64_t offsetSeconds);
AstroTime makeAstroTimeFromMinutes(std::uint8_t timeKind, std::int16_t offsetMinutes);

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::AstroTime)
