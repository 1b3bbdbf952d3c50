/*
 * Keeps the settings of a pixel controller, works out which universes and channels its ports fill,
 * and streams the device fields. The setters all end in setField, most port setters by way of
 * setPortField, so comparing, storing and marking as modified happen in one place. The pixel
 * settings are shared: portRange takes the bytes per pixel from them for every port. Fields carry
 * no names in the stream, so a change to the order in save needs the same change in load.
 */
#include "model/third_party_devices/advatek/pixel_format.h"

#include "archive/stream.h"
#include "model/third_party_devices/advatek/device_config.h"
#include "model/third_party_devices/advatek/output_settings.h"
#include "model/third_party_devices/advatek/pixel_settings.h"
#include "model/third_party_devices/advatek/port.h"
#include "model/third_party_devices/advatek/port_range.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace Advatek {
namespace {

// Output ports of the PixLite Mk3 models 1 to 5.
std::uint32_t portCountOfModel(ThirdPartyDevices::HardwareType model)
{
    switch (model) {
    case 1:
    case 2:
        return 8;
    case 3:
    case 4:
        return 32;
    case 5:
        return 64;
    default:
        return 0;
    }
}

constexpr std::uint32_t UniverseSize = 512;
// Counts are single bytes in the stream.
constexpr std::size_t MaxStoredCount = 255;

void readColourOrder(Archive::InStream& in, ColourOrder& order)
{
    quint8 count = 0;
    in >> count;
    // The count is checked against one byte per entry before the list is sized from it. The
    // assignment then drops the default red, green, blue, so a stored count of 0 gives an empty
    // order.
    in.checkCount(count, 1);
    order.assign(count, 0);
    for (std::uint8_t& entry : order)
        in >> entry;
}

void writeColourOrder(Archive::OutStream& out, const ColourOrder& order)
{
    // Capping first keeps the count byte and the entries in step: 300 entries are stored as 255,
    // whereas a plain cast would write 44 and leave the reader out of place.
    const std::size_t count = std::min(order.size(), MaxStoredCount);
    out << static_cast<quint8>(count);
    for (std::size_t i = 0; i < count; ++i)
        out << static_cast<quint8>(order[i]);
}

// A stored port is at least an empty string, six uint16, a count byte, a
// float (stored as a double) and a bool.
constexpr quint64 MinStoredPortSize = 4 + 12 + 1 + 8 + 1;

void readPort(Archive::InStream& in, Port& port)
{
    in >> port.portName >> port.pixelCount >> port.startUniverse >> port.startChannel >> port.nullPixels >>
        port.portOption >> port.groupSize;
    readColourOrder(in, port.portColourOrder);
    in >> port.brightness >> port.portFlag;
}

void writePort(Archive::OutStream& out, const Port& port)
{
    out << port.portName << port.pixelCount << port.startUniverse << port.startChannel << port.nullPixels
        << port.portOption << port.groupSize;
    writeColourOrder(out, port.portColourOrder);
    out << port.brightness << port.portFlag;
}

} // namespace

bool isValidStartChannel(const PixelFormat& format, std::uint16_t value)
{
    const std::uint32_t b = bytesPerPixel(format.fourChannels != 0, format.twoBytesPerChannel != 0);
    // With 3 bytes per pixel the limit is 509, so 507 passes, while 510 fails although it is a
    // multiple of 3. The subtraction cannot wrap, since b is at most 8.
    return value <= UniverseSize - b && value % b == 0;
}

std::uint16_t alignStartChannel(const PixelFormat& format, std::uint16_t& value)
{
    const std::uint32_t b = bytesPerPixel(format.fourChannels != 0, format.twoBytesPerChannel != 0);
    // Limiting comes before rounding, so the result still leaves room for a whole pixel: with 3
    // bytes per pixel 512 becomes 509, then 507, and 169 is returned.
    std::uint32_t aligned = std::min<std::uint32_t>(value, UniverseSize - b);
    aligned -= aligned % b;
    value = static_cast<std::uint16_t>(aligned);
    return static_cast<std::uint16_t>(aligned / b);
}

DeviceConfig::DeviceConfig(ThirdPartyDevices::HardwareType model)
    : m_model(model)
{
    const std::uint32_t count = portCountOfModel(model);
    m_ports.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Names count from 1 and universes from 0, so the third port is "Port 3" on universe 2.
        // The name is translated once, here, and is plain stored text afterwards.
        m_ports[i].portName = QCoreApplication::translate("Advatek", "Port %1").arg(i + 1);
        m_ports[i].startUniverse = static_cast<std::uint16_t>(i);
    }
}

template <class T>
T DeviceConfig::setField(T& field, const T& value)
{
    // The old value is copied before the overwrite because the caller gets it back. The flag is
    // only raised here, so setting the former value again does not clear it.
    T old = field;
    if (!(old == value)) {
        field = value;
        modified = true;
    }
    return old;
}

template <class T>
T DeviceConfig::setPortField(std::uint32_t port, T Port::*field, const T& value)
{
    // A port beyond the list yields an empty T, not the default of a Port: setPixelCount gives 0
    // rather than 0xFFFF.
    if (port >= m_ports.size())
        return T{};
    return setField(m_ports[port].*field, value);
}

PixelSettings DeviceConfig::setPixelSettings(const PixelSettings& settings)
{
    return setField(m_pixel, settings);
}

std::uint8_t DeviceConfig::setIcMode(std::uint8_t value)
{
    return setField(m_pixel.icMode, value);
}

QString DeviceConfig::setPixelIc(const QString& value)
{
    return setField(m_pixel.pixelIc, value);
}

std::uint8_t DeviceConfig::setFourthChannel(std::uint8_t value)
{
    return setField(m_pixel.fourthChannel, value);
}

std::uint16_t DeviceConfig::setIcSetting(std::uint16_t value)
{
    return setField(m_pixel.icSetting, value);
}

std::uint8_t DeviceConfig::setSixteenBit(std::uint8_t value)
{
    return setField(m_pixel.sixteenBit, value);
}

bool DeviceConfig::setIcFlagA(bool value)
{
    return setField(m_pixel.icFlagA, value);
}

bool DeviceConfig::setIcFlagB(bool value)
{
    return setField(m_pixel.icFlagB, value);
}

OutputSettings DeviceConfig::setOutputSettings(const OutputSettings& settings)
{
    return setField(m_output, settings);
}

std::uint8_t DeviceConfig::setOutputModeA(std::uint8_t value)
{
    return setField(m_output.outputModeA, value);
}

std::uint8_t DeviceConfig::setOutputModeB(std::uint8_t value)
{
    return setField(m_output.outputModeB, value);
}

std::uint16_t DeviceConfig::setOutputValue(std::uint16_t value)
{
    return setField(m_output.outputValue, value);
}

std::uint8_t DeviceConfig::setOutputModeC(std::uint8_t value)
{
    return setField(m_output.outputModeC, value);
}

std::uint8_t DeviceConfig::setOutputModeD(std::uint8_t value)
{
    return setField(m_output.outputModeD, value);
}

ColourOrder DeviceConfig::setColourOrder(const ColourOrder& value)
{
    return setField(m_output.colourOrder, value);
}

bool DeviceConfig::setOutputFlag(bool value)
{
    return setField(m_output.outputFlag, value);
}

Port DeviceConfig::setPort(std::uint32_t port, const Port& value)
{
    // Unlike the single-field setters, this returns a port with its defaults, such as a pixel
    // count of 0xFFFF and a group size of 1.
    if (port >= m_ports.size())
        return Port();
    return setField(m_ports[port], value);
}

QString DeviceConfig::setPortName(std::uint32_t port, const QString& value)
{
    return setPortField(port, &Port::portName, value);
}

std::uint16_t DeviceConfig::setPixelCount(std::uint32_t port, std::uint16_t value)
{
    return setPortField(port, &Port::pixelCount, value);
}

std::uint16_t DeviceConfig::setStartUniverse(std::uint32_t port, std::uint16_t value)
{
    return setPortField(port, &Port::startUniverse, value);
}

std::uint16_t DeviceConfig::setStartChannel(std::uint32_t port, std::uint16_t value)
{
    return setPortField(port, &Port::startChannel, value);
}

std::uint16_t DeviceConfig::setNullPixels(std::uint32_t port, std::uint16_t value)
{
    return setPortField(port, &Port::nullPixels, value);
}

std::uint16_t DeviceConfig::setPortOption(std::uint32_t port, std::uint16_t value)
{
    return setPortField(port, &Port::portOption, value);
}

std::uint16_t DeviceConfig::setGroupSize(std::uint32_t port, std::uint16_t value)
{
    return setPortField(port, &Port::groupSize, value);
}

ColourOrder DeviceConfig::setPortColourOrder(std::uint32_t port, const ColourOrder& value)
{
    return setPortField(port, &Port::portColourOrder, value);
}

bool DeviceConfig::setPortFlag(std::uint32_t port, bool value)
{
    return setPortField(port, &Port::portFlag, value);
}

float DeviceConfig::setBrightness(std::uint32_t port, float value)
{
    // Not a number counts as 0 rather than slipping past the limits.
    const float limited = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // Limiting before the comparison means that 1.5 on a port already at 1.0 counts as no change.
    return setPortField(port, &Port::brightness, limited);
}

PortRange DeviceConfig::portRange(std::uint32_t port) const
{
    if (port >= m_ports.size())
        return PortRange();
    const Port& p = m_ports[port];
    const std::uint32_t b = bytesPerPixel(m_pixel.fourthChannel != 0, m_pixel.sixteenBit != 0);
    // More null pixels than pixels leave no pixels with data.
    const int pixels = std::max(0, int(p.pixelCount) - int(p.nullPixels));
    // A started group counts in full, and a group size of 0 is taken as 1 to avoid dividing by
    // zero. With 100 pixels, 10 of them null, and groups of 4, 90 / 4 rounds up to 23 groups, or
    // 69 channels at 3 bytes each.
    const float groups = std::ceil(float(pixels) / float(std::max<std::uint16_t>(p.groupSize, 1)));
    const std::uint32_t channels = static_cast<std::uint32_t>(groups) * b;
    // Whole pixels only in each universe.
    const std::uint32_t usable = UniverseSize - UniverseSize % b;
    const bool whole = channels % usable == 0;

    PortRange range;
    range.startUniverse = p.startUniverse;
    range.startChannel = p.startChannel;
    // With 3 bytes per pixel 510 channels are usable. 200 data pixels in groups of 1 need 600, so
    // the port ends one universe on, at channel 89. 170 need exactly 510: the division already
    // points to the next universe, so one is taken off and the end is channel 509 of the first.
    range.endUniverse = static_cast<std::uint16_t>(p.startUniverse + channels / usable - (whole ? 1 : 0));
    range.endChannel = static_cast<std::uint16_t>(whole ? usable - 1 : channels % usable - 1);
    return range;
}

void DeviceConfig::load(Archive::InStream& in)
{
    in >> m_model >> m_pixel.icMode >> m_pixel.pixelIc >> m_pixel.fourthChannel >> m_pixel.icSetting >>
        m_pixel.sixteenBit >> m_pixel.icFlagA >> m_pixel.icFlagB;
    quint8 portCount = 0;
    in >> portCount;
    // Each port takes at least 26 bytes, so a count of 64 calls for 1664 or more. The check has to
    // come before the list is resized.
    in.checkCount(portCount, MinStoredPortSize);
    // Ports the list gains get the defaults of a new record; surplus ports go.
    m_ports.resize(portCount);
    for (Port& port : m_ports)
        readPort(in, port);
    in >> m_output.outputModeA >> m_output.outputModeB >> m_output.outputValue >> m_output.outputModeC >>
        m_output.outputModeD;
    readColourOrder(in, m_output.colourOrder);
    in >> m_output.outputFlag;
    // In any other version the flag is not read here and keeps the value it had.
    if (in.version >= 768 && in.version <= 769)
        in >> modified;
}

void DeviceConfig::save(Archive::OutStream& out) const
{
    out << m_model << m_pixel.icMode << m_pixel.pixelIc << m_pixel.fourthChannel << m_pixel.icSetting
        << m_pixel.sixteenBit << m_pixel.icFlagA << m_pixel.icFlagB;
    // The count byte and the loop share this limit, so the reader finds exactly as many ports as
    // announced.
    const std::size_t portCount = std::min(m_ports.size(), MaxStoredCount);
    out << static_cast<quint8>(portCount);
    for (std::size_t i = 0; i < portCount; ++i)
        writePort(out, m_ports[i]);
    out << m_output.outputModeA << m_output.outputModeB << m_output.outputValue << m_output.outputModeC
        << m_output.outputModeD;
    writeColourOrder(out, m_output.colourOrder);
    out << m_output.outputFlag;
}

} // namespace Advatek
