#pragma once

// What a controller reports of an RDM device it discovered on one of its
// universes.

#include "model/output/rdm_device_id.h"

#include <cstdint>

namespace Rdm {

struct DeviceInfo
{
    static constexpr std::uint16_t NoStartAddress = 0xFFFF;
    // Bits of flags.
    static constexpr std::uint16_t IsProxy = 0x1;
    static constexpr std::uint16_t HasSubDevices = 0x2;
    static constexpr std::uint16_t BehindProxy = 0x8;

    DeviceId device;
    std::uint16_t deviceModel = 0;
    std::uint32_t softwareVersion = 0;
    std::uint8_t personality = 0; // 1-based
    std::uint8_t personalityCount = 0;
    std::uint16_t footprint = 0;
    // 1-512; above 512 none.
    std::uint16_t startAddress = NoStartAddress;
    std::uint16_t flags = 0;

    bool operator==(const DeviceInfo&) const = default;
};

} // namespace Rdm
