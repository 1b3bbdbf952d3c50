/*
 * Checks how user numbers are handed out, claimed, released and found again through the static
 * UsageTracker calls. Changes run inside edit(), and most checks of stored records come after it,
 * once the change is in place. Some kinds of object have one pool, others a pool per scope, and
 * fixtures and scenes can also be looked up by number. Each test works with bare array numbers
 * such as 5, 48 or 50, which select the pool.
 */
#include "project_fixture.h"

#include "appengine/usage_tracker/fixture_records.h"
#include "appengine/usage_tracker/scoped_number_records.h"
#include "appengine/usage_tracker/space_records.h"
#include "model/core/user_object_id.h"
#include "model/programming/scene.h"

namespace UserNumbersTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;

// Activates the tracker before each test. A test that adds objects of its own afterwards calls
// activate() again.
class UserNumbersTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        activate();
    }
};

TEST_F(UserNumbersTest, PoolsHandOutNumbersAfterTheLastOneGiven)
{
    edit([] {
        for (std::uint32_t expected = 1; expected <= 5; ++expected)
            EXPECT_EQ(UsageTracker::allocateUserNumber(5), expected);
        UsageTracker::releaseUserNumber(5, 2);
        // The released 2 is not reused: allocation goes on after the last number given, here 5, so
        // 6 comes next although 2 is free again.
        EXPECT_EQ(UsageTracker::peekUserNumber(5), 6u);
        EXPECT_EQ(UsageTracker::allocateUserNumber(5), 6u);
        EXPECT_TRUE(UsageTracker::isUserNumberFree(5, 2));
        EXPECT_FALSE(UsageTracker::isUserNumberFree(5, 0));
        EXPECT_FALSE(UsageTracker::isUserNumberFree(5, 100000));
        // With false the search ends at the top of the pool, 99999, even though the lower number 2
        // is free as well.
        EXPECT_EQ(UsageTracker::findFreeUserNumber(5, 1, false), 99999u);
        // An array without numbering has no pool.
        EXPECT_EQ(UsageTracker::allocateUserNumber(7), 0u);
        EXPECT_FALSE(UsageTracker::isUserNumberFree(7, 1));
    });
}

TEST_F(UserNumbersTest, TheStationPoolHandsOutOneToTwoHundredThenZero)
{
    edit([] {
        // The second argument is the object that gets the number, 1001 to 1200 here. A failed
        // ASSERT_EQ leaves only the lambda, not the test body.
        for (std::uint32_t expected = 1; expected <= 200; ++expected)
            ASSERT_EQ(UsageTracker::allocateUserNumber(50, expected + 1000), expected);
        EXPECT_EQ(UsageTracker::allocateUserNumber(50, 5000), 0u);
        EXPECT_EQ(UsageTracker::peekUserNumber(50), 0u);
        EXPECT_EQ(UsageTracker::findFreeUserNumber(50, 3, true), 0u);
        UsageTracker::claimUserNumber(50, 201, true, 5001); // beyond the pool
        EXPECT_FALSE(UsageTracker::isUserNumberFree(50, 201));
    });
    // 200 numbers handed out plus one that counts as used from the start; the claim of 201 adds
    // nothing. The fixture test below shows the same offset: one claimed number gives a count of
    // 2.
    EXPECT_EQ(record<StationUsage>()->userNumbers.usedCount, 201u);
}

TEST_F(UserNumbersTest, ScopedPoolsAreMadeOnFirstUseWithTheirCapacity)
{
    edit([] {
        // Testing a scope without a pool finds nothing and makes none.
        EXPECT_FALSE(UsageTracker::isUserNumberFree(43, 1, 9));
        UsageTracker::claimUserNumber(43, 3, true, 9);
        // The same number in another scope is no conflict, since scopes 9 and 10 have separate
        // pools.
        UsageTracker::claimUserNumber(43, 3, true, 10);
        EXPECT_FALSE(UsageTracker::isUserNumberFree(43, 3, 9));
        EXPECT_FALSE(UsageTracker::isUserNumberFree(43, 3, 10));
        EXPECT_TRUE(UsageTracker::isUserNumberFree(43, 4, 10));
        // IO-module instance pools hold 1 to 256.
        EXPECT_EQ(UsageTracker::allocateUserNumber(41, 2), 1u);
        EXPECT_FALSE(UsageTracker::isUserNumberFree(41, 257, 2));
        EXPECT_TRUE(UsageTracker::isUserNumberFree(41, 256, 2));
        // Bus numbers exist only for a controller recorded with its buses.
        EXPECT_EQ(UsageTracker::allocateUserNumber(57, 4), 0u);
    });
    // One pool each for scopes 9 and 10 of array 43; the pool that array 41 made is not counted
    // here.
    EXPECT_EQ(UsageTracker::committedRecord<AdjustmentUsage>()->numberPools.size(), 2u);
}

TEST_F(UserNumbersTest, FixtureNumbersLeadBackToFixtures)
{
    edit([] {
        UsageTracker::claimUserNumber(2, 12, true, 3);
        UsageTracker::claimUserNumber(2, 12, true, 4);
    });
    // The pool counts 12 once; the index keeps the first fixture.
    EXPECT_EQ(record<FixtureUsage>()->userNumbers.usedCount, 2u);
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(12), 3u);
    EXPECT_EQ(UsageTracker::getUserNumberOfFixture(4), NoId);
    // Fixture 4 is not remembered as a second claimant. When 3 releases 12, the number becomes
    // free instead of passing to 4.
    edit([] { UsageTracker::releaseUserNumber(2, 12, 3); });
    EXPECT_EQ(UsageTracker::getFixtureByUserNumber(12), NoId);
    EXPECT_TRUE(UsageTracker::isUserNumberFree(2, 12));
}

TEST_F(UserNumbersTest, ScenesStepByNumberAndWrap)
{
    // The ids deliberately run in another order than the numbers: by id, 22 would wrap to 20, by
    // number it wraps to 21.
    for (auto [id, number] : {std::pair{20u, 5u}, {21u, 1u}, {22u, 9u}}) {
        auto scene = std::make_shared<Scene>();
        scene->setUserNumber(number);
        add<Scene>(id, scene);
    }
    // The scenes were added after the activation in SetUp. They are never claimed by hand, so
    // their numbers must come from the scenes themselves.
    activate();
    EXPECT_EQ(UsageTracker::getNextByUserNumber(48, 22), 21u);     // 9 -> 1
    EXPECT_EQ(UsageTracker::getNextByUserNumber(48, 21), 20u);     // 1 -> 5
    EXPECT_EQ(UsageTracker::getPreviousByUserNumber(48, NoId), 22u); // the highest
    EXPECT_EQ(UsageTracker::getNextByUserNumber(48, NoId), 21u);     // the lowest
    EXPECT_EQ(UsageTracker::getPreviousByUserNumber(48, 21), 22u);   // 1 -> 9
    EXPECT_EQ(UsageTracker::getNextByUserNumber(5, 21), NoId);      // groups keep no index

    edit([] {
        const std::uint32_t number = UsageTracker::allocateUserNumber(48, 30);
        // The highest number in use is 9, so 10 follows, although 2 to 4 are free.
        EXPECT_EQ(number, 10u);
        // Scene 22 no longer wraps to 21, because 30 now holds a higher number. The step already
        // sees the change before the edit ends.
        EXPECT_EQ(UsageTracker::getNextByUserNumber(48, 22), 30u);
        UsageTracker::releaseUserNumber(48, number, 30);
        // An object without a number gives NoId; it is not treated like the NoId start, which
        // would give the lowest scene.
        EXPECT_EQ(UsageTracker::getNextByUserNumber(48, 30), NoId);
    });
}

TEST_F(UserNumbersTest, CountersAndFunctionIds)
{
    edit([] {
        EXPECT_EQ(UsageTracker::takeLayoutNumber(), 1u);
        EXPECT_EQ(UsageTracker::nextLayoutNumber(), 2u); // the same counter under its other name
        EXPECT_EQ(UsageTracker::takeLayoutNumber(), 3u);
        // Media clips have a counter of their own, still at its start while layouts have reached
        // 3.
        EXPECT_EQ(UsageTracker::nextMediaClipNumber(), 1u);
        EXPECT_EQ(UsageTracker::takeTriggerScriptNumber(), 1u);
        // Ids 0 to 31 stay reserved; 32 to 63 are free in an empty project.
        EXPECT_EQ(UsageTracker::countFreeFunctionIds(), 32u);
        EXPECT_EQ(UsageTracker::allocateFunctionId(), 32u);
        // Both calls draw on the same ids: 32 and 33 are gone, 30 remain, and the loop below uses
        // up 34 to 63.
        EXPECT_EQ(UsageTracker::takeFreeFunctionId(), 33u);
        EXPECT_EQ(UsageTracker::getFreeFunctionCount(), 30u);
        for (int i = 0; i < 30; ++i)
            UsageTracker::allocateFunctionId();
        EXPECT_EQ(UsageTracker::allocateFunctionId(), NoId);
        // Mapping takes no free id, so it works although the ids have run out.
        UsageTracker::mapLibraryFunction(7, 40);
        EXPECT_EQ(UsageTracker::getFunctionsByLibraryIndex(), (std::map<std::uint32_t, std::uint32_t>{{7, 40}}));
    });
}

} // namespace UserNumbersTestFile
