#pragma once

// A KiNET power supply on loopback for the discovery tests: a socket on
// 127.0.0.2 (the "supply") served by its own thread. It records every PDU it
// receives with its arrival order and answers the discover, port-list and
// device-scan requests with replies the test sets up. A second socket on
// 127.0.0.1, the link's own interface address, sends what the link must
// ignore as its own echo.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace KinetTest {

constexpr std::uint32_t InterfaceAddress = 0x7F000001; // 127.0.0.1
constexpr std::uint32_t SupplyAddress = 0x7F000002;    // 127.0.0.2

// A KiNET datagram: the magic, version and type, sequence 0, then the body.
inline QByteArray pdu(std::uint16_t version, std::uint16_t type, const QByteArray& body = QByteArray())
{
    QByteArray bytes = QByteArray::fromHex("0401DC4A");
    bytes.append(char(version & 0xFF)).append(char(version >> 8));
    bytes.append(char(type & 0xFF)).append(char(type >> 8));
    bytes.append(4, '\0');
    return bytes + body;
}

inline std::uint16_t typeOf(const QByteArray& bytes)
{
    return bytes.size() >= 8 ? std::uint16_t(std::uint8_t(bytes[6]) | std::uint8_t(bytes[7]) << 8) : 0;
}

// An announcement of type 0x0002 (4-byte serial) or 0x000F (8-byte serial).
inline QByteArray announcement(std::uint16_t type, std::uint32_t address, std::uint16_t version, std::uint64_t serial,
                               const QByteArray& texts)
{
    QByteArray body;
    for (int shift = 24; shift >= 0; shift -= 8)
        body.append(char(address >> shift));
    body.append(QByteArray::fromHex("0A0B0C0D0E0F"));
    body.append(char(version & 0xFF)).append(char(version >> 8));
    const int serialBytes = type == 0x0002 ? 4 : 8;
    for (int i = 0; i < serialBytes; ++i)
        body.append(char(serial >> (8 * i)));
    body.append(4, '\0');
    return pdu(1, type, body + texts);
}

class FakeKinetSupply
{
public:
    struct Received
    {
        QByteArray bytes;
        std::uint32_t from = 0;
        std::uint16_t fromPort = 0;
    };

    FakeKinetSupply()
    {
        m_socket = bound(SupplyAddress, 0);
        m_echo = bound(InterfaceAddress, 0);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeKinetSupply()
    {
        m_running = false;
        m_thread.join();
        ::close(m_socket);
        ::close(m_echo);
    }

    std::uint16_t port() const { return m_port; }

    // Replies sent from the supply to the link when a PDU of the type arrives.
    void answer(std::uint16_t type, const QByteArray& reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back({type, reply, false});
    }
    // The same, sent from the link's own interface address.
    void answerAsEcho(std::uint16_t type, const QByteArray& reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back({type, reply, true});
    }

    std::vector<Received> received() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    std::vector<QByteArray> receivedOfType(std::uint16_t type) const
    {
        std::vector<QByteArray> found;
        for (const Received& r : received())
            if (typeOf(r.bytes) == type)
                found.push_back(r.bytes);
        return found;
    }

private:
    struct Answer
    {
        std::uint16_t type;
        QByteArray reply;
        bool fromEcho;
    };

    static int bound(std::uint32_t host, std::uint16_t port)
    {
        const int descriptor = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(host);
        address.sin_port = htons(port);
        ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return descriptor;
    }

    void serve()
    {
        while (m_running) {
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 20) <= 0)
                continue;
            char buffer[2048];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = ::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0)
                continue;
            Received r{QByteArray(buffer, int(got)), ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
            std::vector<Answer> replies;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_received.push_back(r);
                for (const Answer& a : m_answers)
                    if (a.type == typeOf(r.bytes))
                        replies.push_back(a);
            }
            for (const Answer& a : replies)
                ::sendto(a.fromEcho ? m_echo : m_socket, a.reply.constData(), size_t(a.reply.size()), 0,
                         reinterpret_cast<const sockaddr*>(&from), length);
        }
    }

    int m_socket = -1;
    int m_echo = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_running{true};
    mutable std::mutex m_mutex;
    std::vector<Answer> m_answers;
    std::vector<Received> m_received;
    std::thread m_thread;
};

} // namespace KinetTest
