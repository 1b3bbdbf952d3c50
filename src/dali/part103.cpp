/*
 * Builds the 24-bit forward frames of control devices and decodes received ones. The builders end
 * in frame24, and sequences put the data register writes before the command that uses them. Bit
 * 16, the low bit of the first byte, splits reception: when set, decodeFrame reads a command, when
 * clear it hands the bits to decodeEvent. The event accessors then interpret the raw fields of
 * that result according to its scheme and instance type, giving nullopt where a field does not
 * apply. No state is kept between calls.
 */
#include "dali/part103.h"

namespace Dali::Part103 {

namespace {

bool in(std::uint8_t value, int first, int last)
{
    return value >= first && value <= last;
}

Frame frame24(std::uint32_t bits, bool answer, std::uint8_t priority = 1)
{
    Frame frame;
    frame.bits = bits & 0xFFFFFFu;
    frame.size = FrameType::Frame24;
    frame.priority = priority;
    frame.answerExpected = answer;
    return frame;
}

// Register 0 with value 9 gives 0xC13009. The index is added to the opcode, so it must stay within
// 0-3.
Frame dtr(std::uint8_t index, std::uint8_t value)
{
    return specialCommandFrame(static_cast<std::uint8_t>(0x30 + index), value);
}

// For other opcodes decodeFrame reports data1 as 0 and ignores the last byte.
bool specialHasData(std::uint8_t opcode)
{
    return opcode == 0x01 || in(opcode, 0x05, 0x09) || opcode == 0x20 || opcode == 0x21 || in(opcode, 0x30, 0x33);
}

} // namespace

std::uint8_t addressByte(const Address& address)
{
    switch (address.type) {
    case AddressType::BroadcastUnaddressed:
    case AddressType::Broadcast:
        // The value supplies the low bits: 30 gives 0xFD for unaddressed, 31 gives 0xFF for
        // broadcast. Bit 0 is set in every address byte, since a clear bit would make receivers
        // read the frame as an event.
        return static_cast<std::uint8_t>((address.value << 1) | 0xE1);
    case AddressType::Short:
        return static_cast<std::uint8_t>(((address.value << 1) & 0x7E) | 1);
    case AddressType::Group:
        // Five group bits are kept, so groups 0-31 fit: group 3 gives 0x87 and group 31 gives
        // 0xBF.
        return static_cast<std::uint8_t>(((address.value << 1) & 0x3E) | 0x81);
    }
    return 0xFF;
}

Frame commandFrame(const Address& address, const Instance& instance, std::uint8_t opcode)
{
    return frame24((std::uint32_t(addressByte(address)) << 16) | (std::uint32_t(instanceByte(instance)) << 8) | opcode,
                   in(opcode, 48, 72) || in(opcode, 128, 146));
}

Frame specialCommandFrame(std::uint8_t opcode, std::uint8_t data)
{
    // 0xC1 marks a special command, and the opcode moves to the middle byte: opcode 1 with data
    // 0x7F gives 0xC1017F.
    const std::uint8_t first = (opcode == 197 || opcode == 199 || opcode == 201) ? opcode : 0xC1;
    return frame24((std::uint32_t(first) << 16) | (std::uint32_t(opcode) << 8) | data,
                   opcode == 3 || opcode == 9 || opcode == 10 || opcode == 32 || opcode == 197);
}

Frame initialiseFrame(const Address& address)
{
    switch (address.type) {
    case AddressType::BroadcastUnaddressed:
        return specialCommandFrame(0x01, 0x7F);
    case AddressType::Short:
        // The plain number is sent, not the address byte that Part 102 uses: short address 5 gives
        // 0xC10105.
        return specialCommandFrame(0x01, address.value);
    case AddressType::Broadcast:
        return specialCommandFrame(0x01, 0xFF);
    default:
        return Frame();
    }
}

Frame feedbackFrame(const Address& address, const Instance& instance, std::uint8_t opcode,
                    std::optional<std::uint8_t> selection)
{
    // The selection is folded into the opcode, so selection 3 sends 35. With any other opcode the
    // selection is ignored.
    const std::uint8_t code = opcode == 32 && selection ? static_cast<std::uint8_t>(32 + *selection) : opcode;
    Frame frame = commandFrame(address, instance, code);
    // Feedback opcodes have their own answer range, so this replaces the flag that commandFrame
    // derived from the general one.
    frame.answerExpected = in(code, 39, 47);
    return frame;
}

std::array<Frame, 3> readdressFrames(const Address& device, std::uint8_t newShortAddress)
{
    // Instance byte 0xFE addresses the device itself, and 0x14 is the opcode. Moving device 5 to
    // address 9 gives 0xC13009, then 0x0BFE14 twice; a device ignores a configuration command that
    // comes only once.
    const Frame set = frame24((std::uint32_t(addressByte(device)) << 16) + 0xFE14, false);
    return {dtr(0, newShortAddress), set, set};
}

std::array<Frame, 4> groupFrames(const Address& device, const Frame& dtr1, const Frame& dtr2, std::uint8_t opcode)
{
    // The command reads both registers, so the caller's DTR frames must come first. Device 5 with
    // opcode 25 gives 0x0BFE19.
    const Frame command = frame24((std::uint32_t(addressByte(device)) << 16) + 0xFE00 + opcode, false);
    return {dtr1, dtr2, command, command};
}

std::array<Frame, 5> eventFilterFrames(const Address& device, const Instance& instance, std::uint32_t filter)
{
    const Frame set = frame24((std::uint32_t(addressByte(device)) << 16) | (std::uint32_t(instanceByte(instance)) << 8) | 0x68,
                              false);
    // Filter 0x012345 puts 0x45 in DTR0, 0x23 in DTR1 and 0x01 in DTR2. All three are written even
    // for narrow filters, so no old register content ends up in the filter; bits above 23 are
    // dropped.
    return {dtr(0, static_cast<std::uint8_t>(filter & 0xFF)), dtr(1, static_cast<std::uint8_t>((filter >> 8) & 0xFF)),
            dtr(2, static_cast<std::uint8_t>((filter >> 16) & 0xFF)), set, set};
}

std::uint32_t notificationPayload(const NotificationSource& source)
{
    // Bit 12 says a number is present, and the number fills bits 7-11.
    const std::uint32_t number = source.number ? (0x20u | (*source.number & 0x1Fu)) << 7 : 0u;
    // Bit 6 says a short address is present; without one the low bits are 0x3F and bit 6 stays
    // clear. Number 3 with short address 5 gives 0x1180 + 0x45 = 0x11C5. The two parts share no
    // bits, so adding them cannot carry.
    const std::uint32_t shortAddress = source.shortAddress ? (0x40u | (*source.shortAddress & 0x3Fu)) : 0x3Fu;
    return (number + shortAddress) & 0x1FFFu;
}

Frame notificationFrame(std::uint16_t code, const NotificationSource& source)
{
    if (code != 0x3FB8)
        return frame24(0, false);
    // The payload 0x11C5 gives 0xFEF1C5. Bit 16 is clear, so on reception this goes to
    // decodeEvent, which rejects the pattern.
    return frame24(0xFEE000u | notificationPayload(source), false, 2);
}

// Swaps the first byte and keeps the other two. Priority and answer flag are copied unchanged, not
// worked out again for the opcode.
Frame setSpecialAddressByte(const Frame& frame, std::uint8_t opcode)
{
    Frame result = frame;
    const std::uint8_t first = (opcode == 197 || opcode == 199 || opcode == 201) ? opcode : 0xC1;
    result.bits = (frame.bits & 0x00FFFFu) | (std::uint32_t(first) << 16);
    return result;
}

int eventFilterWidth(std::uint8_t instanceType)
{
    switch (instanceType) {
    case 1:
        return 8;
    case 2:
        return 24;
    case 3:
        return 5;
    case 4:
        return 1;
    default:
        return 24;
    }
}

std::optional<Address> decodeAddressByte(std::uint8_t byte)
{
    if (!(byte & 0x01))
        return std::nullopt;
    if (byte < 0x80)
        return address(AddressType::Short, static_cast<std::uint8_t>((byte >> 1) & 0x3F));
    // Special command bytes such as 0xC1 also fall in this range and would read as group 0, which
    // is why decodeFrame removes them beforehand.
    if (byte < 0xE0)
        return address(AddressType::Group, static_cast<std::uint8_t>((byte >> 1) & 0x1F));
    if (byte == 0xFF)
        return address(AddressType::Broadcast, 0);
    if (byte == 0xFD)
        return address(AddressType::BroadcastUnaddressed, 0);
    return std::nullopt;
}

std::optional<Instance> decodeInstanceByte(std::uint8_t byte)
{
    if (in(byte, 0x40, 0x5F) || in(byte, 0xE0, 0xFB))
        return std::nullopt;
    if (byte == 0xFC || byte == 0xFE)
        return Instance{0xFC, 0};
    if (byte == 0xFD || byte == 0xFF)
        return Instance{0xFD, 0};
    // The top three bits select the kind of addressing and the low five hold the number: 0x83
    // gives selector 0x80 and number 3.
    return Instance{static_cast<std::uint8_t>(byte & 0xE0), static_cast<std::uint8_t>(byte & 0x1F)};
}

std::optional<DecodedFrame> decodeFrame(std::uint32_t bits)
{
    if (!(bits & 0x10000u))
        return decodeEvent(bits);
    const auto first = static_cast<std::uint8_t>((bits >> 16) & 0xFF);
    const auto middle = static_cast<std::uint8_t>((bits >> 8) & 0xFF);
    const auto last = static_cast<std::uint8_t>(bits & 0xFF);
    DecodedFrame decoded;
    decoded.size = FrameType::Frame24;
    // The special first bytes must be tested before decodeAddressByte, which would take them for
    // group addresses.
    if (first == 0xC1) {
        decoded.kind = DecodedFrame::Part103Special;
        decoded.opcode = middle;
        decoded.data1 = specialHasData(middle) ? last : 0;
        return decoded;
    }
    if (first == 0xC5 || first == 0xC7) {
        decoded.kind = DecodedFrame::Part103Special;
        decoded.opcode = first;
        decoded.data1 = last;
        decoded.data2 = middle;
        return decoded;
    }
    // The roles of the two bytes are reversed compared with 0xC5 and 0xC7: here the middle byte is
    // data1.
    if (first == 0xC9) {
        decoded.kind = DecodedFrame::Part103Special;
        decoded.opcode = first;
        decoded.data1 = middle;
        decoded.data2 = last;
        return decoded;
    }
    const std::optional<Address> address = decodeAddressByte(first);
    if (!address)
        return std::nullopt;
    decoded.kind = DecodedFrame::Part103Command;
    decoded.addressType = static_cast<std::uint32_t>(address->type);
    decoded.addressValue = address->value;
    decoded.addressValid = address->valid;
    decoded.opcode = last;
    // 0xFE means the device itself, so the instance keeps its default. An instance byte that
    // cannot be decoded leaves the default too, and the command is still returned.
    if (middle != 0xFE) {
        if (const std::optional<Instance> instance = decodeInstanceByte(middle))
            decoded.instance = {instance->selector, instance->number, isValidInstance(*instance)};
    }
    return decoded;
}

std::optional<DecodedFrame> decodeEvent(std::uint32_t bits)
{
    if ((bits & 0x10000u) != 0)
        return std::nullopt;
    // The notification pattern: not an event.
    if ((bits & 0xE000u) == 0xE000u && (bits & 0xFE0000u) == 0xFE0000u)
        return std::nullopt;
    DecodedFrame decoded;
    decoded.size = FrameType::Frame24;
    decoded.isEvent = true;
    const bool bit23 = bits & (1u << 23);
    const bool bit22 = bits & (1u << 22);
    const bool bit15 = bits & (1u << 15);
    // Bits 23, 22 and 15 select the scheme. The test for both upper bits comes first because bit
    // 15 does not matter then. Bits 0xA8C02 have bit 23 clear and bit 15 set, so they are scheme 2
    // with addressPart 5, instancePart 3 and information 2.
    if (bit22 && bit23)
        decoded.eventScheme = 4;
    else if (bit23 && bit15)
        decoded.eventScheme = 0;
    else if (bit23)
        decoded.eventScheme = 3;
    else if (bit15)
        decoded.eventScheme = 2;
    else
        decoded.eventScheme = 1;
    // With bit 23 clear, bit 22 is the top bit of a six-bit short address. In the other schemes it
    // helps select the scheme, so it must be masked off.
    const bool sixBits = decoded.eventScheme == 1 || decoded.eventScheme == 2;
    decoded.addressPart = static_cast<std::uint8_t>((bits >> 17) & (sixBits ? 0x3Fu : 0x1Fu));
    decoded.instancePart = static_cast<std::uint8_t>((bits >> 10) & 0x1Fu);
    decoded.eventInformation = static_cast<std::uint16_t>(bits & 0x3FFu);
    return decoded;
}

std::optional<std::uint8_t> eventInstanceType(const DecodedFrame& event)
{
    // Scheme 2 carries an instance number but no type. The typed accessors below therefore give
    // nullopt for such events.
    if (!event.isEvent || event.eventScheme == 2)
        return std::nullopt;
    if (event.eventScheme == 0)
        return event.instancePart;
    return event.instancePart; // schemes 1, 3, 4 carry the instance type in the instance field
}

std::optional<Address> eventSourceAddress(const DecodedFrame& event)
{
    if (!event.isEvent)
        return std::nullopt;
    // Values from decodeEvent are already within these limits; the checks matter for a
    // DecodedFrame filled in some other way.
    if ((event.eventScheme == 1 || event.eventScheme == 2) && event.addressPart < 64)
        return address(AddressType::Short, event.addressPart);
    if (event.eventScheme == 3 && event.addressPart < 32)
        return address(AddressType::Group, event.addressPart);
    return std::nullopt;
}

// The result is an instance group in scheme 4 and an instance number otherwise, so check
// eventScheme before using it. Schemes 1 and 3 give nullopt.
std::optional<std::uint8_t> eventSourceInstance(const DecodedFrame& event)
{
    if (!event.isEvent)
        return std::nullopt;
    if (event.eventScheme == 0 || event.eventScheme == 2)
        return event.instancePart; // instance number
    if (event.eventScheme == 4)
        return event.addressPart; // instance group
    return std::nullopt;
}

std::optional<std::uint8_t> pushButtonEvent(const DecodedFrame& event)
{
    // An empty optional never equals 1, so events without a type are rejected here as well.
    if (eventInstanceType(event) != std::optional<std::uint8_t>(1))
        return std::nullopt;
    switch (event.eventInformation) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 9:
    case 11:
    case 12:
    case 14:
    case 15:
        return static_cast<std::uint8_t>(event.eventInformation);
    default:
        return std::nullopt;
    }
}

std::optional<bool> occupancyMovement(const DecodedFrame& event)
{
    if (eventInstanceType(event) != std::optional<std::uint8_t>(3) || event.eventInformation >= 16)
        return std::nullopt;
    // Information 11 (binary 1011) means movement here, state 2 from occupancyState and 8 from
    // occupancySensorType.
    return (event.eventInformation & 0x1) != 0;
}

std::optional<std::uint8_t> occupancyState(const DecodedFrame& event)
{
    if (eventInstanceType(event) != std::optional<std::uint8_t>(3) || event.eventInformation >= 16)
        return std::nullopt;
    // The bits are masked but not shifted, so the result is 0, 2, 4 or 6, not 0-3.
    return static_cast<std::uint8_t>(event.eventInformation & 0x6);
}

std::optional<std::uint8_t> occupancySensorType(const DecodedFrame& event)
{
    if (eventInstanceType(event) != std::optional<std::uint8_t>(3) || event.eventInformation >= 16)
        return std::nullopt;
    // Also unshifted: the result is 0 or 8.
    return static_cast<std::uint8_t>(event.eventInformation & 0x8);
}

std::optional<std::uint16_t> illuminanceEvent(const DecodedFrame& event)
{
    if (eventInstanceType(event) != std::optional<std::uint8_t>(4) || event.eventInformation >= 1024)
        return std::nullopt;
    return event.eventInformation;
}

} // namespace Dali::Part103
