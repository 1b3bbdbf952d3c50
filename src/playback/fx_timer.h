#pragma once

// The effect clock of a playback: effects run on the time since their start,
// which the playback advances with its own current time every tick.

#include <cstdint>

struct FxTimer
{
    std::int32_t start = 0;
    std::int32_t time = 0;
};
