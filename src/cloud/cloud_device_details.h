#pragma once

// What a device last reported to the remote-site service.

#include "pellin_core/software_version.h"

#include <cstdint>

namespace Cloud {

struct DeviceDetails
{
    // 0.0.0 when the reported text is not a version.
    SoftwareVersion firmwareVersion;
    // DMX channel capacity; 0 when missing or not a whole number.
    std::int32_t channelCapacity = 0;

    friend bool operator==(const DeviceDetails& a, const DeviceDetails& b)
    {
        return a.firmwareVersion == b.firmwareVersion && a.channelCapacity == b.channelCapacity;
    }
};

} // namespace Cloud
