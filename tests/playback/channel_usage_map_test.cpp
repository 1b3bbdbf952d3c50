/*
 * Adds channel footprints, given as a first channel and a count, to a ChannelUsageMap and compares
 * its two bit sets, used and clashes, with expected channel numbers. Marks build up from one
 * addFootprint() to the next, so the order of calls decides which footprint finds a channel
 * already taken. Ranges past channel 511 and sums past 32 bits are tried on both the marking and
 * the query side.
 */
#include "io/channel_usage_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace ChannelUsageMapTestFile {

// Walks the set upwards, so expected lists must be in ascending order; an empty set gives npos at
// once and an empty list.
std::vector<std::uint32_t> bits(const Pellin::Bitvector& set)
{
    std::vector<std::uint32_t> out;
    for (auto bit = set.find_first(); bit != Pellin::Bitvector::npos; bit = set.find_next(bit))
        out.push_back(static_cast<std::uint32_t>(bit));
    return out;
}

struct FootprintCase {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> footprints;
    std::vector<std::uint32_t> used;
    std::vector<std::uint32_t> clashes;
};

TEST(ChannelUsageMap, FootprintsMarkChannelsAndClashes)
{
    // In the second case channels 0-2 are marked first, then 2-3: channel 2 is already taken and
    // clashes, while 3 is merely used. A third identical footprint adds no further clash.
    const FootprintCase cases[] = {
        {{{510, 5}}, {510, 511}, {}},
        {{{0, 3}, {2, 2}}, {0, 1, 2, 3}, {2}},
        {{{0, 2}, {0, 2}, {0, 2}}, {0, 1}, {0, 1}},
        {{{512, 10}, {600, 1}}, {}, {}},
        {{{5, 0}}, {}, {}},
        // A footprint that would wrap past 32 bits marks up to the end only.
        {{{511, 0xFFFFFFFFu}}, {511}, {}},
        {{{0xFFFFFFFFu, 2}}, {}, {}},
    };
    for (const FootprintCase& c : cases) {
        ChannelUsageMap map;
        for (const auto& [first, count] : c.footprints)
            map.addFootprint(first, count);
        EXPECT_EQ(bits(map.used()), c.used);
        EXPECT_EQ(bits(map.clashes()), c.clashes);
        EXPECT_EQ(map.used().size(), 512u);
        EXPECT_EQ(map.clashes().size(), 512u);
    }
}

TEST(ChannelUsageMap, QueriesStayInsideTheSets)
{
    ChannelUsageMap map;
    map.addFootprint(500, 12);
    EXPECT_TRUE(ChannelUsageMap::isSet(map.used(), 511));
    EXPECT_FALSE(ChannelUsageMap::isSet(map.used(), 512));
    EXPECT_FALSE(ChannelUsageMap::isSet(map.used(), 0xFFFFFFFFu));
    // A count of 0 is an empty range, so the answer is false although channel 511 is set.
    EXPECT_FALSE(ChannelUsageMap::anySet(map.used(), 511, 0));
    EXPECT_TRUE(ChannelUsageMap::anySet(map.used(), 511, 100));
    EXPECT_TRUE(ChannelUsageMap::anySet(map.used(), 0, 0xFFFFFFFFu));
    // Covers 0-499 and stops one short of the first marked channel.
    EXPECT_FALSE(ChannelUsageMap::anySet(map.used(), 0, 500));
    EXPECT_FALSE(ChannelUsageMap::anySet(map.used(), 0xFFFFFFF0u, 0x20));
    map.clear();
    EXPECT_TRUE(bits(map.used()).empty());
    EXPECT_EQ(map.used().size(), 512u);
}

TEST(ChannelUsageMap, StartsFromGivenChannels)
{
    Pellin::Bitvector used(512);
    used.set(4);
    // Channel 4 counts as taken from the start, so the very first footprint, 3-5, already clashes
    // there.
    ChannelUsageMap map(used);
    map.addFootprint(3, 3);
    EXPECT_EQ(bits(map.used()), (std::vector<std::uint32_t>{3, 4, 5}));
    EXPECT_EQ(bits(map.clashes()), (std::vector<std::uint32_t>{4}));
    // A smaller set is never written beyond; a larger one not beyond 512.
    ChannelUsageMap small(Pellin::Bitvector(8));
    small.addFootprint(6, 10);
    EXPECT_EQ(bits(small.used()), (std::vector<std::uint32_t>{6, 7}));
    ChannelUsageMap large(Pellin::Bitvector(1024));
    large.addFootprint(510, 10);
    EXPECT_EQ(bits(large.used()), (std::vector<std::uint32_t>{510, 511}));
}

} // namespace ChannelUsageMapTestFile
