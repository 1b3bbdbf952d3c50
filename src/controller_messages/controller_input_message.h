#pragma once

// CONTROLLER_INPUT (type 73): one input of a controller changed, sent by the
// controller to the desktop that has a session with it, so that the
// desktop's simulation of the project can run the bindings that read the
// input. After the header: the input's number (u8, counted from 0), its kind
// (u8: 1 digital, 0 analog) and its state (u8: a digital input 1 pressed, 0
// released; an analog input's level 0 to 255).

#include <cstddef>
#include <cstdint>
#include <optional>

class NetMessage;
class NetMessageView;

struct ControllerInputMessage
{
    static constexpr std::size_t Length = 15;

    std::uint8_t input = 0;
    bool digital = true;
    // Pressed (1) or released (0), or the level.
    std::uint8_t state = 0;

    bool operator==(const ControllerInputMessage&) const = default;
};

void buildControllerInput(NetMessage& message, const ControllerInputMessage& input);
// None for another type, a message shorter than its three bytes, a kind
// other than 0 or 1, or a digital state other than 0 or 1.
std::optional<ControllerInputMessage> readControllerInput(const NetMessageView& message);
