#pragma once

// Which channels of a universe and which DALI short addresses are live for
// output. Drivers ask once per universe and tick; the DALI output tests the
// bit of a command's short address before it sends. In this system every
// channel and every address is live, so every answer is the full set.

#include "archive/object_base.h"

#include <array>
#include <cstdint>

class OutputLiveMask
{
public:
    // 512 bits, one per channel of a universe (or per DALI short address):
    // bit n in word n / 64 at position n % 64.
    struct Mask
    {
        static constexpr unsigned Bits = 512;
        static constexpr unsigned Bytes = Bits / 8;

        std::array<std::uint64_t, Bits / 64> words{};

        bool test(unsigned bit) const { return bit < Bits && ((words[bit / 64] >> (bit % 64)) & 1u) != 0; }
        // The sent form: byte b carries channels 8b to 8b + 7, least
        // significant bit first.
        std::array<std::uint8_t, Bytes> toBytes() const;
    };

    // Every mask full. The program's is `instance`; an engine or trigger
    // manager made without it, as in a test, makes its own.
    OutputLiveMask();

    // The program's object, made on the first call from any thread.
    static OutputLiveMask& instance();

    // Any universe id, also of a universe that does not exist: the full set.
    // The reference stays valid for the life of the process.
    const Mask& channelMask(Archive::ObjectId universeId) const;
    // Read with the short address (0 to 63) as the bit number.
    const Mask& daliMask(Archive::ObjectId interfaceId) const;

private:
    Mask m_full;
};
