#pragma once

// The model of the model table (0xFFFF none) and a second key byte that is
// only carried. Stream form: uint16 model, uint8 key byte; the owner frames it
// with tag 753.

#include "archive/record_code.h"
#include "model/third_party_devices/third_party_devices_config.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ThirdPartyDeviceKey
{
public:
    ARCHIVE_RECORD_CODE(ThirdPartyDeviceKey, 753)

    ThirdPartyDeviceKey() = default;
    explicit ThirdPartyDeviceKey(ThirdPartyDevices::HardwareType model, std::uint8_t keyByte = 0)
        : model(model)
        , keyByte(keyByte)
    {
    }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const ThirdPartyDeviceKey&) const = default;

    ThirdPartyDevices::HardwareType model = ThirdPartyDevices::NoHardwareType;
    std::uint8_t keyByte = 0;
};
