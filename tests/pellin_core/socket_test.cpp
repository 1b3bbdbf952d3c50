#include "pellin_core/socket.h"

#include "fake_interfaces.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

using TestSupport::FakeInterfaces;
using TestSupport::ip;

namespace SocketTestFile {

const std::uint32_t Localhost = ip(127, 0, 0, 1);
constexpr int WaitMs = 5000; // bound on every wait; met at once on loopback

template <typename T>
T readOption(const Socket& socket, int level, int name)
{
    T value{};
    socklen_t length = sizeof value;
    EXPECT_EQ(getsockopt(socket.getSocketId(), level, name, &value, &length), 0);
    return value;
}

// A datagram socket bound to an ephemeral port of 127.0.0.1.
Socket boundDatagram()
{
    Socket socket;
    EXPECT_TRUE(socket.create(0, Socket::NoOptions));
    EXPECT_TRUE(socket.bind(NetAddress(Localhost, 0)));
    return socket;
}

struct TcpPair
{
    Socket listener, client, server;
    NetAddress peer;

    TcpPair()
    {
        EXPECT_TRUE(listener.create(1, Socket::ReuseAddress));
        EXPECT_TRUE(listener.bind(NetAddress(Localhost, 0)));
        EXPECT_TRUE(listener.listen(-1));
        EXPECT_TRUE(client.create(1, Socket::NoOptions));
        EXPECT_EQ(client.connect(listener.getAddress()), 1);
        EXPECT_EQ(listener.isAcceptReady(WaitMs), 1);
        server = listener.accept(peer);
    }
    ~TcpPair()
    {
        client.close();
        server.close();
        listener.close();
    }
};

TEST(SocketTest, CreateMakesDatagramOrStreamSockets)
{
    struct Case
    {
        std::uint32_t kind;
        int type;
    };
    for (const Case c : {Case{0, SOCK_DGRAM}, Case{1, SOCK_STREAM}, Case{7, SOCK_STREAM}}) {
        SCOPED_TRACE(c.kind);
        Socket socket;
        EXPECT_FALSE(socket.isValid());
        ASSERT_TRUE(socket.create(c.kind, Socket::Broadcast | Socket::NonBlocking));
        EXPECT_TRUE(socket.isValid());
        EXPECT_EQ(readOption<int>(socket, SOL_SOCKET, SO_TYPE), c.type);
        EXPECT_EQ(readOption<int>(socket, SOL_SOCKET, SO_DOMAIN), AF_INET);
        EXPECT_EQ(readOption<int>(socket, SOL_SOCKET, SO_BROADCAST), 1);
        EXPECT_NE(fcntl(socket.getSocketId(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_FALSE(socket.create(c.kind, Socket::NoOptions)); // already holds a descriptor
        EXPECT_TRUE(socket.close());
    }
}

TEST(SocketTest, OptionsAreAppliedWithTheirValue)
{
    Socket datagram;
    ASSERT_TRUE(datagram.create(0, Socket::NoOptions));
    EXPECT_TRUE(datagram.setOptions(Socket::Broadcast | Socket::ReuseAddress | Socket::MulticastLoopback, 1));
    EXPECT_EQ(readOption<int>(datagram, SOL_SOCKET, SO_BROADCAST), 1);
    EXPECT_EQ(readOption<int>(datagram, SOL_SOCKET, SO_REUSEADDR), 1);
    EXPECT_EQ(readOption<unsigned char>(datagram, IPPROTO_IP, IP_MULTICAST_LOOP), 1);
    EXPECT_TRUE(datagram.setOptions(Socket::Broadcast | Socket::ReuseAddress | Socket::MulticastLoopback, 0));
    EXPECT_EQ(readOption<int>(datagram, SOL_SOCKET, SO_BROADCAST), 0);
    EXPECT_EQ(readOption<int>(datagram, SOL_SOCKET, SO_REUSEADDR), 0);
    EXPECT_EQ(readOption<unsigned char>(datagram, IPPROTO_IP, IP_MULTICAST_LOOP), 0);

    EXPECT_TRUE(datagram.setOptions(Socket::MulticastTtl, 16));
    EXPECT_EQ(readOption<int>(datagram, IPPROTO_IP, IP_MULTICAST_TTL), 16);

    EXPECT_TRUE(datagram.setOptions(Socket::SendTimeout | Socket::ReceiveTimeout, 1500));
    const timeval sendTimeout = readOption<timeval>(datagram, SOL_SOCKET, SO_SNDTIMEO);
    EXPECT_EQ(sendTimeout.tv_sec, 1);
    EXPECT_EQ(sendTimeout.tv_usec, 500000);
    const timeval receiveTimeout = readOption<timeval>(datagram, SOL_SOCKET, SO_RCVTIMEO);
    EXPECT_EQ(receiveTimeout.tv_sec, 1);
    EXPECT_EQ(receiveTimeout.tv_usec, 500000);

    EXPECT_TRUE(datagram.setOptions(Socket::ReceiveBufferSize, 524288));
    EXPECT_GE(readOption<int>(datagram, SOL_SOCKET, SO_RCVBUF), 524288 / 2); // the system may cap it

    EXPECT_TRUE(datagram.setOptions(Socket::NonBlocking, 1));
    EXPECT_NE(fcntl(datagram.getSocketId(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_TRUE(datagram.setOptions(Socket::NonBlocking, 0));
    EXPECT_EQ(fcntl(datagram.getSocketId(), F_GETFL) & O_NONBLOCK, 0);

    Socket stream;
    ASSERT_TRUE(stream.create(1, Socket::NoOptions));
    EXPECT_TRUE(stream.setOptions(Socket::KeepAlive, 30));
    EXPECT_EQ(readOption<int>(stream, IPPROTO_TCP, TCP_KEEPIDLE), 30);
    EXPECT_EQ(readOption<int>(stream, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_TRUE(stream.setOptions(Socket::KeepAlive, 0));
    EXPECT_EQ(readOption<int>(stream, SOL_SOCKET, SO_KEEPALIVE), 0);

    datagram.close();
    stream.close();
}

TEST(SocketTest, FirstFailingOptionStopsTheRest)
{
    // A datagram socket has no TCP keep-alive: the receive buffer after it is not set.
    Socket datagram;
    ASSERT_TRUE(datagram.create(0, Socket::NoOptions));
    const int bufferBefore = readOption<int>(datagram, SOL_SOCKET, SO_RCVBUF);
    EXPECT_FALSE(datagram.setOptions(Socket::Broadcast | Socket::KeepAlive | Socket::ReceiveBufferSize, 4096));
    EXPECT_EQ(readOption<int>(datagram, SOL_SOCKET, SO_BROADCAST), 1);
    EXPECT_EQ(readOption<int>(datagram, SOL_SOCKET, SO_RCVBUF), bufferBefore);
    datagram.close();

    Socket none;
    EXPECT_FALSE(none.setOptions(Socket::Broadcast, 1));
}

TEST(SocketTest, ListenWithoutBacklogUses128)
{
    Socket listener;
    ASSERT_TRUE(listener.create(1, Socket::NoOptions));
    ASSERT_TRUE(listener.bind(NetAddress(Localhost, 0)));
    ASSERT_TRUE(listener.listen(-1));
    // For a listening socket the kernel reports its backlog limit here.
    const tcp_info info = readOption<tcp_info>(listener, IPPROTO_TCP, TCP_INFO);
    EXPECT_EQ(info.tcpi_sacked, 128u);
    listener.close();
}

TEST(SocketTest, StreamRoundTripOnLoopback)
{
    TcpPair pair;
    ASSERT_TRUE(pair.server.isValid());
    EXPECT_EQ(pair.peer, pair.client.getAddress());
    EXPECT_EQ(pair.client.getRemoteAddress(), pair.listener.getAddress());
    EXPECT_EQ(pair.server.getRemoteAddress(), pair.client.getAddress());
    EXPECT_EQ(pair.client.getRemoteAddress().getIp(), Localhost);

    const std::string message = "hello controller";
    EXPECT_EQ(pair.client.send(message.data(), message.size()), int(message.size()));
    ASSERT_EQ(pair.server.isReceiveReady(WaitMs), 1);
    char buffer[64] = {};
    bool wouldBlock = true;
    EXPECT_EQ(pair.server.receive(buffer, sizeof buffer, &wouldBlock), int(message.size()));
    EXPECT_FALSE(wouldBlock);
    EXPECT_EQ(std::string(buffer, message.size()), message);

    // Nothing waiting on a non-blocking socket.
    ASSERT_TRUE(pair.server.setOptions(Socket::NonBlocking, 1));
    wouldBlock = false;
    EXPECT_EQ(pair.server.receive(buffer, sizeof buffer, &wouldBlock), 0);
    EXPECT_TRUE(wouldBlock);

    // The peer's orderly end.
    EXPECT_TRUE(pair.client.shutdown(1));
    ASSERT_EQ(pair.server.isReceiveReady(WaitMs), 1);
    wouldBlock = true;
    EXPECT_EQ(pair.server.receive(buffer, sizeof buffer, &wouldBlock), 0);
    EXPECT_FALSE(wouldBlock);

    // Sending on a stream the peer has closed gives an error, not SIGPIPE.
    pair.server.close();
    const char byte = 'x';
    int result = 0;
    for (int i = 0; i < 100 && result >= 0; ++i)
        result = Socket::send(pair.client.getSocketId(), &byte, 1);
    EXPECT_EQ(result, -1);
}

TEST(SocketTest, DatagramRoundTripOnLoopback)
{
    Socket receiver = boundDatagram();
    Socket sender = boundDatagram();
    ASSERT_TRUE(receiver.setOptions(Socket::NonBlocking, 1));

    char buffer[64];
    NetAddress from(ip(1, 2, 3, 4), 5);
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from), 0);
    EXPECT_EQ(from, NetAddress(ip(1, 2, 3, 4), 5)); // untouched without a datagram

    const std::string message = "KiNET";
    EXPECT_EQ(sender.sendTo(message.data(), message.size(), receiver.getAddress()), int(message.size()));
    ASSERT_EQ(receiver.isReceiveReady(WaitMs), 1);
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from), int(message.size()));
    EXPECT_EQ(from, sender.getAddress());
    EXPECT_EQ(std::string(buffer, message.size()), message);

    receiver.close();
    sender.close();
}

TEST(SocketTest, ReadinessListKeepsTheReadyDescriptorsInOrder)
{
    Socket a = boundDatagram(), b = boundDatagram(), c = boundDatagram(), sender = boundDatagram();
    const char byte = 1;
    ASSERT_EQ(sender.sendTo(&byte, 1, c.getAddress()), 1);
    ASSERT_EQ(sender.sendTo(&byte, 1, a.getAddress()), 1);
    ASSERT_EQ(c.isReceiveReady(WaitMs), 1);
    ASSERT_EQ(a.isReceiveReady(WaitMs), 1);

    std::vector<std::uint32_t> list{std::uint32_t(a.getSocketId()), std::uint32_t(b.getSocketId()),
                                    std::uint32_t(c.getSocketId())};
    EXPECT_EQ(Socket::isReceiveReady(list, 0), 2);
    EXPECT_EQ(list, (std::vector<std::uint32_t>{std::uint32_t(a.getSocketId()), std::uint32_t(c.getSocketId())}));

    std::vector<std::uint32_t> quiet{std::uint32_t(b.getSocketId())};
    EXPECT_EQ(Socket::isReceiveReady(quiet, 0), 0);
    EXPECT_TRUE(quiet.empty());

    std::vector<std::uint32_t> writable{std::uint32_t(b.getSocketId())};
    EXPECT_EQ(Socket::isSendReady(writable, WaitMs), 1);
    EXPECT_EQ(writable.size(), 1u);

    // An invalid entry answers -1 at once and leaves the list alone.
    std::vector<std::uint32_t> invalid{std::uint32_t(a.getSocketId()), std::uint32_t(-1)};
    EXPECT_EQ(Socket::isReceiveReady(invalid, Socket::WaitForever), -1);
    EXPECT_EQ(invalid.size(), 2u);

    // A closed descriptor is an error that empties the list.
    const int closed = ::dup(b.getSocketId());
    ASSERT_GE(closed, 0);
    ::close(closed);
    std::vector<std::uint32_t> stale{std::uint32_t(a.getSocketId()), std::uint32_t(closed)};
    EXPECT_EQ(Socket::isReceiveReady(stale, 0), -1);
    EXPECT_TRUE(stale.empty());

    Socket none;
    EXPECT_EQ(none.isReceiveReady(0), -1);
    EXPECT_EQ(none.isConnected(WaitMs), 0);

    for (Socket* s : {&a, &b, &c, &sender})
        s->close();
}

TEST(SocketTest, ReadinessHasNoDescriptorLimit)
{
    // Descriptors beyond the old select limit of 1024 are waited on like any other.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    constexpr int High = 1500;
    if (limit.rlim_cur <= rlim_t(High)) {
        if (limit.rlim_max <= rlim_t(High))
            GTEST_SKIP() << "the descriptor limit is too low";
        rlimit raised = limit;
        raised.rlim_cur = High + 1;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);
    }
    Socket low = boundDatagram(), sender = boundDatagram();
    ASSERT_EQ(::dup2(low.getSocketId(), High), High);
    Socket high(static_cast<std::uint32_t>(High));
    const char byte = 1;
    ASSERT_EQ(sender.sendTo(&byte, 1, high.getAddress()), 1);
    EXPECT_EQ(high.isReceiveReady(WaitMs), 1);
    high.close();
    low.close();
    sender.close();
}

TEST(SocketTest, ConnectionInProgressAndRefused)
{
    Socket listener;
    ASSERT_TRUE(listener.create(1, Socket::NoOptions));
    ASSERT_TRUE(listener.bind(NetAddress(Localhost, 0)));
    ASSERT_TRUE(listener.listen(-1));

    Socket client;
    ASSERT_TRUE(client.create(1, Socket::NonBlocking));
    const int started = client.connect(listener.getAddress());
    EXPECT_GE(started, 0);
    EXPECT_EQ(client.isConnected(WaitMs), 1);
    client.close();

    // A port nobody listens on: the connection fails and is not reported as made.
    Socket unused;
    ASSERT_TRUE(unused.create(1, Socket::NoOptions));
    ASSERT_TRUE(unused.bind(NetAddress(Localhost, 0)));
    const NetAddress closedPort = unused.getAddress();
    unused.close();

    Socket refused;
    ASSERT_TRUE(refused.create(1, Socket::NonBlocking));
    const int attempt = refused.connect(closedPort);
    if (attempt == 0) {
        EXPECT_EQ(refused.isConnected(WaitMs), -1);
        EXPECT_EQ(Socket::getError(), ECONNREFUSED);
    } else {
        EXPECT_EQ(attempt, -1);
    }
    refused.close();
    listener.close();
}

TEST(SocketTest, CopiesShareOneDescriptor)
{
    Socket original = boundDatagram();
    const int descriptor = original.getSocketId();
    {
        Socket copy = original;
        EXPECT_EQ(copy.getSocketId(), descriptor);
    }
    // Dropping a copy does not close the descriptor.
    EXPECT_NE(fcntl(descriptor, F_GETFD), -1);

    Socket copy = original;
    EXPECT_TRUE(copy.close());
    EXPECT_FALSE(original.isValid());
    EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
    EXPECT_TRUE(original.close()); // already closed
    EXPECT_TRUE(original.shutdown(2));
    EXPECT_EQ(original.getAddress(), NetAddress());
    EXPECT_EQ(original.getRemoteAddress(), NetAddress());
}

TEST(SocketTest, AcceptFailureLeavesThePeerAlone)
{
    Socket listener;
    ASSERT_TRUE(listener.create(1, Socket::NonBlocking));
    ASSERT_TRUE(listener.bind(NetAddress(Localhost, 0)));
    ASSERT_TRUE(listener.listen(4));
    NetAddress peer(ip(1, 2, 3, 4), 5);
    const Socket accepted = listener.accept(peer);
    EXPECT_FALSE(accepted.isValid());
    EXPECT_EQ(peer, NetAddress(ip(1, 2, 3, 4), 5));
    listener.close();
}

TEST(SocketTest, BoundToTheLoopbackInterface)
{
    Socket receiver = boundDatagram();
    Socket sender = boundDatagram();
    const unsigned loopback = if_nametoindex("lo");
    ASSERT_NE(loopback, 0u);
    if (!Socket::setReceiveInterface(receiver.getSocketId(), loopback))
        GTEST_SKIP() << "binding to a device is not permitted here";
    char name[IF_NAMESIZE + 1] = {};
    socklen_t length = sizeof name;
    ASSERT_EQ(getsockopt(receiver.getSocketId(), SOL_SOCKET, SO_BINDTODEVICE, name, &length), 0);
    EXPECT_STREQ(name, "lo");
    EXPECT_FALSE(Socket::setReceiveInterface(receiver.getSocketId(), 0x7FFFFFF0)); // no such interface
    EXPECT_TRUE(receiver.setReceiveInterface(12345u)); // the member form does nothing

    const char byte = 7;
    ASSERT_EQ(sender.sendTo(&byte, 1, receiver.getAddress()), 1);
    EXPECT_EQ(receiver.isReceiveReady(WaitMs), 1);
    receiver.close();
    sender.close();
}

TEST(SocketTest, MulticastOnTheLoopbackInterface)
{
    // The interface table never lists loopback, so present it as a table entry.
    FakeInterfaces fake;
    const unsigned loopback = if_nametoindex("lo");
    FakeInterfaces::addresses() = {FakeInterfaces::ipv4("lo", loopback, Localhost, ip(255, 0, 0, 0))};
    ASSERT_TRUE(Network::initialise(false));

    Socket socket = boundDatagram();
    const NetAddress group(ip(239, 255, 70, 1), 0);
    EXPECT_FALSE(socket.setMulticastGroupMembership(group, false, loopback)); // not a member yet
    EXPECT_TRUE(socket.setMulticastGroupMembership(group, true, loopback));
    EXPECT_TRUE(socket.setMulticastGroupMembership(group, false, loopback));

    EXPECT_TRUE(socket.setMulticastInterface(Localhost));
    const in_addr chosen = readOption<in_addr>(socket, IPPROTO_IP, IP_MULTICAST_IF);
    EXPECT_EQ(ntohl(chosen.s_addr), Localhost);
    socket.close();
}

} // namespace SocketTestFile
