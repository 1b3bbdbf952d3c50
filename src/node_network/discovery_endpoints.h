#pragma once

// Where discovery and node datagrams travel. The defaults are the ones the
// controllers use; settings may move them (a second installation on one
// machine, tests on the loopback interface). A record address or message group
// that is not a multicast address is used as a plain unicast target and no
// group is joined.

#include <QHostAddress>

#include <cstdint>

class VersionedSettings;

struct DiscoveryEndpoints
{
    // Key=value discovery: queries go to this address and the device port.
    QHostAddress recordGroup{QStringLiteral("239.192.38.7")};
    std::uint16_t devicePort = 38007;
    // NetMessage datagrams: the first free port of the range, on this group
    // and on every interface address.
    QHostAddress messageGroup{QStringLiteral("239.192.38.8")};
    std::uint16_t firstMessagePort = 38008;
    std::uint16_t lastMessagePort = 38047;

    static constexpr const char* RecordGroupKey = "Network/DiscoveryGroup";
    static constexpr const char* DevicePortKey = "Network/DiscoveryPort";
    static constexpr const char* MessageGroupKey = "Network/MessageGroup";
    static constexpr const char* FirstMessagePortKey = "Network/FirstMessagePort";
    static constexpr const char* LastMessagePortKey = "Network/LastMessagePort";

    // An IPv4 multicast group, which is joined; any other address is a plain
    // unicast target.
    static bool isGroup(const QHostAddress& address);

    // The defaults, with every well-formed setting applied (IPv4 addresses,
    // ports 1 to 65535, a range whose first port is not above its last).
    static DiscoveryEndpoints fromSettings(VersionedSettings& settings);
};
