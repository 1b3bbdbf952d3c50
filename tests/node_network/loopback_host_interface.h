#pragma once

// The loopback interface as the node table's interface lister gives it (one
// usable interface, 127.0.0.1/8): tests keep discovery and sessions on it.

#include "node_network/network_interface_monitor.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

namespace TestSupport {

inline HostInterface loopbackHostInterface()
{
    HostInterface host;
    host.index = 1;
    host.usable = true;
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress::LocalHost);
    entry.setPrefixLength(8);
    host.entries.append(entry);
    return host;
}

inline QList<HostInterface> loopbackOnly()
{
    return {loopbackHostInterface()};
}

} // namespace TestSupport
