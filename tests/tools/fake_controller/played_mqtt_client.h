#pragma once

// The played controller's side of the MQTT integration: one connection to
// the broker the uploaded project names, MQTT 3.1.1 over plain TCP, with the
// project's user name and password, and messages published at quality of
// service 0. Everything it reads comes from the broker: a packet is taken
// only up to MaxPacket bytes, and anything else than the CONNACK it waits
// for, a PINGRESP or a PUBLISH it ignores, ends the connection in words.
// The password is sent and never printed.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QTcpSocket;
class QTimer;

class PlayedMqttClient : public QObject
{
public:
    using EventSink = std::function<void(const QString& line)>;
    // More than a CONNACK or a PINGRESP needs; a broker's PUBLISH to us is
    // not subscribed to, so nothing longer is ever expected.
    static constexpr qsizetype MaxPacket = 64 * 1024;
    static constexpr std::uint16_t KeepAliveSeconds = 60;

    struct Broker
    {
        QString host;
        std::uint16_t port = 1883;
        QString userName;
        QString password;
        QString clientId;
    };

    explicit PlayedMqttClient(EventSink events);
    ~PlayedMqttClient() override;

    void connectTo(const Broker& broker);
    void disconnectFromBroker();
    bool isConnected() const { return m_connected; }
    // False, with the reason, while no connection is accepted by the broker.
    bool publish(const QString& topic, const QByteArray& payload, bool retain, QString& error);
    // "127.0.0.1:1883".
    QString brokerText() const;

    // The CONNACK return codes of MQTT 3.1.1 in words.
    static QString refusalText(std::uint8_t code);

private:
    void sendConnect();
    void readPackets();
    bool takePacket(std::uint8_t header, const QByteArray& body);
    void fail(const QString& why);

    EventSink m_events;
    Broker m_broker;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_keepAlive = nullptr;
    QByteArray m_pending;
    bool m_connected = false;
};
