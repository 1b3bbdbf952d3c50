/*
 * Holds a command as bytes: 0 to 4 are a header common to all kinds, and those from 5 on are
 * parameters whose layout depends on the kind. Setters, comparison, copying and the stream code
 * all rely on the same layout, so a new or changed kind has to be handled in each of them. Current
 * streams store header and parameters byte by byte or as typed values; older packed words are
 * unpacked by setHeader, and their colours go through the same setters as new commands.
 */
#include "model/core/dali_command.h"

#include "archive/stream.h"

#include <algorithm>
#include <cstring>

namespace Dali {

namespace {

// Archive versions of the changes to the stored command.
constexpr quint16 FullFormVersion = 255;
constexpr quint16 ColourComponentsVersion = 260;
constexpr quint16 DimmingCurveVersion = 534;
constexpr quint16 WideXyVersion = 655;
constexpr quint16 TemperatureFormVersion = 682;

// An 8-bit chromaticity of older forms spread over 16 bits.
std::uint16_t widen(std::uint32_t value)
{
    return static_cast<std::uint16_t>((value & 0xFFu) * 255u + 127u);
}

std::uint8_t byteAt(std::uint64_t word, int shift)
{
    return static_cast<std::uint8_t>((word >> shift) & 0xFFu);
}

// How many parameter bytes from byte 5 on the kind defines.
int definedParameterBytes(const Command& command)
{
    switch (command.kind()) {
    case Command::DirectLevel:
    case Command::RecallScene:
    case Command::RelativeLevel:
    case Command::LightSensor:
    case Command::MotionSensor:
    case Command::StartEmergencyTest:
    case Command::StopEmergencyTest:
        return 1;
    case Command::XyColour:
        return 8;
    case Command::ColourTemperature:
        // Level and form byte, then four value bytes for form 1, one for form 0 and none for other
        // forms.
        return command.temperatureForm() == 1 ? 6 : command.temperatureForm() == 0 ? 3 : 2;
    case Command::RgbwaColour:
        return 6;
    default:
        return 0;
    }
}

} // namespace

// Bytes from 6 on are left as they are.
void Command::reset()
{
    bytes[0] = 0xFF;
    bytes[1] = 0xFF;
    bytes[2] = 0xFF;
    bytes[3] = 0xFF;
    bytes[4] = 0x00;
    bytes[5] = 0xFF;
}

void Command::assign(const Command& source)
{
    // The source's kind sets the length, 13 bytes at most for an XY colour. Bytes beyond it keep
    // their old contents, which comparison ignores for that kind.
    const int count = 5 + definedParameterBytes(source);
    std::memcpy(bytes.data(), source.bytes.data(), static_cast<std::size_t>(count));
}

bool Command::operator==(const Command& other) const
{
    if (std::memcmp(bytes.data(), other.bytes.data(), 5) != 0)
        return false;
    // Bytes the kind does not define are left out, so leftovers of an earlier kind do not make
    // equal commands differ. For a colour temperature the count is at least 2, so the form in byte
    // 6 is compared in any case.
    const int count = definedParameterBytes(*this);
    return std::memcmp(bytes.data() + 5, other.bytes.data() + 5, static_cast<std::size_t>(count)) == 0;
}

std::uint16_t Command::get16(int offset) const
{
    std::uint16_t value = 0;
    // Copied rather than read through a pointer, because the 16-bit values start at the odd
    // offsets 5 and 7. The bytes are in the machine's own order.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void Command::set16(int offset, std::uint16_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

std::uint8_t Command::level() const
{
    // The level's place depends on the kind. Kinds without a level give 0, although some of them
    // use byte 5 for another parameter.
    switch (kind()) {
    case DirectLevel:
    case ColourTemperature:
        return bytes[5];
    case XyColour:
        return bytes[9];
    case RgbwaColour:
        return bytes[10];
    default:
        return 0;
    }
}

void Command::setLevel(std::uint8_t level)
{
    switch (kind()) {
    case DirectLevel:
    case ColourTemperature:
        bytes[5] = level;
        break;
    case XyColour:
        bytes[9] = level;
        break;
    case RgbwaColour:
        bytes[10] = level;
        break;
    // Ignored for kinds without a level, so their parameter in byte 5 is not overwritten.
    default:
        break;
    }
}

void Command::setXy(std::uint16_t xValue, std::uint16_t yValue)
{
    // In another kind these bytes have a different meaning, so the call does nothing there.
    if (kind() != XyColour)
        return;
    set16(5, xValue);
    set16(7, yValue);
}

std::uint8_t Command::colourByte(int component) const
{
    // The component must be 0 to 2 for an XY colour, whose colour bytes are 10 to 12, and 0 to 4
    // for an RGBWA colour, in bytes 5 to 9. There, 5 would reach the level.
    if (kind() == XyColour)
        return bytes[static_cast<std::size_t>(10 + component)];
    if (kind() == RgbwaColour)
        return bytes[static_cast<std::size_t>(5 + component)];
    return 0;
}

void Command::setColourByte(int component, std::uint8_t value)
{
    if (kind() == XyColour)
        bytes[static_cast<std::size_t>(10 + component)] = value;
    else if (kind() == RgbwaColour)
        bytes[static_cast<std::size_t>(5 + component)] = value;
}

void Command::setTemperature8(std::uint8_t value)
{
    // Byte 6 records the form, which tells readers of the value how wide it is. The level in byte
    // 5 is kept.
    bytes[6] = 0;
    bytes[7] = value;
}

void Command::setTemperature32(std::uint32_t value)
{
    // Form 1 puts the value in bytes 7 to 10, again without touching the level.
    bytes[6] = 1;
    std::memcpy(bytes.data() + 7, &value, sizeof value);
}

void Command::setRgbwaFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t level,
                              bool subtractWhite)
{
    std::uint8_t white = 0;
    std::uint8_t amber = 0;
    // The colours were passed by value, so the subtraction changes local copies and not the
    // caller's variables.
    extractWhite(red, green, blue, white, amber, subtractWhite);
    setRgbwaColour(red, green, blue, white, amber, level);
}

void extractWhite(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue, std::uint8_t& white,
                  std::uint8_t& amber, bool subtractWhite)
{
    // Amber and white are both taken from the full colours, before any subtraction. Red 200, green
    // 150 and blue 50 give amber 150 and white 50; with subtractWhite the colours become 150, 100
    // and 0, and amber stays 150.
    amber = std::min(red, green);
    white = std::min({red, green, blue});
    if (subtractWhite && white != 0) {
        red = static_cast<std::uint8_t>(red - white);
        green = static_cast<std::uint8_t>(green - white);
        blue = static_cast<std::uint8_t>(blue - white);
    }
}

std::uint32_t Command::temperature32() const
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + 7, sizeof value);
    return value;
}

void Command::setXyColour(std::uint16_t xValue, std::uint16_t yValue, std::uint8_t level, std::uint8_t red,
                          std::uint8_t green, std::uint8_t blue)
{
    setKind(XyColour);
    set16(5, xValue);
    set16(7, yValue);
    bytes[9] = level;
    bytes[10] = red;
    bytes[11] = green;
    bytes[12] = blue;
}

void Command::setColourTemperature(std::uint8_t level, std::uint32_t value, std::uint8_t form)
{
    setKind(ColourTemperature);
    bytes[5] = level;
    bytes[6] = form;
    // Form 0 keeps the low eight bits, so 300 would be stored as 44. Any other form stores no
    // value.
    if (form == 1)
        std::memcpy(bytes.data() + 7, &value, sizeof value);
    else if (form == 0)
        bytes[7] = static_cast<std::uint8_t>(value);
}

void Command::setRgbwaColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t white,
                             std::uint8_t amber, std::uint8_t level)
{
    setKind(RgbwaColour);
    bytes[5] = red;
    bytes[6] = green;
    bytes[7] = blue;
    bytes[8] = white;
    bytes[9] = amber;
    bytes[10] = level;
}

void Command::write(Archive::OutStream& out) const
{
    // The header goes out in the order 0, 2, 3, 1, 4, and read has to use the same order.
    out << static_cast<quint8>(bytes[0]) << static_cast<quint8>(bytes[2]) << static_cast<quint8>(bytes[3])
        << static_cast<quint8>(bytes[1]) << static_cast<quint8>(bytes[4]);
    switch (kind()) {
    case DirectLevel:
    case RecallScene:
    case RelativeLevel:
    case LightSensor:
    case MotionSensor:
    case StartEmergencyTest:
    case StopEmergencyTest:
        out << static_cast<quint8>(bytes[5]);
        break;
    case XyColour:
        // Coordinates are written as 16-bit numbers and not as raw bytes, so the stream does not
        // depend on how the machine lays them out.
        out << static_cast<quint16>(x()) << static_cast<quint16>(y()) << static_cast<quint8>(bytes[9])
            << static_cast<quint8>(bytes[10]) << static_cast<quint8>(bytes[11]) << static_cast<quint8>(bytes[12]);
        break;
    case ColourTemperature:
        out << static_cast<quint8>(bytes[5]) << static_cast<quint8>(bytes[6]);
        // The form byte goes first because it tells the reader how many value bytes follow.
        if (bytes[6] == 1)
            out << static_cast<quint32>(temperature32());
        else if (bytes[6] == 0)
            out << static_cast<quint8>(bytes[7]);
        break;
    case RgbwaColour:
        for (int i = 5; i <= 10; ++i)
            out << static_cast<quint8>(bytes[static_cast<std::size_t>(i)]);
        break;
    default:
        break;
    }
}

void Command::read(Archive::InStream& in)
{
    // Streams before version 255 hold the command as two packed words and share nothing with the
    // layout below.
    if (in.version < FullFormVersion) {
        quint32 header = 0;
        quint64 parameters = 0;
        in >> header >> parameters;
        *this = fromPackedPair(header, parameters);
        return;
    }
    in >> bytes[0] >> bytes[2] >> bytes[3] >> bytes[1];
    // Streams before version 534 lack this byte; zero replaces whatever the command held before.
    bytes[4] = 0;
    if (in.version >= DimmingCurveVersion)
        in >> bytes[4];
    switch (kind()) {
    case DirectLevel:
    case RecallScene:
    case RelativeLevel:
    case LightSensor:
    case MotionSensor:
    case StartEmergencyTest:
    case StopEmergencyTest:
        in >> bytes[5];
        break;
    case XyColour: {
        quint16 xValue = 0;
        quint16 yValue = 0;
        // Before version 655 each coordinate is a single byte and is widened, so the command in
        // memory has one form whatever the stream's age.
        if (in.version >= WideXyVersion) {
            in >> xValue >> yValue;
        } else {
            quint8 narrowX = 0;
            quint8 narrowY = 0;
            in >> narrowX >> narrowY;
            xValue = widen(narrowX);
            yValue = widen(narrowY);
        }
        set16(5, xValue);
        set16(7, yValue);
        in >> bytes[9];
        if (in.version >= ColourComponentsVersion)
            in >> bytes[10] >> bytes[11] >> bytes[12];
        break;
    }
    case ColourTemperature:
        in >> bytes[5];
        // Streams before version 682 have no form byte; their single value byte is form 0.
        if (in.version < TemperatureFormVersion) {
            bytes[6] = 0;
            in >> bytes[7];
        } else {
            in >> bytes[6];
            if (bytes[6] == 1) {
                quint32 value = 0;
                in >> value;
                std::memcpy(bytes.data() + 7, &value, sizeof value);
            } else if (bytes[6] == 0) {
                in >> bytes[7];
            }
        }
        break;
    case RgbwaColour:
        for (int i = 5; i <= 10; ++i)
            in >> bytes[static_cast<std::size_t>(i)];
        break;
    default:
        break;
    }
}

// Bits 0 to 7 go to byte 0, bits 8 to 10 to byte 2 and bits 16 to 23 to byte 1. Bit 11 says
// whether bits 12 to 15 hold a value for byte 3, which is otherwise 0xFF. So 0x045A01 gives byte 0
// = 1, byte 1 = 4, byte 2 = 2 and byte 3 = 5.
void Command::setHeader(std::uint32_t word)
{
    bytes[0] = byteAt(word, 0);
    bytes[2] = static_cast<std::uint8_t>((word >> 8) & 0x7u);
    bytes[3] = (word & 0x800u) ? static_cast<std::uint8_t>((word >> 12) & 0xFu) : 0xFF;
    bytes[1] = byteAt(word, 16);
    bytes[4] = 0;
}

Command Command::fromPacked32(std::uint32_t word)
{
    Command command;
    command.setHeader(word);
    // The top eight bits are the one parameter this form has room for.
    command.bytes[5] = byteAt(word, 24);
    return command;
}

Command Command::fromPacked64(std::uint64_t word)
{
    Command command;
    command.setHeader(static_cast<std::uint32_t>(word));
    command.bytes[5] = byteAt(word, 32);
    // In this packed form the XY kind also covers colour temperature; the four bits from bit 32
    // tell them apart. The setters then overwrite the byte 5 set above.
    if (command.kind() == XyColour) {
        switch ((word >> 32) & 0xFu) {
        case 0:
            command.setXyColour(widen(static_cast<std::uint32_t>(word >> 52)),
                                widen(static_cast<std::uint32_t>(word >> 44)), byteAt(word, 36),
                                command.bytes[10], command.bytes[11], command.bytes[12]);
            break;
        case 1:
            command.setColourTemperature(byteAt(word, 36), byteAt(word, 44), 0);
            break;
        default:
            break;
        }
    }
    return command;
}

Command Command::fromPackedPair(std::uint32_t header, std::uint64_t parameters)
{
    Command command;
    command.setHeader(header);
    command.bytes[5] = byteAt(parameters, 0);
    if (command.kind() == XyColour) {
        // Same layout as the upper half of the 64-bit form, with RGBWA added as case 2. For
        // example, 0x8040FE0 ends in 0, so it is an XY colour: level 254, y 64 widened to 16447
        // and x 128 widened to 32767.
        switch (parameters & 0xFu) {
        case 0:
            command.setXyColour(widen(static_cast<std::uint32_t>(parameters >> 20)),
                                widen(static_cast<std::uint32_t>(parameters >> 12)), byteAt(parameters, 4),
                                command.bytes[10], command.bytes[11], command.bytes[12]);
            break;
        case 1:
            // For example, 0x64FE1 gives level 254 and the form 0 value 100.
            command.setColourTemperature(byteAt(parameters, 4), byteAt(parameters, 12), 0);
            break;
        case 2:
            // The fields lie in reverse order, from the level at bit 4 up to red at bit 44.
            command.setRgbwaColour(byteAt(parameters, 44), byteAt(parameters, 36), byteAt(parameters, 28),
                                   byteAt(parameters, 20), byteAt(parameters, 12), byteAt(parameters, 4));
            break;
        default:
            break;
        }
    }
    return command;
}

} // namespace Dali
