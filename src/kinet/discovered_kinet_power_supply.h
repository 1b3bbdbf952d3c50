#pragma once

// One KiNET power supply found by discovery: a row of the discovery table.

#include <QString>

#include <array>
#include <cstdint>
#include <map>

struct DiscoveredKinetPowerSupply
{
    std::uint32_t address = 0; // host order; unique among the rows
    std::array<std::uint8_t, 6> mac{};
    std::uint64_t serial = 0; // bits 16-31 select the library type
    // The parts of the supply's description "M:... D:... #:... R:...".
    QString descriptionM;
    QString descriptionD;
    QString descriptionNumber;
    QString descriptionR;
    QString name;
    QString typeName; // empty when the serial is not in the library
    std::uint8_t protocolVersion = 0;
    bool chromasic = false;
    std::map<std::uint32_t, std::uint32_t> ports; // port number to devices found on it
    bool inProject = false;
};
