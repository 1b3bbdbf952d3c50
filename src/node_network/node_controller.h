#pragma once

// Controller discovery and the node table's service: the host's datagram
// socket on which controllers answer, and the 2500 ms discovery timer. So far
// it binds the socket and runs the timer; the discovery records, the node
// table and the connections come with the rest of controller communications.
// Where it binds comes from the settings, so that a test can pick free ports
// on the loopback interface.

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class QUdpSocket;
class VersionedSettings;

class NodeController : public QObject
{
    Q_OBJECT

public:
    // The host port controllers send to, then the first free one of the range.
    static constexpr quint16 HostPort = 38008;
    static constexpr quint16 LastHostPort = 38047;
    static constexpr int DiscoveryIntervalMs = 2500;
    // Settings that move the host socket: address (text) and first port.
    static constexpr const char* BindAddressKey = "Network/Discovery/BindAddress";
    static constexpr const char* HostPortKey = "Network/Discovery/HostPort";

    explicit NodeController(QObject* parent = nullptr);
    ~NodeController() override;

    // Reads the bind address and port from the settings given (the
    // application's store when null); call before start.
    void configure(VersionedSettings* settings);
    // Binds the host socket and starts the discovery timer. A port that
    // cannot be bound is reported and discovery runs without it.
    void start();
    // Closes the socket, stops the timer and forgets every node.
    void stop();
    bool isStarted() const { return m_started; }
    // 0 when no socket is bound.
    quint16 boundPort() const;

    void setDirectConnectAddresses(const QStringList& addresses) { m_directConnect = addresses; }
    const QStringList& directConnectAddresses() const { return m_directConnect; }

signals:
    // At each turn of the discovery timer.
    void discoveryTick();

private:
    QHostAddress m_bindAddress{QHostAddress::AnyIPv4};
    quint16 m_firstPort = HostPort;
    quint16 m_lastPort = LastHostPort;
    std::unique_ptr<QUdpSocket> m_socket;
    QTimer m_timer;
    QStringList m_directConnect;
    bool m_started = false;
};
