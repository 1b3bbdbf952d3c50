#include "pellin_core/network.h"

#include "os/os_interfaces.h"

#include <arpa/inet.h>
#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <net/if.h>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

using Pellin::Os::InterfaceAddress;

std::uint32_t NetAddress::getNetIp() const
{
    return htonl(m_address);
}

std::uint16_t NetAddress::getNetPort() const
{
    return htons(m_port);
}

std::string NetAddress::toString(bool withPort) const
{
    std::string text = Network::ipAddressToStdString(m_address);
    if (withPort)
        text += ":" + std::to_string(m_port);
    return text;
}

namespace Network {

namespace {

struct InterfaceRecord
{
    std::string name;
    std::string description; // the system gives none here
    std::uint32_t address = 0;
    std::uint32_t netmask = 0;
    std::uint32_t gateway = 0; // the system gives none here
    MacAddress hardwareAddress;
    bool connected = false;
};

struct InterfaceTable
{
    std::map<std::uint32_t, InterfaceRecord> records;
    bool initialised = false;
};

InterfaceTable& table()
{
    static InterfaceTable instance;
    return instance;
}

bool isUsableIpv4(const InterfaceAddress& entry)
{
    return entry.kind == InterfaceAddress::Kind::Ipv4 && (entry.flags & IFF_LOOPBACK) == 0;
}

bool isConnectedFlags(std::uint32_t flags)
{
    return (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0;
}

// Re-reads one record's state from the system; a vanished interface keeps its values.
InterfaceRecord* freshRecord(std::uint32_t index)
{
    auto found = table().records.find(index);
    if (found == table().records.end())
        return nullptr;
    InterfaceRecord& record = found->second;
    std::vector<InterfaceAddress> addresses;
    if (Pellin::Os::interfaceQuery()(addresses)) {
        for (const InterfaceAddress& entry : addresses) {
            if (isUsableIpv4(entry) && entry.name == record.name) {
                record.connected = isConnectedFlags(entry.flags);
                record.address = entry.address;
                record.netmask = entry.netmask;
                break;
            }
        }
    }
    return &record;
}

std::string interfaceText(const InterfaceRecord& record)
{
    std::string text = "[" + ipAddressToStdString(record.address) + "] " + record.name;
    if (!record.description.empty())
        text += ", " + record.description;
    return text;
}

} // namespace

std::string ipAddressToStdString(std::uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", int(address >> 24), int((address >> 16) & 0xFF),
                  int((address >> 8) & 0xFF), int(address & 0xFF));
    return text;
}

AddressClass getAddressClass(std::uint32_t address)
{
    if ((address & 0x80000000u) == 0)
        return ClassA;
    if ((address & 0xC0000000u) == 0x80000000u)
        return ClassB;
    if ((address & 0xE0000000u) == 0xC0000000u)
        return ClassC;
    return OtherClass;
}

std::uint32_t getClassSubnetMask(std::uint32_t addressClass)
{
    switch (addressClass) {
    case ClassA:
        return 0xFF000000u;
    case ClassB:
        return 0xFFFF0000u;
    case ClassC:
        return 0xFFFFFF00u;
    default:
        return 0;
    }
}

std::uint32_t getHostId(std::uint32_t address)
{
    switch (getAddressClass(address)) {
    case ClassA:
        return address & 0x00FFFFFFu;
    case ClassB:
        return address & 0x0000FFFFu;
    case ClassC:
        return address & 0x000000FFu;
    default:
        return address;
    }
}

std::uint8_t getCidrRoutingPrefix(std::uint32_t mask)
{
    const std::uint32_t hostBits = ~mask;
    if ((hostBits & (hostBits + 1)) != 0) // the host part is not a run of low ones
        return 255;
    return static_cast<std::uint8_t>(std::popcount(mask));
}

std::uint32_t buildSubnetMask(std::uint8_t length)
{
    if (length == 0)
        return 0;
    if (length >= 32)
        return 0xFFFFFFFFu;
    return 0xFFFFFFFFu << (32 - length);
}

bool isValidGateway(std::uint32_t address, std::uint32_t netmask, std::uint32_t gateway)
{
    if (gateway == address)
        return false;
    const std::uint32_t host = gateway & ~netmask;
    if (host == 0 || host == ~netmask)
        return false;
    return ((gateway ^ address) & netmask) == 0;
}

bool validateIpSettings(std::uint32_t address, std::uint32_t netmask, std::uint32_t& gateway, std::uint32_t* flags,
                        OutsideGateway outside)
{
    auto fail = [flags](std::uint32_t problem) {
        if (flags)
            *flags |= problem;
        return false;
    };
    if (address == 0)
        return fail(AddressIsZero);
    if ((address >> 24) == 127)
        return fail(AddressIsLoopback);
    if (netmask == 0 || netmask == 0xFFFFFFFFu)
        return fail(BadNetmask);
    if (getCidrRoutingPrefix(netmask) == 255)
        return fail(BadNetmask);
    const std::uint32_t host = address & ~netmask;
    if (host == 0)
        return fail(AddressIsNetwork);
    if (host == ~netmask)
        return fail(AddressIsBroadcast);

    if (gateway == 0)
        return true;
    if (((gateway ^ address) & netmask) != 0) {
        if (outside == OutsideGateway::Refuse)
            return fail(GatewayOutsideSubnet);
        gateway = address;
        return true;
    }
    const std::uint32_t gatewayHost = gateway & ~netmask;
    if (gatewayHost == 0 || gatewayHost == ~netmask)
        return fail(BadGateway);
    return true;
}

bool initialise(bool rescan)
{
    InterfaceTable& state = table();
    if (state.initialised && !rescan)
        return true;
    state.initialised = true;

    std::vector<InterfaceAddress> addresses;
    if (!Pellin::Os::interfaceQuery()(addresses))
        return true;
    for (const InterfaceAddress& entry : addresses) {
        if (!isUsableIpv4(entry) || entry.index == 0 || state.records.count(entry.index))
            continue;
        InterfaceRecord record;
        record.name = entry.name;
        record.connected = isConnectedFlags(entry.flags);
        record.address = entry.address;
        record.netmask = entry.netmask;
        for (const InterfaceAddress& link : addresses) {
            if (link.kind == InterfaceAddress::Kind::Link && link.hasHardwareAddress && link.name == entry.name) {
                record.hardwareAddress.bytes = link.hardwareAddress;
                break;
            }
        }
        state.records.emplace(entry.index, std::move(record));
    }
    return true;
}

void cleanup()
{
    table().records.clear();
    table().initialised = false;
}

std::uint32_t getInterfaceIp(std::uint32_t index)
{
    const InterfaceRecord* record = freshRecord(index);
    return record ? record->address : 0;
}

std::uint32_t getInterfaceSubnetMask(std::uint32_t index)
{
    const InterfaceRecord* record = freshRecord(index);
    return record ? record->netmask : 0;
}

std::uint32_t getInterfaceGateway(std::uint32_t index)
{
    const InterfaceRecord* record = freshRecord(index);
    return record ? record->gateway : 0;
}

bool isInterfaceConnected(std::uint32_t index)
{
    const InterfaceRecord* record = freshRecord(index);
    return record && record->connected;
}

MacAddress getInterfaceMacAddress(std::uint32_t index)
{
    auto found = table().records.find(index);
    return found == table().records.end() ? MacAddress{} : found->second.hardwareAddress;
}

std::uint32_t getInterfaceBroadcastAddress(std::uint32_t index)
{
    const InterfaceRecord* record = freshRecord(index);
    return record ? (record->address | ~record->netmask) : 0;
}

bool isOnSameNetwork(std::uint32_t address, std::uint32_t index)
{
    const InterfaceRecord* record = freshRecord(index);
    return record && (address & record->netmask) == (record->address & record->netmask);
}

bool hasValidGateway(std::uint32_t index)
{
    const InterfaceRecord* record = freshRecord(index);
    return record && isValidGateway(record->address, record->netmask, record->gateway);
}

std::vector<std::uint32_t> getInterfaces()
{
    std::vector<std::uint32_t> indexes;
    for (const auto& [index, record] : table().records)
        indexes.push_back(index);
    return indexes;
}

bool hasInterface(std::uint32_t index)
{
    return table().records.count(index) != 0;
}

int getInterfaceIdx(const MacAddress& hardwareAddress)
{
    for (const auto& [index, record] : table().records) {
        if (record.hardwareAddress == hardwareAddress)
            return static_cast<int>(index);
    }
    return -1;
}

std::vector<MacAddress> getMacAddresses()
{
    std::vector<MacAddress> addresses;
    for (const auto& [index, record] : table().records)
        addresses.push_back(record.hardwareAddress);
    return addresses;
}

bool getInterfaceName(std::uint32_t index, std::string& text)
{
    const InterfaceRecord* record = freshRecord(index);
    if (!record)
        return false;
    text = interfaceText(*record);
    return true;
}

int findInterfaceByName(const std::string& text)
{
    for (std::uint32_t index : getInterfaces()) {
        std::string name;
        if (getInterfaceName(index, name) && name == text)
            return static_cast<int>(index);
    }
    return -1;
}

void forceLocalNetworkOperation()
{
    std::vector<InterfaceAddress> addresses;
    if (!Pellin::Os::interfaceQuery()(addresses))
        return;
    std::random_device random;
    int descriptor = -1;
    for (const InterfaceAddress& entry : addresses) {
        const bool linkLocal = entry.kind == InterfaceAddress::Kind::Ipv6 && entry.address6[0] == 0xFE
                               && (entry.address6[1] & 0xC0) == 0x80;
        if (!linkLocal || (entry.flags & IFF_BROADCAST) == 0)
            continue;
        if (descriptor < 0) {
            descriptor = ::socket(AF_INET6, SOCK_DGRAM, 0);
            if (descriptor < 0)
                return;
        }
        sockaddr_in6 target{};
        target.sin6_family = AF_INET6;
        std::memcpy(&target.sin6_addr, entry.address6.data(), 8);
        const std::uint32_t tail[2] = {random(), random()};
        std::memcpy(reinterpret_cast<std::uint8_t*>(&target.sin6_addr) + 8, tail, 8);
        target.sin6_scope_id = entry.scopeId;
        // A datagram connect only chooses a route: nothing goes on the wire.
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    }
    if (descriptor >= 0)
        ::close(descriptor);
}

int configureInterface(std::uint32_t, const InterfaceConfig&, NetEventCallback)
{
    return 0;
}

int haltInterface(std::uint32_t)
{
    return 0;
}

int configureAlias(std::uint32_t, std::uint32_t, std::uint32_t)
{
    return -1;
}

int configureVlan(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t)
{
    return -1;
}

void overrideLinkState(std::uint32_t, bool) {}

void setSntpOverride(std::uint32_t, const std::vector<std::uint32_t>&) {}

void haltAlias() {}

void haltVlan() {}

void configureDNS(std::uint32_t, std::uint32_t) {}

std::uint32_t getInterfaceDHCPServer(std::uint32_t)
{
    return 0;
}

std::string getInterfaceDomainName(std::uint32_t)
{
    return {};
}

std::vector<std::uint32_t> getDNSServers()
{
    return {};
}

} // namespace Network
