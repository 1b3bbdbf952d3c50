#pragma once

// Joining and leaving multicast groups on Qt UDP sockets, naming the interface
// by its first IPv4 address for IPv4 groups.

class QHostAddress;
class QNetworkInterface;
class QUdpSocket;

bool joinMulticastGroupOn(QUdpSocket& socket, const QHostAddress& group, const QNetworkInterface& networkInterface);
bool leaveMulticastGroupOn(QUdpSocket& socket, const QHostAddress& group, const QNetworkInterface& networkInterface);
