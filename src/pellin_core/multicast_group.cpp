#include "pellin_core/multicast_group.h"

#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

bool changeMembership(QUdpSocket& socket, const QHostAddress& group, const QNetworkInterface& networkInterface,
                      bool join)
{
    if (group.protocol() != QAbstractSocket::IPv4Protocol)
        return join ? socket.joinMulticastGroup(group, networkInterface)
                    : socket.leaveMulticastGroup(group, networkInterface);
    if (!networkInterface.isValid())
        return false;

    QHostAddress interfaceAddress;
    for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
            interfaceAddress = entry.ip();
            break;
        }
    }
    if (interfaceAddress.isNull())
        return false;

    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(group.toIPv4Address());
    request.imr_interface.s_addr = htonl(interfaceAddress.toIPv4Address());
    const int descriptor = static_cast<int>(socket.socketDescriptor());
    return ::setsockopt(descriptor, IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &request,
                        sizeof request)
           == 0;
}

} // namespace

bool joinMulticastGroupOn(QUdpSocket& socket, const QHostAddress& group, const QNetworkInterface& networkInterface)
{
    return changeMembership(socket, group, networkInterface, true);
}

bool leaveMulticastGroupOn(QUdpSocket& socket, const QHostAddress& group, const QNetworkInterface& networkInterface)
{
    return changeMembership(socket, group, networkInterface, false);
}
