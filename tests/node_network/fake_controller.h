#pragma once

// A controller played on 127.0.0.1: accepts the desktop's TCP connection,
// opens the session with AUTHENTICATION when asked to, records every frame it
// receives and sends whatever a test gives it, built with the codec's own
// controller-side builders. The played controller of tests/tools listens at
// an address and port of its choosing and keeps no frames, since it runs for
// as long as a walk does.

#include "controller_messages/live_output_overrides.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/frame_reader.h"
#include "support/peer_answer_timeout.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <optional>
#include <vector>

class FakeController : public QObject
{
public:
    // The message the controller sends as soon as a connection is accepted.
    std::optional<QByteArray> greeting;
    std::vector<QByteArray> received;
    // Called with every frame received, after it was recorded: the
    // controller's answers.
    std::function<void(FakeController&, const QByteArray&)> onFrame;
    // The live-output overrides the controller holds (set its project to
    // have it take them), on the controller's own clock.
    LiveOutputOverrides overrides;
    QElapsedTimer clock;
    // While set, frames are lost on the way, as when the network is cut.
    bool deaf = false;
    // While set, nothing it sends leaves and a connection it accepts is not
    // greeted, as when the network is cut (deaf loses what arrives).
    bool mute = false;
    // While set, every frame received is recorded and closed connections are
    // kept for a test to look at; a controller that runs for a whole walk
    // clears it and keeps neither.
    bool keepHistory = true;
    // While set, the desktop's keep-alive (the header-only node-information
    // request) is answered at once, as a controller's session answers it, so
    // that a test on a busy machine never sees its session dropped for a
    // silence it did not play. A controller that answers it with its
    // identity itself clears it.
    bool answersKeepAlive = true;
    // Called once a new connection is accepted and greeted.
    std::function<void(FakeController&)> onConnected;
    // A new connection closes the one open before it (a controller's one
    // session); otherwise the earlier one stays open and unheard.
    bool closesEarlierSession = false;
    std::function<void(FakeController&)> onEarlierClosed;
    // The newest connection closed, by either side.
    std::function<void(FakeController&)> onDisconnected;

    explicit FakeController(const QHostAddress& address = QHostAddress::LocalHost, std::uint16_t port = 0)
    {
        m_server.listen(address, port);
        clock.start();
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* earlier = m_peer;
            m_peer = m_server.nextPendingConnection();
            // One session at a time: the newest computer's; the earlier one
            // is closed in order, as its computer then hears.
            if (closesEarlierSession && earlier && earlier != m_peer
                && earlier->state() == QAbstractSocket::ConnectedState) {
                earlier->disconnectFromHost();
                if (onEarlierClosed)
                    onEarlierClosed(*this);
            }
            m_frames.reset(); // a new connection starts with the magic
            QTcpSocket* peer = m_peer;
            // Only the newest connection speaks for the controller.
            QObject::connect(peer, &QTcpSocket::readyRead, this, [this, peer] {
                while (peer == m_peer && m_peer->bytesAvailable() > 0) {
                    if (const QByteArray* frame = readFrame(*m_peer, m_frames)) {
                        if (deaf)
                            continue;
                        if (keepHistory) {
                            received.push_back(*frame);
                            frame = &received.back();
                        }
                        const bool keepAlive =
                            NetMessageView(*frame).type() == static_cast<std::uint16_t>(MessageType::IDENTITY_REQUEST);
                        overrides.take(NetMessageView(*frame), clock.elapsed());
                        if (onFrame)
                            onFrame(*this, *frame);
                        if (keepAlive && answersKeepAlive) {
                            NetMessage answer;
                            buildEmptyMessage(answer, MessageType::IDENTITY_REQUEST);
                            send(answer);
                        }
                    }
                }
            });
            m_newest = peer;
            // Compared as an address: the socket may be going already.
            QObject::connect(peer, &QTcpSocket::disconnected, this, [this, peer] {
                if (static_cast<const void*>(peer) == m_newest && onDisconnected)
                    onDisconnected(*this);
            });
            if (!keepHistory)
                QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
            m_ungreeted = mute ? peer : nullptr;
            if (greeting && !mute)
                m_peer->write(*greeting);
            if (onConnected)
                onConnected(*this);
        });
    }

    // Its connections close as it goes: nobody is told of that.
    ~FakeController() override { onDisconnected = nullptr; }

    bool isListening() const { return m_server.isListening(); }
    QString listenError() const { return m_server.errorString(); }
    std::uint16_t port() const { return m_server.serverPort(); }
    // Drops the connection as a crashed controller would.
    void reset()
    {
        if (m_peer)
            m_peer->abort();
    }
    // Closes the connection in order, as a controller shutting down would.
    void hangUp()
    {
        if (m_peer)
            m_peer->disconnectFromHost();
    }
    // The network back: sending again, and the newest connection accepted
    // meanwhile, still open, greeted now.
    void unmute()
    {
        mute = false;
        if (m_ungreeted && m_ungreeted == m_peer && greeting && connected())
            m_peer->write(*greeting);
        m_ungreeted = nullptr;
    }
    bool connected() const { return m_peer && m_peer->state() == QAbstractSocket::ConnectedState; }

    void send(const NetMessage& message) { sendBytes(message.toByteArray()); }
    void sendBytes(const QByteArray& bytes)
    {
        if (m_peer && !mute) {
            m_peer->write(bytes);
            m_peer->flush();
        }
    }

    // The frames of one type received so far.
    std::vector<QByteArray> ofType(std::uint16_t type) const
    {
        std::vector<QByteArray> found;
        for (const QByteArray& frame : received) {
            if (NetMessageView(frame).type() == type)
                found.push_back(frame);
        }
        return found;
    }

private:
    QTcpServer m_server;
    // Guarded: without history a closed connection is deleted.
    QPointer<QTcpSocket> m_peer;
    const void* m_newest = nullptr;
    QPointer<QTcpSocket> m_ungreeted;
    FrameState m_frames;
};

// Runs the event loop until the condition holds or the time runs out (by
// default the generous bound of an answer: the wait ends with the event).
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = TestSupport::PeerAnswerTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
