/*
 * Checks the pool that hands out user numbers, where each number below the pool's size has a free
 * bit and 0 is never given out because it is the answer for a full pool. Allocation searches
 * upwards from the number after searchHint, wraps at the end, claims what it finds and moves the
 * hint there. The tests drive claim, release, findNext and reset by hand, then compare the bits,
 * the hint and the used count, which must stay in step.
 */
#include "model/core/free_user_numbers.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace FreeUserNumbersTestFile {

TEST(FreeUserNumbersTest, NewPoolHandsOutNumbersInRisingOrder)
{
    // Size 5 covers the numbers 0 to 4. Number 0 counts as used from the start, so usedCount
    // begins at 1 and reaches 5 when the pool is full.
    FreeUserNumbers pool(5);
    EXPECT_FALSE(pool.isFree(0));
    EXPECT_TRUE(pool.isFree(4));
    EXPECT_FALSE(pool.isFree(5));
    EXPECT_EQ(pool.usedCount, 1u);

    EXPECT_EQ(pool.allocate(), 1u);
    EXPECT_EQ(pool.allocate(), 2u);
    // The hint is 2 at this point, so the freed 1 lies behind the search and has to wait for the
    // wrap.
    pool.release(1);
    // A released number is reused only when the search comes round to it again.
    EXPECT_EQ(pool.allocate(), 3u);
    EXPECT_EQ(pool.allocate(), 4u);
    EXPECT_EQ(pool.searchHint, 0u); // the highest number moves the hint back to 0
    EXPECT_EQ(pool.allocate(), 1u);
    EXPECT_EQ(pool.usedCount, 5u);
    EXPECT_EQ(pool.allocate(), 0u); // full
    EXPECT_EQ(pool.findNext(2, true), 0u);
}

TEST(FreeUserNumbersTest, FindsFreeNumbersBothWaysAndWraps)
{
    FreeUserNumbers pool(10);
    for (std::uint32_t n : {1u, 2u, 5u, 9u})
        pool.claim(n, false);
    struct Case
    {
        std::uint32_t start;
        bool forward;
        std::uint32_t found;
    };
    // With 0, 1, 2, 5 and 9 used, the free numbers are 3, 4, 6, 7 and 8. The start itself is not a
    // candidate: 8 forwards passes 9, wraps and finds 3, while 3 backwards passes 2, 1 and 0,
    // wraps and finds 8. A start beyond the pool, such as 50, searches from the bottom.
    const Case cases[] = {
        {0, true, 3}, {5, true, 6}, {8, true, 3}, {9, true, 3}, {50, true, 3},
        {5, false, 4}, {3, false, 8}, {1, false, 8}, {0, false, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pool.findNext(c.start, c.forward), c.found) << c.start << " " << c.forward;

    pool.claim(7, true);
    EXPECT_EQ(pool.searchHint, 7u);
    EXPECT_EQ(pool.allocate(), 8u);
    pool.release(8);
    pool.release(8); // a free number stays free and uncounted once
    EXPECT_EQ(pool.usedCount, 6u);
    pool.claim(12, true); // beyond the pool: nothing
    EXPECT_EQ(pool.usedCount, 6u);
}

TEST(FreeUserNumbersTest, StoredFieldsAreTakenAsStored)
{
    // Bits 1 and 3 free of 4; the counts disagree with the bits.
    const QByteArray bytes = Bytes().tag(24).u32(4).u8(0x0A).u32(3).u32(4).u32(4).data;
    FreeUserNumbers pool;
    TestBytes::loadFrom(pool, bytes, 71);
    EXPECT_EQ(pool.freeBits.size(), 4u);
    EXPECT_TRUE(pool.isFree(1));
    EXPECT_TRUE(pool.isFree(3));
    EXPECT_EQ(pool.searchHint, 3u);
    EXPECT_EQ(pool.usedCount, 4u);
    EXPECT_EQ(pool.capacity, 4u);
    // Saving must not repair the counts, or the bytes would differ from those loaded.
    EXPECT_EQ(TestBytes::saveToBytes(pool), bytes);
    // The count says full; allocation still finds a free bit and never number 0.
    EXPECT_EQ(pool.allocate(), 1u);

    FreeUserNumbers text;
    TestBytes::textRoundTrip(FreeUserNumbers(70), text);
    EXPECT_EQ(text, FreeUserNumbers(70));
}



TEST(FreeUserNumbersTest, PoolOfOneHundredThousand)
{
    FreeUserNumbers pool(100000);
    EXPECT_FALSE(pool.isFree(0));
    EXPECT_TRUE(pool.isFree(1));
    EXPECT_TRUE(pool.isFree(99999));
    EXPECT_FALSE(pool.isFree(100000));
    EXPECT_EQ(pool.peekNext(), 1u);
    EXPECT_EQ(pool.allocate(), 1u);
    EXPECT_EQ(pool.allocate(), 2u);

    FreeUserNumbers moved(100000);
    moved.claim(5, true);
    EXPECT_EQ(moved.allocate(), 6u);
    FreeUserNumbers kept(100000);
    // Without moving the hint, a claim leaves the search at 0, so 1 comes next instead of 6.
    kept.claim(5, false);
    EXPECT_EQ(kept.allocate(), 1u);

    // The top number sends the hint back to 0: the search starts from 1 again.
    FreeUserNumbers top(100000);
    top.claim(99999, true);
    EXPECT_EQ(top.searchHint, 0u);
    EXPECT_EQ(top.allocate(), 1u);

    // Below 1 there is just 0, which is not free, so the search wraps to the top number.
    EXPECT_EQ(FreeUserNumbers(201).findNext(1, false), 200u);
}

TEST(FreeUserNumbersTest, ClaimingAUsedNumberCountsItOnce)
{
    FreeUserNumbers pool(10);
    pool.claim(4, false);
    pool.claim(4, true); // still moves the hint
    EXPECT_EQ(pool.usedCount, 2u);
    EXPECT_EQ(pool.searchHint, 4u);
    pool.claim(0, true); // number 0 changes nothing
    EXPECT_EQ(pool.usedCount, 2u);
    EXPECT_EQ(pool.searchHint, 4u);
    pool.release(4);
    EXPECT_TRUE(pool.isFree(4));
    EXPECT_EQ(pool.usedCount, 1u);
}

TEST(FreeUserNumbersTest, AFullPoolAnswersZeroAndChangesNothing)
{
    FreeUserNumbers pool(6);
    // The last claim takes the top number 5 and so puts the hint back to 0.
    for (std::uint32_t n = 1; n < 6; ++n)
        pool.claim(n, true);
    const FreeUserNumbers full = pool;
    EXPECT_EQ(pool.allocate(), 0u);
    EXPECT_EQ(pool.peekNext(), 0u);
    EXPECT_EQ(pool.findNext(2, true), 0u);
    EXPECT_EQ(pool.findNext(2, false), 0u);
    EXPECT_EQ(pool, full);
    pool.release(3);
    EXPECT_EQ(pool.allocate(), 3u);
}

TEST(FreeUserNumbersTest, ResetFreesEverythingButKeepsTheHint)
{
    FreeUserNumbers pool(10);
    for (int i = 0; i < 4; ++i)
        pool.allocate();
    pool.reset();
    EXPECT_EQ(pool.usedCount, 1u);
    EXPECT_EQ(pool.searchHint, 4u);
    EXPECT_FALSE(pool.isFree(0));
    EXPECT_TRUE(pool.isFree(1));
    // The new pool needs its hint set to 4 to match, since reset leaves the hint where the four
    // allocations put it.
    EXPECT_EQ(pool, [] {
        FreeUserNumbers fresh(10);
        fresh.searchHint = 4;
        return fresh;
    }());
    EXPECT_EQ(pool.allocate(), 5u);
}

} // namespace FreeUserNumbersTestFile
