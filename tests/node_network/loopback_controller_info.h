#pragma once

// The discovery record of a controller (type 7, firmware 2.1.1) that answers
// on 127.0.0.1 at a port, on the loopback interface: what the tests hand the
// node table for a controller played in the test's process or beside it.

#include "node_network/discovery_info.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QString>

#include <cstdint>

namespace NodeNetworkTest {

inline DiscoveryInfo loopbackControllerInfo(std::uint16_t port)
{
    DiscoveryInfo info;
    info.type = 7;
    info.sender = QHostAddress(QHostAddress::LocalHost);
    info.port = port;
    info.subnet = 8;
    info.interfaceIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
    info.firmwareVersion = {2, 1, 1, 0};
    return info;
}

} // namespace NodeNetworkTest
