#pragma once

#include <cstdint>

// How a space relates to its parent space.
enum SpaceType : std::uint8_t {
    SpaceTypeDependent = 0,
    SpaceTypeIndependent = 1,
    SpaceTypeIndependentExceptOff = 2,
};
