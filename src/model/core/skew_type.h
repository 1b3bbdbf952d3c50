#pragma once

#include <cstdint>

// How fades and delays are spread over the elements.
enum SkewType : std::uint32_t {
    SkewTypeNone = 0,
    SkewTypeSnaps = 1,
    SkewTypeIndividually = 2,
    SkewTypeWave = 3,
    SkewTypeSpread = 4,
    SkewTypeStaggered = 5,
    SkewTypeMultispeed = 6,
};
