#pragma once

#include <cstdint>

namespace Pellin {

// Lengths are stored in millimetres and shown in one of these units.
enum class LengthUnit : std::uint16_t {
    None = 0,
    Millimeters = 1,
    Centimeters = 2,
    Meters = 3,
    Feet = 4,
    Inches = 5,
};

} // namespace Pellin
