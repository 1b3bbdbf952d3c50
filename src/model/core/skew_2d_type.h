#pragma once

#include <cstdint>

// The skew of an effect over the geometry of a pixel matrix.
enum Skew2DType : std::uint32_t {
    Skew2DNone = 0,
    Skew2DWipe = 1,
    Skew2DIrisOpen = 2,
    Skew2DIrisClose = 3,
    Skew2DRadialWipeClockwise = 4,
    Skew2DCurtainOpen = 5,
    Skew2DCurtainClose = 6,
    Skew2DRadialWipeAnticlockwise = 7,
};
