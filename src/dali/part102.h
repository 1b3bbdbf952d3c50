#pragma once

// IEC 62386-102 control gear on 16-bit forward frames, and the 25-bit frames
// of eDali sensors: address bytes, the frames and sequences that discovery and
// addressing send, and the decoders of received frames.

#include "dali/dali_address.h"
#include "dali/dali_decoded_frame.h"
#include "dali/dali_frame.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Dali {

namespace Part102 {
// Broadcast unaddressed 0xFC/0xFD, broadcast 0xFE/0xFF, short 0AAAAAAS, group
// 100GGGGS; S is 0 for a direct arc-power frame, 1 for a command.
std::uint8_t addressByte(const Address& address, bool direct);
// 0x00-0x7F short, 0x80-0x9F group, 0xFC/0xFD unaddressed, 0xFE/0xFF broadcast.
std::optional<Address> decodeAddressByte(std::uint8_t byte);
std::optional<DecodedFrame> decodeFrame(std::uint32_t frame);
} // namespace Part102

Frame directLevelFrame(const Address& address, std::uint8_t level);
Frame directLevelFrame(AddressType type, std::uint8_t value, std::uint8_t level);
// An answer is expected for opcodes 144-197 and 255.
Frame addressedCommandFrame(const Address& address, std::uint8_t opcode);
// An answer is expected for opcodes 241-253 and 255.
Frame extendedCommandFrame(const Address& address, std::uint8_t opcode);
// An answer is expected for opcodes 169, 185, 187 and 199.
Frame specialCommandFrame(std::uint8_t opcode, std::uint8_t data);
Frame initialiseFrame(const Address& address);
Frame programShortAddressFrame(const Address& address);
Frame verifyShortAddressFrame(const Address& address);
Frame enableDeviceTypeFrame(std::uint8_t deviceType);
// DTR0 = the new address, then "store DTR0 as short address" twice.
std::array<Frame, 3> readdressFrames(const Address& oldAddress, const Address& newAddress);

// eDali 25-bit frames: class << 17 | address byte << 9 | 0x100 | opcode.
Frame frame25(std::uint8_t frameClass, const Address& address, std::uint8_t opcode);
Frame frame25Class3(const Address& address, std::uint8_t opcode);
Frame frame25Class4(const Address& address, std::uint8_t opcode);
Frame frame25Class5(const Address& address, std::uint8_t opcode);
std::optional<DecodedFrame> decodeFrame25(std::uint32_t frame);

} // namespace Dali
