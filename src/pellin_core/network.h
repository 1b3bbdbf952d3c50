#pragma once

// IPv4 address arithmetic for checking network settings, and the process-wide
// table of the host's IPv4 interfaces.
//
// The table takes no lock: its users on different threads take turns. The
// accessors marked "fresh" re-read their interface from the system first.

#include "pellin_core/net_address.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Network {

enum AddressClass : std::uint32_t { ClassA = 0, ClassB = 1, ClassC = 2, OtherClass = 3 };

// Problems reported by validateIpSettings, ORed into its flag word.
enum IpSettingsProblem : std::uint32_t {
    AddressIsZero = 0x1,
    AddressIsLoopback = 0x2,
    BadNetmask = 0x4,
    AddressIsNetwork = 0x8,
    AddressIsBroadcast = 0x10,
    BadGateway = 0x20,
    GatewayOutsideSubnet = 0x40,
};

// What validateIpSettings does with a gateway outside the address's subnet.
enum class OutsideGateway { ReplaceWithAddress, Refuse };

std::string ipAddressToStdString(std::uint32_t address);
AddressClass getAddressClass(std::uint32_t address);
std::uint32_t getClassSubnetMask(std::uint32_t addressClass); // 0 for an unknown class
std::uint32_t getHostId(std::uint32_t address);
std::uint8_t getCidrRoutingPrefix(std::uint32_t mask); // 255 for a mask that is not contiguous
std::uint32_t buildSubnetMask(std::uint8_t length);
bool isValidGateway(std::uint32_t address, std::uint32_t netmask, std::uint32_t gateway);

// Checks static settings. The first problem found sets its bit in *flags and
// makes the result false. A gateway outside the subnet is replaced by the
// address itself, or refused (GatewayOutsideSubnet) where the user must see
// it rather than have the device given a different gateway than typed; a
// gateway of 0 means none.
bool validateIpSettings(std::uint32_t address, std::uint32_t netmask, std::uint32_t& gateway,
                        std::uint32_t* flags = nullptr,
                        OutsideGateway outside = OutsideGateway::ReplaceWithAddress);

// The interface table. Loopback interfaces are not in it; the first IPv4
// address of an interface wins. A rescan adds interfaces that appeared and
// keeps the records already there.
bool initialise(bool rescan);
void cleanup();

std::uint32_t getInterfaceIp(std::uint32_t index);         // fresh; 0 for an unknown index
std::uint32_t getInterfaceSubnetMask(std::uint32_t index); // fresh; 0 for an unknown index
std::uint32_t getInterfaceGateway(std::uint32_t index);    // fresh; always 0 on this platform
bool isInterfaceConnected(std::uint32_t index);            // fresh; up and running
MacAddress getInterfaceMacAddress(std::uint32_t index);    // as the last initialise found it
std::uint32_t getInterfaceBroadcastAddress(std::uint32_t index); // fresh; 0 for an unknown index
bool isOnSameNetwork(std::uint32_t address, std::uint32_t index); // fresh; false for an unknown index
bool hasValidGateway(std::uint32_t index);                 // fresh

std::vector<std::uint32_t> getInterfaces(); // ascending
bool hasInterface(std::uint32_t index);
int getInterfaceIdx(const MacAddress& hardwareAddress); // -1 when none has it
std::vector<MacAddress> getMacAddresses();              // in index order

// Fresh: "[address] name", followed by ", description" when there is one.
bool getInterfaceName(std::uint32_t index, std::string& text);
int findInterfaceByName(const std::string& text); // matches getInterfaceName's text exactly; -1 when none

// Connects an IPv6 datagram socket, without sending, to a made-up link-local
// address on every broadcast-capable interface that has one.
void forceLocalNetworkOperation();

// Interface configuration is not done by this platform: these do nothing.
struct InterfaceConfig
{
};
enum class NetEvent : std::uint32_t {};
using NetEventCallback = void (*)(std::uint32_t index, NetEvent event);

int configureInterface(std::uint32_t index, const InterfaceConfig& config, NetEventCallback callback); // 0
int haltInterface(std::uint32_t index);                                                              // 0
int configureAlias(std::uint32_t index, std::uint32_t address, std::uint32_t netmask);                // -1
int configureVlan(std::uint32_t index, std::uint32_t vlan, std::uint32_t address, std::uint32_t netmask); // -1
void overrideLinkState(std::uint32_t index, bool up);
void setSntpOverride(std::uint32_t index, const std::vector<std::uint32_t>& servers);
void haltAlias();
void haltVlan();
void configureDNS(std::uint32_t primary, std::uint32_t secondary);
std::uint32_t getInterfaceDHCPServer(std::uint32_t index); // 0
std::string getInterfaceDomainName(std::uint32_t index);   // empty
std::vector<std::uint32_t> getDNSServers();                // empty

} // namespace Network
