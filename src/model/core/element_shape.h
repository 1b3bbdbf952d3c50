#pragma once

#include <cstdint>

// The plan shape of a fixture element.
enum ElementShape : std::uint8_t {
    ElementShapeSquare = 0,
    ElementShapeRound = 1,
};
