#pragma once

#include <cstdint>

// The output kind of universes and output drivers, one bit per kind.
enum OutputDriverType : std::uint32_t {
    OutputDriverNone = 0,
    OutputDriverDmx = 1,
    OutputDriverArtNet = 4,
    OutputDriverKinet = 8,
    OutputDriverSacn = 16,
};
