/*
 * Converts between the time kinds of time-rule tags and sun events, and builds an AstroTime from a
 * kind and an offset. The two switches mirror each other and have to change together. An unknown
 * kind does not survive the round trip: 9 becomes None and comes back as 2.
 */
#include "scheduling/event/astro_time.h"

namespace Scheduling {

AstroType toAstroType(std::uint8_t timeKind)
{
    switch (timeKind) {
    case 0:
        return AstroType::Sunrise;
    case 1:
        return AstroType::Sunset;
    case 3:
        return AstroType::CivilDawn;
    case 4:
        return AstroType::CivilDusk;
    case 5:
        return AstroType::NauticalDawn;
    case 6:
        return AstroType::NauticalDusk;
    default:
        return AstroType::None;
    }
}

std::uint8_t fromAstroType(AstroType type)
{
    switch (type) {
    case AstroType::Sunrise:
        return 0;
    case AstroType::Sunset:
        return 1;
    case AstroType::CivilDawn:
        return 3;
    case AstroType::CivilDusk:
        return 4;
    case AstroType::NauticalDawn:
        return 5;
    case AstroType::NauticalDusk:
        return 6;
    default:
        return 2;
    }
}

AstroTime makeAstroTime(std::uint8_t timeKind, std::int64_t offsetSeconds)
{
    return {toAstroType(timeKind), offsetSeconds};
}

// Minutes become seconds with the sign kept: -90 is stored as -5400, an hour and a half before the
// event.
AstroTime makeAstroTimeFromMinutes(std::uint8_t timeKind, std::int16_t offsetMinutes)
{
    return {toAstroType(timeKind), std::int64_t(offsetMinutes) * 60};
}

} // namespace Scheduling
