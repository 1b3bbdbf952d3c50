#pragma once

// One digital input: its type (0 analog, 1 digital, 2 contact closure) and its
// low and high thresholds in tenths of a volt.

#include <cstdint>

struct GpioInputConfig
{
    bool operator==(const GpioInputConfig&) const = default;

    std::uint8_t type = 0;
    std::uint8_t low = 0;
    std::uint8_t high = 0;
};
