#pragma once

// Which channels of one DMX universe are occupied, and which more than once:
// discovered devices and patched fixtures mark their footprints here so that
// address clashes can be shown. Channels are 0-based (DMX address - 1); both
// sets have 512 bits and nothing is ever marked outside them.

#include "pellin_core/id_set.h"

#include <cstdint>

class ChannelUsageMap
{
public:
    static constexpr std::uint32_t ChannelCount = 512;

    ChannelUsageMap();
    // Starts from the occupied channels given (of any size); no clashes.
    explicit ChannelUsageMap(const Pellin::Bitvector& used);

    // Marks channels [first, first + count) below 512 (and the sets' size) as
    // used; a channel already used becomes a clash (and stays one).
    void addFootprint(std::uint32_t first, std::uint32_t count);
    // Clears every bit of both sets; their sizes stay.
    void clear();

    const Pellin::Bitvector& used() const { return m_used; }
    const Pellin::Bitvector& clashes() const { return m_clashes; }

    // The bit; false at or beyond the set's size.
    static bool isSet(const Pellin::Bitvector& set, std::uint32_t channel);
    // Whether any bit of [first, min(first + count, size)) is set; false for
    // an empty range.
    static bool anySet(const Pellin::Bitvector& set, std::uint32_t first, std::uint32_t count);

    bool operator==(const ChannelUsageMap&) const = default;

private:
    Pellin::Bitvector m_used;
    Pellin::Bitvector m_clashes;
};
