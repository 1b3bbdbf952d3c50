#include "partner_integration/korv_proxy_client.h"

#include "pellin_core/diagnostics.h"
#include "pellin_core/network_error_texts.h"

#include <QPointer>
#include <QTcpSocket>

namespace {

// Qt's own read buffer stays small; the receive buffer has its own bound.
constexpr qint64 SocketReadBufferBytes = 64 * 1024;

bool isBusy(QAbstractSocket::SocketState state)
{
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState ||
           state == QAbstractSocket::ConnectedState || state == QAbstractSocket::ClosingState;
}

} // namespace

KorvProxyClient::KorvProxyClient(QObject* parent)
    : QObject(parent), m_socket(new QTcpSocket(this))
{
    Korv::registerMetaTypes();
    m_receiveBuffer.reserve(2048);
    m_socket->setReadBufferSize(SocketReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &KorvProxyClient::onConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, [] { _gDebugTrace(0, "Korv proxy socket disconnected\n"); });
    connect(m_socket, &QTcpSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) { onStateChanged(static_cast<int>(state)); });
    connect(m_socket, &QTcpSocket::readyRead, this, &KorvProxyClient::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [](QAbstractSocket::SocketError error) {
        _gDebugTrace(0, "Got Korv proxy socket error %d\n", static_cast<int>(error));
    });
}

KorvProxyClient::~KorvProxyClient()
{
    disconnectFromServer(true);
}

void KorvProxyClient::setServerAddress(const QHostAddress& address)
{
    if (address == m_serverAddress)
        return;
    if (isBusy(m_socket->state())) {
        // Cleared first, so the abort's unconnected state is no loss.
        m_serverAddress.clear();
        m_receiveBuffer.clear();
        m_socket->abort();
    }
    m_serverAddress = address;
    if (m_serverAddress.isNull())
        return;
    connectToAddress();
}

void KorvProxyClient::reconnect()
{
    if (!m_serverAddress.isNull())
        connectToAddress();
}

void KorvProxyClient::connectToAddress()
{
    const auto state = m_socket->state();
    if (state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState) {
        _gDebugTrace(0, "Connection to Korv proxy server already in progress\n");
        return;
    }
    _gDebugTrace(0, "Attempting connection to Korv proxy server\n");
    m_dropReason.clear();
    m_socket->connectToHost(m_serverAddress, m_port, QIODevice::ReadWrite);
}

void KorvProxyClient::disconnectFromServer(bool abort)
{
    m_serverAddress.clear();
    m_receiveBuffer.clear();
    if (abort)
        m_socket->abort();
    else
        m_socket->close();
}

bool KorvProxyClient::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool KorvProxyClient::sendMessage(const KorvProxyMessage& message)
{
    QByteArray line;
    KorvProxyMessage::encode(message, line);
    // Only the id and the size: bodies may carry credentials.
    _gDebugTrace(0, "Sending message id %d, size %d\n", static_cast<int>(message.id), static_cast<int>(line.size()));
    if (!m_socket->isOpen())
        return false;
    return m_socket->write(line) == line.size();
}

bool KorvProxyClient::sendEnable(bool enable)
{
    return sendMessage({KorvProxyMessage::Enable, enable});
}

bool KorvProxyClient::sendRequestOne()
{
    return sendMessage({KorvProxyMessage::RequestOne, {}});
}

bool KorvProxyClient::sendRequestTwo()
{
    return sendMessage({KorvProxyMessage::RequestTwo, {}});
}

bool KorvProxyClient::sendPairingInfo(const KorvPairingInfo& info)
{
    return sendMessage({KorvProxyMessage::SetPairingInfo, QVariant::fromValue(info)});
}

bool KorvProxyClient::sendPairProcessor(const QByteArray& serial, const QString& oneTimePassword)
{
    return sendMessage({KorvProxyMessage::PairProcessor,
                        QVariant::fromValue(KorvProxyMessage::ProcessorPairingInfo{serial, oneTimePassword})});
}

bool KorvProxyClient::sendStartImport()
{
    return sendMessage({KorvProxyMessage::StartImport, {}});
}

bool KorvProxyClient::sendCancelImport()
{
    return sendMessage({KorvProxyMessage::CancelImport, {}});
}

void KorvProxyClient::onConnected()
{
    _gDebugTrace(0, "Korv proxy socket connected\n");
    m_receiveBuffer.clear();
    sendEnable(true);
    sendRequestOne();
    sendRequestTwo();
}

void KorvProxyClient::onStateChanged(int state)
{
    _gDebugTrace(0, "Korv proxy socket state changed to %d\n", state);
    if (state != QAbstractSocket::UnconnectedState || m_serverAddress.isNull())
        return;
    const QString reason = m_dropReason.isEmpty() ? Pellin::socketErrorText(m_socket->error()) : m_dropReason;
    m_dropReason.clear();
    emit lostConnection(reason);
}

void KorvProxyClient::onReadyRead()
{
    m_receiveBuffer += m_socket->readAll();
    const QPointer<KorvProxyClient> alive(this);
    while (alive && !m_receiveBuffer.isEmpty()) {
        const qsizetype before = m_receiveBuffer.size();
        const KorvProxyMessage message = KorvProxyMessage::decode(m_receiveBuffer);
        if (message.id != KorvProxyMessage::None)
            dispatch(message);
        else if (m_receiveBuffer.size() == before)
            break; // no complete line yet
        // An invalid line is consumed and the lines behind it go on: a good
        // message must not wait for the peer's next data.
    }
    if (!alive || m_receiveBuffer.size() <= MaxBufferedBytes)
        return;
    // A peer that never ends its line would grow the buffer without bound.
    _gDebugTrace(0, "Korv proxy line exceeds %d bytes; dropping the connection\n", static_cast<int>(MaxBufferedBytes));
    m_receiveBuffer.clear();
    m_dropReason = tr("The Korv proxy sent a message that is too long");
    m_socket->abort();
}

void KorvProxyClient::dispatch(const KorvProxyMessage& message)
{
    _gDebugTrace(0, "Got message id %d\n", static_cast<int>(message.id));
    switch (message.id) {
    case KorvProxyMessage::Processors: emit processorsChanged(message.body.value<Korv::ProcessorMap>()); break;
    case KorvProxyMessage::PairingResult: emit pairingComplete(message.body.value<KorvPairingResult>()); break;
    case KorvProxyMessage::Objects: emit objectsReceived(message.body.value<Korv::ObjectPtrVec>()); break;
    case KorvProxyMessage::State: emit stateChanged(message.body.value<Korv::State>()); break;
    case KorvProxyMessage::PairingInfo: emit pairingInfoReceived(message.body.value<KorvPairingInfo>()); break;
    case KorvProxyMessage::ImportProgress:
        emit importProgressChanged(message.body.value<KorvImportProgress>());
        break;
    case KorvProxyMessage::ImportResult: emit importComplete(message.body.toBool()); break;
    default: break;
    }
}
