#pragma once

// A scripted stand-in for the partner proxy on a controller: listens on a
// free loopback port, records the lines a client sends and sends whatever
// bytes a test gives it, well-formed or not.

#include "partner_integration/korv_proxy_message.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

class FakeKorvProxy : public QObject
{
public:
    explicit FakeKorvProxy(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QHostAddress address() const { return m_server.serverAddress(); }
    int connections() const { return m_connections; }
    bool hasPeer() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }

    void send(const QByteArray& bytes);
    void sendJson(const QJsonObject& json);
    void sendMessage(const KorvProxyMessage& message);
    // Closes the client's connection from this side.
    void dropPeer();

    // The complete lines received on the current connection, parsed.
    QList<QJsonObject> received() const;
    QList<int> receivedIds() const;
    void clearReceived() { m_received.clear(); }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_received;
    int m_connections = 0;
};

// Runs the event loop until the condition holds or the limit passes; the real
// sockets need it. True when the condition held.
bool waitUntil(const std::function<bool()>& condition, int limitMs = 5000);
