#pragma once

// The refusals of a KiNET power-supply address, shared by the commands that
// give a supply its address: its creation and a change of it, and the
// warning for an address this computer cannot reach. The address is shown
// in dotted decimal, the first octet from the most significant byte.

#include <QString>

#include <cstdint>
#include <vector>

struct Ipv4Subnet;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

namespace Commands {

// "%d.%d.%d.%d" of a 32-bit IPv4 value.
QString ipAddressText(std::uint32_t address);
// "The address must have a non-zero host ID."
void showKinetAddressWithoutHost(TarnelOperations::OperationMessages& messages, const QString& title);
// "The address %1 is already used by another power supply in the project."
void showKinetAddressUsed(TarnelOperations::OperationMessages& messages, const QString& title, std::uint32_t address);

// "%1 lies outside the networks of this computer's interfaces (%2): ...":
// the address is kept (a designer may type a site's addresses away from the
// site), and the words say that a supply there cannot be reached from here.
// Empty for an address inside one of the subnets, 0, or no subnet known.
QString kinetAddressReachWarning(std::uint32_t address, const std::vector<Ipv4Subnet>& subnets);

} // namespace Commands
