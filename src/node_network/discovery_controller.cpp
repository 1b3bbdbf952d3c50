#include "node_network/discovery_controller.h"

#include "node_network/discovery_datagram.h"
#include "pellin_core/log_message.h"
#include "pellin_core/network.h"

#include <array>

namespace {

NetAddress netAddress(const QHostAddress& address, std::uint16_t port)
{
    return NetAddress(address.toIPv4Address(), port);
}

} // namespace

DiscoveryController::DiscoveryController(const DiscoveryEndpoints& endpoints, QObject* parent)
    : QObject(parent), m_endpoints(endpoints)
{
}

DiscoveryController::~DiscoveryController()
{
    clear();
}

QSocketNotifier* DiscoveryController::watch(Socket& socket, std::int32_t index)
{
    const int descriptor = socket.getSocketId();
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [this](QSocketDescriptor fired, QSocketNotifier::Type) { onSocketActivated(fired); });
    m_descriptors.emplace(descriptor, Row{socket, index}); // a row already present stays
    return notifier;
}

void DiscoveryController::addInterface(std::int32_t index, const QHostAddress& address)
{
    if (m_interfaces.count(index))
        return;
    SocketPair pair;
    if (!pair.groupSocket.create(0, Socket::NonBlocking | Socket::ReuseAddress)
        || !pair.interfaceSocket.create(0, Socket::NonBlocking)) {
        pair.groupSocket.close();
        pair.interfaceSocket.close();
        return;
    }
    // The results of the two binds are not checked: a group socket that
    // cannot bind still lets the interface socket hear direct answers.
    pair.interfaceSocket.bind(netAddress(address, 0));
    pair.interfaceSocket.setOptions(Socket::MulticastTtl, QueryTtl);
    const std::uint16_t port = pair.interfaceSocket.getAddress().getPort();
    pair.groupSocket.bind(netAddress(m_endpoints.recordGroup, port));
    pair.groupSocket.setOptions(Socket::MulticastLoopback, 1);
    if (!pair.groupSocket.setOptions(Socket::ReceiveBufferSize, GroupReceiveBuffer))
        logMessage(LogCategory::System, LogLevel::Normal, "Discovery receive buffer of %d bytes refused",
                   GroupReceiveBuffer);

    if (DiscoveryEndpoints::isGroup(m_endpoints.recordGroup)) {
        if (index >= 0 && !Network::hasInterface(static_cast<std::uint32_t>(index)))
            Network::initialise(true);
        const bool joined = index >= 0
                            && pair.groupSocket.setMulticastGroupMembership(netAddress(m_endpoints.recordGroup, 0),
                                                                            true, static_cast<std::uint32_t>(index));
        if (!joined || !pair.groupSocket.setMulticastInterface(address.toIPv4Address())) {
            pair.groupSocket.close();
            pair.interfaceSocket.close();
            return;
        }
    }

    pair.groupNotifier = watch(pair.groupSocket, index);
    pair.interfaceNotifier = watch(pair.interfaceSocket, index);
    m_interfaces.emplace(index, pair);
}

void DiscoveryController::closePair(SocketPair& pair)
{
    m_descriptors.erase(pair.groupSocket.getSocketId());
    m_descriptors.erase(pair.interfaceSocket.getSocketId());
    // The notifiers may be the very ones whose signal is being handled: they
    // are switched off now and deleted once control returns to the loop.
    for (QSocketNotifier* notifier : {pair.groupNotifier.data(), pair.interfaceNotifier.data()}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    pair.groupSocket.close();
    pair.interfaceSocket.close();
}

void DiscoveryController::removeInterface(std::int32_t index)
{
    const auto it = m_interfaces.find(index);
    if (it == m_interfaces.end())
        return;
    SocketPair pair = it->second;
    m_interfaces.erase(it);
    closePair(pair);
}

void DiscoveryController::setRecordHandler(RecordHandler handler)
{
    m_handler = std::move(handler);
    sendRequest();
}

void DiscoveryController::sendRequest()
{
    const QByteArray query = Discovery::queryDatagram();
    const NetAddress target = netAddress(m_endpoints.recordGroup, m_endpoints.devicePort);
    for (auto& [index, pair] : m_interfaces)
        pair.interfaceSocket.sendTo(query.constData(), static_cast<std::size_t>(query.size()), target);
}

void DiscoveryController::clear()
{
    m_handler = nullptr;
    while (!m_interfaces.empty())
        removeInterface(m_interfaces.begin()->first);
    m_descriptors.clear();
}

void DiscoveryController::onSocketActivated(QSocketDescriptor fired)
{
    const int descriptor = static_cast<int>(fired);
    auto* notifier = qobject_cast<QSocketNotifier*>(sender());
    QPointer<QSocketNotifier> guard(notifier);
    if (notifier)
        notifier->setEnabled(false);
    std::array<std::uint8_t, Discovery::MaxDatagramSize> buffer{};
    for (;;) {
        // The handler may close this socket (or all of them); look the row up
        // again before every read.
        const auto row = m_descriptors.find(descriptor);
        if (row == m_descriptors.end() || row->second.socket.isReceiveReady(0) <= 0)
            break;
        Socket socket = row->second.socket;
        const std::int32_t index = row->second.interfaceIndex;
        NetAddress sender;
        const int received = socket.receiveFrom(buffer.data(), buffer.size(), sender);
        if (received <= 0)
            break;
        const auto size = static_cast<std::size_t>(received);
        if (!Discovery::isValidDatagram(buffer.data(), size)
            || Discovery::datagramKind(buffer.data(), size) != Discovery::AnswerKind)
            continue;
        if (!m_handler)
            continue;
        const auto records = Discovery::parseRecords(Discovery::recordText(buffer.data(), size));
        const RecordHandler handler = m_handler; // clear() inside the call must not destroy it
        handler(records, QHostAddress(sender.getIp()), sender.getPort(), index);
    }
    // Re-enabled only while its socket is still open.
    if (guard && m_descriptors.count(descriptor))
        guard->setEnabled(true);
}
