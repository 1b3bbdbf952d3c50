#pragma once

// One IPv4 subnet of the computer's network interfaces (an address and the
// length of its prefix), and the question whether an address lies in any of
// a list of them: a KiNET power supply outside every one of them cannot be
// reached from the network its outputs travel on.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct Ipv4Subnet
{
    std::uint32_t address = 0;
    std::uint8_t prefixLength = 0;

    bool contains(std::uint32_t other) const;
    // "10.0.0.0/8": the network part of the address and the prefix length.
    QString text() const;
};

// The subnets of the computer's interfaces as they are now.
using Ipv4SubnetLister = std::function<std::vector<Ipv4Subnet>()>;

// True when the list is empty: without a network to compare with, nothing
// is refused.
bool isInsideAnySubnet(std::uint32_t address, const std::vector<Ipv4Subnet>& subnets);
