#pragma once

#include <cstdint>

// The order in which a skew runs over the elements.
enum SkewDirection : std::uint32_t {
    SkewDirectionForwards = 0,
    SkewDirectionBackwards = 1,
    SkewDirectionIn = 2,
    SkewDirectionOut = 3,
    SkewDirectionShuffled = 4,
};
