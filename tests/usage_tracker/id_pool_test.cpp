#include "pellin_core/id_pool.h"

#include <gtest/gtest.h>

namespace IdPoolTestFile {

TEST(IdPool, HandsOutAfterTheLastAndWrapsRoundPastZero)
{
    IdPool pool(5); // 1 to 4
    EXPECT_EQ(pool.allocate(), 1u);
    EXPECT_EQ(pool.allocate(), 2u);
    pool.release(1);
    EXPECT_EQ(pool.allocate(), 3u); // after the last, not the freed one
    EXPECT_EQ(pool.allocate(), 4u);
    EXPECT_EQ(pool.allocate(), 1u); // wrapped round, 0 is never handed out
    EXPECT_EQ(pool.usedCount(), 4u);
    EXPECT_EQ(pool.allocate(), 0u); // all in use
    EXPECT_EQ(pool.usedCount(), 4u);
}

TEST(IdPool, ReleasingTwiceZeroOrBeyondChangesNothing)
{
    IdPool pool(100);
    const std::uint32_t id = pool.allocate();
    pool.release(id);
    pool.release(id);
    pool.release(0);
    pool.release(100);
    pool.release(1000000);
    EXPECT_EQ(pool.usedCount(), 0u);
    EXPECT_FALSE(pool.isUsed(id));
}

TEST(IdPool, ALargePoolIsUsedUpAndRefilledAcrossWordBoundaries)
{
    IdPool pool(100000);
    for (std::uint32_t expected = 1; expected < 100000; ++expected)
        ASSERT_EQ(pool.allocate(), expected);
    EXPECT_EQ(pool.allocate(), 0u);
    pool.release(64);
    pool.release(99999);
    EXPECT_EQ(pool.allocate(), 64u); // the hint went back to 0 after the last
    EXPECT_EQ(pool.allocate(), 99999u);
    EXPECT_EQ(pool.allocate(), 0u);
}

TEST(IdPool, AnEmptyOrSingleSlotPoolHandsOutNothing)
{
    IdPool none(0);
    EXPECT_EQ(none.allocate(), 0u);
    IdPool zeroOnly(1);
    EXPECT_EQ(zeroOnly.allocate(), 0u);
    none.release(1);
    EXPECT_EQ(none.usedCount(), 0u);
}

} // namespace IdPoolTestFile
