#pragma once

// IEC 62386-103 control devices on 24-bit forward frames: address and
// instance bytes, the frames and sequences that configuration sends, event
// messages and their decoders.

#include "dali/dali_address.h"
#include "dali/dali_decoded_frame.h"
#include "dali/dali_frame.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Dali::Part103 {

// Unaddressed 0xFD, broadcast 0xFF, short 0AAAAAA1, device group 100GGGG1.
std::uint8_t addressByte(const Address& address);

// An answer is expected for opcodes 48-72 and 128-146.
Frame commandFrame(const Address& address, const Instance& instance, std::uint8_t opcode);
// 0xC1, opcode, data (opcodes 197, 199, 201 are also the first byte); an
// answer is expected for opcodes 3, 9, 10, 32 and 197.
Frame specialCommandFrame(std::uint8_t opcode, std::uint8_t data);
// 0xC1 0x01 with 0x7F for unaddressed, the short address, 0xFF for broadcast;
// the default descriptor for a group.
Frame initialiseFrame(const Address& address);
// Opcode 32 (select feedback) becomes 32 + selection when one is given; an
// answer is expected for opcodes 39-47.
Frame feedbackFrame(const Address& address, const Instance& instance, std::uint8_t opcode,
                    std::optional<std::uint8_t> selection);
// DTR0 = the new short address, then "set short address" twice.
std::array<Frame, 3> readdressFrames(const Address& device, std::uint8_t newShortAddress);
// The two DTR frames, then the group command (25, 26, 27 or 28) twice.
std::array<Frame, 4> groupFrames(const Address& device, const Frame& dtr1, const Frame& dtr2, std::uint8_t opcode);
// DTR0, DTR1, DTR2 = the filter's bytes 0 to 2, then "set event filter" twice.
std::array<Frame, 5> eventFilterFrames(const Address& device, const Instance& instance, std::uint32_t filter);

// The device notification: for code 0x3FB8 the frame 0xFEE000 | payload with
// priority 2; for other codes a 24-bit descriptor with frame bits 0.
struct NotificationSource
{
    std::optional<std::uint8_t> number;       // 5-bit
    std::optional<std::uint8_t> shortAddress; // 6-bit
};
std::uint32_t notificationPayload(const NotificationSource& source);
Frame notificationFrame(std::uint16_t code, const NotificationSource& source);

// The first byte of a 24-bit frame: the opcode for 197, 199 and 201, else 0xC1.
Frame setSpecialAddressByte(const Frame& frame, std::uint8_t opcode);

// Bits of the event filter: push buttons 8, absolute input devices 24,
// occupancy sensors 5, light sensors 1, any other type 24.
int eventFilterWidth(std::uint8_t instanceType);

std::optional<Address> decodeAddressByte(std::uint8_t byte);
std::optional<Instance> decodeInstanceByte(std::uint8_t byte);
std::optional<DecodedFrame> decodeFrame(std::uint32_t frame);
std::optional<DecodedFrame> decodeEvent(std::uint32_t frame);

// Accessors of a decoded event.
std::optional<std::uint8_t> eventInstanceType(const DecodedFrame& event);
std::optional<Address> eventSourceAddress(const DecodedFrame& event);
std::optional<std::uint8_t> eventSourceInstance(const DecodedFrame& event);
// Push buttons: 0, 1, 2, 5, 9, 11, 12, 14, 15.
std::optional<std::uint8_t> pushButtonEvent(const DecodedFrame& event);
// Occupancy sensors, information below 16: movement (bit 0), state (bits 1-2),
// sensor type (bit 3).
std::optional<bool> occupancyMovement(const DecodedFrame& event);
std::optional<std::uint8_t> occupancyState(const DecodedFrame& event);
std::optional<std::uint8_t> occupancySensorType(const DecodedFrame& event);
// Light sensors, information below 1024.
std::optional<std::uint16_t> illuminanceEvent(const DecodedFrame& event);

} // namespace Dali::Part103
