#pragma once

// Pixel controllers of other makers that the project configures: the device
// object, its key, and its configuration, a tagged union that holds nothing
// or the configuration of an Advatek PixLite controller.

#include "archive/object_base.h"
#include "archive/record_code.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace ThirdPartyDevices {

using HardwareType = std::uint16_t;
constexpr HardwareType NoHardwareType = 0xFFFF;

// The name of a model (1 to 5), the short form when `shortName` is set; "???" for any other model.
QString thirdPartyModelName(HardwareType model, bool shortName);
// The name of a maker (0), the short form when `shortName` is set; "???" for any other maker.
QString thirdPartyMakerName(std::uint8_t maker, bool shortName);
// The maker of a model: 0 for models 1 to 5, 255 for any other.
std::uint8_t thirdPartyMakerOf(HardwareType model);

// The part every kind of device configuration has: whether it changed since
// it was last sent, and the device's name.
class DeviceConfigCommon
{
public:
    ARCHIVE_RECORD_CODE(DeviceConfigCommon, 757)

    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}

    bool modified = false;
    QString name;
};

} // namespace ThirdPartyDevices

namespace Advatek {

// Colour components in output order.
enum PixelColour : std::uint8_t {
    Red = 0,
    Green = 1,
    Blue = 2,
    White = 3,
};

// The settings of one output port.
struct Port
{
    QString portName;
    std::uint16_t pixelCount = 0xFFFF;
    std::uint16_t startUniverse = 0;
    std::uint16_t startChannel = 0;
    std::uint16_t nullPixels = 0;
    std::uint16_t portOption = 1;
    std::uint16_t groupSize = 1;
    std::vector<std::uint8_t> portColourOrder{Red, Green, Blue};
    float brightness = 1.0f;
    bool portFlag = false;
};

// The configuration of an Advatek PixLite controller.
class DeviceConfig : public ThirdPartyDevices::DeviceConfigCommon
{
public:
    ARCHIVE_RECORD_CODE(DeviceConfig, 755)

    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}

    // The device settings.
    ThirdPartyDevices::HardwareType model = ThirdPartyDevices::NoHardwareType;
    std::uint8_t icMode = 0;                      // data source
    QString pixelIc = QStringLiteral("WS2812B");  // pixel type
    std::uint8_t fourthChannel = 0;               // colour type
    std::uint16_t icSetting = 1500;               // frequency
    std::uint8_t sixteenBit = 0;                  // resolution
    bool icFlagA = false;                         // expanded mode
    bool icFlagB = false;                         // hold last
    std::vector<Port> ports;
    // The auxiliary port.
    std::uint8_t outputModeA = 0;                 // mode
    std::uint8_t outputModeB = 0;                 // data source
    std::uint16_t outputValue = 0;                // universe
    std::uint8_t outputModeC = 0;                 // colour type
    std::uint8_t outputModeD = 0;                 // resolution
    std::vector<std::uint8_t> colourOrder{Red, Green, Blue};
    bool outputFlag = false;                      // hold last
};

} // namespace Advatek

namespace ThirdPartyDevices {

// Alternative 0 holds nothing, alternative 1 an Advatek configuration.
class DeviceConfig
{
public:
    ARCHIVE_RECORD_CODE(DeviceConfig, 754)

    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}

    std::variant<std::monostate, Advatek::DeviceConfig> config;
};

} // namespace ThirdPartyDevices

// Which device of another maker a device is.
class ThirdPartyDeviceKey
{
public:
    ARCHIVE_RECORD_CODE(ThirdPartyDeviceKey, 753)

    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A device of another maker in object array 58.
class ThirdPartyDevice : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(752)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ThirdPartyDevice>(*this); }
};
