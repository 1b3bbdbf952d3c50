#pragma once

// The screen of the touch-panel controller: brightness in percent, timeouts in minutes.

#include <cstdint>

struct ControllerScreenSettings
{
    bool operator==(const ControllerScreenSettings&) const = default;

    std::uint8_t brightness = 50;
    std::uint8_t inactiveBrightness = 25;
    std::uint32_t inactiveTimeout = 1;
    std::uint32_t offTimeout = 3;
    bool inactiveEnabled = true;
    bool offEnabled = true;
};
