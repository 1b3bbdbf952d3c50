#include "node_network/node_entry.h"

#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/node_controller.h"
#include "pellin_core/log_message.h"

#include <QTcpSocket>
#include <QTimer>

NodeEntry::NodeEntry(NodeController* controller, Mode mode)
    : QObject(controller), m_controller(controller), m_socket(new QTcpSocket(this)), m_mode(mode)
{
    connect(m_socket, &QTcpSocket::connected, this, &NodeEntry::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &NodeEntry::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NodeEntry::onError);
}

NodeEntry::~NodeEntry() = default;

void NodeEntry::setSession(std::uint32_t sessionKey, std::uint32_t groups)
{
    m_sessionKey = sessionKey;
    m_groups = groups;
}

void NodeEntry::connectToNode(const QString& host, std::uint16_t port)
{
    if (m_info.flags & (Connecting | SessionUp))
        return;
    m_info.flags |= Connecting;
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
    if (m_resourceDone)
        return false;
    m_resourceSet = uuids;
    m_resourceDone = std::move(done);
    stopWaitTimer();
    m_waitTimer = new QTimer(this);
    m_waitTimer->setSingleShot(true);
    connect(m_waitTimer, &QTimer::timeout, this, &NodeEntry::finishResourceQuery);
    m_waitTimer->start(ResourceQueryTimeoutMs);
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
    if (more && m_waitTimer)
        m_waitTimer->start(ResourceQueryTimeoutMs);
    else
        finishResourceQuery();
    return true;
}

void NodeEntry::finishResourceQuery()
{
    stopWaitTimer();
    auto done = std::move(m_resourceDone);
    m_resourceDone = nullptr;
    m_resourceSet = nullptr;
    if (done)
        done();
}

void NodeEntry::stopWaitTimer()
{
    if (m_waitTimer) {
        m_waitTimer->stop();
        m_waitTimer->deleteLater();
        m_waitTimer = nullptr;
    }
}

void NodeEntry::resetConnection()
{
    stopWaitTimer();
    if (m_info.flags & Busy) {
        // A transfer cut by the reset ends with result 2 (connection reset).
        const bool uploading = m_info.flags & Uploading;
        m_info.flags &= ~std::uint32_t(Busy);
        if (const auto key = m_controller->findByEntry(this)) {
            if (uploading)
                emit m_controller->nodeUploadResult(*key, 2);
            else
                emit m_controller->nodeDownloadResult(*key, 2);
        }
    }
    m_info.flags &= ~std::uint32_t(Connecting | SessionUp);
    m_socket->abort();
    m_frames.reset();
    if (m_resourceDone)
        finishResourceQuery();
    stopWaitTimer();
}

void NodeEntry::onConnected()
{
    logMessage(LogCategory::System, LogLevel::Normal, "Node connected [%p], resetting groups %x -> 0",
               static_cast<void*>(this), m_groups);
    m_groups = 0;
    if (m_mode != ControllerMode) {
        sessionUp();
        return;
    }
    stopWaitTimer();
    m_waitTimer = new QTimer(this);
    m_waitTimer->setSingleShot(true);
    connect(m_waitTimer, &QTimer::timeout, this, &NodeEntry::onConnectionTimeout);
    m_waitTimer->start(SessionInfoTimeoutMs);
}

void NodeEntry::onConnectionTimeout()
{
    logMessage(LogCategory::System, LogLevel::Normal, "Node connection timeout [%p], resetting TCP connection",
               static_cast<void*>(this));
    resetConnection();
}

void NodeEntry::sessionUp()
{
    m_info.flags &= ~std::uint32_t(Connecting);
    m_info.flags |= SessionUp;
    if (const auto key = m_controller->findByEntry(this)) {
        emit m_controller->nodeConnected(*key);
        m_controller->authenticateWithStoredPassword(*key, this);
    }
    if (!(m_info.flags & SessionUp))
        return; // a handler reset the connection
    NetMessage message;
    if (m_info.flags & DirectConnect) {
        buildEmptyMessage(message, MessageType::IDENTITY_REQUEST);
        send(message);
    }
    if (m_info.flags & BeaconPending) {
        m_info.flags &= ~std::uint32_t(BeaconPending);
        setBeacon(true);
    }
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
        if (!frame) {
            if (m_socket->bytesAvailable() >= before)
                break; // nothing consumed: wait for more bytes
            continue;
        }
        const QByteArray message = *frame; // the handler may reset the framing
        if (m_info.flags & SessionUp) {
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
        stopWaitTimer();
        logMessage(LogCategory::System, LogLevel::Normal,
                   "Node session info [%p], session key: %x -> %x, groups: %x -> %x", static_cast<void*>(this),
                   m_sessionKey, sessionKey, m_groups, groups);
        setSession(sessionKey, groups);
        sessionUp();
    }
}

void NodeEntry::onError(QAbstractSocket::SocketError)
{
    resetConnection();
}
