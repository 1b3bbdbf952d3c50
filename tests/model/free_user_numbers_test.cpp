#include "model/core/user_object_id.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace {

TEST(FreeUserNumbersTest, NewPoolHandsOutNumbersInRisingOrder)
{
    FreeUserNumbers pool(5);
    EXPECT_FALSE(pool.isFree(0));
    EXPECT_TRUE(pool.isFree(4));
    EXPECT_FALSE(pool.isFree(5));
    EXPECT_EQ(pool.usedCount, 1u);

    EXPECT_EQ(pool.allocate(), 1u);
    EXPECT_EQ(pool.allocate(), 2u);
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
    EXPECT_EQ(TestBytes::saveToBytes(pool), bytes);
    // The count says full; allocation still finds a free bit and never number 0.
    EXPECT_EQ(pool.allocate(), 1u);

    FreeUserNumbers text;
    TestBytes::textRoundTrip(FreeUserNumbers(70), text);
    EXPECT_EQ(text, FreeUserNumbers(70));
}

} // namespace
