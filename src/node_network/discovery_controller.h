#pragma once

// The host side of the key=value discovery: a pair of datagram sockets per
// network interface (one bound to the interface, which sends the queries, one
// on the discovery group), the query, and the reading of the answers into
// record maps for the node table.

#include "node_network/discovery_endpoints.h"
#include "pellin_core/socket.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

class DiscoveryController : public QObject
{
    Q_OBJECT

public:
    using RecordHandler = std::function<void(const std::map<QString, QString>& records, const QHostAddress& sender,
                                             std::uint16_t senderPort, std::int32_t interfaceIndex)>;

    // The receive buffer asked for the group socket; the kernel may give less.
    static constexpr int GroupReceiveBuffer = 524288;
    static constexpr int QueryTtl = 16;

    explicit DiscoveryController(const DiscoveryEndpoints& endpoints, QObject* parent = nullptr);
    ~DiscoveryController() override;

    // Opens the pair of the interface; on failure nothing is kept. A pair
    // already open for the index stays as it is.
    void addInterface(std::int32_t index, const QHostAddress& address);
    void removeInterface(std::int32_t index);
    // Stores the handler and sends one query at once.
    void setRecordHandler(RecordHandler handler);
    // One query from every interface socket.
    void sendRequest();
    // Drops the handler and closes every socket.
    void clear();

    std::size_t interfaceCount() const { return m_interfaces.size(); }

private:
    struct SocketPair
    {
        Socket groupSocket;
        QPointer<QSocketNotifier> groupNotifier;
        Socket interfaceSocket;
        QPointer<QSocketNotifier> interfaceNotifier;
    };
    struct Row
    {
        Socket socket;
        std::int32_t interfaceIndex = -1;
    };

    QSocketNotifier* watch(Socket& socket, std::int32_t index);
    void onSocketActivated(QSocketDescriptor descriptor);
    void closePair(SocketPair& pair);

    DiscoveryEndpoints m_endpoints;
    std::map<std::int32_t, SocketPair> m_interfaces;
    std::map<int, Row> m_descriptors;
    RecordHandler m_handler;
};
