/*
 * Checks setting a run of bits and searching one, including runs that end past the set or whose
 * end overflows 64 bits. The setBits helper turns a set into the list of its bit numbers, so a
 * failed comparison shows which bits differ. A run is given as first and count and covers first up
 * to, but not including, first + count.
 */
#include "pellin_core/bitset_ops.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <vector>

namespace BitsetOpsTestFile {

std::vector<std::size_t> setBits(const Pellin::Bitvector& set)
{
    std::vector<std::size_t> bits;
    for (auto i = set.find_first(); i != Pellin::Bitvector::npos; i = set.find_next(i))
        bits.push_back(i);
    return bits;
}

TEST(BitsetOps, SetRangeCrossesABlockBoundaryAndReturnsTheEnd)
{
    Pellin::Bitvector set(128);
    EXPECT_EQ(BitsetOps::setRange(set, 62, 4), 66u);
    EXPECT_EQ(setBits(set), (std::vector<std::size_t>{62, 63, 64, 65}));
    std::vector<std::uint64_t> blocks;
    boost::to_block_range(set, std::back_inserter(blocks));
    EXPECT_EQ(blocks, (std::vector<std::uint64_t>{0xC000000000000000ull, 0x3}));
}

// The result is first + count even when the bits are clipped: 98 + 5 gives 103 in a set of 100,
// though only 98 and 99 are set. If the sum overflows, the result is first itself.
TEST(BitsetOps, SetRangeStaysInsideTheSet)
{
    struct Case
    {
        std::uint64_t first;
        std::uint64_t count;
        std::uint64_t result;
        std::vector<std::size_t> bits;
    };
    const Case cases[] = {
        {10, 0, 10, {}},                                  // nothing to set
        {98, 5, 103, {98, 99}},                           // clipped at the end of the set
        {100, 5, 105, {}},                                // wholly outside
        {5, std::numeric_limits<std::uint64_t>::max(), 5, {}}, // the end overflows: nothing
    };
    for (const Case& c : cases) {
        Pellin::Bitvector set(100);
        EXPECT_EQ(BitsetOps::setRange(set, c.first, c.count), c.result) << c.first << " " << c.count;
        EXPECT_EQ(setBits(set), c.bits) << c.first << " " << c.count;
        EXPECT_EQ(set.size(), 100u);
    }
}

// Here a run whose end overflows is still searched up to the end of the set, whereas setRange does
// nothing with it.
TEST(BitsetOps, FindFirstInRangeLooksOnlyInsideTheRun)
{
    struct Case
    {
        std::size_t bit;
        std::uint64_t first;
        std::uint64_t count;
        bool found;
    };
    const Case cases[] = {
        {10, 10, 0, false}, // an empty run finds nothing, even over a set bit
        {14, 10, 5, true},  {15, 10, 5, false}, {9, 10, 5, false},
        {0, 0, 1, true},    {127, 64, 64, true}, {63, 64, 64, false},
        {99, 90, 1000, true}, // clipped at the end of the set
        {99, 200, 5, false},  // wholly outside
        {99, 50, std::numeric_limits<std::uint64_t>::max(), true},
    };
    for (const Case& c : cases) {
        // Bit 99 must be the last one for the clipping cases, while bits from 100 up need the
        // larger set.
        Pellin::Bitvector set(c.bit < 100 ? 100 : 128);
        set.set(c.bit);
        EXPECT_EQ(BitsetOps::findFirstInRange(set, c.first, c.count), c.found)
            << c.bit << " in " << c.first << "+" << c.count;
    }
}

} // namespace BitsetOpsTestFile
