#pragma once

// Where a port's data lies: its first universe and channel and its last
// universe and channel, channels counted from 0 within their universe.

#include <cstdint>

namespace Advatek {

struct PortRange
{
    std::uint16_t startUniverse = 0;
    std::uint16_t startChannel = 0;
    std::uint16_t endUniverse = 0;
    std::uint16_t endChannel = 0;

    bool operator==(const PortRange&) const = default;
};

} // namespace Advatek
