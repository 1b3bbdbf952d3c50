#pragma once

// The flicker level a flicker element publishes each tick for the colour
// elements of the same look, which step through their colours by it instead
// of by a clock.

#include <cstdint>

struct FlickerResultHolder
{
    // 16.16, 0 to 0x10000.
    std::int32_t result = 0;
};
