#pragma once

// A small MQTT 3.1.1 broker on 127.0.0.1 for the tests that watch the played
// controller publish: it takes CONNECT (accepting only the user name and
// password it is given, when given, and answering code 4 otherwise) and
// keeps every PUBLISH it receives. A packet over MaxPacket bytes or of
// another kind closes the client's connection. Written here rather than
// started from Debian's broker so that a test holds what the broker saw (the
// credentials, the topics) and decides how it answers, without a process
// and a configuration file of its own.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <vector>

namespace AppTest {

class FakeMqttBroker : public QObject
{
public:
    static constexpr qsizetype MaxPacket = 64 * 1024;
    struct Message
    {
        QString topic;
        QByteArray payload;
        bool retain = false;
    };

    // Listens on a free port of 127.0.0.1; false when it cannot.
    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                client->setParent(this);
                connect(client, &QTcpSocket::readyRead, client, [this, client] { read(client); });
            }
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    std::uint16_t port() const { return m_server.serverPort(); }

    // Empty: any log-in is accepted.
    QString userName;
    QString password;

    // What the clients sent: their log-ins (user name and password as sent)
    // and messages.
    std::vector<std::pair<QString, QString>> logins;
    std::vector<Message> published;
    int refused = 0;

private:
    void read(QTcpSocket* client)
    {
        QByteArray& pending = m_pending[client];
        pending += client->readAll();
        for (;;) {
            qsizetype length = 0;
            qsizetype at = 1;
            for (int shift = 0;; ++at, shift += 7) {
                if (at >= pending.size() || at > 4)
                    return;
                const auto digit = std::uint8_t(pending.at(at));
                length += qsizetype(digit & 0x7F) << shift;
                if (!(digit & 0x80))
                    break;
            }
            if (length > MaxPacket) {
                client->abort();
                return;
            }
            if (pending.size() < at + 1 + length)
                return;
            const auto type = std::uint8_t(pending.at(0)) & 0xF0;
            const bool retain = std::uint8_t(pending.at(0)) & 0x01;
            const QByteArray body = pending.mid(at + 1, length);
            pending.remove(0, at + 1 + length);
            if (type == 0x10)
                takeConnect(client, body);
            else if (type == 0x30)
                takePublish(body, retain);
            else if (type == 0xC0)
                client->write(QByteArray("\xD0\x00", 2));
            else if (type == 0xE0)
                client->disconnectFromHost();
        }
    }

    static QByteArray text(const QByteArray& body, qsizetype& at)
    {
        if (at + 2 > body.size())
            return {};
        const qsizetype size = (std::uint8_t(body.at(at)) << 8) | std::uint8_t(body.at(at + 1));
        const QByteArray value = body.mid(at + 2, size);
        at += 2 + size;
        return value;
    }

    void takeConnect(QTcpSocket* client, const QByteArray& body)
    {
        qsizetype at = 0;
        text(body, at); // "MQTT"
        const std::uint8_t flags = at + 1 < body.size() ? std::uint8_t(body.at(at + 1)) : 0;
        at += 4; // level, flags, keep-alive
        text(body, at); // client identifier
        const QString user = flags & 0x80 ? QString::fromUtf8(text(body, at)) : QString();
        const QString pass = flags & 0x40 ? QString::fromUtf8(text(body, at)) : QString();
        logins.emplace_back(user, pass);
        const bool accepted = userName.isEmpty() || (user == userName && pass == password);
        refused += accepted ? 0 : 1;
        client->write(QByteArray("\x20\x02\x00", 3) + char(accepted ? 0 : 4));
    }

    void takePublish(const QByteArray& body, bool retain)
    {
        qsizetype at = 0;
        const QString topic = QString::fromUtf8(text(body, at));
        published.push_back({topic, body.mid(at), retain});
    }

    QTcpServer m_server;
    std::map<QTcpSocket*, QByteArray> m_pending;
};

} // namespace AppTest
