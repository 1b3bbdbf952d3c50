#pragma once

// The universes of one output protocol that a user picked: the protocol's bit
// value (1 DMX, 4 Art-Net, 16 sACN ...) and one bit per 0-based universe index.

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

struct UniverseSelection
{
    std::uint16_t protocol = 0;
    // Bit n: universe index n (up to 65536 bits).
    boost::dynamic_bitset<> universes;
};
