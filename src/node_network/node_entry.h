#pragma once

// One node of the node table: its record and its TCP session. Frames the
// stream, brings the session up (a controller first sends its session key and
// groups), re-logs in with a remembered credential, switches the beacon,
// collects resource lists and hands every message of an up session to the
// node controller (its NodeEntryOwner). How long it awaits the node's
// answers, and what measures those waits, the node table gives it. A
// controller session is kept alive: one that stops answering without
// closing (a cut network, a controller hung) is taken down within seconds,
// as a closed one is at once, and a connection that does not come up is
// given up and left to be tried again.

#include "node_network/frame_reader.h"
#include "node_network/node_answer_timeouts.h"
#include "node_network/node_answer_wait.h"
#include "node_network/node_info.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class NetMessage;
class NodeEntryOwner;
class QCryptographicHash;
class QIODevice;
class QTcpSocket;

class NodeEntry : public QObject
{
    Q_OBJECT

public:
    // Mode 1: a controller, whose session is up once it sent AUTHENTICATION;
    // mode 0: a remote device, up as soon as TCP connects.
    enum Mode : int { DeviceMode = 0, ControllerMode = 1 };
    // What the socket holds of the peer's bytes before the session is up:
    // more than the largest frame, far less than a stream of something else.
    static constexpr qint64 PreSessionReadBytes = 16384;
    // Bytes that are no frame a controller may send before its session
    // (noise on the line is skipped); past them, what sends them is taken
    // for something else and its stream is not read on.
    static constexpr std::uint64_t PreSessionStrayBytes = 4096;
    // Two closings of this computer's session by the controller within this
    // time mean another computer takes it each time it is given back.
    static constexpr qint64 TakenElsewhereWindowMs = 20000;

    // The owner is the entry's parent.
    NodeEntry(NodeEntryOwner* controller, Mode mode, const NodeAnswerTimeouts& timeouts);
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
    // False while another query waits or the session is not up; `done` runs
    // once, when the last part arrived or the resource query's wait passed
    // without one (the set keeps what came).
    bool startResourceQuery(QSet<QUuid>* uuids, std::function<void()> done);
    // Back to idle: waits stopped, a transfer ended with result 2, the socket
    // aborted, the framing restarted, a waiting resource query completed.
    void resetConnection();

    // A unit reached at a typed address named itself on this session (or
    // turned out to be another kind of device): its identity is no longer
    // awaited.
    void identityAnswered();
    // The session of a unit reached at a typed address came up and the unit
    // has not named itself on it yet: its silence meanwhile is that of a
    // busy unit, not of a cut.
    bool awaitsIdentity() const { return m_identityWait.isRunning(); }
    // The last session came up and the unit did not name itself on it in
    // time (the session was then closed); cleared once it does.
    bool leftIdentityUnanswered() const { return m_identityUnanswered; }
    // Whether the unit named itself in the session now open (a direct
    // connection's identity answer).
    bool identifiedInSession() const { return m_identifiedInSession; }
    // The last connection was taken at the address but no session opened on
    // it: the peer closed it, or did not name a session in time (it is no
    // controller); cleared once a session opens, or once nothing answers at
    // the address.
    bool leftSessionUnopened() const { return m_unopened != Unopened::No; }
    // The same, the peer having sent bytes that are no controller's messages
    // before any session (a web server, another program on that port).
    bool leftOtherProtocol() const { return m_unopened == Unopened::OtherProtocol; }
    // The last attempt at the address was refused: nothing takes
    // connections at that port. Cleared once a connection is taken.
    bool leftConnectionRefused() const { return m_refused; }
    // The last attempt at the address was neither taken nor refused within
    // the connection wait (a port that drops what reaches it, a host that
    // is not there). Cleared once a connection is taken or refused.
    bool leftConnectionUnanswered() const { return m_unanswered; }
    // The controller closed this computer's session twice in a short while,
    // each time after it had come up: it gives its one session to another
    // computer that connects (which then took it back and forth with this
    // one). No connection is tried until the user asks for one again.
    bool isSessionTakenElsewhere() const { return m_takenElsewhere; }
    // The user asks for the session again: the next attempt connects.
    void allowSessionAgain();

    // A resource-list part for the waiting query; false when none waits.
    bool takeResourceList(const QByteArray& message);

    // The socket's peer, for the node-information reply of direct entries.
    QTcpSocket* socket() const { return m_socket; }

    // File transfers over the session, one at a time. Every transfer ends in
    // finishTransfer with one result: 0 success, 1 time-out, 2 connection
    // reset, 3 refused with an unlisted value or broken by the node (an
    // acknowledgement beyond what was sent, a chunk out of place or beyond the
    // announced size, an early end) or a device that cannot be written,
    // 4, 6, 7 refused with the listed values, 5 cancelled.
    enum TransferResult : int {
        TransferSucceeded = 0,
        TransferTimedOut = 1,
        TransferReset = 2,
        TransferRefused = 3,
        TransferRefused4 = 4,
        TransferCancelled = 5,
        TransferRefused6 = 6,
        TransferRefused7 = 7,
        LastTransferResult = TransferRefused7,
    };
    // What a transfer's result tells the user: the cause in words and what to
    // do, empty for success; one text for any upload or download of a node
    // and for the cloud upload manager's results, which share these codes.
    static QString transferResultText(int result);

    bool isTransferring() const { return (m_info.flags & Busy) != 0; }
    // False while OutsideSubnet or a transfer runs. Connects first when the
    // session is not up; the chunks follow once it is.
    bool startFirmwareUpload(std::shared_ptr<QIODevice> device);
    // The caller checked that the node is connected.
    bool startUpload(std::shared_ptr<QIODevice> device, std::uint8_t kind);
    void sendNextChunks();
    void onUploadAck(const QByteArray& message);
    bool startDownload(const NetMessage& request, std::shared_ptr<QIODevice> device);
    void onDownloadData(const QByteArray& message);
    // Ends the running transfer. One that did not succeed leaves the node
    // mid-stream: it still answers the chunks on their way and may still be
    // sending download chunks. So the node is told to drop the transfer and
    // asked for its status, and every transfer message up to that status is
    // the old transfer's: a retry started at once never takes them for its own.
    void finishTransfer(int result);
    // The node's status arrived: what it sent about an earlier transfer
    // has all been read.
    void onStatus() { m_settlingTransfer = false; }

private:
    void onConnected();
    void onReadyRead();
    void onError(QAbstractSocket::SocketError error);
    void onConnectionTimeout();
    void onIdentityUnanswered();
    // Why a connection was taken and closed without a session.
    enum class Unopened : std::uint8_t { No, Silent, OtherProtocol };
    // The connection taken, and no session opened on it.
    void sessionUnopened(Unopened why);
    // Nothing took the connection: what the last one met no longer holds.
    void nothingAnswered();
    // Why the connection taken now opened no session: what came on it.
    Unopened unopenedReason() const;
    // The keep-alive of an up controller session: heard from since the
    // last look, it waits again; silent, the node is asked for its
    // information, and still silent after that, the session is lost.
    void awaitKeepAlive();
    void onKeepAliveDue();
    void onSilence();
    void finishResourceQuery();
    void sessionUp();
    // A session that was up broke (the node closed it or the socket failed).
    void sessionDown();
    void noteClosedByPeer();
    void onTransferTimeout();
    std::uint8_t hardwareType() const;
    void startTransferWait(NodeAnswerTimeouts::Wait wait, int milliseconds);
    void reportUploadProgress();

    NodeEntryOwner* m_controller;
    NodeInfo m_info;
    QTcpSocket* m_socket;
    FrameState m_frames;
    Mode m_mode;
    std::uint32_t m_multicastKey = 0;
    std::uint32_t m_sessionKey = 0;
    std::uint32_t m_groups = 0;
    QSet<QUuid>* m_resourceSet = nullptr;
    std::function<void()> m_resourceDone;
    NodeAnswerTimeouts m_timeouts;
    // The connection's, the session info's or the resource query's.
    NodeAnswerWait m_wait;
    NodeAnswerWait m_keepAlive;
    NodeAnswerWait m_identityWait;
    bool m_identityUnanswered = false;
    bool m_identifiedInSession = false;
    // The socket is connected and the session is not up yet.
    bool m_awaitsSession = false;
    Unopened m_unopened = Unopened::No;
    bool m_refused = false;
    bool m_unanswered = false;
    bool m_takenElsewhere = false;
    // Since the controller last closed a session of this computer that was up.
    QElapsedTimer m_closedByPeerAt;
    // Something arrived since the keep-alive wait last started; the
    // keep-alive was sent and its answer (or anything) is awaited.
    bool m_heard = false;
    bool m_keepAliveAsked = false;
    // Since the node's last word on the session.
    QElapsedTimer m_heardAt;

    std::uint32_t m_transferKind = 0;
    std::uint64_t m_positionSent = 0;
    std::uint64_t m_acknowledged = 0;
    std::uint64_t m_transferTotal = 0;
    std::uint64_t m_deviceSize = 0;
    std::shared_ptr<QIODevice> m_device;
    NodeAnswerWait m_transferWait;
    std::unique_ptr<QCryptographicHash> m_md5;
    QByteArray m_digest;
    // Downloads: the size the first chunk announced (none before it) and the
    // bytes written so far.
    std::optional<std::uint64_t> m_downloadTotal;
    std::uint64_t m_downloadWritten = 0;
    // From the end of a transfer that did not succeed until the node's next
    // status (see finishTransfer).
    bool m_settlingTransfer = false;
};
