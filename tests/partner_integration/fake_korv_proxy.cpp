/*
 * Plays the server end of a TCP connection on the test's own event loop. A new connection replaces
 * the previous peer and starts an empty record; outgoing bytes go to the current peer, and
 * received lines are parsed from the record on demand. Connections and incoming bytes are noticed
 * only while events are processed, which waitUntil does.
 */
#include "partner_integration/fake_korv_proxy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>

FakeKorvProxy::FakeKorvProxy(const QHostAddress& address, quint16 port)
{
    m_server.listen(address, port);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            if (m_peer)
                m_peer->abort();
            m_peer = socket;
            m_received.clear();
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // Late bytes of a replaced socket must not mix with the new peer's record.
                if (socket == m_peer)
                    m_received += socket->readAll();
            });
        }
    });
}

void FakeKorvProxy::send(const QByteArray& bytes)
{
    if (m_peer) {
        m_peer->write(bytes);
        m_peer->flush();
    }
}

void FakeKorvProxy::sendJson(const QJsonObject& json)
{
    send(QJsonDocument(json).toJson(QJsonDocument::Compact) + "\r\n");
}

void FakeKorvProxy::sendMessage(const KorvProxyMessage& message)
{
    QByteArray line;
    KorvProxyMessage::encode(message, line);
    send(line);
}

void FakeKorvProxy::dropPeer()
{
    if (m_peer)
        m_peer->disconnectFromHost();
}

QList<QJsonObject> FakeKorvProxy::received() const
{
    QList<QJsonObject> messages;
    // A tail without its CR is not parsed yet.
    for (const QByteArray& line : m_received.split('\n')) {
        if (line.endsWith('\r'))
            messages.append(QJsonDocument::fromJson(line.chopped(1)).object());
    }
    return messages;
}

QList<int> FakeKorvProxy::receivedIds() const
{
    QList<int> ids;
    // A message without an integer id shows up as -1.
    for (const QJsonObject& message : received())
        ids.append(message.value(QLatin1String("id")).toInt(-1));
    return ids;
}

bool waitUntil(const std::function<bool()>& condition, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    // The condition is tested before the deadline, so even a limit of 0 gives it one check.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}
