#pragma once

// The pixtures of an archive of version 71 and older, kept for the project's
// conversion: every entry at its index, and the container's user numbers.

#include "model/core/free_user_numbers.h"
#include "model/programming/pixture.h"

#include <cstdint>
#include <vector>

struct OldPixtureContainer
{
    static constexpr std::uint32_t Size = 256000;

    std::vector<Pixture> pixtures = std::vector<Pixture>(Size);
    FreeUserNumbers userNumbers{100000};
};
