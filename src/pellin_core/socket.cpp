/*
 * Turns BSD socket calls into results a caller can poll: system failures come back as false or -1
 * with the reason left in errno, while a send or receive that merely has to be retried gives 0.
 * Addresses pass through one pair of converters, and the readiness waits all end in a single poll
 * routine. A client calls create, sets options, connects and, while the result is 0, asks
 * isConnected; a server goes through create, bind, listen, isAcceptReady and accept. Descriptor
 * state sits in a SocketData shared by copies, so closing one copy invalidates the others.
 */
#include "pellin_core/socket.h"

#include "pellin_core/network.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int DefaultBacklog = 128;

// getNetIp and getNetPort must already deliver network byte order, since nothing is swapped here;
// fromSockaddr does swap, because the NetAddress constructor is given host order.
sockaddr_in toSockaddr(const NetAddress& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = endpoint.getNetIp();
    address.sin_port = endpoint.getNetPort();
    return address;
}

NetAddress fromSockaddr(const sockaddr_in& address)
{
    return NetAddress(ntohl(address.sin_addr.s_addr), ntohs(address.sin_port));
}

// EINTR counts as blocking, so a call interrupted by a signal is reported as "nothing done yet"
// and the caller's normal retry covers it.
bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

template <typename T>
bool setOption(int descriptor, int level, int name, const T& value)
{
    return ::setsockopt(descriptor, level, name, &value, sizeof value) == 0;
}

// Splits into whole seconds and a microsecond rest, as tv_usec must stay below one million: 1500
// ms becomes 1 s and 500000 us. A value of 0 gives a zero timeval, which the socket time-out
// options take as no time limit.
timeval toTimeval(std::uint32_t milliseconds)
{
    timeval time{};
    time.tv_sec = static_cast<time_t>(milliseconds / 1000);
    time.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return time;
}

// Shared by all readiness waits. An empty list is still polled, so the call then just sleeps for
// the time-out.
int waitFor(std::vector<std::uint32_t>& descriptors, int milliseconds, short events)
{
    std::vector<pollfd> polled;
    polled.reserve(descriptors.size());
    for (std::uint32_t descriptor : descriptors) {
        // poll silently ignores negative descriptors, so without this test an unset socket would
        // look like a time-out. It runs before anything clears the list, which keeps the caller's
        // list intact on this path.
        if (static_cast<int>(descriptor) == -1)
            return -1;
        polled.push_back(pollfd{static_cast<int>(descriptor), events, 0});
    }
    if (milliseconds < 0) { // not a time-out: the same error as an invalid select time-out
        descriptors.clear();
        errno = EINVAL;
        return -1;
    }
    // poll takes -1 for an unlimited wait. Other negative values were rejected above, so only
    // WaitForever can produce it.
    const int timeout = milliseconds == Socket::WaitForever ? -1 : milliseconds;
    const int result = ::poll(polled.data(), polled.size(), timeout);
    bool closedDescriptor = false;
    // poll does not fail for a descriptor that is not open; it flags the entry with POLLNVAL and
    // counts it as ready. Turning that into EBADF keeps a dead descriptor from being returned as
    // usable.
    for (const pollfd& entry : polled)
        closedDescriptor = closedDescriptor || (entry.revents & POLLNVAL) != 0;
    if (result < 0 || closedDescriptor) {
        descriptors.clear();
        if (closedDescriptor)
            errno = EBADF;
        return -1;
    }
    std::size_t kept = 0;
    // Compacts in place: with 5, 7, 9 polled and 7 and 9 ready, the list becomes 7, 9 and the
    // result is 2. Any event counts, including POLLERR and POLLHUP, which poll reports unasked, so
    // a failed socket also ends the wait.
    for (std::size_t i = 0; i < polled.size(); ++i) {
        if (polled[i].revents != 0)
            descriptors[kept++] = descriptors[i];
    }
    descriptors.resize(kept);
    return result;
}

// An unset descriptor of -1 survives the conversion to unsigned and back, so waitFor still
// recognises it and returns -1.
int waitForOne(int descriptor, int milliseconds, short events)
{
    std::vector<std::uint32_t> descriptors{static_cast<std::uint32_t>(descriptor)};
    return waitFor(descriptors, milliseconds, events);
}

} // namespace

Socket::Socket() : m_data(std::make_shared<SocketData>()) {}

// Wraps an existing descriptor in a new SocketData. Two Sockets built from the same number do not
// share state: closing one leaves the other holding a stale number.
Socket::Socket(std::uint32_t descriptor) : m_data(std::make_shared<SocketData>())
{
    m_data->descriptor = static_cast<int>(descriptor);
}

Socket::~Socket() = default;

bool Socket::create(std::uint32_t kind, SocketOption options)
{
    // Refusing a second create keeps the descriptor already held from being overwritten and
    // leaked.
    if (isValid())
        return false;
    const int descriptor = ::socket(AF_INET, kind == 0 ? SOCK_DGRAM : SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    m_data->descriptor = descriptor;
    if (options != NoOptions)
        setOptions(options, 1);
    return true;
}

// Options applied before a failure stay in force, so false can mean a partly configured socket.
// On/off options use only whether value is non-zero; several bits in one call share the same
// value.
bool Socket::setOptions(std::uint32_t options, std::uint32_t value)
{
    const int descriptor = m_data->descriptor;
    const int flag = value != 0 ? 1 : 0;
    if ((options & Broadcast) && !setOption(descriptor, SOL_SOCKET, SO_BROADCAST, flag))
        return false;
    if (options & NonBlocking) {
        // Reads the current flags first so that changing O_NONBLOCK leaves the other status flags
        // alone.
        const int modes = ::fcntl(descriptor, F_GETFL);
        if (modes < 0 || ::fcntl(descriptor, F_SETFL, flag ? (modes | O_NONBLOCK) : (modes & ~O_NONBLOCK)) < 0)
            return false;
    }
    if ((options & ReuseAddress) && !setOption(descriptor, SOL_SOCKET, SO_REUSEADDR, flag))
        return false;
    if ((options & MulticastTtl) && !setOption(descriptor, IPPROTO_IP, IP_MULTICAST_TTL, int(value)))
        return false;
    if ((options & MulticastLoopback) && !setOption(descriptor, IPPROTO_IP, IP_MULTICAST_LOOP, flag))
        return false;
    if ((options & SendTimeout) && !setOption(descriptor, SOL_SOCKET, SO_SNDTIMEO, toTimeval(value)))
        return false;
    if ((options & ReceiveTimeout) && !setOption(descriptor, SOL_SOCKET, SO_RCVTIMEO, toTimeval(value)))
        return false;
    if (options & KeepAlive) {
        // The kernel takes no idle time of 0; 0 only switches keep-alive off.
        if (value != 0 && !setOption(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, int(value)))
            return false;
        if (!setOption(descriptor, SOL_SOCKET, SO_KEEPALIVE, flag))
            return false;
    }
    if ((options & ReceiveBufferSize) && !setOption(descriptor, SOL_SOCKET, SO_RCVBUF, int(value)))
        return false;
    return true;
}

bool Socket::bind(const NetAddress& endpoint, std::uint32_t)
{
    const sockaddr_in address = toSockaddr(endpoint);
    return ::bind(m_data->descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool Socket::listen(int backlog)
{
    return ::listen(m_data->descriptor, backlog == -1 ? DefaultBacklog : backlog) == 0;
}

int Socket::connect(const NetAddress& endpoint)
{
    const sockaddr_in address = toSockaddr(endpoint);
    if (::connect(m_data->descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return 1;
    // EINPROGRESS arises on a non-blocking socket; the outcome must then be fetched with
    // isConnected.
    return errno == EINPROGRESS ? 0 : -1;
}

// The result has its own SocketData, independent of the listener, and must be closed separately.
// On Linux it does not inherit the listener's O_NONBLOCK, so set that option again if it is
// needed.
Socket Socket::accept(NetAddress& peer)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const int descriptor = ::accept(m_data->descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    if (descriptor < 0)
        return Socket();
    peer = fromSockaddr(address);
    return Socket(static_cast<std::uint32_t>(descriptor));
}

int Socket::send(const void* data, std::size_t length)
{
    return send(m_data->descriptor, data, length);
}

// May send fewer bytes than asked for on a stream; the caller must continue from the returned
// count. MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a
// process-ending signal.
int Socket::send(int descriptor, const void* data, std::size_t length)
{
    const ssize_t sent = ::send(descriptor, data, length, MSG_NOSIGNAL);
    if (sent >= 0)
        return static_cast<int>(sent);
    return wouldBlock(errno) ? 0 : -1;
}

int Socket::sendTo(const void* data, std::size_t length, const NetAddress& endpoint)
{
    const sockaddr_in address = toSockaddr(endpoint);
    const ssize_t sent = ::sendto(m_data->descriptor, data, length, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent >= 0)
        return static_cast<int>(sent);
    return wouldBlock(errno) ? 0 : -1;
}

int Socket::receive(void* buffer, std::size_t size, bool* wouldBlockOut)
{
    // Cleared first so that a flag left true by an earlier call cannot make the end of the stream
    // look like an empty queue.
    if (wouldBlockOut)
        *wouldBlockOut = false;
    const ssize_t received = ::recv(m_data->descriptor, buffer, size, 0);
    if (received >= 0)
        return static_cast<int>(received);
    if (wouldBlock(errno)) {
        if (wouldBlockOut)
            *wouldBlockOut = true;
        return 0;
    }
    return -1;
}

// An empty datagram also returns 0, but unlike the nothing-waiting case it does write sender.
int Socket::receiveFrom(void* buffer, std::size_t size, NetAddress& sender)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const ssize_t received =
        ::recvfrom(m_data->descriptor, buffer, size, 0, reinterpret_cast<sockaddr*>(&address), &length);
    if (received >= 0) {
        sender = fromSockaddr(address);
        return static_cast<int>(received);
    }
    return wouldBlock(errno) ? 0 : -1;
}

int Socket::isReceiveReady(std::vector<std::uint32_t>& descriptors, int milliseconds)
{
    return waitFor(descriptors, milliseconds, POLLIN);
}

int Socket::isSendReady(std::vector<std::uint32_t>& descriptors, int milliseconds)
{
    return waitFor(descriptors, milliseconds, POLLOUT);
}

int Socket::isReceiveReady(int milliseconds) const
{
    return waitForOne(m_data->descriptor, milliseconds, POLLIN);
}

// A listening socket becomes readable when a connection is waiting, hence the same event as for
// receiving.
int Socket::isAcceptReady(int milliseconds) const
{
    return waitForOne(m_data->descriptor, milliseconds, POLLIN);
}

int Socket::isSendReady(int milliseconds) const
{
    return waitForOne(m_data->descriptor, milliseconds, POLLOUT);
}

int Socket::isConnected(int milliseconds) const
{
    const int descriptor = m_data->descriptor;
    if (descriptor == -1)
        return 0;
    const int result = waitForOne(descriptor, milliseconds, POLLOUT);
    if (result <= 0)
        return result;
    // A failed connection becomes writable too: only a clean socket is connected.
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so the failure is reported by this call and is not there
    // for a second one. A refused connection polls as 1, yields ECONNREFUSED here and ends as -1,
    // with errno set for getError.
    if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return -1;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return result;
}

NetAddress Socket::getAddress() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_data->descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET)
        return NetAddress();
    return fromSockaddr(address);
}

NetAddress Socket::getRemoteAddress() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_data->descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET)
        return NetAddress();
    return fromSockaddr(address);
}

// Ends traffic in the chosen direction for all copies but keeps the descriptor; close is still
// needed to release it.
bool Socket::shutdown(int how)
{
    if (m_data->descriptor == -1)
        return true;
    const int mode = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
    return ::shutdown(m_data->descriptor, mode) == 0;
}

bool Socket::close()
{
    const int descriptor = m_data->descriptor;
    if (descriptor == -1)
        return true;
    // Forgotten before closing and even if ::close fails: the kernel may hand the number out
    // again, and a second close could hit an unrelated file.
    m_data->descriptor = -1;
    return ::close(descriptor) == 0;
}

// Call it right after the failure, since any later library call may overwrite errno.
int Socket::getError()
{
    return errno;
}

// SO_BINDTODEVICE wants a device name, so the index is looked up first; an index without an
// interface gives false and leaves the socket unchanged.
bool Socket::setReceiveInterface(int descriptor, std::uint32_t interfaceIndex)
{
    char name[IF_NAMESIZE] = {};
    if (!if_indextoname(interfaceIndex, name))
        return false;
    return ::setsockopt(descriptor, SOL_SOCKET, SO_BINDTODEVICE, name, socklen_t(strnlen(name, IF_NAMESIZE))) == 0;
}

bool Socket::setReceiveInterface(std::uint32_t)
{
    return true;
}

// Leaving must name the same interface as joining did, as the kernel keeps memberships per group
// and interface. getInterfaceIp is treated as host byte order.
bool Socket::setMulticastGroupMembership(const NetAddress& group, bool join, std::uint32_t interfaceIndex)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = group.getNetIp();
    request.imr_interface.s_addr = htonl(Network::getInterfaceIp(interfaceIndex));
    return setOption(m_data->descriptor, IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, request);
}

bool Socket::joinMulticastGroupOnAddress(const NetAddress& group, std::uint32_t interfaceAddress)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = group.getNetIp();
    request.imr_interface.s_addr = htonl(interfaceAddress);
    return setOption(m_data->descriptor, IPPROTO_IP, IP_ADD_MEMBERSHIP, request);
}

// Selects the interface for outgoing multicast only; receiving depends on the group memberships.
// The address is in host byte order, and 0 restores the system's choice.
bool Socket::setMulticastInterface(std::uint32_t address)
{
    in_addr interfaceAddress{};
    interfaceAddress.s_addr = htonl(address);
    return setOption(m_data->descriptor, IPPROTO_IP, IP_MULTICAST_IF, interfaceAddress);
}
