/*
 * Lists the host's interface addresses through a query function that can be swapped while the
 * program runs. The system query turns each getifaddrs entry of a known family into one
 * InterfaceAddress, so an interface appears once for each of its addresses. The query in use sits
 * in one atomic pointer that is never null.
 */
#include "os/os_interfaces.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Pellin::Os {

namespace {

std::atomic<InterfaceQuery> g_query{&systemInterfaceQuery};

} // namespace

bool systemInterfaceQuery(std::vector<InterfaceAddress>& addresses)
{
    addresses.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // Some interfaces, such as a tunnel without an address, come with a null ifa_addr.
        if (!entry->ifa_addr || !entry->ifa_name)
            continue;
        InterfaceAddress item;
        item.name = entry->ifa_name;
        item.flags = entry->ifa_flags;
        item.index = if_nametoindex(entry->ifa_name);
        switch (entry->ifa_addr->sa_family) {
        case AF_INET: {
            sockaddr_in address;
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            item.kind = InterfaceAddress::Kind::Ipv4;
            item.address = ntohl(address.sin_addr.s_addr);
            if (entry->ifa_netmask) {
                sockaddr_in mask;
                std::memcpy(&mask, entry->ifa_netmask, sizeof mask);
                item.netmask = ntohl(mask.sin_addr.s_addr);
            }
            break;
        }
        case AF_INET6: {
            sockaddr_in6 address;
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            item.kind = InterfaceAddress::Kind::Ipv6;
            std::memcpy(item.address6.data(), &address.sin6_addr, 16);
            item.scopeId = address.sin6_scope_id;
            break;
        }
        case AF_PACKET: {
            sockaddr_ll link;
            std::memcpy(&link, entry->ifa_addr, sizeof link);
            item.kind = InterfaceAddress::Kind::Link;
            // Addresses of another length, such as InfiniBand's twenty bytes, are left out; the
            // entry itself stays.
            if (link.sll_halen == item.hardwareAddress.size()) {
                std::memcpy(item.hardwareAddress.data(), link.sll_addr, item.hardwareAddress.size());
                item.hasHardwareAddress = true;
            }
            // The index sent with the entry is preferred to the lookup by name, which fails once
            // the interface is gone or renamed.
            if (link.sll_ifindex > 0)
                item.index = static_cast<std::uint32_t>(link.sll_ifindex);
            break;
        }
        default:
            // Goes on with the outer loop, so an unknown family adds nothing.
            continue;
        }
        addresses.push_back(std::move(item));
    }
    freeifaddrs(list);
    return true;
}

InterfaceQuery interfaceQuery()
{
    return g_query.load(std::memory_order_acquire);
}

InterfaceQuery setInterfaceQuery(InterfaceQuery query)
{
    return g_query.exchange(query ? query : &systemInterfaceQuery, std::memory_order_acq_rel);
}

} // namespace Pellin::Os
