/*
 * Answers discovery queries over one datagram socket. open() configures a local socket and stores
 * it in the member once the checked steps have succeeded; serve() then drains the waiting
 * datagrams and answers the valid queries with the text from setAnswerText(). The network given to
 * setLocalNetwork() decides whether an answer goes to the asking host or to the group. Until it is
 * set, mask and network are both 0, so every sender counts as local.
 */
#include "node_network/discovery_responder.h"

#include "node_network/discovery_datagram.h"
#include "pellin_core/diagnostics.h"

#include <array>

namespace {

bool isMulticastAddress(std::uint32_t address)
{
    return (address & 0xF0000000u) == 0xE0000000u;
}

} // namespace

DiscoveryResponder::~DiscoveryResponder()
{
    close();
}

bool DiscoveryResponder::open(std::uint32_t interfaceAddress)
{
    if (isOpen())
        close();
    Socket socket;
    const auto fail = [&socket](const char* text) {
        _gDebugPrint(text, Socket::getError());
        socket.close();
        return false;
    };
    if (!socket.create(0, Socket::NoOptions))
        return fail("discovery initialise socket failed %d\n");
    // Has to come before bind, which is where address reuse takes effect; it lets several sockets
    // on one machine share the discovery port.
    if (!socket.setOptions(Socket::ReuseAddress, 1))
        return fail("discovery reuse socket failed %d\n");
    if (!socket.bind(NetAddress(0, m_endpoints.port)))
        return fail("discovery bind address failed %d\n");
    if (!socket.setOptions(Socket::MulticastTtl, 16))
        return fail("discovery multicast ttl failed %d\n");
    if (!socket.setOptions(Socket::MulticastLoopback, 0))
        return fail("discovery multicast loopback failed %d\n");
    if (isMulticastAddress(m_endpoints.group)) {
        // The membership names the interface by its address.
        if (!socket.joinMulticastGroupOnAddress(NetAddress(m_endpoints.group, 0), interfaceAddress))
            return fail("discovery add membership failed %d\n");
        if (!socket.setMulticastInterface(interfaceAddress))
            return fail("discovery multicast interface failed %d\n");
    }
    // serve() relies on this: its loop ends when a receive finds nothing waiting, where a blocking
    // socket would wait there.
    socket.setOptions(Socket::NonBlocking, 1);
    m_socket = socket;
    return true;
}

bool DiscoveryResponder::close()
{
    if (!m_socket.isValid())
        return true;
    const bool closed = m_socket.close();
    // The handle is dropped even when closing it failed, so it is not closed a second time.
    m_socket = Socket();
    return closed;
}

std::uint16_t DiscoveryResponder::boundPort() const
{
    return m_socket.getAddress().getPort();
}

void DiscoveryResponder::setLocalNetwork(std::uint32_t address, std::uint32_t netmask)
{
    m_localNetwork = address & netmask;
    m_localMask = netmask;
}

bool DiscoveryResponder::setAnswerText(const QByteArray& text)
{
    if (static_cast<std::size_t>(text.size()) > Discovery::MaxAnswerTextSize)
        return false;
    m_answer = text;
    return true;
}

int DiscoveryResponder::serve()
{
    int answered = 0;
    std::array<std::uint8_t, Discovery::MaxDatagramSize> buffer{};
    while (m_socket.isValid()) {
        NetAddress sender;
        const int received = m_socket.receiveFrom(buffer.data(), buffer.size(), sender);
        if (received <= 0)
            break;
        const auto size = static_cast<std::size_t>(received);
        if (!Discovery::isValidDatagram(buffer.data(), size)
            || Discovery::datagramKind(buffer.data(), size) != Discovery::QueryKind)
            continue;
        const QByteArray answer = Discovery::answerDatagram(m_answer);
        const bool local = (sender.getIp() & m_localMask) == m_localNetwork;
        // The port is the sender's in both cases, so a host reached through the group must listen
        // there on the port it asked from.
        const NetAddress destination(local ? sender.getIp() : m_endpoints.group, sender.getPort());
        const int sent = m_socket.sendTo(answer.constData(), static_cast<std::size_t>(answer.size()), destination);
        // An error or a short send is not counted as answered, and the loop goes on with the next
        // query.
        if (sent < answer.size()) {
            _gDebugPrint("sendto errno %d address %x:%d\n", Socket::getError(), destination.getIp(),
                         destination.getPort());
            continue;
        }
        ++answered;
    }
    return answered;
}
