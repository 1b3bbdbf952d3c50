#pragma once

// One finding of a KiNET discovery run, handed to the run's callback: a
// progress step, a supply's announcement, its port list, or devices seen on
// one of its ports.

#include <array>
#include <cstdint>
#include <map>
#include <string>

struct KinetDiscoveryRecord
{
    enum Kind : std::int32_t {
        Progress = 0,
        SupplyAnnounced = 1,
        PortList = 2,
        DeviceSeen = 3,
        DeviceCount = 4,
        Device64 = 5, // a device with a 64-bit id
        Device48 = 6, // a device with a 48-bit id
    };

    std::int32_t kind = Progress;
    std::uint32_t address = 0; // the supply, host order (kinds 1-6)
    // Progress: percent of the run elapsed; announcement: the supply's
    // protocol version; kinds 3-6: the port (kinds 5 and 6 in the low 16 bits).
    std::uint32_t value = 0;
    std::uint32_t count = 0;  // kind 4: devices to add to the port
    std::uint64_t serial = 0; // announcement: the supply's serial; kinds 5 and 6: the device id
    std::array<std::uint8_t, 6> mac{};
    std::string description;
    std::string name;
    std::map<std::uint8_t, std::uint8_t> ports; // kind 2: port number to the value byte reported with it
};
