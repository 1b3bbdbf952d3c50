#include "node_network/node_entry.h"

#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/model_tables.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/node_entry_owner.h"
#include "pellin_core/log_message.h"
#include "pellin_core/socket.h"

#include <QCryptographicHash>
#include <QFileDevice>
#include <QIODevice>
#include <QTcpSocket>

#include <algorithm>
#include <array>
#include <vector>

NodeEntry::NodeEntry(NodeEntryOwner* controller, Mode mode, const NodeAnswerTimeouts& timeouts)
    : QObject(controller)
    , m_controller(controller)
    , m_socket(new QTcpSocket(this))
    , m_mode(mode)
    , m_timeouts(timeouts)
    , m_wait(this, timeouts.start)
    , m_keepAlive(this, timeouts.start)
    , m_identityWait(this, timeouts.start)
    , m_transferWait(this, timeouts.start)
{
    connect(m_socket, &QTcpSocket::connected, this, &NodeEntry::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &NodeEntry::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NodeEntry::onError);
}

NodeEntry::~NodeEntry() = default;

std::uint8_t NodeEntry::hardwareType() const
{
    if (const auto* type = std::get_if<0>(&m_info.type))
        return *type;
    return NodeKey::NoHardwareType;
}

void NodeEntry::setSession(std::uint32_t sessionKey, std::uint32_t groups)
{
    m_sessionKey = sessionKey;
    m_groups = groups;
}

void NodeEntry::connectToNode(const QString& host, std::uint16_t port)
{
    // Each attempt would take the session from the other computer, which
    // would take it back in turn: only the user's asking does.
    if (m_info.flags & (Connecting | SessionUp) || m_takenElsewhere)
        return;
    m_info.flags |= Connecting;
    // Until the session is up only a few short messages come; a peer that
    // sends more (no controller) is not buffered beyond this.
    m_socket->setReadBufferSize(PreSessionReadBytes);
    // A cut network neither answers nor refuses: the connection would wait
    // for minutes, and no new one would be tried once the network is back.
    m_wait.start(NodeAnswerTimeouts::Wait::Connect, m_timeouts.connectMs, [this] { onConnectionTimeout(); });
    m_socket->bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::ReuseAddressHint);
    m_socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

bool NodeEntry::send(const NetMessage& message)
{
    return send(message.toByteArray());
}

bool NodeEntry::send(const QByteArray& message)
{
    if (!(m_info.flags & SessionUp) || message.size() < static_cast<qsizetype>(NetMessage::HeaderSize))
        return false;
    return m_socket->write(message) == message.size();
}

void NodeEntry::setBeacon(bool on)
{
    if (m_info.flags & (OutsideSubnet | BeaconSuppressed))
        return;
    if (m_info.flags & SessionUp) {
        NetMessage message;
        buildWatch(message, on);
        send(message);
    } else if (on) {
        m_info.flags |= BeaconPending;
        connectToNode(m_info.discoveredAddress.ip().toString(), m_info.port);
    }
}

bool NodeEntry::startResourceQuery(QSet<QUuid>* uuids, std::function<void()> done)
{
    // Without a session the request cannot go out, and no answer would come
    // however long it were awaited.
    if (m_resourceDone || !(m_info.flags & SessionUp))
        return false;
    m_resourceSet = uuids;
    m_resourceDone = std::move(done);
    m_wait.start(NodeAnswerTimeouts::Wait::ResourceQuery, m_timeouts.resourceQueryMs,
                 [this] { finishResourceQuery(); });
    NetMessage message;
    buildEmptyMessage(message, MessageType::RESOURCE_LIST_REQUEST);
    send(message);
    return true;
}

bool NodeEntry::takeResourceList(const QByteArray& message)
{
    if (!m_resourceDone)
        return false;
    QSet<QUuid> received;
    const bool more = readResourceList(NetMessageView(message), received);
    if (m_resourceSet)
        m_resourceSet->unite(received);
    if (more && m_wait.isRunning())
        m_wait.start(NodeAnswerTimeouts::Wait::ResourceQuery, m_timeouts.resourceQueryMs,
                     [this] { finishResourceQuery(); });
    else
        finishResourceQuery();
    return true;
}

void NodeEntry::finishResourceQuery()
{
    m_wait.stop();
    auto done = std::move(m_resourceDone);
    m_resourceDone = nullptr;
    m_resourceSet = nullptr;
    if (done)
        done();
}

void NodeEntry::resetConnection()
{
    m_wait.stop();
    m_keepAlive.stop();
    m_identityWait.stop();
    m_identifiedInSession = false;
    if (isTransferring()) {
        m_info.transferCut = (m_info.flags & SessionUp) != 0;
        m_info.transferCutError = m_info.connectionError;
        finishTransfer(TransferReset);
    }
    m_info.flags &= ~std::uint32_t(Connecting | SessionUp);
    m_awaitsSession = false;
    m_socket->abort();
    m_frames = FrameState();
    // Nothing of the old stream can arrive on the next connection.
    m_settlingTransfer = false;
    if (m_resourceDone)
        finishResourceQuery();
    m_wait.stop();
}

void NodeEntry::onConnected()
{
    logMessage(LogCategory::System, LogLevel::Normal, "Node connected [%p], resetting groups %x -> 0",
               static_cast<void*>(this), m_groups);
    m_groups = 0;
    m_info.connectionError = QAbstractSocket::UnknownSocketError;
    if (m_refused || m_unanswered) {
        m_refused = false;
        m_unanswered = false;
        m_controller->announceSessionUnopened(this);
    }
    m_wait.stop(); // the connection's
    m_awaitsSession = true;
    if (m_mode != ControllerMode) {
        sessionUp();
        return;
    }
    m_wait.start(NodeAnswerTimeouts::Wait::SessionInfo, m_timeouts.sessionInfoMs, [this] { onConnectionTimeout(); });
}

void NodeEntry::onConnectionTimeout()
{
    logMessage(LogCategory::System, LogLevel::Normal, "Node connection timeout [%p], resetting TCP connection",
               static_cast<void*>(this));
    const bool taken = m_awaitsSession;
    const Unopened why = unopenedReason();
    const bool unansweredNewly = !taken && !m_unanswered;
    if (!taken) {
        m_unanswered = true;
        m_refused = false;
    }
    resetConnection();
    if (taken)
        sessionUnopened(why);
    else
        nothingAnswered();
    // Said once when it starts, not at every attempt.
    if (unansweredNewly)
        m_controller->announceSessionUnopened(this);
}

NodeEntry::Unopened NodeEntry::unopenedReason() const
{
    return m_frames.strayBytes > 0 ? Unopened::OtherProtocol : Unopened::Silent;
}

void NodeEntry::sessionUnopened(Unopened why)
{
    if (why == Unopened::OtherProtocol)
        logMessage(LogCategory::System, LogLevel::Normal,
                   "Node connection [%p] answered with bytes that are no controller's messages, closed: something "
                   "else listens there",
                   static_cast<void*>(this));
    else
        logMessage(LogCategory::System, LogLevel::Normal,
                   "Node connection [%p] taken and closed without a session: no controller listens there",
                   static_cast<void*>(this));
    m_unopened = why;
    m_controller->announceSessionUnopened(this);
}

void NodeEntry::nothingAnswered()
{
    if (m_unopened == Unopened::No)
        return;
    m_unopened = Unopened::No;
    m_controller->announceSessionUnopened(this);
}

void NodeEntry::onIdentityUnanswered()
{
    logMessage(LogCategory::System, LogLevel::Normal,
               "Node identity unanswered [%p] for %d ms after the session came up, resetting TCP connection",
               static_cast<void*>(this), m_timeouts.identityMs);
    m_identityUnanswered = true;
    const bool wasUp = m_info.flags & SessionUp;
    resetConnection();
    if (wasUp)
        sessionDown();
    m_controller->announceIdentityUnanswered(this);
}

void NodeEntry::identityAnswered()
{
    m_identityWait.stop();
    m_identityUnanswered = false;
    m_identifiedInSession = true;
}

void NodeEntry::sessionUp()
{
    m_info.flags &= ~std::uint32_t(Connecting);
    m_info.flags |= SessionUp;
    m_awaitsSession = false;
    m_unopened = Unopened::No;
    m_socket->setReadBufferSize(0);
    // Started before anyone hears of the session, so that a handler asking
    // whether the unit is still to name itself is told so.
    if (m_info.flags & DirectConnect)
        m_identityWait.start(NodeAnswerTimeouts::Wait::Identity, m_timeouts.identityMs,
                             [this] { onIdentityUnanswered(); });
    if (const auto key = m_controller->findByEntry(this)) {
        m_controller->announceConnected(*key);
        m_controller->authenticateWithStoredPassword(*key, this);
    }
    if (!(m_info.flags & SessionUp))
        return; // a handler reset the connection
    if (m_mode == ControllerMode)
        awaitKeepAlive();
    NetMessage message;
    if (m_info.flags & DirectConnect) {
        buildEmptyMessage(message, MessageType::IDENTITY_REQUEST);
        send(message);
    }
    if (m_info.flags & BeaconPending) {
        m_info.flags &= ~std::uint32_t(BeaconPending);
        setBeacon(true);
    }
    if (m_info.flags & Uploading)
        sendNextChunks();
    if (m_mode == ControllerMode) {
        buildEmptyMessage(message, MessageType::STATUS_REQUEST);
        send(message);
    }
}

void NodeEntry::onReadyRead()
{
    while (m_socket->bytesAvailable() > 0) {
        const qint64 before = m_socket->bytesAvailable();
        const QByteArray* frame = readFrame(*m_socket, m_frames);
        // A controller speaks its messages from its first bytes: whatever
        // sends more than a little else before the session is something
        // else, and its stream is not read on.
        if (m_awaitsSession && m_frames.strayBytes > PreSessionStrayBytes) {
            resetConnection();
            sessionUnopened(Unopened::OtherProtocol);
            return;
        }
        if (!frame) {
            if (m_socket->bytesAvailable() >= before)
                break; // nothing consumed: wait for more bytes
            continue;
        }
        const QByteArray message = *frame; // the handler may reset the framing
        if (m_info.flags & SessionUp) {
            m_heard = true;
            m_heardAt.start();
            // The keep-alive's answer, or anything else: the node is there.
            if (m_keepAliveAsked)
                awaitKeepAlive();
            m_controller->handleMessage(message, this);
            continue;
        }
        // A controller's session is up only after it named its session key
        // and groups; everything before that is dropped.
        const NetMessageView view(message);
        if (!view.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Authentication)))
            continue;
        const std::uint32_t sessionKey = readSessionKey(view);
        const std::uint32_t groups = readAuthGroups(view).toInt();
        m_wait.stop();
        logMessage(LogCategory::System, LogLevel::Normal,
                   "Node session info [%p], session key: %x -> %x, groups: %x -> %x", static_cast<void*>(this),
                   m_sessionKey, sessionKey, m_groups, groups);
        setSession(sessionKey, groups);
        sessionUp();
    }
}

void NodeEntry::awaitKeepAlive()
{
    m_heard = false;
    m_keepAliveAsked = false;
    m_keepAlive.start(NodeAnswerTimeouts::Wait::KeepAlive, m_timeouts.keepAliveMs, [this] { onKeepAliveDue(); });
}

void NodeEntry::onKeepAliveDue()
{
    if (!(m_info.flags & SessionUp))
        return;
    // A transfer's own waits judge the node's silence while it runs: a node
    // busy with its storage may leave anything else unanswered meanwhile.
    if (isTransferring()) {
        awaitKeepAlive();
        return;
    }
    // Heard from meanwhile: the keep-alive goes out once the node has been
    // quiet for the whole time, counted from its last word (not from this
    // look), so that a cut is found as soon after it as ever.
    const qint64 quiet = m_heardAt.isValid() ? m_heardAt.elapsed() : qint64(m_timeouts.keepAliveMs);
    if (m_heard && quiet < m_timeouts.keepAliveMs) {
        m_heard = false;
        m_keepAlive.start(NodeAnswerTimeouts::Wait::KeepAlive, int(m_timeouts.keepAliveMs - quiet),
                          [this] { onKeepAliveDue(); });
        return;
    }
    NetMessage message;
    buildEmptyMessage(message, MessageType::IDENTITY_REQUEST);
    send(message);
    m_keepAliveAsked = true;
    m_keepAlive.start(NodeAnswerTimeouts::Wait::Silence, m_timeouts.silenceMs, [this] { onSilence(); });
}

void NodeEntry::onSilence()
{
    if (!(m_info.flags & SessionUp))
        return;
    if (isTransferring()) {
        awaitKeepAlive();
        return;
    }
    // An answer can be waiting unread when this program itself was busy past
    // the wait (a long layout, a save): what the socket holds, or the system
    // holds for it, is read first, so that only a silent node is taken down.
    // The system is only asked whether bytes wait: a socket's own wait would
    // report a time-out as the socket's error.
    if (m_socket->bytesAvailable() > 0) {
        onReadyRead();
    } else if (const qintptr descriptor = m_socket->socketDescriptor(); descriptor != -1) {
        std::vector<std::uint32_t> waiting{static_cast<std::uint32_t>(descriptor)};
        if (Socket::isReceiveReady(waiting, 0) > 0)
            m_socket->waitForReadyRead(0); // reads what waits, as its read notice would
    }
    if (!m_keepAliveAsked || !(m_info.flags & SessionUp))
        return;
    // A unit still to name itself answers nothing until it does: its own
    // wait decides, and the keep-alive starts again meanwhile.
    if (awaitsIdentity()) {
        awaitKeepAlive();
        return;
    }
    logMessage(LogCategory::System, LogLevel::Normal,
               "Node session silent [%p] for %d ms after a keep-alive, resetting TCP connection",
               static_cast<void*>(this), m_timeouts.keepAliveMs + m_timeouts.silenceMs);
    onError(QAbstractSocket::SocketTimeoutError);
}

void NodeEntry::onError(QAbstractSocket::SocketError error)
{
    // Kept before the reset ends a transfer, so that its report can say why.
    m_info.connectionError = error;
    const bool wasUp = m_info.flags & SessionUp;
    // Closed by the peer before any session: whatever listens there is no
    // controller (a controller names its session as it takes a connection).
    const bool refused = !wasUp && m_awaitsSession && error == QAbstractSocket::RemoteHostClosedError;
    const bool unanswered = !wasUp && !m_awaitsSession;
    const Unopened why = unopenedReason();
    const bool refusedNewly = unanswered && error == QAbstractSocket::ConnectionRefusedError && !m_refused;
    if (unanswered) {
        m_refused = error == QAbstractSocket::ConnectionRefusedError;
        // A refusal is an answer: the port is reached.
        if (m_refused)
            m_unanswered = false;
    }
    if (wasUp && error == QAbstractSocket::RemoteHostClosedError)
        noteClosedByPeer();
    resetConnection();
    if (wasUp)
        sessionDown();
    if (refused)
        sessionUnopened(why);
    else if (unanswered)
        nothingAnswered();
    // Said once when it starts, not at every attempt.
    if (refusedNewly)
        m_controller->announceSessionUnopened(this);
}

void NodeEntry::allowSessionAgain()
{
    m_takenElsewhere = false;
    m_closedByPeerAt.invalidate();
}

void NodeEntry::noteClosedByPeer()
{
    // A restart closes the session once and the next one stays; a controller
    // that hands its session to another computer closes each one soon after
    // it came up, as the two computers take it from each other.
    if (m_closedByPeerAt.isValid() && m_closedByPeerAt.elapsed() < TakenElsewhereWindowMs) {
        m_takenElsewhere = true;
        logMessage(LogCategory::System, LogLevel::Normal,
                   "Node session [%p] closed by the controller again: another computer holds its session",
                   static_cast<void*>(this));
    }
    m_closedByPeerAt.start();
}

void NodeEntry::sessionDown()
{
    // The node may still answer discovery, so it stays in the table; but its
    // connection, login and any transfer are gone, and whoever follows the
    // node has to hear that now rather than at the next status.
    const auto key = m_controller->findByEntry(this);
    if (!key)
        return;
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s session lost [%p]", nodeTypeLogText(*key).constData(),
               nodeSerialLogText(*key).constData(), static_cast<void*>(this));
    m_controller->announceSessionLost(*key, this);
}

// ---- transfers

QString NodeEntry::transferResultText(int result)
{
    switch (result) {
    case TransferSucceeded:
        return {};
    case TransferTimedOut:
        return tr("The device stopped answering during the transfer. Check that it is switched on and connected to "
                  "the network, then try again.");
    case TransferReset:
        return tr("The connection to the device was lost, or could not be made. Check the network cable and that the "
                  "device is switched on, then try again.");
    case TransferRefused:
        return tr("The device refused the transfer, or sent data that did not fit together. Restart the device, then "
                  "try again.");
    // Three refusals the device names by value without saying more.
    case TransferRefused4:
    case TransferRefused6:
    case TransferRefused7:
        return tr("The device refused the transfer for a reason of its own. Restart the device and try again; if it "
                  "refuses again, reload its firmware.");
    case TransferCancelled:
        return tr("The transfer was cancelled before it finished.");
    default:
        return tr("The transfer failed for a reason this program does not know. Try again.");
    }
}

namespace {

constexpr std::uint64_t SmallWindow = 1024;
constexpr std::uint64_t Window = 32768;
constexpr std::size_t DigestSize = 16;

// Small-window devices on early firmware take 256-byte chunks.
std::size_t chunkSizeFor(bool smallWindow, const std::array<std::uint8_t, 4>& version)
{
    if (!smallWindow)
        return 1024;
    const std::uint8_t kind = version[3];
    const bool early = version[0] == 0
                       || (version[0] == 1 && version[1] == 0 && version[2] == 0
                           && ((kind & 0xC0) == 0xC0 || ((kind & 0xC0) == 0x80 && (kind & 0x3E) == 0)));
    return early ? 256 : 512;
}

} // namespace

void NodeEntry::startTransferWait(NodeAnswerTimeouts::Wait wait, int milliseconds)
{
    m_transferWait.start(wait, milliseconds, [this] { onTransferTimeout(); });
}

bool NodeEntry::startFirmwareUpload(std::shared_ptr<QIODevice> device)
{
    if ((m_info.flags & OutsideSubnet) || isTransferring() || !device)
        return false;
    const std::uint8_t type = hardwareType();
    const bool digest = std::holds_alternative<std::uint16_t>(m_info.type) || !ControllerModels::usesSmallTransferWindow(type);
    m_transferKind = static_cast<std::uint32_t>(TransferKind::Firmware);
    if (digest)
        m_md5 = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
    m_device = std::move(device);
    m_deviceSize = static_cast<std::uint64_t>(std::max<qint64>(0, m_device->size()));
    m_transferTotal = m_deviceSize + (digest ? DigestSize : 0);
    m_positionSent = 0;
    m_acknowledged = 0;
    m_digest.clear();
    m_info.flags |= Uploading;
    reportUploadProgress();
    if (m_info.flags & SessionUp)
        sendNextChunks();
    else
        connectToNode(m_info.discoveredAddress.ip().toString(), m_info.port);
    return true;
}

bool NodeEntry::startUpload(std::shared_ptr<QIODevice> device, std::uint8_t kind)
{
    if (isTransferring() || !device)
        return false;
    m_transferKind = static_cast<std::uint32_t>(kind) + 1;
    m_md5.reset();
    m_device = std::move(device);
    m_deviceSize = static_cast<std::uint64_t>(std::max<qint64>(0, m_device->size()));
    m_transferTotal = m_deviceSize;
    m_positionSent = 0;
    m_acknowledged = 0;
    m_digest.clear();
    m_info.flags |= Uploading;
    reportUploadProgress();
    sendNextChunks();
    return true;
}

void NodeEntry::reportUploadProgress()
{
    const auto key = m_controller->findByEntry(this);
    if (!key)
        return;
    const std::uint8_t type = hardwareType();
    const bool halfScale = std::holds_alternative<std::uint8_t>(m_info.type) && (type == 109 || type == 110 || type == 114);
    int progress = static_cast<int>(m_acknowledged >> 10);
    int total = static_cast<int>(m_transferTotal >> 10);
    if (halfScale) {
        total = static_cast<int>(m_transferTotal >> 9);
        progress = m_acknowledged == 0 ? 0 : static_cast<int>((m_acknowledged + m_transferTotal) >> 10);
    }
    m_controller->announceUploadProgress(*key, progress, total);
}

void NodeEntry::sendNextChunks()
{
    if (!(m_info.flags & Uploading) || !m_device)
        return;
    const std::uint8_t type = hardwareType();
    const bool smallWindow =
        std::holds_alternative<std::uint8_t>(m_info.type) && ControllerModels::usesSmallTransferWindow(type);
    const std::uint64_t window = smallWindow ? SmallWindow : Window;
    const std::size_t chunkSize = chunkSizeFor(smallWindow, m_info.firmwareVersion);
    const std::uint64_t limit = std::min(m_acknowledged + window, m_transferTotal);
    const std::uint64_t fileEnd = m_transferTotal - (m_md5 ? DigestSize : 0);
    bool sentFirst = false;
    QByteArray chunk;
    while (m_positionSent < limit) {
        const std::uint64_t n = std::min<std::uint64_t>(chunkSize, limit - m_positionSent);
        chunk.resize(static_cast<qsizetype>(n));
        std::uint64_t filled = 0;
        if (m_positionSent < fileEnd) {
            const std::uint64_t fromDevice = std::min(n, fileEnd - m_positionSent);
            const qint64 got = m_device->read(chunk.data(), static_cast<qint64>(fromDevice));
            if (got != static_cast<qint64>(fromDevice)) {
                // The file shrank or cannot be read: nothing honest can follow.
                finishTransfer(TransferRefused);
                return;
            }
            if (m_md5)
                m_md5->addData(QByteArrayView(chunk.constData(), got));
            filled = fromDevice;
        }
        if (filled < n) {
            if (m_digest.isEmpty() && m_md5)
                m_digest = m_md5->result();
            const std::uint64_t digestOffset = m_positionSent + filled - fileEnd;
            std::copy_n(m_digest.constData() + digestOffset, n - filled, chunk.data() + filled);
        }
        NetMessage message;
        const auto kind = static_cast<std::uint8_t>(m_transferKind);
        if (m_positionSent == 0) {
            buildTransferFirstChunk(message, kind, m_transferTotal, chunk.constData(), chunk.size());
            sentFirst = true;
        } else {
            buildTransferChunk(message, kind, m_positionSent, chunk.constData(), chunk.size());
        }
        send(message);
        m_positionSent += n;
    }
    // The timer runs while any acknowledgement is outstanding, also when one
    // send covered the whole file: a node that falls silent ends the upload.
    if (m_acknowledged < m_transferTotal || m_transferTotal == 0) {
        if (sentFirst)
            startTransferWait(NodeAnswerTimeouts::Wait::FirstChunk,
                              smallWindow ? m_timeouts.smallWindowFirstChunkMs : m_timeouts.firstChunkMs);
        else
            startTransferWait(NodeAnswerTimeouts::Wait::TransferAck, m_timeouts.transferAckMs);
    }
}

void NodeEntry::onUploadAck(const QByteArray& bytes)
{
    if (!(m_info.flags & Uploading) || m_settlingTransfer)
        return;
    const NetMessageView message(bytes);
    if (!message.is(MessageType::TRANSFER_ACK) || !message.has(16, 8))
        return;
    const auto value = static_cast<std::int64_t>(message.u64(16));
    if (value >= static_cast<std::int64_t>(FirstTransferFailureCode)) {
        switch (value) {
        case 0x7FFFFFFFFFFFFFFCLL:
            finishTransfer(TransferRefused7);
            break;
        case 0x7FFFFFFFFFFFFFFDLL:
            finishTransfer(TransferRefused6);
            break;
        case 0x7FFFFFFFFFFFFFFELL:
            finishTransfer(TransferRefused4);
            break;
        default:
            finishTransfer(TransferRefused);
            break;
        }
        return;
    }
    if (value > 0) {
        const auto acknowledged = static_cast<std::uint64_t>(value);
        if (acknowledged > m_positionSent) {
            // The node claims bytes it was never sent.
            finishTransfer(TransferRefused);
            return;
        }
        if (acknowledged > m_acknowledged) {
            m_acknowledged = acknowledged;
            sendNextChunks();
        } else {
            startTransferWait(NodeAnswerTimeouts::Wait::TransferAck, m_timeouts.transferAckMs);
        }
    } else {
        startTransferWait(NodeAnswerTimeouts::Wait::TransferAck, m_timeouts.transferAckMs);
    }
    if (!(m_info.flags & Uploading))
        return;
    reportUploadProgress();
    if (m_acknowledged == m_transferTotal)
        finishTransfer(TransferSucceeded);
}

bool NodeEntry::startDownload(const NetMessage& request, std::shared_ptr<QIODevice> device)
{
    if (isTransferring() || !device)
        return false;
    m_device = std::move(device);
    m_downloadTotal.reset();
    m_downloadWritten = 0;
    m_info.flags |= Downloading;
    if (const auto key = m_controller->findByEntry(this))
        m_controller->announceDownloadProgress(*key, 0, 0);
    if (!(m_info.flags & Downloading))
        return true; // a handler ended it
    send(request);
    startTransferWait(NodeAnswerTimeouts::Wait::Download, m_timeouts.downloadMs);
    return true;
}

void NodeEntry::onDownloadData(const QByteArray& bytes)
{
    if (!(m_info.flags & Downloading) || m_settlingTransfer)
        return;
    TransferChunk chunk;
    if (!readTransferChunk(NetMessageView(bytes), chunk))
        return;
    // The first chunk announces the size; every later one must continue
    // exactly where the file stands, and nothing may pass the announced size.
    if (chunk.first) {
        if (m_downloadTotal || m_downloadWritten != 0) {
            finishTransfer(TransferRefused);
            return;
        }
        m_downloadTotal = chunk.sizeOrOffset;
    } else if (!m_downloadTotal || chunk.sizeOrOffset != m_downloadWritten) {
        finishTransfer(TransferRefused);
        return;
    }
    if (chunk.dataSize == 0) {
        finishTransfer(m_downloadWritten == *m_downloadTotal ? TransferSucceeded : TransferRefused);
        return;
    }
    if (m_downloadWritten + chunk.dataSize > *m_downloadTotal) {
        finishTransfer(TransferRefused);
        return;
    }
    if (m_device->write(reinterpret_cast<const char*>(chunk.data), static_cast<qint64>(chunk.dataSize))
        != static_cast<qint64>(chunk.dataSize)) {
        finishTransfer(TransferRefused);
        return;
    }
    m_downloadWritten += chunk.dataSize;
    startTransferWait(NodeAnswerTimeouts::Wait::Download, m_timeouts.downloadMs);
    if (const auto key = m_controller->findByEntry(this))
        m_controller->announceDownloadProgress(
            *key, static_cast<int>(std::min<std::uint64_t>(m_downloadWritten, INT32_MAX)), 0);
}

void NodeEntry::onTransferTimeout()
{
    if (isTransferring())
        finishTransfer(TransferTimedOut);
}

void NodeEntry::finishTransfer(int result)
{
    const std::uint32_t kind = m_transferKind;
    const bool uploaded = m_info.flags & Uploading;
    const bool downloaded = m_info.flags & Downloading;
    m_info.flags &= ~std::uint32_t(Busy);
    m_transferKind = 0;
    // What a download wrote reaches the file before anybody reads it back.
    if (auto* file = qobject_cast<QFileDevice*>(m_device.get()))
        file->flush();
    m_device.reset();
    m_positionSent = 0;
    m_acknowledged = 0;
    m_transferTotal = 0;
    m_deviceSize = 0;
    m_downloadTotal.reset();
    m_downloadWritten = 0;
    m_transferWait.stop();
    m_md5.reset();
    m_digest.clear();
    if (result != TransferReset) {
        m_info.transferCut = false;
        m_info.transferCutError = QAbstractSocket::UnknownSocketError;
    }
    if ((uploaded || downloaded) && result != TransferSucceeded && (m_info.flags & SessionUp)) {
        NetMessage message;
        buildEmptyMessage(message, MessageType::TRANSFER_ABORT);
        send(message);
        buildEmptyMessage(message, MessageType::STATUS_REQUEST);
        send(message);
        m_settlingTransfer = true;
    }
    if (uploaded)
        m_controller->onUploadFinished(this, kind, result);
    else if (downloaded) {
        if (const auto key = m_controller->findByEntry(this))
            m_controller->announceDownloadResult(*key, result);
    }
}
