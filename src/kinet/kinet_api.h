#pragma once

// The KiNET protocol interface: one UDP link on a chosen network interface at
// a time, the protocol data units this system sends, and the discovery that
// finds the power supplies on the interface's subnet, asks each for its ports
// and the devices on them, and hands every parsed reply to a callback.
//
// Replies are outside input: each is read only within its datagram, and a
// reply whose fixed part, counts or sub-record lengths reach past its end is
// ignored whole.

#include "kinet/kinet_discovery_record.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace KiNETAPI {

constexpr std::uint16_t Port = 6038;
constexpr std::size_t BufferSize = 1472;
constexpr std::int64_t RunMilliseconds = 15000;
constexpr int WaitMilliseconds = 1000;

enum Mode : std::uint8_t { Plain = 0, Synchronised = 1 };

// What the link needs to know of a network interface.
struct InterfaceState
{
    bool upAndRunning = false; // with an IPv4 address, not loopback
    std::uint32_t address = 0; // host order
    std::uint32_t netmask = 0;
};

// Where a link speaks and what it knows of the interfaces. The host's form
// reads the interface table (loopback never qualifies), binds the socket to
// the interface's device and speaks on port 6038 to the subnet's directed
// broadcast; tests point all of it at a fake supply on loopback and may time
// the run by a clock of their own.
struct Environment
{
    std::uint16_t port = Port;
    std::function<InterfaceState(std::uint32_t index)> interfaceState; // empty: the host's table
    // The interfaces a scan of "every interface" covers; empty: the host's table.
    std::function<std::vector<std::uint32_t>()> interfaces;
    std::uint32_t broadcastTarget = 0;                                  // 0: address | ~netmask
    bool bindToDevice = true;
    std::int64_t runMilliseconds = RunMilliseconds;
    int waitMilliseconds = WaitMilliseconds;
    // Milliseconds on a monotonic clock, read once at the start of a run and
    // once after each wait; progress and the run's end follow its readings.
    // Empty: the process's uptime.
    std::function<std::int64_t()> clock;
};

struct PortDataTarget
{
    std::uint16_t protocolVersion = 0;
    std::uint8_t flag = 0;
    std::uint32_t address = 0;
    std::uint8_t port = 0;
};

using Callback = std::function<void(KinetDiscoveryRecord& record)>;

// The interface as the host's table has it now; loopback is never up.
InterfaceState hostInterfaceState(std::uint32_t interfaceIndex);

// False when the interface is not up and running or the socket cannot be set
// up; a link already open stays as it is and the call fails.
bool open(std::uint32_t interfaceIndex, std::uint8_t mode, const Environment& environment = Environment());
void close();
bool isOpen();

// Runs a whole discovery on the calling thread (up to about 16 s) and closes
// the link. Returns at once, without records, while another link is open or
// when the link cannot be opened. The run also ends when *stopRequested is set.
void discoverSupplies(std::uint32_t interfaceIndex, const Callback& callback,
                      const Environment& environment = Environment(),
                      const std::atomic<bool>* stopRequested = nullptr);
// Sets the stop flag of the open link, if any; safe from any thread, also
// while the link is being closed.
void stop();

// The builders need an open link.
void sendDiscoverSupplies();
void sendPortListRequest(std::uint32_t address);
void sendDeviceScanRequest(std::uint32_t address, std::uint16_t protocolVersion);
// A payload of up to 1448 bytes (version 2) or 1451 (version 1); a longer one
// is refused. Without a payload, length zero bytes are sent.
void sendPortData(std::uint32_t address, std::uint16_t protocolVersion, bool flag, std::uint8_t port,
                  const std::uint8_t* payload, std::uint32_t length);
void sendPortData(const PortDataTarget& target, const std::uint8_t* payload, std::uint32_t length);
void sendSync(); // only on a synchronised link
// Sends the first length bytes of the link's buffer. Unless forced, a unicast
// send goes only when the unicast gate admits the address.
void sendPDU(std::uint32_t length, std::uint32_t address, bool force);

} // namespace KiNETAPI
