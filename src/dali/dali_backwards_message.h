#pragma once

// The answer report of one sent DALI forward frame: which frame it belongs
// to (the packed frame word), the answer byte, and whether a device answered.
// Without an answer the byte carries the reason; Collision means several
// devices answered at once and garbled the answer.

#include <cstdint>

namespace Dali {

struct BackwardsMessage
{
    static constexpr std::uint8_t Collision = 4;

    std::uint32_t frame = 0;
    std::uint8_t value = 0;
    bool answered = false;

    bool collided() const { return !answered && value == Collision; }
    bool operator==(const BackwardsMessage&) const = default;
};

} // namespace Dali
