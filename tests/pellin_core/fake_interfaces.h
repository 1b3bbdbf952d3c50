/*
 * Replaces the process-wide interface query while an object of the class lives, so that network
 * code sees the entries a test puts into addresses(). The query is a static function without an
 * object to read from, so the list, the call count and the failure switch are statics shared by
 * all instances. Use one instance at a time, as a second would clear the first one's entries.
 */
#pragma once

// Presents a made-up list of interface addresses in place of the system's, and
// starts and ends with an empty interface table.

#include "os/os_interfaces.h"
#include "pellin_core/network.h"

#include <net/if.h>

#include <string>
#include <vector>

namespace TestSupport {

class FakeInterfaces
{
public:
    using Entry = Pellin::Os::InterfaceAddress;

    FakeInterfaces()
    {
        Network::cleanup();
        addresses().clear();
        queries() = 0;
        failing() = false;
        m_previous = Pellin::Os::setInterfaceQuery(&query);
    }
    // The table is emptied before the real query returns, so no made-up interface outlives the
    // test.
    ~FakeInterfaces()
    {
        Network::cleanup();
        Pellin::Os::setInterfaceQuery(m_previous);
    }
    FakeInterfaces(const FakeInterfaces&) = delete;
    FakeInterfaces& operator=(const FakeInterfaces&) = delete;

    static constexpr std::uint32_t UpRunning = IFF_UP | IFF_RUNNING | IFF_BROADCAST;

    static Entry ipv4(const std::string& name, std::uint32_t index, std::uint32_t address, std::uint32_t netmask,
                      std::uint32_t flags = UpRunning)
    {
        Entry entry;
        entry.name = name;
        entry.index = index;
        entry.flags = flags;
        entry.kind = Entry::Kind::Ipv4;
        entry.address = address;
        entry.netmask = netmask;
        return entry;
    }

    // A link entry carries the hardware address; the IPv4 entry of the same interface is a
    // separate one with the same name and index.
    static Entry link(const std::string& name, std::uint32_t index, std::array<std::uint8_t, 6> hardware)
    {
        Entry entry;
        entry.name = name;
        entry.index = index;
        entry.flags = UpRunning;
        entry.kind = Entry::Kind::Link;
        entry.hardwareAddress = hardware;
        entry.hasHardwareAddress = true;
        return entry;
    }

    static std::vector<Entry>& addresses()
    {
        static std::vector<Entry> instance;
        return instance;
    }
    static int& queries()
    {
        static int count = 0;
        return count;
    }
    static bool& failing()
    {
        static bool fail = false;
        return fail;
    }

private:
    static bool query(std::vector<Entry>& out)
    {
        // Failed queries count as well.
        ++queries();
        if (failing())
            return false;
        out = addresses();
        return true;
    }

    Pellin::Os::InterfaceQuery m_previous = nullptr;
};

// Puts the first octet in the top byte: ip(192, 168, 0, 1) is 0xC0A80001.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

} // namespace TestSupport
