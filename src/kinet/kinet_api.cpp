/*
 * Runs a single KiNET link over UDP: it broadcasts a discovery request on one interface, turns the
 * replies into records for a callback, and sends port data and sync datagrams. The receive loop in
 * discoverSupplies hands each datagram to handleReply, which picks a handler by type. An
 * announcement makes its handler send further requests, and their answers come back through the
 * same loop. Outgoing datagrams are built in the link's one buffer and leave through sendPDU, so
 * apart from sendSync the senders need an open link, and each datagram must be sent before the
 * next is built.
 */
#include "kinet/kinet_api.h"

#include "pellin_core/arp_cache.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/network.h"
#include "pellin_core/socket.h"
#include "pellin_core/thread.h"
#include "pellin_core/uptime.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace KiNETAPI {

namespace {

constexpr std::uint8_t Magic[4] = {0x04, 0x01, 0xDC, 0x4A};
constexpr std::size_t HeaderSize = 12;
// One byte more than the header, so a handler may read d[12], the count in lists and reports,
// without a check of its own.
constexpr std::size_t MinimumReply = 13;

// The type travels low byte first at offset 6, so 0x0108 is sent as the bytes 08 01.
enum PduType : std::uint16_t {
    DiscoverSupplies = 0x0001,
    Announcement = 0x0002,
    PortListRequest = 0x000A,
    PortList = 0x000B,
    AnnouncementLongSerial = 0x000F,
    PortDataV1 = 0x0101,
    PortDataV2 = 0x0108,
    Sync = 0x0109,
    DeviceScanV1 = 0x0201,
    DeviceSeenOnPort1 = 0x0202,
    DeviceCountsOnPort1 = 0x0206,
    DeviceScanV2 = 0x0207,
    PortReport = 0x0208,
};

// Allocated by open() and freed by close(). Each link gets a new record, so a stop flag set for
// one run does not carry over to the next.
struct Internals
{
    std::uint32_t interface = 0;
    std::uint32_t broadcast = 0;
    std::uint8_t mode = Plain;
    std::atomic<bool> stop{false};
    Socket socket;
    // The send buffer, overwritten by each call of header().
    std::uint8_t pdu[BufferSize] = {};
    std::uint32_t ownAddress = 0;
    // The destination port of outgoing datagrams; the socket itself is bound to port 0, which lets
    // the system choose a local one.
    std::uint16_t port = Port;
};

// The one link of the process. It is created and freed by the thread that
// runs it; stop() may come from any thread and takes the lock so that it never
// writes into a record being freed.
std::mutex linkMutex;
// Atomic because senders and isOpen() read it without the lock. The release store in open() makes
// the filled-in record visible to a thread that loads the pointer with acquire.
std::atomic<Internals*> link{nullptr};

Internals* current()
{
    Internals* pInternals = link.load(std::memory_order_acquire);
    PELLIN_ASSERT(pInternals);
    return pInternals;
}

void put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t get16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// Goes from the last byte down to the first, so the first ends up lowest: 34 12 gives 0x1234. At
// most 8 bytes fit.
std::uint64_t getLittle(const std::uint8_t* at, std::size_t bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = bytes; i-- > 0;)
        value = value << 8 | at[i];
    return value;
}

// Addresses travel high byte first, unlike the other fields: C0 A8 00 05 gives 0xC0A80005.
std::uint32_t getBig32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// Writes the 12-byte header into the link's buffer and returns the buffer.
std::uint8_t* header(Internals& internals, std::uint16_t version, std::uint16_t type)
{
    std::uint8_t* pdu = internals.pdu;
    std::memcpy(pdu, Magic, sizeof Magic);
    put16(pdu + 4, version);
    put16(pdu + 6, type);
    std::memset(pdu + 8, 0, 4);
    return pdu;
}

// Sends 16 bytes, the header and a four-byte tail. It forces the send, so the ARP cache is not
// consulted.
void sendShort(std::uint16_t version, std::uint16_t type, std::uint32_t address, const std::uint8_t tail[4])
{
    Internals& internals = *current();
    std::uint8_t* pdu = header(internals, version, type);
    std::memcpy(pdu + HeaderSize, tail, 4);
    sendPDU(16, address, true);
}

constexpr std::uint8_t NoTail[4] = {0, 0, 0, 0};

void handleAnnouncement(const std::uint8_t* d, std::size_t n, std::uint16_t type, const Callback& callback)
{
    // The text starts after the fixed part, which is four bytes longer when the serial takes 8
    // bytes instead of 4.
    const std::size_t fixed = type == Announcement ? 32 : 36;
    if (n < fixed)
        return;
    KinetDiscoveryRecord record;
    record.kind = KinetDiscoveryRecord::SupplyAnnounced;
    record.address = getBig32(d + 12);
    std::copy_n(d + 16, 6, record.mac.begin());
    const std::uint16_t version = get16(d + 22);
    record.value = version;
    record.serial = getLittle(d + 24, type == Announcement ? 4 : 8);
    const std::uint8_t* textEnd = d + n;
    // Description and name are two consecutive strings, each ended by a zero. Without a zero after
    // the description both stay empty, while the name may also end with the datagram.
    const std::uint8_t* descriptionEnd = std::find(d + fixed, textEnd, 0);
    if (descriptionEnd != textEnd) {
        record.description.assign(d + fixed, descriptionEnd);
        record.name.assign(descriptionEnd + 1, std::find(descriptionEnd + 1, textEnd, 0));
    }

    // Wake the supply's port, then ask for its ports and devices.
    sendPortData(record.address, version, false, 0, nullptr, 512);
    Thread::_sleepMe(10);
    if (version >= 2)
        sendPortListRequest(record.address);
    sendDeviceScanRequest(record.address, version);
    // The answers to these requests are read by the loop that called this handler, so the supply's
    // record reaches the callback before them.
    callback(record);
}

void handlePortList(const std::uint8_t* d, std::size_t n, std::uint32_t sender, const Callback& callback)
{
    const std::size_t count = d[12];
    // Entries are 8 bytes each from offset 16, so a count of 2 needs at least 32 bytes. A list cut
    // short is dropped whole.
    if (16 + count * 8 > n)
        return;
    KinetDiscoveryRecord record;
    record.kind = KinetDiscoveryRecord::PortList;
    record.address = sender;
    // The first byte of an entry is the port and the second its value; if a port is repeated, the
    // last entry wins.
    for (std::size_t i = 0; i < count; ++i)
        record.ports[d[16 + i * 8]] = d[16 + i * 8 + 1];
    callback(record);
}

// A sub-record is a port, an entry kind, a data length and one byte that is not read, followed by
// the data. Each entry in the data becomes one record.
void handlePortReport(const std::uint8_t* d, std::size_t n, std::uint32_t sender, const Callback& callback)
{
    const std::size_t subRecords = d[12];
    // Every sub-record must lie within the datagram, or none is taken.
    std::size_t position = 16;
    for (std::size_t i = 0; i < subRecords; ++i) {
        // The first test must come first: it ensures that the length byte read by the second lies
        // inside the datagram.
        if (position + 4 > n || position + 4 + d[position + 2] > n)
            return;
        position += 4 + d[position + 2];
    }
    position = 16;
    for (std::size_t i = 0; i < subRecords; ++i) {
        const std::uint8_t port = d[position];
        const std::uint8_t entryKind = d[position + 1];
        const std::size_t length = d[position + 2];
        const std::uint8_t* data = d + position + 4;
        // Advanced before the switch, so that the continue for an unknown kind moves on to the
        // next sub-record.
        position += 4 + length;
        std::size_t entrySize = 0;
        std::int32_t kind = 0;
        switch (entryKind) {
        case 1: entrySize = 4, kind = KinetDiscoveryRecord::DeviceSeen; break;
        case 2: entrySize = 4, kind = KinetDiscoveryRecord::DeviceCount; break;
        case 3: entrySize = 8, kind = KinetDiscoveryRecord::Device64; break;
        case 4: entrySize = 6, kind = KinetDiscoveryRecord::Device48; break;
        default: continue;
        }
        // A length of 10 with 4-byte entries gives reads of 4, 4 and 2 bytes; a length of 0 gives
        // no record.
        for (std::size_t offset = 0; offset < length; offset += entrySize) {
            // A last entry cut short by the sub-record's length is read only
            // as far as the sub-record reaches.
            const std::size_t available = std::min(entrySize, length - offset);
            const std::uint64_t value = getLittle(data + offset, available);
            KinetDiscoveryRecord record;
            record.kind = kind;
            record.address = sender;
            record.value = port;
            if (kind == KinetDiscoveryRecord::DeviceCount)
                record.count = static_cast<std::uint32_t>(value);
            else if (kind != KinetDiscoveryRecord::DeviceSeen)
                record.serial = value;
            callback(record);
        }
    }
}

void handleReply(const std::uint8_t* d, std::size_t n, std::uint32_t sender, const Callback& callback)
{
    if (n < MinimumReply || std::memcmp(d, Magic, sizeof Magic) != 0)
        return;
    const std::uint16_t type = get16(d + 6);
    switch (type) {
    case Announcement:
    case AnnouncementLongSerial:
        handleAnnouncement(d, n, type, callback);
        break;
    case PortList:
        handlePortList(d, n, sender, callback);
        break;
    case DeviceSeenOnPort1: {
        KinetDiscoveryRecord record;
        record.kind = KinetDiscoveryRecord::DeviceSeen;
        record.address = sender;
        record.value = 1;
        callback(record);
        break;
    }
    case DeviceCountsOnPort1: {
        // The general minimum covers only the first of the four count bytes.
        if (n < 16)
            return;
        // The four counts are reported as one number for port 1: 3, 0, 2, 0 gives 5. A sum of zero
        // produces no record.
        const std::uint32_t sum = d[12] + d[13] + d[14] + d[15];
        if (sum == 0)
            return;
        KinetDiscoveryRecord record;
        record.kind = KinetDiscoveryRecord::DeviceCount;
        record.address = sender;
        record.value = 1;
        record.count = sum;
        callback(record);
        break;
    }
    case PortReport:
        handlePortReport(d, n, sender, callback);
        break;
    default:
        break;
    }
}

} // namespace

InterfaceState hostInterfaceState(std::uint32_t index)
{
    InterfaceState state;
    state.address = Network::getInterfaceIp(index);
    state.netmask = Network::getInterfaceSubnetMask(index);
    // The table holds no loopback interface, so loopback is never up here.
    state.upAndRunning = state.address != 0 && Network::isInterfaceConnected(index);
    return state;
}

// Returns false, leaving no new link behind, when the interface is down, the socket cannot be set
// up or a link already exists.
bool open(std::uint32_t interfaceIndex, std::uint8_t mode, const Environment& environment)
{
    const InterfaceState state =
        environment.interfaceState ? environment.interfaceState(interfaceIndex) : hostInterfaceState(interfaceIndex);
    if (!state.upAndRunning)
        return false;
    auto internals = std::make_unique<Internals>();
    internals->interface = interfaceIndex;
    internals->broadcast = environment.broadcastTarget ? environment.broadcastTarget : state.address | ~state.netmask;
    internals->mode = mode;
    internals->ownAddress = state.address;
    internals->port = environment.port;
    Socket& socket = internals->socket;
    // The chain ends at the first failure. The options come before bind because address reuse has
    // to be set by then.
    const bool made = socket.create(0, Socket::NoOptions)
                      && socket.setOptions(Socket::Broadcast | Socket::ReuseAddress, 1)
                      && socket.bind(NetAddress(state.address, 0))
                      && (!environment.bindToDevice || Socket::setReceiveInterface(socket.getSocketId(), interfaceIndex));
    if (!made) {
        _gDebugPrint("Failed to create KiNET socket %d\n", Socket::getError());
        socket.close();
        return false;
    }
    socket.setOptions(Socket::SendTimeout, 20);
    // Testing and storing under one lock lets only one of two simultaneous calls install its link.
    const std::lock_guard<std::mutex> lock(linkMutex);
    if (link.load())
        return socket.close(), false;
    link.store(internals.release(), std::memory_order_release);
    return true;
}

void close()
{
    Internals* closing = nullptr;
    {
        const std::lock_guard<std::mutex> lock(linkMutex);
        // Once the pointer is cleared under the lock, stop() can no longer reach the record, so it
        // can be freed outside the lock. A second close() finds null and returns.
        closing = link.exchange(nullptr);
    }
    if (!closing)
        return;
    closing->socket.close();
    delete closing;
}

bool isOpen()
{
    return link.load() != nullptr;
}

// Only sets a flag, which the discovery loop sees after its current wait. Without a link it does
// nothing, whereas a caller's stopRequested flag also holds before the link is opened.
void stop()
{
    const std::lock_guard<std::mutex> lock(linkMutex);
    if (Internals* internals = link.load())
        internals->stop.store(true);
}

// Blocks until the run time is over or a stop is seen, calling back on the calling thread. If a
// link is already open or cannot be opened, it returns without any callback.
void discoverSupplies(std::uint32_t interfaceIndex, const Callback& callback, const Environment& environment,
                      const std::atomic<bool>* stopRequested)
{
    if (isOpen() || !open(interfaceIndex, Plain, environment))
        return;
    Internals& internals = *link.load();
    const std::function<std::int64_t()> clock =
        environment.clock ? environment.clock : std::function<std::int64_t()>(getUptimeMilliseconds);
    sendDiscoverSupplies();
    const std::int64_t start = clock();
    std::int64_t last = start;
    // Kept apart from the link's buffer because handlers build new requests there while working on
    // a reply.
    std::uint8_t buffer[BufferSize];
    for (;;) {
        if (internals.stop.load() || (stopRequested && stopRequested->load()))
            break;
        // The bounded wait lets the loop check for a stop and for the end of the run even when no
        // replies arrive.
        const int ready = internals.socket.isReceiveReady(environment.waitMilliseconds);
        if (ready > 0) {
            NetAddress sender;
            const int received = internals.socket.receiveFrom(buffer, sizeof buffer, sender);
            // The socket hears its own broadcast: nothing from our address counts.
            if (received > 0 && sender.getIp() != internals.ownAddress)
                handleReply(buffer, static_cast<std::size_t>(received), sender.getIp(), callback);
        } else if (ready < 0) {
            Thread::_sleepMe(10); // an interrupted or failed wait must not spin
        }
        const std::int64_t now = clock();
        // Limits progress to one record per wait period, however quickly replies arrive.
        if (now - last > environment.waitMilliseconds) {
            KinetDiscoveryRecord progress;
            progress.kind = KinetDiscoveryRecord::Progress;
            // Percent of the run time, which must not be zero: 1500 of 3000 ms gives 50. The last
            // value can pass 100, as 3030 ms gives 101.
            progress.value = static_cast<std::uint32_t>((now - start) * 100 / environment.runMilliseconds);
            callback(progress);
            last = now;
        }
        if (now - start >= environment.runMilliseconds)
            break;
    }
    close();
}

void sendDiscoverSupplies()
{
    constexpr std::uint8_t Tail[4] = {0x0A, 0x01, 0xFA, 0xFA};
    sendShort(1, DiscoverSupplies, current()->broadcast, Tail);
}

void sendPortListRequest(std::uint32_t address)
{
    sendShort(1, PortListRequest, address, NoTail);
}

void sendDeviceScanRequest(std::uint32_t address, std::uint16_t protocolVersion)
{
    // Any version other than 1, including 0, gets the second form.
    if (protocolVersion == 1)
        sendShort(1, DeviceScanV1, address, NoTail);
    else
        sendShort(2, DeviceScanV2, address, NoTail);
}

void sendPortData(std::uint32_t address, std::uint16_t protocolVersion, bool flag, std::uint8_t port,
                  const std::uint8_t* payload, std::uint32_t length)
{
    Internals& internals = *current();
    const bool first = protocolVersion == 1;
    const std::size_t headerSize = first ? 21 : 24;
    // Keeps the caller's size, so that the copy below does not read past a payload whose length
    // was raised to 24. A 10-byte payload is followed by 14 zeros.
    const std::uint32_t given = length;
    if (payload && length <= 23)
        length = 24;
    if (headerSize + length > BufferSize) {
        _gDebugPrint("KiNETAPI::sendPortData payload of %u bytes refused\n", length);
        return;
    }
    std::uint8_t* pdu = header(internals, first ? 1 : 2, first ? PortDataV1 : PortDataV2);
    if (first) {
        std::memset(pdu + 12, 0, 4);
        std::memset(pdu + 16, 0xFF, 4);
        pdu[20] = 0;
    } else {
        std::memset(pdu + 12, 0xFF, 4);
        pdu[16] = port;
        pdu[17] = 0;
        put16(pdu + 18, static_cast<std::uint16_t>(internals.mode * 4));
        put16(pdu + 20, static_cast<std::uint16_t>(length));
        put16(pdu + 22, flag ? 0x0FFF : 0);
    }
    std::uint8_t* body = pdu + headerSize;
    // The buffer still holds the previous datagram, so the body is cleared first. With a null
    // payload these zeros are what is sent.
    std::memset(body, 0, length);
    if (payload) {
        std::memcpy(body, payload, given); // a short payload is padded with zeros
        // Checked here because the send below is forced. A null payload skips the check, so the
        // wake-up in handleAnnouncement goes out regardless of the ARP cache.
        if (address != internals.broadcast && !ArpCache::checkAddress(address))
            return;
    }
    sendPDU(static_cast<std::uint32_t>(headerSize + length), address, true);
}

void sendPortData(const PortDataTarget& target, const std::uint8_t* payload, std::uint32_t length)
{
    sendPortData(target.address, target.protocolVersion, target.flag != 0, target.port, payload, length);
}

// Does nothing without a link or in another mode, so callers need not test for either. It loads
// the pointer itself because current() asserts that a link exists.
void sendSync()
{
    Internals* internals = link.load(std::memory_order_acquire);
    if (!internals || internals->mode != Synchronised)
        return;
    std::uint8_t* pdu = header(*internals, 2, Sync);
    std::memset(pdu + HeaderSize, 0, 4);
    sendPDU(16, internals->broadcast, true);
}

// Sends the first length bytes of the link's buffer, which the caller must have filled. Unless
// forced, a target other than the broadcast address must pass the ARP cache check.
void sendPDU(std::uint32_t length, std::uint32_t address, bool force)
{
    Internals& internals = *current();
    if (length > BufferSize)
        return;
    if (!force && address != internals.broadcast && !ArpCache::checkAddress(address))
        return;
    const int sent = internals.socket.sendTo(internals.pdu, length, NetAddress(address, internals.port));
    // A failed or partial send is logged and not retried, and the caller is not told.
    if (sent < static_cast<int>(length))
        _gDebugPrint("KiNETAPI::sendPDU failed %d\n", Socket::getError());
}

} // namespace KiNETAPI
