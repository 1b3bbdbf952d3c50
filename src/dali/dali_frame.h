#pragma once

// DALI on the bus (IEC 62386): address types, the frame descriptor that
// carries one forward frame with its size, priority and whether an answer is
// expected, its 32-bit wire packing, and the number of addresses of a kind.

#include "model/interfaces/dali_frame_type.h"

#include <cstdint>

namespace Dali {

enum class AddressType : std::uint32_t {
    BroadcastUnaddressed = 0,
    Short = 1,
    Group = 2,
    Broadcast = 3,
};

struct Frame
{
    std::uint32_t bits = 0; // right-aligned
    FrameType size = FrameType::Frame16;
    std::uint8_t priority = 1; // 3 bits used
    bool answerExpected = false;

    bool operator==(const Frame&) const = default;
};

// Bits 0-24 frame bits, 25-26 size code (0 16 bits, 1 24, 2 25, 3 20), 27-29
// priority, 30 answer expected, 31 zero.
std::uint32_t packFrame(const Frame& frame);
Frame unpackFrame(std::uint32_t word);

// 64 short addresses; 16 groups on 16- and 25-bit frames, 32 on 24-bit
// frames; 0 for everything else.
int addressCount(FrameType size, AddressType type);

} // namespace Dali
