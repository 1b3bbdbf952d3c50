#pragma once

// The host's interface addresses as the system lists them (getifaddrs), behind
// a seam so tests can present interfaces of their own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Pellin::Os {

struct InterfaceAddress
{
    enum class Kind { Link, Ipv4, Ipv6 };

    std::string name;         // the interface's name, e.g. eth0
    std::uint32_t index = 0;  // the system's interface index, 0 when it has none
    std::uint32_t flags = 0;  // IFF_UP, IFF_RUNNING, IFF_LOOPBACK, IFF_BROADCAST ...
    Kind kind = Kind::Link;
    std::uint32_t address = 0; // Ipv4: host byte order
    std::uint32_t netmask = 0; // Ipv4: host byte order
    std::array<std::uint8_t, 16> address6{}; // Ipv6
    std::uint32_t scopeId = 0;               // Ipv6
    std::array<std::uint8_t, 6> hardwareAddress{}; // Link: wire order
    bool hasHardwareAddress = false;               // Link: a six-byte hardware address
};

// Fills `addresses` in the system's order; false when the list cannot be read.
using InterfaceQuery = bool (*)(std::vector<InterfaceAddress>& addresses);

InterfaceQuery interfaceQuery();
InterfaceQuery setInterfaceQuery(InterfaceQuery query); // returns the previous one; null restores the system's
bool systemInterfaceQuery(std::vector<InterfaceAddress>& addresses);

} // namespace Pellin::Os
