#pragma once

// One KiNET power-supply type: what the library lists and a project's supply
// carries of its model.

#include <QString>

#include <cstdint>

struct KinetPowerSupplyType
{
    QString name;
    std::uint32_t portCount = 0;
    std::uint8_t protocolVersion = 0; // 1, 2 or 3 in the built-in list
    bool chromasic = false;

    bool operator==(const KinetPowerSupplyType&) const = default;
};
