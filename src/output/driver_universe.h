#pragma once

// One universe held by a universe-based output driver: the driver's key of
// it, the universe's object id (-1 for a DMX port without a universe) and its
// channel records, one contiguous array.

#include "output/output_channel.h"

#include <cstdint>
#include <vector>

struct DriverUniverse
{
    std::uint32_t key = 0;
    std::int32_t universeId = -1;
    std::vector<OutputChannel> channels;
};
