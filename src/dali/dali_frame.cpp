/*
 * Converts a forward frame to its 32-bit word and back, and tells how many addresses a frame size
 * offers. packFrame and unpackFrame must agree on the size codes and bit positions.
 */
#include "dali/dali_frame.h"

namespace Dali {

std::uint32_t packFrame(const Frame& frame)
{
    std::uint32_t code = 0;
    switch (frame.size) {
    case FrameType::Frame24:
        code = 1;
        break;
    case FrameType::Frame25:
        code = 2;
        break;
    case FrameType::Frame20:
        code = 3;
        break;
    default:
        code = 0;
        break;
    }
    // The masks keep an oversized field out of its neighbours. A 24-bit frame 0x01FE30 with
    // priority 2 and an answer expected gives 0x5201FE30.
    return (frame.bits & 0x1FFFFFFu) | (code << 25) | ((frame.priority & 0x7u) << 27)
           | (frame.answerExpected ? 1u << 30 : 0u);
}

Frame unpackFrame(std::uint32_t word)
{
    // Indexed by size code, so the order must match the switch in packFrame; two bits cannot index
    // past the four entries.
    static constexpr FrameType Sizes[4] = {FrameType::Frame16, FrameType::Frame24, FrameType::Frame25, FrameType::Frame20};
    Frame frame;
    frame.bits = word & 0x1FFFFFFu;
    frame.size = Sizes[(word >> 25) & 0x3u];
    frame.priority = static_cast<std::uint8_t>((word >> 27) & 0x7u);
    frame.answerExpected = (word >> 30) & 0x1u;
    return frame;
}

int addressCount(FrameType size, AddressType type)
{
    if (type == AddressType::Short)
        return 64;
    if (type == AddressType::Group) {
        if (size == FrameType::Frame16 || size == FrameType::Frame25)
            return 16;
        if (size == FrameType::Frame24)
            return 32;
    }
    return 0;
}

} // namespace Dali
