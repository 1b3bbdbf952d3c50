#pragma once

// A thin wrapper over IPv4 BSD sockets for the engine side (controller
// discovery, KiNET). Copies of a Socket share one descriptor; the descriptor is
// closed only by Socket::close, never by destroying the last copy.

#include "pellin_core/net_address.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct SocketData
{
    int descriptor = -1;
};

class Socket
{
public:
    // Option bits of setOptions, applied in this order: broadcast, non-blocking,
    // reuse address, multicast TTL, multicast loopback, send time-out, receive
    // time-out, keep-alive, receive buffer size.
    enum SocketOption : std::uint32_t {
        NoOptions = 0,
        NonBlocking = 0x1,
        Broadcast = 0x2,
        ReuseAddress = 0x4,
        MulticastTtl = 0x8,        // value: hops
        MulticastLoopback = 0x10,
        SendTimeout = 0x20,        // value: milliseconds
        ReceiveTimeout = 0x40,     // value: milliseconds
        KeepAlive = 0x100,         // value: idle seconds before probing; 0 switches keep-alive off
        ReceiveBufferSize = 0x200, // value: bytes
    };

    static constexpr int WaitForever = 0x7FFFFFFF; // time-out of the readiness waits without a limit

    Socket();
    explicit Socket(std::uint32_t descriptor);
    ~Socket();
    Socket(const Socket&) = default;
    Socket& operator=(const Socket&) = default;

    // An IPv4 socket: datagram for kind 0, stream otherwise. The options are
    // then applied with value 1; their outcome does not change the result.
    // False as well when this socket already holds a descriptor.
    bool create(std::uint32_t kind, SocketOption options);
    bool setOptions(std::uint32_t options, std::uint32_t value); // the first failure stops

    bool bind(const NetAddress& endpoint, std::uint32_t unused = 0);
    bool listen(int backlog = -1); // -1: 128
    int connect(const NetAddress& endpoint); // 1 connected, 0 in progress, -1 error
    Socket accept(NetAddress& peer);         // invalid on failure; peer written only on success

    // Bytes sent; 0 when it would block; -1 on another error. Never raises SIGPIPE.
    int send(const void* data, std::size_t length);
    static int send(int descriptor, const void* data, std::size_t length);
    int sendTo(const void* data, std::size_t length, const NetAddress& endpoint);

    // Bytes received; 0 with *wouldBlock true when nothing is waiting, 0 with
    // *wouldBlock false at the end of the peer's stream; -1 on another error.
    int receive(void* buffer, std::size_t size, bool* wouldBlock = nullptr);
    // Bytes; 0 when nothing is waiting; -1 on error. The sender is written only for a datagram.
    int receiveFrom(void* buffer, std::size_t size, NetAddress& sender);

    // Waits until some of the descriptors are ready, at most `milliseconds`
    // (WaitForever: no limit), and keeps only the ready ones in the list, in
    // order. Returns their count, 0 on time-out, -1 on error (list emptied) or
    // when the list holds an invalid descriptor (list unchanged).
    static int isReceiveReady(std::vector<std::uint32_t>& descriptors, int milliseconds);
    static int isSendReady(std::vector<std::uint32_t>& descriptors, int milliseconds);

    int isReceiveReady(int milliseconds) const;
    int isAcceptReady(int milliseconds) const;
    int isSendReady(int milliseconds) const;
    // Waits for a connection in progress: 1 connected, 0 still in progress (or
    // no descriptor), -1 when the connection failed.
    int isConnected(int milliseconds) const;

    NetAddress getAddress() const;       // 0.0.0.0:0 when unknown
    NetAddress getRemoteAddress() const; // 0.0.0.0:0 when unknown

    bool shutdown(int how); // 0 reading, 1 writing, otherwise both
    bool close();

    bool isValid() const { return m_data->descriptor != -1; }
    int getSocketId() const { return m_data->descriptor; }
    static int getError(); // the calling thread's last error number

    // Restricts the socket to one interface (bound device).
    static bool setReceiveInterface(int descriptor, std::uint32_t interfaceIndex);
    bool setReceiveInterface(std::uint32_t interfaceIndex); // does nothing here

    bool setMulticastGroupMembership(const NetAddress& group, bool join, std::uint32_t interfaceIndex);
    bool setMulticastInterface(std::uint32_t address);
    // Joins the group on the interface holding the address (host byte order).
    bool joinMulticastGroupOnAddress(const NetAddress& group, std::uint32_t interfaceAddress);

private:
    std::shared_ptr<SocketData> m_data;
};

inline Socket::SocketOption operator|(Socket::SocketOption a, Socket::SocketOption b)
{
    return Socket::SocketOption(std::uint32_t(a) | std::uint32_t(b));
}
