#pragma once

#include <cstdint>

// The dimmer curve of a fixture.
enum DimmerCurveId : std::uint16_t {
    DimmerCurveLinear = 0,
    DimmerCurveNonDim = 1,
    DimmerCurvePreheat5 = 2,
    DimmerCurvePreheat10 = 3,
    DimmerCurveAccelerate = 4,
    DimmerCurveBrake = 5,
    DimmerCurveDamped = 6,
    DimmerCurveSquareLaw = 7,
};
