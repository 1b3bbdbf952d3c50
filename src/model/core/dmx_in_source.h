#pragma once

#include <cstdint>

// The protocol a DMX input is taken from.
enum DmxInSource : std::uint8_t {
    DmxInSourceNone = 0,
    DmxInSourceDmx = 1,
    DmxInSourceArtNet = 2,
    DmxInSourceSacn = 3,
};
