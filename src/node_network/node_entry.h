#pragma once

// One node of the node table: its record and its TCP session. Frames the
// stream, brings the session up (a controller first sends its session key and
// groups), re-logs in with a remembered credential, switches the beacon,
// collects resource lists and hands every message of an up session to the
// node controller.

#include "node_network/frame_reader.h"
#include "node_network/node_info.h"

#include <QAbstractSocket>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <cstdint>
#include <functional>

class NetMessage;
class NodeController;
class QTcpSocket;
class QTimer;

class NodeEntry : public QObject
{
    Q_OBJECT

public:
    // Mode 1: a controller, whose session is up once it sent AUTHENTICATION;
    // mode 0: a remote device, up as soon as TCP connects.
    enum Mode : int { DeviceMode = 0, ControllerMode = 1 };
    static constexpr int SessionInfoTimeoutMs = 2000;
    static constexpr int ResourceQueryTimeoutMs = 2000;

    NodeEntry(NodeController* controller, Mode mode);
    ~NodeEntry() override;

    NodeInfo& info() { return m_info; }
    const NodeInfo& info() const { return m_info; }
    Mode mode() const { return m_mode; }

    std::uint32_t multicastKey() const { return m_multicastKey; }
    void setMulticastKey(std::uint32_t key) { m_multicastKey = key; }
    std::uint32_t sessionKey() const { return m_sessionKey; }
    std::uint32_t groups() const { return m_groups; }
    void setSession(std::uint32_t sessionKey, std::uint32_t groups);
    void setGroups(std::uint32_t groups) { m_groups = groups; }

    // Nothing while connecting or up; otherwise sets Connecting and connects.
    void connectToNode(const QString& host, std::uint16_t port);
    // Writes the whole message only while the session is up.
    bool send(const NetMessage& message);
    bool send(const QByteArray& message);
    void setBeacon(bool on);
    // False while another query waits; `done` runs once, when the last part
    // arrived or 2000 ms passed without one (the set keeps what came).
    bool startResourceQuery(QSet<QUuid>* uuids, std::function<void()> done);
    // Back to idle: timers stopped, a transfer ended with result 2, the socket
    // aborted, the framing restarted, a waiting resource query completed.
    void resetConnection();

    // A resource-list part for the waiting query; false when none waits.
    bool takeResourceList(const QByteArray& message);

    // The socket's peer, for the node-information reply of direct entries.
    QTcpSocket* socket() const { return m_socket; }

private:
    void onConnected();
    void onReadyRead();
    void onError(QAbstractSocket::SocketError error);
    void onConnectionTimeout();
    void finishResourceQuery();
    void sessionUp();
    void stopWaitTimer();

    NodeController* m_controller;
    NodeInfo m_info;
    QTcpSocket* m_socket;
    FrameState m_frames;
    Mode m_mode;
    std::uint32_t m_multicastKey = 0;
    std::uint32_t m_sessionKey = 0;
    std::uint32_t m_groups = 0;
    QSet<QUuid>* m_resourceSet = nullptr;
    std::function<void()> m_resourceDone;
    QTimer* m_waitTimer = nullptr;
};
