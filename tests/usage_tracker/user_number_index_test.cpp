/*
 * Exercises a two-way map between objects and their numbers: inserting with duplicates on either
 * side, looking up in both directions, stepping in number order, erasing and copying. A single
 * index is carried through the whole test, so later steps rely on the pairs that earlier ones
 * left.
 */
#include "appengine/usage_tracker/user_number_index.h"

#include <gtest/gtest.h>

namespace UserNumberIndexTestFile {

using UsageRecords::UserNumberIndex;
constexpr std::uint32_t None = 0xFFFFFFFFu;

TEST(UserNumberIndexTest, OnePairPerObjectAndPerNumber)
{
    UserNumberIndex index;
    EXPECT_EQ(index.numberOf(3), None);
    EXPECT_EQ(index.next(None), None);
    index.insert(3, 12);
    index.insert(4, 12); // the number is taken
    index.insert(3, 13); // the object has one
    index.insert(8, 2);
    index.insert(5, 40);
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.objectOf(12), 3u);
    EXPECT_EQ(index.numberOf(4), None);

    struct Step
    {
        std::uint32_t object;
        std::uint32_t next;
        std::uint32_t previous;
    };
    // Numbers: 8 -> 2, 3 -> 12, 5 -> 40.
    const Step steps[] = {{8, 3, 5}, {3, 5, 8}, {5, 8, 3}, {None, 8, 5}, {4, None, None}};
    // None steps to the lowest number going forward and to the highest going back. Object 4 was
    // refused above, so it has no neighbours.
    for (const Step& s : steps) {
        EXPECT_EQ(index.next(s.object), s.next) << s.object;
        EXPECT_EQ(index.previous(s.object), s.previous) << s.object;
    }

    EXPECT_EQ(index.erase(3), 12u);
    EXPECT_EQ(index.erase(3), None);
    EXPECT_EQ(index.objectOf(12), None);
    index.insert(4, 12);
    EXPECT_EQ(index.objectOf(12), 4u);
    // Object 4 now sits between 2 and 40, where 3 was.
    EXPECT_EQ(index.next(8), 4u);

    UserNumberIndex copy = index;
    EXPECT_TRUE(copy == index);
    copy.erase(4);
    EXPECT_FALSE(copy == index);
    EXPECT_EQ(index.numberOf(4), 12u);
}

} // namespace UserNumberIndexTestFile
