#pragma once

// Intensity, cyan, magenta, yellow and colour temperature of one fixture
// element together, as the ICMY front-end reads and sets them.

#include "editor/value_spec.h"

#include <array>

struct IcmySpec
{
    enum Index { Intensity = 0, Cyan = 1, Magenta = 2, Yellow = 3, ColourTemperature = 4 };

    std::array<ValueSpec, 5> values;

    bool operator==(const IcmySpec& other) const { return values == other.values; }
};
