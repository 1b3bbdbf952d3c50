#pragma once

// What the decoders make of a received DALI frame or event message.

#include "dali/dali_address.h"
#include "dali/dali_frame.h"

#include <cstdint>
#include <optional>

namespace Dali {

struct DecodedFrame
{
    enum Kind : std::uint8_t {
        DirectArcPower = 0,
        Command25 = 1,
        Part102Command = 2,
        Part102Special = 3,
        Part103Command = 4,
        Part103Special = 5,
    };
    // Instance fields of a decoded frame or event.
    struct InstanceField
    {
        std::uint8_t selector = 0;
        std::uint8_t number = 0;
        bool valid = false;
    };

    FrameType size = FrameType::Frame16;
    // Type 255 when the frame carries no usable address.
    std::uint32_t addressType = 255;
    std::uint8_t addressValue = 0;
    bool addressValid = false;
    InstanceField instance;
    std::uint8_t frameClass = 0; // 25-bit frames
    std::uint8_t opcode = 0;
    Kind kind = DirectArcPower;
    // Events of control devices.
    bool isEvent = false;
    std::uint8_t eventScheme = 0;
    std::uint8_t addressPart = 0;
    std::uint8_t instancePart = 0;
    std::uint16_t eventInformation = 0;
    bool directArcPower = false;
    std::uint8_t data1 = 0; // level, scene or data
    std::uint8_t data2 = 0;
};

} // namespace Dali
