/*
 * Maps tag numbers to sun events with a switch, not a cast, because the enum numbers them
 * differently: kind 0 gives Sunrise, whose own value is 2.
 */
#include "scheduling/astro_time.h"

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

} // namespace Scheduling
