#pragma once

#include <cstdint>

// The kind of a fixture parameter.
enum KindId : std::uint32_t {
    KindIntensity = 0,
    KindPosition = 1,
    KindColour = 2,
    KindBeamImage = 3,
    KindBeamShape = 4,
    KindMedia = 5,
    KindControl = 6,
    KindCalculated = 7,
    KindDali = 8,
};
