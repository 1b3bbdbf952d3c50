#pragma once

// The configuration of an Advatek PixLite Mk3 pixel controller as the project
// records it: the pixel IC and its format, one record per output port with
// its pixel count and universe placement, and the auxiliary output.
//
// Every setter takes the new value and returns the old one; a value that
// differs from the stored one is stored and marks the configuration modified,
// an equal value changes nothing. Port setters given a port number beyond the
// list change nothing and return the field's zero value.

#include "model/third_party_devices/device_config_common.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Advatek {

// Colour components in output order.
enum PixelColour : std::uint8_t {
    Red = 0,
    Green = 1,
    Blue = 2,
    White = 3,
};

using ColourOrder = std::vector<std::uint8_t>;

// The settings of one output port. A default port (as made when a loaded
// port list grows) has an empty name and start universe 0.
struct Port
{
    QString portName;
    std::uint16_t pixelCount = 0xFFFF;
    std::uint16_t startUniverse = 0;
    std::uint16_t startChannel = 0;
    std::uint16_t nullPixels = 0;
    std::uint16_t portOption = 1;
    std::uint16_t groupSize = 1;
    ColourOrder portColourOrder{Red, Green, Blue};
    float brightness = 1.0f;
    bool portFlag = false;

    bool operator==(const Port&) const = default;
};

// The pixel IC and its format: one group, settable as a whole.
struct PixelSettings
{
    std::uint8_t icMode = 0;
    QString pixelIc = QStringLiteral("WS2812B");
    std::uint8_t fourthChannel = 0; // non-zero: four colour channels per pixel
    std::uint16_t icSetting = 1500;
    std::uint8_t sixteenBit = 0; // non-zero: two bytes per colour channel
    bool icFlagA = false;
    bool icFlagB = false;

    bool operator==(const PixelSettings&) const = default;
};

// The auxiliary output: the second group, settable as a whole.
struct OutputSettings
{
    std::uint8_t outputModeA = 0;
    std::uint8_t outputModeB = 0;
    std::uint16_t outputValue = 0;
    std::uint8_t outputModeC = 0;
    std::uint8_t outputModeD = 0;
    ColourOrder colourOrder{Red, Green, Blue};
    bool outputFlag = false;

    bool operator==(const OutputSettings&) const = default;
};

// Where a port's data lies: its first universe and channel and its last
// universe and channel, channels counted from 0 within their universe.
struct PortRange
{
    std::uint16_t startUniverse = 0;
    std::uint16_t startChannel = 0;
    std::uint16_t endUniverse = 0;
    std::uint16_t endChannel = 0;

    bool operator==(const PortRange&) const = default;
};

// A three-byte pixel format: four channels, two bytes per channel, a mode.
struct PixelFormat
{
    std::uint8_t fourChannels = 0;
    std::uint8_t twoBytesPerChannel = 0;
    std::uint8_t mode = 0;
};

// Bytes of one pixel: 3 or 4 channels, doubled for two bytes per channel.
std::uint32_t bytesPerPixel(bool fourChannels, bool twoBytesPerChannel);

// True when the start channel leaves room for a whole pixel in the universe
// (at most 512 - b) and is a multiple of b, b the bytes per pixel. The mode
// byte plays no part.
bool isValidStartChannel(const PixelFormat& format, std::uint16_t value);
// Limits the value to 512 - b, rounds it down to a multiple of b, stores it
// back and returns it in pixels (the value divided by b).
std::uint16_t alignStartChannel(const PixelFormat& format, std::uint16_t& value);

// One letter per entry: "R", "G", "B", "W"; any other entry gives "?" and is
// reported as "Unhandled PixelColour".
QString colourOrderText(const ColourOrder& order);
// 3 or 4 letters, each one of R, G, B, W in either case; nothing otherwise.
std::optional<ColourOrder> parseColourOrder(const QString& text);

class DeviceConfig : public ThirdPartyDevices::DeviceConfigCommon
{
public:
    ARCHIVE_RECORD_CODE(DeviceConfig, 755)

    // Model none, no ports.
    DeviceConfig() = default;
    // Models 1 to 5 get their number of ports, named "Port 1" onwards with
    // start universes 0 onwards; any other model gets no ports.
    explicit DeviceConfig(ThirdPartyDevices::HardwareType model);

    ThirdPartyDevices::HardwareType getModel() const { return m_model; }

    const PixelSettings& getPixelSettings() const { return m_pixel; }
    PixelSettings setPixelSettings(const PixelSettings& settings);
    std::uint8_t setIcMode(std::uint8_t value);
    QString setPixelIc(const QString& value);
    std::uint8_t setFourthChannel(std::uint8_t value);
    std::uint16_t setIcSetting(std::uint16_t value);
    std::uint8_t setSixteenBit(std::uint8_t value);
    bool setIcFlagA(bool value);
    bool setIcFlagB(bool value);

    const OutputSettings& getOutputSettings() const { return m_output; }
    OutputSettings setOutputSettings(const OutputSettings& settings);
    std::uint8_t setOutputModeA(std::uint8_t value);
    std::uint8_t setOutputModeB(std::uint8_t value);
    std::uint16_t setOutputValue(std::uint16_t value);
    std::uint8_t setOutputModeC(std::uint8_t value);
    std::uint8_t setOutputModeD(std::uint8_t value);
    ColourOrder setColourOrder(const ColourOrder& value);
    bool setOutputFlag(bool value);

    const std::vector<Port>& getPorts() const { return m_ports; }
    // Beyond the list: nothing is stored and a default port is returned.
    Port setPort(std::uint32_t port, const Port& value);
    QString setPortName(std::uint32_t port, const QString& value);
    std::uint16_t setPixelCount(std::uint32_t port, std::uint16_t value);
    std::uint16_t setStartUniverse(std::uint32_t port, std::uint16_t value);
    std::uint16_t setStartChannel(std::uint32_t port, std::uint16_t value);
    std::uint16_t setNullPixels(std::uint32_t port, std::uint16_t value);
    std::uint16_t setPortOption(std::uint32_t port, std::uint16_t value);
    std::uint16_t setGroupSize(std::uint32_t port, std::uint16_t value);
    ColourOrder setPortColourOrder(std::uint32_t port, const ColourOrder& value);
    bool setPortFlag(std::uint32_t port, bool value);
    // The value is limited to 0..1 first.
    float setBrightness(std::uint32_t port, float value);

    // All zero for a port number beyond the list. A port without channels
    // ends one universe below its start, on the last usable channel.
    PortRange portRange(std::uint32_t port) const;

    // The device fields, without the common part (the owner writes that
    // separately). Counts are single bytes: at most 255 ports and 255 colour
    // entries are stored. Archive versions 768 and 769 stored the modified
    // flag after the fields.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DeviceConfig&) const = default;

private:
    template <class T>
    T setField(T& field, const T& value);
    template <class T>
    T setPortField(std::uint32_t port, T Port::*field, const T& value);

    ThirdPartyDevices::HardwareType m_model = ThirdPartyDevices::NoHardwareType;
    PixelSettings m_pixel;
    std::vector<Port> m_ports;
    OutputSettings m_output;
};

} // namespace Advatek
