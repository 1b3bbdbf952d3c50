#pragma once

// The device side of the key=value discovery: joins the discovery group on one
// interface, and answers every query with the device's record text, to the
// querying host when it is on the device's subnet, else to the group (where a
// host on another subnet listens). One object per served device, so a process
// (a test, a simulated controller) can run several.

#include "pellin_core/socket.h"

#include <QByteArray>

#include <cstdint>

class DiscoveryResponder
{
public:
    struct Endpoints
    {
        std::uint32_t group = 0xEFC02607; // 239.192.38.7
        std::uint16_t port = 38007;
    };

    DiscoveryResponder() = default;
    explicit DiscoveryResponder(const Endpoints& endpoints) : m_endpoints(endpoints) {}
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // Opens the socket on the interface address (host byte order); false, with
    // the failing step printed and nothing kept open, on failure. A group
    // address that is not multicast is answered to without joining anything.
    bool open(std::uint32_t interfaceAddress);
    bool close();
    bool isOpen() const { return m_socket.isValid(); }
    int descriptor() const { return m_socket.getSocketId(); }
    // The port the socket is bound to (useful with port 0 in tests).
    std::uint16_t boundPort() const;

    void setLocalNetwork(std::uint32_t address, std::uint32_t netmask);
    // False (the text kept) for a text longer than 1015 bytes.
    bool setAnswerText(const QByteArray& text);

    // Answers every waiting query; returns how many were answered.
    int serve();

private:
    Endpoints m_endpoints;
    Socket m_socket;
    QByteArray m_answer;
    std::uint32_t m_localNetwork = 0;
    std::uint32_t m_localMask = 0;
};
