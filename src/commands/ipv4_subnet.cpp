/*
 * Compares addresses with subnets by masking off the host bits, and writes a subnet as text.
 */
#include "commands/ipv4_subnet.h"

#include "pellin_core/network.h"

#include <QStringLiteral>

#include <algorithm>

bool Ipv4Subnet::contains(std::uint32_t other) const
{
    const std::uint32_t mask = Network::buildSubnetMask(prefixLength);
    // Both sides are masked, so the stored address may have host bits: with prefix length 24, an
    // interface ending in .20 matches a host ending in .99.
    return (other & mask) == (address & mask);
}

QString Ipv4Subnet::text() const
{
    const std::uint32_t network = address & Network::buildSubnetMask(prefixLength);
    return QStringLiteral("%1/%2")
        .arg(QString::fromStdString(Network::ipAddressToStdString(network)))
        .arg(prefixLength);
}

bool isInsideAnySubnet(std::uint32_t address, const std::vector<Ipv4Subnet>& subnets)
{
    return subnets.empty() || std::any_of(subnets.begin(), subnets.end(), [address](const Ipv4Subnet& s) {
               return s.contains(address);
           });
}
