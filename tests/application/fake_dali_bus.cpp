/*
 * Plays forward frames against simulated gear and devices and boils what they answer down to one
 * report. take() records a frame and routes it by size to takeGear() or takeDevice(), which split
 * special commands, offered to all units, from commands for selected ones. The handlers append
 * bytes to an Answers list, and report() reads that list as silence, a value or a collision.
 * Search addresses and data transfer registers are kept once for the whole bus, so earlier frames
 * must load them before a command uses them. Addressing runs INITIALISE, RANDOMISE, search bytes
 * with COMPARE, then PROGRAM SHORT ADDRESS and WITHDRAW.
 */
#include "application/fake_dali_bus.h"

#include <algorithm>

namespace {

// Which units an address byte of a command selects.
template <typename Unit>
bool fakeDaliSelected(const Unit& unit, std::uint8_t addressByte, std::uint32_t groups, int groupCount)
{
    if (addressByte == 0xFF)
        return true;
    if (addressByte == 0xFD)
        return unit.shortAddress == FakeDaliBus::NoAddress;
    // Callers have already turned away even bytes, so this is 0AAAAAA1: 0x07 selects short address
    // 3. NoAddress is 255 and the shift gives at most 63, so a unit without an address never
    // matches.
    if (addressByte <= 0x7F)
        return unit.shortAddress == addressByte >> 1;
    // 100GGGG1 for gear, 10GGGGG1 for devices.
    const std::uint8_t groupMask = groupCount == 32 ? 0xC0 : 0xE0;
    if ((addressByte & groupMask) != 0x80)
        return false;
    // The mask by groupCount - 1 drops the leading address bits and works because the count is a
    // power of two. For gear 0x85 gives 0x42 & 15, group 2; for devices 0xA5 gives 0x52 & 31,
    // group 18.
    return (groups >> ((addressByte >> 1) & (groupCount - 1))) & 1;
}

std::uint32_t fakeDaliWithByte(std::uint32_t value, int shift, std::uint8_t byte)
{
    // Clears the old byte before setting the new one, so the other bytes survive: 0xFFFFFF with
    // shift 8 and byte 0x12 becomes 0xFF12FF.
    return (value & ~(0xFFu << shift)) | (std::uint32_t(byte) << shift);
}

} // namespace

std::uint32_t FakeDaliBus::nextRandom()
{
    // Stops one short of 0xFFFFFF, the value a unit starts with, so a generated address can be
    // told from one that was never drawn.
    return std::uniform_int_distribution<std::uint32_t>(0, 0xFFFFFE)(m_random);
}

std::optional<Dali::BackwardsMessage> FakeDaliBus::take(const Dali::Frame& frame)
{
    // The frame is recorded and applied before any of the hooks below is asked. A dropped or
    // silenced frame has therefore still changed the units, as when only the report gets lost.
    frames.push_back(frame);
    Answers answers;
    if (frame.size == Dali::FrameType::Frame16)
        answers = takeGear(frame.bits);
    else if (frame.size == Dali::FrameType::Frame24)
        answers = takeDevice(frame.bits);
    // The hooks are asked in order of strength: drop wins over silence, and silence over cutShort.
    if (drop && drop(frame))
        return std::nullopt;
    if (silence && silence(frame))
        return Dali::BackwardsMessage{Dali::packFrame(frame), silenceReason, false};
    const Dali::BackwardsMessage whole = report(Dali::packFrame(frame), answers);
    // Only a clean answer can be cut short; silence and collisions have answered false and pass
    // through unchanged.
    if (cutShort && whole.answered && cutShort(frame))
        return Dali::BackwardsMessage{whole.frame, 0, false, true};
    return whole;
}

Dali::BackwardsMessage FakeDaliBus::report(std::uint32_t frame, const Answers& answers) const
{
    if (answers.values.empty())
        return {frame, NoAnswerReason, false};
    const bool same = std::all_of(answers.values.begin(), answers.values.end(),
                                  [&](std::uint8_t value) { return value == answers.values.front(); });
    // By default equal answers read as one, so three units answering COMPARE with 0xFF still give
    // an answered 0xFF. With collideEqualAnswers the same three give a collision, while a lone
    // answer stays readable either way.
    if (answers.values.size() > 1 && (!same || collideEqualAnswers))
        return {frame, Dali::BackwardsMessage::Collision, false};
    return {frame, answers.values.front(), true};
}

// ---- control gear

FakeDaliBus::Answers FakeDaliBus::takeGear(std::uint32_t bits)
{
    const auto first = static_cast<std::uint8_t>(bits >> 8);
    const auto second = static_cast<std::uint8_t>(bits);
    // This must come before the selection below, which knows nothing of special commands.
    // Returning here also skips the reset of the enabled device type, so loading DTR0 after ENABLE
    // DEVICE TYPE does not cancel it.
    if (first >= 0xA1 && first <= 0xCB && (first & 1))
        return takeGearSpecial(first, second);
    Answers answers;
    if (!(first & 1))
        return answers; // direct arc power
    for (Gear& unit : gear) {
        if (fakeDaliSelected(unit, first, unit.groups, 16))
            takeGearCommand(unit, second, answers);
    }
    // An extended command is only taken right after ENABLE DEVICE TYPE (and
    // its repetition).
    if (second < 224)
        m_enabledDeviceType = 255;
    return answers;
}

FakeDaliBus::Answers FakeDaliBus::takeGearSpecial(std::uint8_t opcode, std::uint8_t data)
{
    Answers answers;
    for (Gear& unit : gear) {
        // PROGRAM SHORT ADDRESS and WITHDRAW act on an exact match with the search address, while
        // COMPARE accepts any random address up to it. That lets a controller halve the range
        // until one unit is left, then address it.
        const bool chosen = unit.initialised && unit.random == m_gearSearch;
        switch (opcode) {
        case 0xA1: // TERMINATE
            unit.initialised = unit.withdrawn = false;
            break;
        case 0xA5: // INITIALISE
            // Data 0 takes in all gear, 0xFF those without a short address, and 0AAAAAA1 a single
            // one: 0x07 means address 3. Taking part again also undoes an earlier WITHDRAW.
            if (data == 0 || (data == 0xFF && unit.shortAddress == NoAddress)
                || ((data & 1) && data < 0x80 && unit.shortAddress == data >> 1)) {
                unit.initialised = true;
                unit.withdrawn = false;
            }
            break;
        case 0xA7: // RANDOMISE
            // Each RANDOMISE frame draws afresh, so a repeated one replaces the first number
            // unless the unit has a preset randomise value.
            if (unit.initialised)
                unit.random = unit.randomise ? *unit.randomise : nextRandom();
            break;
        case 0xA9: // COMPARE
            if (unit.initialised && !unit.withdrawn && unit.random <= m_gearSearch)
                answers.values.push_back(0xFF);
            break;
        case 0xAB: // WITHDRAW
            // The unit stays initialised: it no longer answers COMPARE or QUERY SHORT ADDRESS, but
            // can still be programmed until TERMINATE.
            if (chosen)
                unit.withdrawn = true;
            break;
        case 0xB7: // PROGRAM SHORT ADDRESS
            // The address travels as 0AAAAAA1, so 0x07 stores 3, and the query below turns 3 back
            // into 0x07. 0xFF removes the address.
            if (chosen)
                unit.shortAddress = data == 0xFF ? NoAddress : (data >> 1) & 0x3F;
            break;
        case 0xBB: // QUERY SHORT ADDRESS
            if (chosen && !unit.withdrawn)
                answers.values.push_back(unit.shortAddress == NoAddress ? 0xFF : std::uint8_t(unit.shortAddress * 2 + 1));
            break;
        default:
            break;
        }
    }
    // Bus-wide registers are set outside the loop, once per frame and even when there is no gear.
    // The search address comes in three frames, high byte first, and keeps its other bytes between
    // them.
    switch (opcode) {
    case 0xA3:
        m_gearDtr0 = data;
        break;
    case 0xB1:
        m_gearSearch = fakeDaliWithByte(m_gearSearch, 16, data);
        break;
    case 0xB3:
        m_gearSearch = fakeDaliWithByte(m_gearSearch, 8, data);
        break;
    case 0xB5:
        m_gearSearch = fakeDaliWithByte(m_gearSearch, 0, data);
        break;
    case 0xC1:
        m_enabledDeviceType = data;
        return answers; // the extended command follows
    default:
        break;
    }
    return answers;
}

void FakeDaliBus::takeGearCommand(Gear& unit, std::uint8_t opcode, Answers& answers)
{
    const std::uint8_t dtr = m_gearDtr0;
    // The low end of each range stands for scene or group 0, so opcode 99 sets bit 3 of groups and
    // opcode 115 clears it. None of these opcodes appears in the switch below.
    if (opcode >= 64 && opcode <= 79) {
        unit.scenes[opcode - 64] = dtr;
    } else if (opcode >= 96 && opcode <= 111) {
        unit.groups = std::uint16_t(unit.groups | (1u << (opcode - 96)));
    } else if (opcode >= 112 && opcode <= 127) {
        unit.groups = std::uint16_t(unit.groups & ~(1u << (opcode - 112)));
    }
    switch (opcode) {
    case 42:
        unit.maximumLevel = dtr;
        break;
    case 43:
        unit.minimumLevel = dtr;
        break;
    case 44:
        unit.failureLevel = dtr;
        break;
    case 45:
        unit.powerOnLevel = dtr;
        break;
    case 46:
        unit.fadeTime = dtr;
        break;
    case 47:
        unit.fadeRate = dtr;
        break;
    case 128: // SET SHORT ADDRESS
        unit.shortAddress = dtr == 0xFF ? NoAddress : (dtr >> 1) & 0x3F;
        break;
    case 192:
        answers.values.push_back(std::uint8_t(unit.groups));
        break;
    case 193:
        answers.values.push_back(std::uint8_t(unit.groups >> 8));
        break;
    case 194:
    case 195:
    case 196:
        // Sends the 24-bit random address high byte first: 194 shifts by 16, 195 by 8 and 196 by
        // 0.
        answers.values.push_back(std::uint8_t(unit.random >> (8 * (196 - opcode))));
        break;
    case 239: // STORE DTR AS PROLONG TIME, device type 1
        // Needs 0xC1 with data 1 beforehand; under another enabled type the command is ignored.
        if (m_enabledDeviceType == 1)
            unit.prolongTime = dtr;
        break;
    default:
        break;
    }
}

// ---- control devices

FakeDaliBus::Answers FakeDaliBus::takeDevice(std::uint32_t bits)
{
    const auto first = static_cast<std::uint8_t>(bits >> 16);
    const auto instance = static_cast<std::uint8_t>(bits >> 8);
    const auto opcode = static_cast<std::uint8_t>(bits);
    // In a special command the middle byte is the opcode and the last byte its data, hence the
    // swapped roles of the arguments.
    if (first == 0xC1)
        return takeDeviceSpecial(instance, opcode);
    Answers answers;
    if (!(first & 1))
        return answers; // an event, not a command
    for (Device& unit : devices) {
        if (!fakeDaliSelected(unit, first, unit.groups, 32))
            continue;
        // 0xFE speaks to the device itself and a smaller byte to the instance at that index; an
        // index past the end does nothing. For example 0x07 0x01 0x80 asks device 3 for the type
        // of its instance 1.
        if (instance == 0xFE)
            takeDeviceCommand(unit, opcode, answers);
        else if (instance < unit.instances.size())
            takeInstanceCommand(unit.instances[instance], opcode, answers);
    }
    return answers;
}

FakeDaliBus::Answers FakeDaliBus::takeDeviceSpecial(std::uint8_t opcode, std::uint8_t data)
{
    Answers answers;
    if (opcode >= 48 && opcode <= 50) {
        m_deviceDtr[opcode - 48] = data;
        return answers;
    }
    if (opcode >= 5 && opcode <= 7) {
        // Opcode 5 carries the high byte (shift 16), 6 the middle and 7 the low one.
        m_deviceSearch = fakeDaliWithByte(m_deviceSearch, 8 * (7 - opcode), data);
        return answers;
    }
    for (Device& unit : devices) {
        const bool chosen = unit.initialised && unit.random == m_deviceSearch;
        switch (opcode) {
        case 0: // TERMINATE
            unit.initialised = unit.withdrawn = false;
            break;
        case 1: // INITIALISE
            // Unlike for gear, the address is the plain number here, without a shift or marker
            // bit: 3 means device 3.
            if (data == 0xFF || (data == 0x7F && unit.shortAddress == NoAddress) || unit.shortAddress == data) {
                unit.initialised = true;
                unit.withdrawn = false;
            }
            break;
        case 2: // RANDOMISE
            if (unit.initialised)
                unit.random = unit.randomise ? *unit.randomise : nextRandom();
            break;
        case 3: // COMPARE
            if (unit.initialised && !unit.withdrawn && unit.random <= m_deviceSearch)
                answers.values.push_back(0xFF);
            break;
        case 4: // WITHDRAW
            if (chosen)
                unit.withdrawn = true;
            break;
        case 8: // PROGRAM SHORT ADDRESS
            if (chosen)
                unit.shortAddress = data == 0xFF ? NoAddress : data & 0x3F;
            break;
        case 10: // QUERY SHORT ADDRESS
            if (chosen && !unit.withdrawn)
                answers.values.push_back(unit.shortAddress == NoAddress ? 0xFF : std::uint8_t(unit.shortAddress));
            break;
        default:
            break;
        }
    }
    return answers;
}

void FakeDaliBus::takeDeviceCommand(Device& unit, std::uint8_t opcode, Answers& answers)
{
    // DTR1 holds the low and DTR2 the high half of a set of 16 groups; the opcode decides whether
    // they are groups 0 to 15 or 16 to 31. With DTR1 0x04 and DTR2 0x01, opcode 26 adds groups 18
    // and 24.
    const std::uint16_t mask = std::uint16_t(m_deviceDtr[1] | (m_deviceDtr[2] << 8));
    switch (opcode) {
    case 20: // SET SHORT ADDRESS
        unit.shortAddress = m_deviceDtr[0] == 0xFF ? NoAddress : m_deviceDtr[0] & 0x3F;
        break;
    case 25:
        unit.groups |= mask;
        break;
    case 26:
        unit.groups |= std::uint32_t(mask) << 16;
        break;
    case 27:
        unit.groups &= ~std::uint32_t(mask);
        break;
    case 28:
        unit.groups &= ~(std::uint32_t(mask) << 16);
        break;
    case 29:
    case 30:
        unit.quiescent = opcode == 29;
        break;
    case 53:
        // Only the answer is overridden; instance frames are still checked against the real list.
        answers.values.push_back(unit.reportedInstanceCount ? *unit.reportedInstanceCount
                                                            : std::uint8_t(unit.instances.size()));
        break;
    case 57:
    case 58:
    case 59:
        answers.values.push_back(std::uint8_t(unit.random >> (8 * (59 - opcode))));
        break;
    case 65:
    case 66:
    case 67:
    case 68:
        // Groups go out low byte first, 65 giving groups 0 to 7 and 68 giving 24 to 31, the
        // reverse of the random address above.
        answers.values.push_back(std::uint8_t(unit.groups >> (8 * (opcode - 65))));
        break;
    case 70:
        answers.values.push_back(unit.capabilities);
        break;
    default:
        break;
    }
}

void FakeDaliBus::takeInstanceCommand(Instance& instance, std::uint8_t opcode, Answers& answers)
{
    switch (opcode) {
    case 97:
        instance.priority = m_deviceDtr[0];
        break;
    case 98:
    case 99:
        instance.enabled = opcode == 98;
        break;
    case 100:
        instance.primaryGroup = m_deviceDtr[0];
        break;
    case 103:
        instance.scheme = m_deviceDtr[0];
        break;
    case 104:
        // DTR0 is the low byte, so registers 1, 2, 3 store 0x030201, and opcodes 144 to 146 read
        // it back in the same order.
        instance.filter = std::uint32_t(m_deviceDtr[0]) | std::uint32_t(m_deviceDtr[1]) << 8
                          | std::uint32_t(m_deviceDtr[2]) << 16;
        break;
    case 128:
        answers.values.push_back(instance.type);
        break;
    case 132:
        answers.values.push_back(instance.priority);
        break;
    case 134:
        // A disabled instance answers 0x00 rather than staying silent, so enabled and disabled
        // ones asked together collide.
        answers.values.push_back(instance.enabled ? 0xFF : 0x00);
        break;
    case 136:
        answers.values.push_back(instance.primaryGroup);
        break;
    case 139:
        answers.values.push_back(instance.scheme);
        break;
    case 144:
    case 145:
    case 146:
        answers.values.push_back(std::uint8_t(instance.filter >> (8 * (opcode - 144))));
        break;
    default:
        break;
    }
}

std::vector<int> FakeDaliBus::gearAddresses() const
{
    std::vector<int> addresses;
    // The result runs parallel to gear: entry i belongs to gear[i].
    for (const Gear& unit : gear)
        addresses.push_back(unit.shortAddress == NoAddress ? -1 : unit.shortAddress);
    return addresses;
}

std::vector<int> FakeDaliBus::deviceAddresses() const
{
    std::vector<int> addresses;
    for (const Device& unit : devices)
        addresses.push_back(unit.shortAddress == NoAddress ? -1 : unit.shortAddress);
    return addresses;
}
