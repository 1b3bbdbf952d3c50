#pragma once

// The answer report of one sent DALI forward frame: which frame it belongs
// to (the packed frame word), the answer byte, and whether a device answered.
// Without an answer the byte carries the reason; Collision means several
// devices answered at once and garbled the answer. A report cut short on its
// way (its answer byte missing) names its frame but says nothing of the
// devices: whether one answered is not known.

#include <cstdint>

namespace Dali {

struct BackwardsMessage
{
    static constexpr std::uint8_t Collision = 4;

    std::uint32_t frame = 0;
    std::uint8_t value = 0;
    bool answered = false;
    bool cutShort = false;

    bool collided() const { return !answered && !cutShort && value == Collision; }
    bool operator==(const BackwardsMessage&) const = default;
};

} // namespace Dali
