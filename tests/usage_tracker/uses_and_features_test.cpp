/*
 * Checks two kinds of bookkeeping: which objects use which others, and how often each GUI feature
 * is used. Users are kept as sets per used object and using array, so repeated additions collapse,
 * while features are counted, so each addition needs its own removal. Recording a use needs an
 * open transaction, whereas a feature count opens one for itself if there is none. Several tests
 * compare the whole feature map, so each step has to leave it exactly as the next one expects.
 */
#include "project_fixture.h"

#include "appengine/usage_tracker/group_records.h"
#include "appengine/usage_tracker/interface_records.h"
#include "archive/archive_error.h"
#include "model/core/output_mask.h"
#include "model/output/universe_key.h"

namespace UsesAndFeaturesTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;

class UsesTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        activate();
    }

    // Returns the whole map rather than one count, so a comparison also catches stray entries of
    // other features.
    static std::map<std::uint32_t, std::uint32_t> featureCounts()
    {
        return record<GuiFeatureUsage>()->featureUseCounts;
    }
};

TEST_F(UsesTest, AUseIsRecordedOnceAndRemovedWithItsLastUser)
{
    edit([] {
        UsageTracker::addUsage(6, 7, 16, 2);
        // The repeat changes nothing, which is why a single removal below is enough to drop user
        // 2.
        UsageTracker::addUsage(6, 7, 16, 2);
        UsageTracker::addUsage(6, 7, 17, 3);
    });
    EXPECT_EQ(UsageTracker::getUsers(6, 7, 16), (IdSet{2}));
    EXPECT_EQ(UsageTracker::getUsers(6, 7, 17), (IdSet{3})); // users from two arrays: two entries
    EXPECT_EQ(record<StaticSceneUsage>()->users.size(), 2u);

    edit([] { UsageTracker::removeUsage(6, 7, 16, 2); });
    EXPECT_TRUE(UsageTracker::getUsers(6, 7, 16).empty());
    // The key is the used object with the array of its users. The entry itself must go with its
    // last user, not stay behind as an empty set.
    EXPECT_EQ(record<StaticSceneUsage>()->users.count({7u, 16u}), 0u);
    EXPECT_TRUE(UsageTracker::isUsed(6, 7)); // array 17 still uses it
    edit([] { UsageTracker::removeUsage(6, 7, 17, 3); });
    EXPECT_FALSE(UsageTracker::isUsed(6, 7));
}

TEST_F(UsesTest, UsesOfKindsWithoutUsersAndOfNoObjectChangeNothing)
{
    edit([] {
        UsageTracker::addUsage(7, 3, 14, 1);    // media clips keep no users
        UsageTracker::addUsage(5, NoId, 18, 1); // group -1
        UsageTracker::removeUsage(5, 4, 18, 1); // never recorded
    });
    EXPECT_TRUE(UsageTracker::getUsers(7, 3, 14).empty());
    EXPECT_TRUE(record<GroupUsage>()->users.empty());
    EXPECT_FALSE(UsageTracker::isUsed(7, 3));
}

TEST_F(UsesTest, PlaybackGroupUsersAreReadCommitted)
{
    // The context is opened by hand because the reads have to happen between recording and commit.
    Archive::EditContext context;
    UsageTracker::addUsage(54, 2, 6, 9);
    UsageTracker::addUsage(5, 2, 5, 9);
    // Array 54 shows only committed users, so the pending 9 stays hidden until commit(), while
    // array 5 shows it at once.
    EXPECT_TRUE(UsageTracker::getUsers(54, 2, 6).empty());
    EXPECT_EQ(UsageTracker::getUsers(5, 2, 5), (IdSet{9})); // the caller's own pending edit
    EXPECT_FALSE(UsageTracker::isUsed(54, 2));
    context.commit();
    EXPECT_EQ(UsageTracker::getUsers(54, 2, 6), (IdSet{9}));
}

TEST_F(UsesTest, RecordingOutsideATransactionRaisesTheArchiveError)
{
    // No edit is open here, and unlike a feature count, neither call starts one.
    EXPECT_THROW(UsageTracker::addUsage(5, 1, 5, 2), Archive::archive_exception);
    EXPECT_THROW(UsageTracker::claimUserNumber(2, 4, true, 1), Archive::archive_exception);
}

TEST_F(UsesTest, FeatureCountsEraseTheirEntryAtZero)
{
    edit([] {
        UsageTracker::addGuiFeatureUse(5);
        UsageTracker::addGuiFeatureUse(5);
        UsageTracker::removeGuiFeatureUse(5);
        // Removing a feature that was never counted must neither create an entry nor wrap below
        // zero.
        UsageTracker::removeGuiFeatureUse(9); // never counted
    });
    EXPECT_EQ(featureCounts(), (std::map<std::uint32_t, std::uint32_t>{{5, 1}}));
    edit([] { UsageTracker::removeGuiFeatureUse(5); });
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(5));
    EXPECT_TRUE(featureCounts().empty());

    edit([] { UsageTracker::addSupportedGuiFeature(6); });
    EXPECT_TRUE(UsageTracker::isGuiFeatureSupported(6));
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(6));
}

TEST_F(UsesTest, AFeatureCountWithoutATransactionCommitsItselfAndOneInsideIsUndone)
{
    UsageTracker::addGuiFeatureUse(12);
    EXPECT_FALSE(Archive::EditContext::contextExists());
    EXPECT_EQ(featureCounts(), (std::map<std::uint32_t, std::uint32_t>{{12, 1}}));

    Archive::EditUndoData undo;
    edit([&] {
        UsageTracker::addGuiFeatureUse(12);
        UsageTracker::addGuiFeatureUse(40);
        // Taken inside the edit and after both counts, so that the undo data covers the two of
        // them.
        undo = Archive::getEditUndoData();
    });
    EXPECT_EQ(featureCounts(), (std::map<std::uint32_t, std::uint32_t>{{12, 2}, {40, 1}}));
    // Undoing is itself an edit. It takes 12 back from 2 to 1 and erases 40; the count committed
    // earlier on its own stays.
    edit([&] { Archive::undoEdit(undo); });
    EXPECT_EQ(featureCounts(), (std::map<std::uint32_t, std::uint32_t>{{12, 1}}));
}

TEST_F(UsesTest, FeatureRules)
{
    const auto key = [](std::int16_t kind) { return QVariant::fromValue(Rdm::UniverseKey(kind, 1)); };
    // The new key comes first and the old one second; an empty QVariant stands for no key.
    edit([&] { UsageTracker::updateUniverseKeyFeatures(key(Rdm::UniverseKey::ArtNetKind), QVariant()); });
    EXPECT_EQ(featureCounts(), (std::map<std::uint32_t, std::uint32_t>{{1, 1}}));
    edit([&] {
        // Replacing the key moves the count: feature 1 drops to zero and disappears, feature 36
        // appears.
        UsageTracker::updateUniverseKeyFeatures(key(Rdm::UniverseKey::JdzKind), key(Rdm::UniverseKey::ArtNetKind));
    });
    EXPECT_EQ(featureCounts(), (std::map<std::uint32_t, std::uint32_t>{{36, 1}}));
    edit([&] {
        // An unchanged kind and kind 2 must both leave the counts alone. Feature 36 is therefore
        // still at 1, and one removal empties the map for the cases below.
        UsageTracker::updateUniverseKeyFeatures(key(Rdm::UniverseKey::JdzKind), key(Rdm::UniverseKey::JdzKind));
        UsageTracker::updateUniverseKeyFeatures(key(2), QVariant());
        UsageTracker::removeGuiFeatureUse(36);
    });
    EXPECT_TRUE(featureCounts().empty());

    struct Case
    {
        std::uint32_t kind;
        std::map<std::uint32_t, std::uint32_t> counts;
    };
    const Case cases[] = {
        {0, {{25, 1}}},
        {1, {{25, 1}, {26, 1}}},
        {3, {{25, 1}, {26, 1}, {35, 1}}},
        {7, {{25, 1}, {26, 1}, {35, 1}}},
    };
    for (const Case& c : cases) {
        edit([&] { UsageTracker::countCompositionTargetFeature(c.kind, true); });
        EXPECT_EQ(featureCounts(), c.counts) << c.kind;
        // Removal has to mirror the addition exactly, or leftovers would spoil the next case.
        edit([&] { UsageTracker::countCompositionTargetFeature(c.kind, false); });
        EXPECT_TRUE(featureCounts().empty()) << c.kind;
    }

    edit([] {
        for (std::uint32_t kind : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u, 256u, 512u})
            UsageTracker::addOutputKindFeature(kind);
        UsageTracker::countDaliCommandFeature(3, true);
        UsageTracker::countDaliCommandFeature(5, true);
    });
    // Twelve calls add up to nine counts, so not every call leaves one.
    EXPECT_EQ(featureCounts(), (std::map<std::uint32_t, std::uint32_t>{
                                   {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {24, 1}, {34, 1}, {36, 2}}));
}

TEST_F(UsesTest, TriggerVariablesCountFeatureEighteen)
{
    // New value first, old value second, with 0xFFFF for no variable. Going from none to 3 counts
    // once, 3 to 5 changes nothing, and 5 to none removes the count.
    edit([] { UsageTracker::updateTriggerVariableFeature(3, 0xFFFF); });
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(18), 1u);
    edit([] { UsageTracker::updateTriggerVariableFeature(5, 3); });
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(18), 1u);
    edit([] { UsageTracker::updateTriggerVariableFeature(0xFFFF, 5); });
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(18));
}

} // namespace UsesAndFeaturesTestFile
