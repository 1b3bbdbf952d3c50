/*
 * Speaks the client side of MQTT 3.1.1 by hand over a QTcpSocket. connectTo opens the socket, its
 * connected signal sends the CONNECT, and each readyRead adds bytes to m_pending, from which
 * readPackets cuts whole packets for takePacket. Only a CONNACK with code 0 sets m_connected,
 * which publish and the keep-alive ping both wait for. Failures end in fail, which reports one
 * line and closes the connection; nothing here reconnects until connectTo is called again.
 */
#include "played_mqtt_client.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// The packet type sits in the high four bits of the first byte and flags in the low four, so
// takePacket compares types after masking with 0xF0.
constexpr std::uint8_t Connect = 0x10;
constexpr std::uint8_t ConnAck = 0x20;
constexpr std::uint8_t Publish = 0x30;
constexpr std::uint8_t PingReq = 0xC0;
constexpr std::uint8_t PingResp = 0xD0;
constexpr std::uint8_t Disconnect = 0xE0;
constexpr std::uint8_t ProtocolLevel = 4; // MQTT 3.1.1
constexpr std::uint8_t UserNameFlag = 0x80;
constexpr std::uint8_t PasswordFlag = 0x40;
constexpr std::uint8_t CleanSession = 0x02;
// A remaining length takes at most four bytes of seven bits.
constexpr int MaxLengthBytes = 4;

// An MQTT string is its byte count in two bytes, high byte first, then the bytes: "MQTT" goes out
// as 00 04 4D 51 54 54. The prefix can express at most 65535 bytes.
void appendText(QByteArray& out, const QByteArray& text)
{
    out.append(char(text.size() >> 8)).append(char(text.size() & 0xFF)).append(text);
}

QByteArray packet(std::uint8_t header, const QByteArray& body)
{
    QByteArray out(1, char(header));
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow: 321 gives 65 with the top bit (C1), then 2 (02). The do-while writes a length byte
    // even for an empty body, so a PINGREQ is C0 00.
    qsizetype length = body.size();
    do {
        std::uint8_t digit = std::uint8_t(length % 128);
        length /= 128;
        if (length > 0)
            digit |= 0x80;
        out.append(char(digit));
    } while (length > 0);
    return out + body;
}

} // namespace

PlayedMqttClient::PlayedMqttClient(EventSink events)
    : m_events(std::move(events)), m_socket(new QTcpSocket(this)), m_keepAlive(new QTimer(this))
{
    // Half of the 60 seconds announced in the CONNECT, so a ping every 30 seconds keeps the broker
    // from seeing the line silent for the whole period.
    m_keepAlive->setInterval(KeepAliveSeconds * 1000 / 2);
    connect(m_keepAlive, &QTimer::timeout, this, [this] {
        if (m_connected)
            m_socket->write(packet(PingReq, {}));
    });
    connect(m_socket, &QTcpSocket::connected, this, &PlayedMqttClient::sendConnect);
    connect(m_socket, &QTcpSocket::readyRead, this, &PlayedMqttClient::readPackets);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError && m_connected)
            fail(QStringLiteral("the broker closed the connection"));
        else if (error == QAbstractSocket::RemoteHostClosedError)
            fail(QStringLiteral("the broker closed the connection before accepting the log-in"));
        else
            fail(QStringLiteral("the broker cannot be reached: %1").arg(m_socket->errorString()));
    });
}

PlayedMqttClient::~PlayedMqttClient() = default;

QString PlayedMqttClient::brokerText() const
{
    return QStringLiteral("%1:%2").arg(m_broker.host).arg(m_broker.port);
}

void PlayedMqttClient::connectTo(const Broker& broker)
{
    // Clears the earlier connection's leftover bytes and returns the socket to its unconnected
    // state, which connectToHost needs.
    disconnectFromBroker();
    m_broker = broker;
    m_events(QStringLiteral("MQTT: connecting to the broker at %1%2")
                 .arg(brokerText(), broker.userName.isEmpty() ? QString()
                                                              : QStringLiteral(" as %1").arg(broker.userName)));
    m_socket->connectToHost(broker.host, broker.port);
}

void PlayedMqttClient::disconnectFromBroker()
{
    m_keepAlive->stop();
    if (m_connected)
        m_socket->write(packet(Disconnect, {}));
    m_connected = false;
    m_pending.clear();
    // Closing must not reach the socket's handlers, or errorOccurred could call fail and come back
    // here. After abort the socket is unconnected at once, ready for connectTo.
    m_socket->blockSignals(true);
    m_socket->disconnectFromHost();
    m_socket->abort();
    m_socket->blockSignals(false);
}

void PlayedMqttClient::sendConnect()
{
    QByteArray body;
    appendText(body, QByteArrayLiteral("MQTT"));
    body.append(char(ProtocolLevel));
    // The flags announce which fields follow the client identifier, in the order user name,
    // password. MQTT 3.1.1 allows no password without a user name, hence the nesting; with both,
    // the byte is C2.
    std::uint8_t flags = CleanSession;
    if (!m_broker.userName.isEmpty()) {
        flags |= UserNameFlag;
        if (!m_broker.password.isEmpty())
            flags |= PasswordFlag;
    }
    body.append(char(flags)).append(char(KeepAliveSeconds >> 8)).append(char(KeepAliveSeconds & 0xFF));
    appendText(body, m_broker.clientId.toUtf8());
    if (flags & UserNameFlag)
        appendText(body, m_broker.userName.toUtf8());
    if (flags & PasswordFlag)
        appendText(body, m_broker.password.toUtf8());
    m_socket->write(packet(Connect, body));
}

void PlayedMqttClient::readPackets()
{
    // What the socket holds is bounded by its buffer; every packet in it is
    // taken or refused by its length before the next is read.
    m_pending += m_socket->readAll();
    for (;;) {
        if (m_pending.size() < 2)
            return;
        qsizetype length = 0;
        qsizetype at = 1;
        int shift = 0;
        // Reverses the encoding in packet: C1 02 gives 65 + (2 << 7) = 321, leaving `at` on the
        // last length byte. A fifth length byte is refused before it is waited for.
        for (;; ++at, shift += 7) {
            if (at > MaxLengthBytes)
                return fail(QStringLiteral("the broker sent a packet whose length cannot be read"));
            if (at >= m_pending.size())
                return; // the rest of the length is still to come
            const auto digit = std::uint8_t(m_pending.at(at));
            length += qsizetype(digit & 0x7F) << shift;
            if (!(digit & 0x80))
                break;
        }
        // Tested before the body has arrived, so an announced length alone cannot make m_pending
        // grow towards it.
        if (length > MaxPacket)
            return fail(QStringLiteral("the broker sent a packet of %1 bytes; %2 at most are taken")
                            .arg(length)
                            .arg(MaxPacket));
        const qsizetype end = at + 1 + length;
        if (m_pending.size() < end)
            return;
        const auto header = std::uint8_t(m_pending.at(0));
        // The packet is copied out and removed before it is handled, because a failure in
        // takePacket clears m_pending; the false it returns then ends the loop.
        const QByteArray body = m_pending.mid(at + 1, length);
        m_pending.remove(0, end);
        if (!takePacket(header, body))
            return;
    }
}

bool PlayedMqttClient::takePacket(std::uint8_t header, const QByteArray& body)
{
    const std::uint8_t type = header & 0xF0;
    if (!m_connected) {
        if (type != ConnAck || body.size() != 2) {
            fail(QStringLiteral("the broker answered the log-in with something other than its acknowledgement"));
            return false;
        }
        // The second CONNACK byte is the return code; the first only tells whether a session was
        // kept.
        const auto code = std::uint8_t(body.at(1));
        if (code != 0) {
            fail(QStringLiteral("the broker refused the log-in: %1").arg(refusalText(code)));
            return false;
        }
        m_connected = true;
        m_keepAlive->start();
        m_events(QStringLiteral("MQTT: connected to the broker at %1").arg(brokerText()));
        return true;
    }
    if (type == PingResp || type == Publish)
        return true;
    fail(QStringLiteral("the broker sent a packet of an unexpected kind (%1)").arg(type >> 4));
    return false;
}

// At quality of service 0 a packet has no identifier and gets no acknowledgement, so the payload
// directly follows the topic, and true means handed to the socket, not received by the broker.
// With retain the header is 31, else 30.
bool PlayedMqttClient::publish(const QString& topic, const QByteArray& payload, bool retain, QString& error)
{
    if (!m_connected) {
        error = QStringLiteral("not connected to the broker at %1").arg(brokerText());
        return false;
    }
    QByteArray body;
    appendText(body, topic.toUtf8());
    body.append(payload);
    m_socket->write(packet(Publish | (retain ? 0x01 : 0x00), body));
    return true;
}

void PlayedMqttClient::fail(const QString& why)
{
    m_events(QStringLiteral("MQTT: %1 (broker %2); not connected").arg(why, brokerText()));
    disconnectFromBroker();
}

QString PlayedMqttClient::refusalText(std::uint8_t code)
{
    switch (code) {
    case 1:
        return QStringLiteral("it does not speak MQTT 3.1.1");
    case 2:
        return QStringLiteral("it does not accept the client identifier");
    case 3:
        return QStringLiteral("the service is unavailable");
    case 4:
        return QStringLiteral("bad user name or password");
    case 5:
        return QStringLiteral("not authorised");
    default:
        return QStringLiteral("refusal code %1").arg(code);
    }
}
