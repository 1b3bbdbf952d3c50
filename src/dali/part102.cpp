/*
 * Packs addresses, levels and opcodes into 16-bit and 25-bit forward frames, and turns received
 * bits back into a DecodedFrame. The builders take their address bits from addressByte, and
 * decodeAddressByte reverses it for both decoders. The opcode, for 25-bit frames together with the
 * class, decides whether a frame is marked as expecting an answer. Nothing here sends or keeps
 * state: callers send the returned frames, and must keep the order of a returned sequence.
 */
#include "dali/part102.h"

namespace Dali {

namespace {

bool in(std::uint8_t value, int first, int last)
{
    return value >= first && value <= last;
}

Frame frame16(std::uint32_t bits, bool answer)
{
    Frame frame;
    frame.bits = bits & 0xFFFFu;
    frame.size = FrameType::Frame16;
    frame.answerExpected = answer;
    return frame;
}

// The data byte of the addressing special commands: the address byte of a
// short address in command form, else 0 (0xFF for "all" where named).
std::uint8_t shortAddressData(const Address& address)
{
    // Short address 5 gives (5 << 1) | 1 = 0x0B.
    return address.type == AddressType::Short ? Part102::addressByte(address, false) : 0x00;
}

// Special commands whose second byte carries a value. For the others decodeFrame reports data1 as
// 0, whatever was received.
bool hasData(std::uint8_t opcode)
{
    switch (opcode) {
    case 0xA3:
    case 0xA5:
    case 0xB1:
    case 0xB3:
    case 0xB5:
    case 0xB7:
    case 0xB9:
    case 0xC1:
    case 0xC3:
    case 0xC5:
    case 0xC7:
    case 0xC9:
        return true;
    default:
        return false;
    }
}

// Opcodes 48-57 and 64-68 are answered in every class; above them the class decides. Opcode 105,
// for example, expects an answer in class 5 but not in class 3 or 4.
bool answer25(std::uint8_t frameClass, std::uint8_t opcode)
{
    if (in(opcode, 48, 57) || in(opcode, 64, 68))
        return true;
    switch (frameClass) {
    case 3:
        return in(opcode, 96, 104);
    case 4:
        return in(opcode, 96, 100) || in(opcode, 109, 111);
    case 5:
        return in(opcode, 96, 108);
    default:
        return false;
    }
}

} // namespace

namespace Part102 {

std::uint8_t addressByte(const Address& address, bool direct)
{
    const std::uint8_t selector = direct ? 0 : 1;
    switch (address.type) {
    case AddressType::BroadcastUnaddressed:
    case AddressType::Broadcast:
        // The low bits come from address.value, so it must hold 31 for broadcast (0xFE or 0xFF)
        // and 30 for unaddressed (0xFC or 0xFD).
        return static_cast<std::uint8_t>(0xC0 | (address.value << 1) | selector);
    case AddressType::Short:
        // The mask keeps six address bits. Without it a value of 64 or more would set bit 7 and
        // turn the byte into a group address.
        return static_cast<std::uint8_t>(((address.value << 1) & 0x7E) | selector);
    case AddressType::Group:
        // Group 3 in command form is 0x80 | 6 | 1 = 0x87.
        return static_cast<std::uint8_t>(0x80 | ((address.value << 1) & 0x1E) | selector);
    }
    return 0xFF;
}

// Bit 0 is dropped here, so a caller that must tell a level from a command tests it itself. Bytes
// 0xA0-0xFB are no address and give nullopt.
std::optional<Address> decodeAddressByte(std::uint8_t byte)
{
    if (byte <= 0x7F)
        return address(AddressType::Short, static_cast<std::uint8_t>((byte >> 1) & 0x3F));
    if (byte <= 0x9F)
        return address(AddressType::Group, static_cast<std::uint8_t>((byte >> 1) & 0x0F));
    if (byte == 0xFC || byte == 0xFD)
        return address(AddressType::BroadcastUnaddressed, 0);
    if (byte == 0xFE || byte == 0xFF)
        return address(AddressType::Broadcast, 0);
    return std::nullopt;
}

std::optional<DecodedFrame> decodeFrame(std::uint32_t bits)
{
    const auto first = static_cast<std::uint8_t>((bits >> 8) & 0xFF);
    const auto second = static_cast<std::uint8_t>(bits & 0xFF);
    DecodedFrame decoded;
    decoded.size = FrameType::Frame16;
    // Special commands must be recognised first, because decodeAddressByte rejects this whole
    // range. They carry no address, so the result is filled in as a broadcast.
    if (in(first, 0xA0, 0xCB)) {
        decoded.kind = DecodedFrame::Part102Special;
        decoded.addressType = static_cast<std::uint32_t>(AddressType::Broadcast);
        decoded.addressValue = 31;
        decoded.addressValid = true;
        decoded.opcode = first;
        decoded.data1 = hasData(first) ? second : 0;
        return decoded;
    }
    const std::optional<Address> address = decodeAddressByte(first);
    if (!address)
        return std::nullopt;
    decoded.addressType = static_cast<std::uint32_t>(address->type);
    decoded.addressValue = address->value;
    decoded.addressValid = address->valid;
    if (first & 0x01) {
        decoded.kind = DecodedFrame::Part102Command;
        decoded.opcode = second;
        // These opcodes hold a scene number in their low four bits. The opcode stays whole: 0x13
        // gives opcode 0x13 and data1 3.
        if (in(second, 0x10, 0x1F))
            decoded.data1 = static_cast<std::uint8_t>(second & 0x0F);
    } else {
        decoded.kind = DecodedFrame::DirectArcPower;
        decoded.directArcPower = true;
        decoded.data1 = second;
    }
    return decoded;
}

} // namespace Part102

Frame directLevelFrame(const Address& address, std::uint8_t level)
{
    // Short address 5 at level 254 gives 0x0AFE; the even address byte is what marks the second
    // byte as a level.
    return frame16((std::uint32_t(Part102::addressByte(address, true)) << 8) | level, false);
}

Frame directLevelFrame(AddressType type, std::uint8_t value, std::uint8_t level)
{
    return directLevelFrame(Part102::address(type, value), level);
}

Frame addressedCommandFrame(const Address& address, std::uint8_t opcode)
{
    // Short address 5 with opcode 144 gives 0x0B90, with an answer expected.
    return frame16((std::uint32_t(Part102::addressByte(address, false)) << 8) | opcode,
                   in(opcode, 144, 197) || opcode == 255);
}

Frame extendedCommandFrame(const Address& address, std::uint8_t opcode)
{
    // The bits equal those of addressedCommandFrame; only the answer range differs. Opcode 250
    // expects an answer here but not there, so the choice of builder matters to whoever waits for
    // the reply.
    return frame16((std::uint32_t(Part102::addressByte(address, false)) << 8) | opcode,
                   in(opcode, 241, 253) || opcode == 255);
}

Frame specialCommandFrame(std::uint8_t opcode, std::uint8_t data)
{
    // The opcode takes the place of the address byte, so a special command reaches all gear on the
    // bus.
    return frame16((std::uint32_t(opcode) << 8) | data, opcode == 169 || opcode == 185 || opcode == 187 || opcode == 199);
}

Frame initialiseFrame(const Address& address)
{
    // 0xFF selects gear without a short address, and a short address selects that one device.
    // Broadcast and group both end up as 0, which selects all gear.
    const std::uint8_t data = address.type == AddressType::BroadcastUnaddressed ? 0xFF : shortAddressData(address);
    return specialCommandFrame(0xA5, data);
}

Frame programShortAddressFrame(const Address& address)
{
    return specialCommandFrame(0xB7, shortAddressData(address));
}

Frame verifyShortAddressFrame(const Address& address)
{
    Frame frame = specialCommandFrame(0xB9, shortAddressData(address));
    frame.answerExpected = true;
    return frame;
}

Frame enableDeviceTypeFrame(std::uint8_t deviceType)
{
    // The gear applies this to the next extended command only, so it goes directly before the
    // frame from extendedCommandFrame.
    return specialCommandFrame(0xC1, deviceType);
}

std::array<Frame, 3> readdressFrames(const Address& oldAddress, const Address& newAddress)
{
    // Adding 0x80 puts opcode 128 in the empty low byte. Gear acts on a configuration command only
    // when it arrives twice, and DTR0 must already hold the new address. Moving 5 to 9 gives
    // 0xA313, 0x0B80, 0x0B80.
    const Frame store = frame16((std::uint32_t(Part102::addressByte(oldAddress, false)) << 8) + 0x80, false);
    return {specialCommandFrame(0xA3, Part102::addressByte(newAddress, false)), store, store};
}

Frame frame25(std::uint8_t frameClass, const Address& address, std::uint8_t opcode)
{
    Frame frame;
    frame.size = FrameType::Frame25;
    // Class 3, short address 5, opcode 96 gives 0x60000 | 0x1600 | 0x100 | 0x60 = 0x61760. The
    // class is cut to four bits so it stays within bits 17-20.
    frame.bits = ((std::uint32_t(frameClass & 0xF) << 17) | (std::uint32_t(Part102::addressByte(address, false)) << 9)
                  | 0x100u | opcode)
                 & 0x1FFFFFFu;
    frame.answerExpected = answer25(frameClass, opcode);
    return frame;
}

Frame frame25Class3(const Address& address, std::uint8_t opcode)
{
    return frame25(3, address, opcode);
}

Frame frame25Class4(const Address& address, std::uint8_t opcode)
{
    return frame25(4, address, opcode);
}

Frame frame25Class5(const Address& address, std::uint8_t opcode)
{
    return frame25(5, address, opcode);
}

// Accepts two forms: class 1 with bit 8 clear is a level, class 4 with bit 8 set is a command.
// Other combinations give nullopt, as does an unknown address byte, so frames built for classes 3
// and 5 are not decoded here.
std::optional<DecodedFrame> decodeFrame25(std::uint32_t bits)
{
    const auto addressByte = static_cast<std::uint8_t>((bits >> 9) & 0xFF);
    const std::optional<Address> address = Part102::decodeAddressByte(addressByte);
    if (!address)
        return std::nullopt;
    const auto frameClass = static_cast<std::uint8_t>((bits >> 17) & 0xF);
    const bool selector = bits & 0x100u;
    DecodedFrame decoded;
    decoded.size = FrameType::Frame25;
    decoded.addressType = static_cast<std::uint32_t>(address->type);
    decoded.addressValue = address->value;
    decoded.addressValid = address->valid;
    decoded.frameClass = frameClass;
    if (frameClass == 1 && !selector) {
        decoded.kind = DecodedFrame::DirectArcPower;
        decoded.directArcPower = true;
        decoded.data1 = static_cast<std::uint8_t>(bits & 0xFF);
        return decoded;
    }
    if (frameClass == 4 && selector) {
        decoded.kind = DecodedFrame::Command25;
        decoded.opcode = static_cast<std::uint8_t>(bits & 0xFF);
        return decoded;
    }
    return std::nullopt;
}

} // namespace Dali
