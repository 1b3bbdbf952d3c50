#pragma once

// The loopback interface as the node table's interface lister gives it (one
// usable interface, 127.0.0.1/8): tests keep discovery and sessions on it.

#include "node_network/network_interface_monitor.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

#include <cstdint>

namespace TestSupport {

// An up, multicast-capable interface holding one IPv4 address.
inline HostInterface hostInterface(std::int32_t index, const QHostAddress& address, int prefixLength)
{
    HostInterface host;
    host.index = index;
    host.usable = true;
    QNetworkAddressEntry entry;
    entry.setIp(address);
    entry.setPrefixLength(prefixLength);
    host.entries.append(entry);
    return host;
}

inline HostInterface loopbackHostInterface()
{
    return hostInterface(1, QHostAddress(QHostAddress::LocalHost), 8);
}

inline QList<HostInterface> loopbackOnly()
{
    return {loopbackHostInterface()};
}

} // namespace TestSupport
