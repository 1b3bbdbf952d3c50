/*
 * Gives the built-in paths the fixed numbers 0 to 13 in a 16-bit type; explicit values keep a
 * number from shifting when a name is inserted.
 */
#pragma once

#include <cstdint>

// The built-in crossfade paths.
enum CrossfadePathId : std::uint16_t {
    // A zero-initialised id means this path.
    CrossfadePathDefault = 0,
    CrossfadePathLinear = 1,
    CrossfadePathStart = 2,
    CrossfadePathEnd = 3,
    CrossfadePathBraked = 4,
    CrossfadePathAccelerated = 5,
    CrossfadePathDamped = 6,
    CrossfadePathOvershoot = 7,
    CrossfadePathColourAtStart = 8,
    CrossfadePathColourAtEnd = 9,
    CrossfadePathIntensityAtStart = 10,
    CrossfadePathIntensityAtEnd = 11,
    CrossfadePathColourFirst = 12,
    CrossfadePathIntensityFirst = 13,
};
