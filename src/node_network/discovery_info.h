#pragma once

// One decoded discovery answer: what a controller or device says of itself in
// its key=value records, ready for the node table.

#include "model/output/node_key.h"

#include <QHostAddress>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

struct DiscoveryInfo
{
    std::uint8_t type = NodeKey::NoHardwareType;
    std::int32_t patchCapacity = 0;
    std::uint8_t variant = 0;
    std::uint32_t revision = 1;
    std::uint32_t wheel = 0;
    // Major, minor, patch, release byte (0 release; 0x40 RC, 0x80 BETA, 0xC0
    // DEBUG plus the release number).
    std::array<std::uint8_t, 4> firmwareVersion{};
    QHostAddress sender;
    QString ipv4;
    std::uint16_t port = 0;
    std::uint16_t subnet = 0;
    std::uint32_t gateway = 0;
    std::int32_t interfaceIndex = -1;
    // 0 off, 1 on, 2 not reported.
    std::uint8_t dhcp = 2;
    std::uint32_t webPort = 80;
    std::uint32_t secureWebPort = 443;
    std::uint8_t initialised = 1;
    std::uint32_t multicastKey = 0;
    std::uint8_t testMode = 0; // 0x80 when reported
    // 0 off, 1 on, 2 not reported.
    std::uint32_t watchdog = 2;
};

// Decodes the records of one answer. None when a required key ("type",
// "serial", "version", "port", "subnet") is missing or the type is not a
// discovered controller (7, 10) or a datagram device (111 to 115).
std::optional<std::pair<NodeKey, DiscoveryInfo>> decodeDiscoveryRecords(const std::map<QString, QString>& records,
                                                                        const QHostAddress& sender,
                                                                        std::int32_t interfaceIndex);
