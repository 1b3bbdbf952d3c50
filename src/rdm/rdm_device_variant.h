#pragma once

// The model and firmware of an RDM device: manufacturer, device model and
// software version. Every device of one variant shares its model and
// personality descriptions, so descriptions are cached under this key.

#include "model/output/rdm_device_info.h"

#include <compare>
#include <cstdint>

namespace Rdm {

struct DeviceVariant
{
    std::uint16_t manufacturer = 0;
    std::uint16_t deviceModel = 0;
    std::uint32_t softwareVersion = 0;

    static DeviceVariant of(const DeviceInfo& info)
    {
        return DeviceVariant{info.device.manufacturer(), info.deviceModel, info.softwareVersion};
    }

    auto operator<=>(const DeviceVariant&) const = default;
    bool operator==(const DeviceVariant&) const = default;
};

} // namespace Rdm
