#pragma once

// A touch panel played on 127.0.0.1 that speaks DISPLAY_SETTINGS by UDP: it
// answers the desktop's request with its settings, and a settings change
// with the result a test gives it (or not at all while silent). It records
// every datagram it receives; a change it accepts becomes its settings.

#include "controller_messages/display_settings.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <cstdint>
#include <vector>

class FakeTouchPanel : public QObject
{
public:
    explicit FakeTouchPanel(std::uint8_t model = 112) : m_model(model)
    {
        socket.bind(QHostAddress::LocalHost, 0);
        connect(&socket, &QUdpSocket::readyRead, this, [this] { serve(); });
    }

    std::uint16_t port() const { return socket.localPort(); }

    void serve()
    {
        while (socket.hasPendingDatagrams()) {
            QByteArray datagram(2048, '\0');
            QHostAddress from;
            quint16 fromPort = 0;
            datagram.resize(socket.readDatagram(datagram.data(), datagram.size(), &from, &fromPort));
            received.push_back(datagram);
            const NetMessageView view(datagram);
            NetMessage reply;
            if (view.type() == static_cast<std::uint16_t>(MessageType::DISPLAY_SETTINGS_REQUEST)) {
                buildDisplaySettings(reply, m_model, current);
            } else if (view.type() == static_cast<std::uint16_t>(MessageType::DISPLAY_SETTINGS) && !silent) {
                DisplaySettings taken;
                if (result == 0 && readDisplaySettings(view, taken))
                    current = taken;
                buildRequestResult(reply, static_cast<std::uint32_t>(MessageType::DISPLAY_SETTINGS), result);
            } else {
                continue;
            }
            socket.writeDatagram(reply.toByteArray(), from, fromPort);
        }
    }

    std::vector<QByteArray> ofType(MessageType type) const
    {
        std::vector<QByteArray> found;
        for (const QByteArray& d : received)
            if (NetMessageView(d).type() == static_cast<std::uint16_t>(type))
                found.push_back(d);
        return found;
    }

    QUdpSocket socket;
    DisplaySettings current;
    std::uint32_t result = 0;
    // While set, settings changes go unanswered.
    bool silent = false;
    std::vector<QByteArray> received;

private:
    std::uint8_t m_model;
};
