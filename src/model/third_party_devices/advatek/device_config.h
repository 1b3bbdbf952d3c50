#pragma once

// The configuration of an Advatek PixLite Mk3 pixel controller as the project records it: the pixel IC and
// its format, one record per output port with its pixel count and universe placement, and the auxiliary
// output. Every setter takes the new value and returns the old one; a value that differs from the stored
// one is stored and marks the configuration modified, an equal value changes nothing. Port setters given a
// port number beyond the list change nothing and return the field's zero value.

#include "model/third_party_devices/advatek/output_settings.h"
#include "model/third_party_devices/advatek/pixel_settings.h"
#include "model/third_party_devices/advatek/port.h"
#include "model/third_party_devices/advatek/port_range.h"
#include "model/third_party_devices/device_config_common.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Advatek {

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
