#pragma once

// A three-byte pixel format: four channels, two bytes per channel, a mode.

#include <cstdint>

namespace Advatek {

struct PixelFormat
{
    std::uint8_t fourChannels = 0;
    std::uint8_t twoBytesPerChannel = 0;
    std::uint8_t mode = 0;
};

// True when the start channel leaves room for a whole pixel in the universe
// (at most 512 - b) and is a multiple of b, b the bytes per pixel. The mode
// byte plays no part.
bool isValidStartChannel(const PixelFormat& format, std::uint16_t value);
// Limits the value to 512 - b, rounds it down to a multiple of b, stores it
// back and returns it in pixels (the value divided by b).
std::uint16_t alignStartChannel(const PixelFormat& format, std::uint16_t& value);

} // namespace Advatek
