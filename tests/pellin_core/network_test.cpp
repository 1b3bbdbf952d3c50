/*
 * Pins the address type, the subnet arithmetic and the table of network interfaces. The first
 * tests are pure calculations on 32-bit IPv4 values, with the first octet in the top bits. The
 * table tests replace the system's address list with a fake one, build the table through
 * initialise, then change the fake list to see which values are read afresh and which stay as
 * recorded. One test reads the real host instead. The table outlives a single call, so cleanup has
 * to empty it before a fresh start.
 */
#include "pellin_core/network.h"

#include "fake_interfaces.h"

#include <gtest/gtest.h>

#include <net/if.h>

using TestSupport::FakeInterfaces;
using TestSupport::ip;

TEST(NetAddressTest, TextWithAndWithoutPort)
{
    const NetAddress endpoint(ip(192, 168, 1, 20), 6038);
    EXPECT_EQ(endpoint.toString(true), "192.168.1.20:6038");
    EXPECT_EQ(endpoint.toString(false), "192.168.1.20");
    EXPECT_EQ(Network::ipAddressToStdString(ip(10, 0, 0, 255)), "10.0.0.255");
}

TEST(NetAddressTest, ConstructionAndByteOrder)
{
    EXPECT_EQ(NetAddress().toString(true), "0.0.0.0:0");
    // The port value 0xFFFF is not kept: the constructor turns it into 0.
    EXPECT_EQ(NetAddress(ip(10, 1, 2, 3), 0xFFFF).getPort(), 0);
    // A port given alone is paired with the address 255.255.255.255.
    EXPECT_EQ(NetAddress(std::uint16_t(6038)).toString(true), "255.255.255.255:6038");

    const NetAddress endpoint(ip(192, 168, 1, 20), 6038);
    const std::uint32_t netIp = endpoint.getNetIp();
    // Looks at the bytes as they lie in memory, so the check holds on hosts of either byte order:
    // network order puts 192 first and 20 last.
    const auto* octets = reinterpret_cast<const std::uint8_t*>(&netIp);
    EXPECT_EQ(octets[0], 192);
    EXPECT_EQ(octets[3], 20);
    const std::uint16_t netPort = endpoint.getNetPort();
    const auto* portBytes = reinterpret_cast<const std::uint8_t*>(&netPort);
    // 6038 is 0x1796, so the bytes in network order are 0x17 and 0x96.
    EXPECT_EQ(portBytes[0], 6038 >> 8);
    EXPECT_EQ(portBytes[1], 6038 & 0xFF);

    NetAddress changed = endpoint;
    // Clearing the address must leave the port alone.
    changed.clearAddress();
    EXPECT_EQ(changed.toString(true), "0.0.0.0:6038");
    changed.setPort(80);
    changed.clearPort();
    EXPECT_EQ(changed.toString(true), "0.0.0.0:0");
}

TEST(NetAddressTest, Kinds)
{
    struct Case
    {
        std::uint32_t address;
        bool multicast, broadcast, loopback;
    };
    const Case cases[] = {
        {ip(224, 0, 0, 1), true, false, false},
        {ip(239, 255, 255, 250), true, false, false},
        {ip(240, 0, 0, 1), false, false, false},
        {ip(223, 255, 255, 254), false, false, false},
        {ip(10, 0, 0, 255), false, true, false},
        {ip(127, 0, 0, 1), false, false, true},
        {ip(128, 0, 0, 1), false, false, false},
    };
    for (const Case& c : cases) {
        const NetAddress endpoint(c.address, 1);
        SCOPED_TRACE(endpoint.toString(false));
        EXPECT_EQ(endpoint.isMulticast(), c.multicast);
        EXPECT_EQ(endpoint.isBroadcast(), c.broadcast);
        EXPECT_EQ(endpoint.isLoopback(), c.loopback);
    }
}

TEST(NetworkTest, AddressClasses)
{
    struct Case
    {
        std::uint32_t address;
        Network::AddressClass addressClass;
        std::uint32_t hostId;
    };
    // The host id is what the class mask leaves over: the low 24 bits for class A, 16 for B and 8
    // for C. An address outside these classes has no such mask and comes back whole.
    const Case cases[] = {
        {ip(10, 1, 2, 3), Network::ClassA, 0x010203},
        {ip(172, 16, 2, 3), Network::ClassB, 0x0203},
        {ip(192, 168, 1, 20), Network::ClassC, 20},
        {ip(224, 0, 0, 1), Network::OtherClass, ip(224, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Network::ipAddressToStdString(c.address));
        EXPECT_EQ(Network::getAddressClass(c.address), c.addressClass);
        EXPECT_EQ(Network::getHostId(c.address), c.hostId);
    }
    // 0, 1 and 2 stand for classes A, B and C. The other indexes tried give an empty mask.
    EXPECT_EQ(Network::getClassSubnetMask(0), ip(255, 0, 0, 0));
    EXPECT_EQ(Network::getClassSubnetMask(1), ip(255, 255, 0, 0));
    EXPECT_EQ(Network::getClassSubnetMask(2), ip(255, 255, 255, 0));
    EXPECT_EQ(Network::getClassSubnetMask(3), 0u);
    EXPECT_EQ(Network::getClassSubnetMask(7), 0u);
}

TEST(NetworkTest, PrefixLengthsAndMasks)
{
    EXPECT_EQ(Network::getCidrRoutingPrefix(ip(255, 255, 255, 0)), 24);
    EXPECT_EQ(Network::getCidrRoutingPrefix(0), 0);
    // A mask whose one bits are not a single run from the top has no prefix length. 255 marks
    // that, being outside the real range of 0 to 32.
    EXPECT_EQ(Network::getCidrRoutingPrefix(ip(255, 0, 255, 0)), 255);
    EXPECT_EQ(Network::getCidrRoutingPrefix(0xFFFFFFFFu), 32);
    EXPECT_EQ(Network::getCidrRoutingPrefix(ip(128, 0, 0, 0)), 1);
    EXPECT_EQ(Network::getCidrRoutingPrefix(ip(0, 0, 0, 255)), 255);
    // 0 and 32 are the edge cases, as shifting a 32-bit value by 32 is undefined in C++. Lengths
    // above 32 count as 32.
    EXPECT_EQ(Network::buildSubnetMask(0), 0u);
    EXPECT_EQ(Network::buildSubnetMask(33), 0xFFFFFFFFu);
    EXPECT_EQ(Network::buildSubnetMask(32), 0xFFFFFFFFu);
    // Twenty bits fill two octets and the top four bits of the third, 11110000 or 240.
    EXPECT_EQ(Network::buildSubnetMask(20), ip(255, 255, 240, 0));
}

TEST(NetworkTest, ValidGateways)
{
    const std::uint32_t mask = ip(255, 255, 255, 0);
    EXPECT_TRUE(Network::isValidGateway(ip(10, 0, 0, 5), mask, ip(10, 0, 0, 1)));
    EXPECT_FALSE(Network::isValidGateway(ip(10, 0, 0, 5), mask, ip(10, 0, 0, 5)));
    EXPECT_FALSE(Network::isValidGateway(ip(10, 0, 0, 5), mask, ip(10, 0, 0, 0)));
    EXPECT_FALSE(Network::isValidGateway(ip(10, 0, 0, 5), mask, ip(10, 0, 0, 255)));
    EXPECT_FALSE(Network::isValidGateway(ip(10, 0, 0, 5), mask, ip(10, 0, 1, 1)));
}

TEST(NetworkTest, ValidateIpSettings)
{
    struct Case
    {
        const char* name;
        std::uint32_t address, netmask, gateway;
        bool valid;
        std::uint32_t flags;
        std::uint32_t gatewayAfter;
    };
    const std::uint32_t mask24 = ip(255, 255, 255, 0);
    // The first row is the surprising one: a gateway outside the subnet is accepted with no flag,
    // but replaced by the host's own address, here 10.0.0.5. A gateway inside the subnet that
    // cannot be used is refused and left as it was. Each refused row sets exactly one flag bit.
    const Case cases[] = {
        {"gateway outside the subnet", ip(10, 0, 0, 5), mask24, ip(10, 0, 1, 1), true, 0, ip(10, 0, 0, 5)},
        {"gateway is the subnet broadcast", ip(10, 0, 0, 5), mask24, ip(10, 0, 0, 255), false, 0x20,
         ip(10, 0, 0, 255)},
        {"gateway is the network", ip(10, 0, 0, 5), mask24, ip(10, 0, 0, 0), false, 0x20, ip(10, 0, 0, 0)},
        {"good gateway", ip(10, 0, 0, 5), mask24, ip(10, 0, 0, 1), true, 0, ip(10, 0, 0, 1)},
        {"no gateway", ip(10, 0, 0, 5), mask24, 0, true, 0, 0},
        {"zero address", 0, mask24, 0, false, 0x1, 0},
        {"loopback", ip(127, 0, 0, 1), ip(255, 0, 0, 0), 0, false, 0x2, 0},
        {"class B start is no loopback", ip(128, 0, 0, 1), ip(255, 255, 0, 0), 0, true, 0, 0},
        {"zero netmask", ip(10, 0, 0, 5), 0, 0, false, 0x4, 0},
        {"all-ones netmask", ip(10, 0, 0, 5), 0xFFFFFFFFu, 0, false, 0x4, 0},
        {"split netmask", ip(10, 0, 0, 5), ip(255, 0, 255, 0), 0, false, 0x4, 0},
        {"network address", ip(10, 0, 0, 0), mask24, 0, false, 0x8, 0},
        {"broadcast address", ip(10, 0, 0, 255), mask24, 0, false, 0x10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gateway is both input and output, so the call gets a copy and the table keeps the
        // value to start from.
        std::uint32_t gateway = c.gateway;
        std::uint32_t flags = 0;
        EXPECT_EQ(Network::validateIpSettings(c.address, c.netmask, gateway, &flags), c.valid);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(gateway, c.gatewayAfter);
        // Starts from the table's value again, since the first call may have replaced the gateway.
        // The flag word is optional.
        std::uint32_t again = c.gateway;
        EXPECT_EQ(Network::validateIpSettings(c.address, c.netmask, again), c.valid); // no flag word
    }
}

TEST(NetworkTest, AGatewayOutsideTheSubnetCanBeRefusedInsteadOfReplaced)
{
    const std::uint32_t mask24 = ip(255, 255, 255, 0);
    std::uint32_t gateway = ip(10, 0, 1, 1);
    std::uint32_t flags = 0;
    // Refuse turns the silent replacement into a failure with its own flag.
    EXPECT_FALSE(Network::validateIpSettings(ip(10, 0, 0, 5), mask24, gateway, &flags, Network::OutsideGateway::Refuse));
    EXPECT_EQ(flags, std::uint32_t(Network::GatewayOutsideSubnet));
    EXPECT_EQ(gateway, ip(10, 0, 1, 1)); // left as typed
    // The earlier rules still come first.
    flags = 0;
    // The gateway is still outside the subnet, yet only the network-address flag is expected: the
    // first broken rule ends the check.
    EXPECT_FALSE(Network::validateIpSettings(ip(10, 0, 0, 0), mask24, gateway, &flags, Network::OutsideGateway::Refuse));
    EXPECT_EQ(flags, std::uint32_t(Network::AddressIsNetwork));
}

namespace NetworkTestFile {

const std::array<std::uint8_t, 6> MacA{0x02, 0, 0, 0, 0, 0x0A};
const std::array<std::uint8_t, 6> MacB{0x02, 0, 0, 0, 0, 0x0B};

TEST(InterfaceTableTest, BuildsRecordsFromTheSystemsAddresses)
{
    FakeInterfaces fake;
    // A reference to the list the fake hands out, so a later assignment to it changes what the
    // system seems to report.
    auto& list = FakeInterfaces::addresses();
    list = {
        FakeInterfaces::link("lo", 1, {}),
        FakeInterfaces::link("eth0", 4, MacA),
        FakeInterfaces::link("eth1", 2, MacB),
        FakeInterfaces::ipv4("lo", 1, ip(127, 0, 0, 1), ip(255, 0, 0, 0), IFF_UP | IFF_RUNNING | IFF_LOOPBACK),
        FakeInterfaces::ipv4("eth0", 4, ip(10, 0, 0, 5), ip(255, 255, 255, 0)),
        FakeInterfaces::ipv4("eth0", 4, ip(10, 9, 0, 5), ip(255, 255, 0, 0)), // a second address: ignored
        FakeInterfaces::ipv4("eth1", 2, ip(192, 168, 7, 9), ip(255, 255, 255, 0), IFF_UP),
    };
    EXPECT_TRUE(Network::initialise(false));
    // Sorted by index, not by the order of the list, where eth0 with index 4 comes before eth1
    // with index 2. The loopback interface is left out.
    EXPECT_EQ(Network::getInterfaces(), (std::vector<std::uint32_t>{2, 4}));
    EXPECT_FALSE(Network::hasInterface(1));

    EXPECT_EQ(Network::getInterfaceIp(4), ip(10, 0, 0, 5));
    EXPECT_EQ(Network::getInterfaceSubnetMask(4), ip(255, 255, 255, 0));
    EXPECT_EQ(Network::getInterfaceGateway(4), 0u);
    EXPECT_TRUE(Network::isInterfaceConnected(4));
    EXPECT_FALSE(Network::isInterfaceConnected(2)); // up but not running
    EXPECT_EQ(Network::getInterfaceBroadcastAddress(4), ip(10, 0, 0, 255));
    EXPECT_TRUE(Network::isOnSameNetwork(ip(10, 0, 0, 200), 4));
    EXPECT_FALSE(Network::isOnSameNetwork(ip(10, 0, 1, 200), 4));
    EXPECT_FALSE(Network::hasValidGateway(4));

    EXPECT_EQ(Network::getInterfaceMacAddress(4).bytes, MacA);
    // Follows the index order too, so eth1's address comes before eth0's.
    EXPECT_EQ(Network::getMacAddresses(), (std::vector<MacAddress>{{MacB}, {MacA}}));
    EXPECT_EQ(Network::getInterfaceIdx(MacAddress{MacA}), 4);
    // An all-zero hardware address finds nothing, although the loopback entry in the list carries
    // one.
    EXPECT_EQ(Network::getInterfaceIdx(MacAddress{}), -1);

    std::string name;
    EXPECT_TRUE(Network::getInterfaceName(4, name));
    EXPECT_EQ(name, "[10.0.0.5] eth0");
    // The lookup needs the whole text, address included. The system name alone finds nothing, so a
    // stored name stops matching once the address in it changes.
    EXPECT_EQ(Network::findInterfaceByName("[10.0.0.5] eth0"), 4);
    EXPECT_EQ(Network::findInterfaceByName("eth0"), -1);

    // Unknown indexes.
    std::string untouched = "unchanged";
    // A failed lookup must not write to the caller's string, so the return value is the only sign
    // of it.
    EXPECT_FALSE(Network::getInterfaceName(9, untouched));
    EXPECT_EQ(untouched, "unchanged");
    EXPECT_EQ(Network::getInterfaceIp(9), 0u);
    EXPECT_FALSE(Network::isInterfaceConnected(9));
    EXPECT_EQ(Network::getInterfaceBroadcastAddress(9), 0u);
    // Address 0 is the telling case: with an unknown interface read as IP 0 and mask 0, a plain
    // masked comparison would call them equal.
    EXPECT_FALSE(Network::isOnSameNetwork(0, 9));
    EXPECT_TRUE(Network::getInterfaceMacAddress(9).isZero());
}

TEST(InterfaceTableTest, AccessorsFollowTheSystemAndRescansOnlyAdd)
{
    FakeInterfaces fake;
    auto& list = FakeInterfaces::addresses();
    list = {FakeInterfaces::link("eth0", 4, MacA), FakeInterfaces::ipv4("eth0", 4, ip(10, 0, 0, 5), ip(255, 255, 255, 0))};
    EXPECT_TRUE(Network::initialise(false));
    EXPECT_TRUE(Network::initialise(false));
    // The second initialise(false) finds the table built and does not ask the system again.
    EXPECT_EQ(FakeInterfaces::queries(), 1);

    // The address and link state change: the fresh accessors see it, the
    // hardware address stays as initialise found it.
    list = {FakeInterfaces::link("eth0", 4, MacB),
            FakeInterfaces::ipv4("eth0", 4, ip(10, 0, 3, 6), ip(255, 255, 0, 0), IFF_UP),
            FakeInterfaces::ipv4("eth2", 6, ip(172, 16, 0, 2), ip(255, 255, 0, 0))};
    EXPECT_EQ(Network::getInterfaceIp(4), ip(10, 0, 3, 6));
    EXPECT_EQ(Network::getInterfaceSubnetMask(4), ip(255, 255, 0, 0));
    // The new entry is up but not running, and connected requires both.
    EXPECT_FALSE(Network::isInterfaceConnected(4));
    EXPECT_EQ(Network::getInterfaceMacAddress(4).bytes, MacA);
    // Reading index 4 afresh does not add other interfaces found in the list. Index 6 appears only
    // after a rescan.
    EXPECT_FALSE(Network::hasInterface(6));

    // A rescan adds the new interface and keeps the old record.
    EXPECT_TRUE(Network::initialise(true));
    // The argument true forces the new scan. The next check shows that it does not overwrite index
    // 4, whose hardware address in the list is now MacB.
    EXPECT_EQ(Network::getInterfaces(), (std::vector<std::uint32_t>{4, 6}));
    EXPECT_EQ(Network::getInterfaceMacAddress(4).bytes, MacA);

    // An interface that vanished keeps its last values.
    list.clear();
    EXPECT_EQ(Network::getInterfaceIp(4), ip(10, 0, 3, 6));
    // Now the list cannot be read at all, a separate path that must also fall back to the recorded
    // values.
    FakeInterfaces::failing() = true;
    EXPECT_EQ(Network::getInterfaceIp(6), ip(172, 16, 0, 2));

    Network::cleanup();
    EXPECT_TRUE(Network::getInterfaces().empty());
}

TEST(InterfaceTableTest, UnreadableListLeavesAnEmptyTable)
{
    FakeInterfaces fake;
    FakeInterfaces::failing() = true;
    // Success is reported even when the list cannot be read, so a caller learns of it only from
    // the empty table.
    EXPECT_TRUE(Network::initialise(false));
    EXPECT_TRUE(Network::getInterfaces().empty());
}

TEST(InterfaceTableTest, TheHostsOwnInterfaces)
{
    // Reads the real system: no loopback interface, and every record is found
    // again by its own name text.
    Network::cleanup();
    // Needs the cleanup before it: initialise(false) keeps a table that is already built, which
    // could hold records of a fake list.
    ASSERT_TRUE(Network::initialise(false));
    // Gives 0 when there is no "lo". Real indexes start at 1, so the comparison in the loop still
    // holds.
    const unsigned loopback = if_nametoindex("lo");
    for (std::uint32_t index : Network::getInterfaces()) {
        SCOPED_TRACE(index);
        EXPECT_NE(index, loopback);
        // The top octet is the first one, and 127 there marks a loopback address.
        EXPECT_NE(Network::getInterfaceIp(index) >> 24, 127u);
        std::string name;
        ASSERT_TRUE(Network::getInterfaceName(index, name));
        EXPECT_EQ(Network::findInterfaceByName(name), static_cast<int>(index));
        // IF_NAMESIZE already counts the closing null character.
        char systemName[IF_NAMESIZE] = {};
        ASSERT_NE(if_indextoname(index, systemName), nullptr);
        EXPECT_EQ(name.substr(name.find("] ") + 2), systemName);
    }
    EXPECT_EQ(Network::findInterfaceByName("lo"), -1);
    Network::cleanup();
}

TEST(InterfaceTableTest, ConfigurationIsInert)
{
    // This test builds no table itself, so a result of 0 from these two calls does not show that
    // interface 1 exists. Aliases and VLANs answer -1 instead, and the queries return empty
    // values.
    EXPECT_EQ(Network::configureInterface(1, Network::InterfaceConfig{}, nullptr), 0);
    EXPECT_EQ(Network::haltInterface(1), 0);
    EXPECT_EQ(Network::configureAlias(1, 2, 3), -1);
    EXPECT_EQ(Network::configureVlan(1, 2, 3, 4), -1);
    EXPECT_EQ(Network::getInterfaceDHCPServer(1), 0u);
    EXPECT_EQ(Network::getInterfaceDomainName(1), "");
    EXPECT_TRUE(Network::getDNSServers().empty());
}

} // namespace NetworkTestFile
