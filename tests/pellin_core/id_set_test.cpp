/*
 * Checks sets of ids stored as bits, where the position of a bit is the id. The tests cover
 * bounds-checked access and growth, walking the set bits one by one or as runs, and the packed
 * byte form. Results are compared with short lists of ids, some of them placed at block and byte
 * boundaries.
 */
#include "pellin_core/id_set.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace IdSetTestFile {

using Pellin::Bitvector;

TEST(IdSet, MakeAndSafeOperationsNeverIndexPastTheSize)
{
    // NoId still gives a set of the full size, just with no bit set.
    EXPECT_TRUE(Pellin::makeBitvector(2000, Pellin::NoId).none());
    EXPECT_EQ(Pellin::makeBitvector(2000, Pellin::NoId).size(), 2000u);
    const Bitvector five = Pellin::makeBitvector(2000, 5);
    EXPECT_EQ(five.count(), 1u);
    EXPECT_TRUE(five.test(5));

    Bitvector set = Pellin::makeBitvector(30);
    EXPECT_FALSE(Pellin::safeBitvectorTest(set, 30));
    // The last argument allows growth. Without it an id past the end is refused and the size stays
    // 30; with it the set grows to 41, just enough for id 40.
    EXPECT_FALSE(Pellin::safeBitvectorSet(set, 40, false));
    EXPECT_EQ(set.size(), 30u);
    EXPECT_TRUE(Pellin::safeBitvectorSet(set, 40, true));
    EXPECT_EQ(set.size(), 41u);
    EXPECT_TRUE(Pellin::safeBitvectorTest(set, 40));
    EXPECT_FALSE(Pellin::safeBitvectorReset(set, 41));
    EXPECT_TRUE(Pellin::safeBitvectorReset(set, 40));
    EXPECT_EQ(set.size(), 41u) << "clearing never shrinks";
    // The result tells whether the id was reachable, not the new state of the bit: both flips
    // return true although the second one clears it.
    EXPECT_TRUE(Pellin::safeBitvectorFlip(set, 3, false));
    EXPECT_TRUE(Pellin::safeBitvectorFlip(set, 3, false));
    EXPECT_FALSE(Pellin::safeBitvectorTest(set, 3));
    EXPECT_TRUE(Pellin::safeBitvectorFlip(set, 50, true));
    EXPECT_TRUE(Pellin::safeBitvectorTest(set, 50));
}

TEST(IdSet, IteratorWalksAscendingAcrossBlocks)
{
    Bitvector set(200);
    // 63 and 64 lie on either side of a multiple of 64, and 199 is the last possible id.
    for (std::uint32_t id : {0u, 63u, 64u, 130u, 199u})
        set.set(id);
    std::vector<std::uint64_t> seen;
    for (bitvector_iterator it(set); it != bitvector_iterator(); ++it)
        seen.push_back(*it);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{0, 63, 64, 130, 199}));

    Bitvector last(10);
    last.set(9);
    bitvector_iterator it(last);
    EXPECT_EQ(*it, 9u);
    it++;
    // Stepping past the last set bit gives End, which is also where an iterator over an empty set
    // begins.
    EXPECT_EQ(*it, bitvector_iterator::End);
    EXPECT_TRUE(bitvector_iterator(Bitvector(10)) == bitvector_iterator());
}

TEST(IdSet, RunsAreReportedFirstToLast)
{
    Bitvector set(20);
    for (std::uint32_t id : {1u, 2u, 3u, 7u, 9u, 10u})
        set.set(id);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    forEachBitvectorRun(set, [&](std::uint32_t first, std::uint32_t last) { runs.emplace_back(first, last); });
    // Both ends of a run are inclusive, so the lone id 7 is reported as 7 to 7.
    EXPECT_EQ(runs, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 3}, {7, 7}, {9, 10}}));

    runs.clear();
    forEachBitvectorRun(Bitvector(20), [&](std::uint32_t a, std::uint32_t b) { runs.emplace_back(a, b); });
    EXPECT_TRUE(runs.empty());
}

TEST(IdSet, PackedFormPutsIdNineInBitOneOfTheSecondByte)
{
    Bitvector set(10);
    set.set(9);
    set.set(0);
    // Starts with all bits on, so the checks also prove that zeros are written. Id 9 is 8 + 1,
    // that is byte 1, bit 1, value 0x02.
    std::uint8_t bytes[2] = {0xFF, 0xFF};
    bitvectorToBytes(set, bytes);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x02);

    Bitvector back(10);
    back.set(4); // cleared by the packed form
    EXPECT_EQ(bitvectorFromBytes(back, bytes), 10u);
    EXPECT_EQ(back, set);
}

} // namespace IdSetTestFile
