/*
 * Marks channel footprints in two bit sets, one for use and one for repeated use. rangeEnd cuts
 * each range before a loop touches a bit, so addFootprint and anySet never reach past a set.
 */
#include "io/channel_usage_map.h"

#include <algorithm>

namespace {

// first + count without wrapping past 32 bits, cut at the size.
std::uint64_t rangeEnd(std::uint32_t first, std::uint32_t count, std::size_t size)
{
    // The sum is 64-bit: first 0xFFFFFFFF with count 2 gives 0x100000001, which is then cut, where
    // 32 bits would wrap to 1.
    return std::min<std::uint64_t>(std::uint64_t(first) + count, size);
}

} // namespace

ChannelUsageMap::ChannelUsageMap()
    : m_used(ChannelCount)
    , m_clashes(ChannelCount)
{
}

ChannelUsageMap::ChannelUsageMap(const Pellin::Bitvector& used)
    : m_used(used)
    , m_clashes(used.size())
{
}

void ChannelUsageMap::addFootprint(std::uint32_t first, std::uint32_t count)
{
    const std::uint64_t end = rangeEnd(first, count, std::min<std::size_t>({m_used.size(), m_clashes.size(), ChannelCount}));
    // With full-size sets, first 510 and count 4 end at 512 and mark 510 and 511.
    for (std::uint64_t channel = first; channel < end; ++channel) {
        if (m_used.test(channel))
            m_clashes.set(channel);
        else
            m_used.set(channel);
    }
}

void ChannelUsageMap::clear()
{
    m_used.reset();
    m_clashes.reset();
}

bool ChannelUsageMap::isSet(const Pellin::Bitvector& set, std::uint32_t channel)
{
    return channel < set.size() && set.test(channel);
}

bool ChannelUsageMap::anySet(const Pellin::Bitvector& set, std::uint32_t first, std::uint32_t count)
{
    const std::uint64_t end = rangeEnd(first, count, set.size());
    for (std::uint64_t channel = first; channel < end; ++channel)
        if (set.test(channel))
            return true;
    return false;
}
