/*
 * Overlays the stored settings on the built-in addresses and ports, entry by entry, so that a
 * malformed one leaves its default in force. The two ends of the message port range are the
 * exception: they are read into a copy and taken over together or not at all.
 */
#include "node_network/discovery_endpoints.h"

#include "pellin_core/settings/versioned_settings.h"

namespace {

void readAddress(VersionedSettings& settings, const char* key, QHostAddress& address)
{
    const QHostAddress value(settings.value(QString::fromLatin1(key), QString()).toString());
    if (value.protocol() == QAbstractSocket::IPv4Protocol)
        address = value;
}

void readPort(VersionedSettings& settings, const char* key, std::uint16_t& port)
{
    bool ok = false;
    const uint value = settings.value(QString::fromLatin1(key), QVariant()).toUInt(&ok);
    if (ok && value >= 1 && value <= 65535)
        port = static_cast<std::uint16_t>(value);
}

} // namespace

DiscoveryEndpoints DiscoveryEndpoints::fromSettings(VersionedSettings& settings)
{
    DiscoveryEndpoints endpoints;
    readAddress(settings, RecordGroupKey, endpoints.recordGroup);
    readPort(settings, DevicePortKey, endpoints.devicePort);
    readAddress(settings, MessageGroupKey, endpoints.messageGroup);
    DiscoveryEndpoints range = endpoints;
    readPort(settings, FirstMessagePortKey, range.firstMessagePort);
    readPort(settings, LastMessagePortKey, range.lastMessagePort);
    // Checked after both reads because either end may still be a default: a stored first port of
    // 39000 with no stored last port gives 39000 to 38047, and both ends stay at 38008 and 38047.
    if (range.firstMessagePort <= range.lastMessagePort) {
        endpoints.firstMessagePort = range.firstMessagePort;
        endpoints.lastMessagePort = range.lastMessagePort;
    }
    return endpoints;
}

bool DiscoveryEndpoints::isGroup(const QHostAddress& address)
{
    return address.protocol() == QAbstractSocket::IPv4Protocol && address.isMulticast();
}
