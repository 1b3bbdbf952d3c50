#include "io/ordered_subset_of_object_ids.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace OrderedSubsetTestFile {

using Ids = std::vector<std::uint32_t>;

class OrderedSubsetTest : public ::testing::Test
{
protected:
    OrderedSubsetTest() { subset.setIds({1, 2, 3, 4, 9}, {1, 2, 3, 4}); }

    OrderedSubsetOfObjectIds subset;
    QSignalSpy reset{&subset, &OrderedSubsetOfObjectIds::reset};
    QSignalSpy changed{&subset, &OrderedSubsetOfObjectIds::subsetChanged};
    QSignalSpy reordered{&subset, &OrderedSubsetOfObjectIds::subsetOrderChanged};
};

TEST_F(OrderedSubsetTest, MovesShiftTheIdsBetween)
{
    struct Case {
        std::uint32_t id;
        int position;
        Ids expected;
    };
    const Case cases[] = {
        {4, 0, {4, 1, 2, 3}}, {1, 4, {2, 3, 4, 1}}, {1, 2, {2, 1, 3, 4}}, {3, 1, {1, 3, 2, 4}},
        {2, 1, {1, 2, 3, 4}}, {2, 2, {1, 2, 3, 4}}, {2, 99, {1, 3, 4, 2}}, {3, -5, {3, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        subset.setIds({1, 2, 3, 4}, {1, 2, 3, 4});
        reordered.clear();
        subset.move(c.id, c.position);
        EXPECT_EQ(subset.subset(), c.expected) << c.id << " to " << c.position;
        EXPECT_EQ(reordered.count(), 1) << c.id << " to " << c.position;
    }
    subset.setIds({1, 2, 3, 4}, {1, 2, 3, 4});
    reordered.clear();
    subset.move(7, 0);
    EXPECT_EQ(subset.subset(), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(reordered.count(), 0);
}

TEST_F(OrderedSubsetTest, OnlyARealChangeOfTheSubsetIsSignalled)
{
    subset.setInSubset(5, true); // not a candidate
    subset.setInSubset(2, true); // already in
    subset.setInSubset(9, false); // not in
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(subset.subset(), (Ids{1, 2, 3, 4}));

    subset.setInSubset(9, true);
    subset.setInSubset(9, true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(subset.indexOf(9), 4);
    subset.setInSubset(1, false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(subset.contains(1));
    EXPECT_EQ(subset.indexOf(1), -1);
    EXPECT_EQ(subset.subset(), (Ids{2, 3, 4, 9}));
}

TEST_F(OrderedSubsetTest, RemovingTakesEveryOccurrence)
{
    reset.clear();
    subset.setIds({1, 2}, {1, 2, 1});
    EXPECT_EQ(reset.count(), 1);
    subset.setInSubset(1, false);
    EXPECT_EQ(subset.subset(), (Ids{2}));
    subset.clear();
    EXPECT_EQ(reset.count(), 2);
    EXPECT_TRUE(subset.subset().empty());
    EXPECT_TRUE(subset.candidates().empty());
}

} // namespace OrderedSubsetTestFile
