#include "upgrade/trigger_upgrade.h"
#include "upgrade_project.h"

#include "model/core/gui_features.h"
#include "model/core/trigger_action.h"
#include "model/programming/playback_group.h"

namespace {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

TEST(ReleaseModeConversion, ModesByType)
{
    struct Case
    {
        std::int32_t type;
        std::uint8_t mode;
        std::uint8_t expected;
    };
    for (const Case c : {Case{ACTION_START_TIMELINE, 0x04, 0x05}, Case{ACTION_START_SCENE, 0x0C, 0x12},
                         Case{ACTION_START_TIMELINE, 0x00, 0x01}, Case{ACTION_START_SCENE, 0x00, 0x02},
                         Case{ACTION_START_TIMELINE, 0x01, 0x01}, Case{ACTION_START_TIMELINE, 0x0D, 0x11},
                         Case{ACTION_START_SCENE, 0x1E, 0x12}, Case{ACTION_START_TIMELINE, 0x11, 0x11}}) {
        EXPECT_EQ(convertedReleaseMode(c.type, c.mode), c.expected) << c.type << " " << int(c.mode);
    }
}

class TriggerUpgrade : public UpgradeProject
{
protected:
    Archive::ObjectId addAction(TriggerActionType type, std::uint8_t mode, std::uint32_t group)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto action = std::make_shared<TriggerAction>();
            action->editData().setType(type);
            if (auto* options = action->editData().editReleaseOptions()) {
                options->releaseFlags = mode;
                options->releaseGroup = group;
            }
            id = add(action);
        });
        return id;
    }

    const ReleaseOptions& optionsOf(Archive::ObjectId id) const
    {
        m_kept = committed<TriggerAction>(id);
        return *m_kept->getData().releaseOptions();
    }

    mutable Archive::ConstObjectPtr<TriggerAction> m_kept;
};

TEST_F(TriggerUpgrade, StartActionsGetTheCurrentModeAndLoseAMissingPlaybackGroup)
{
    Archive::ObjectId groupId = -1;
    edit([&] { groupId = add(std::make_shared<PlaybackGroup>()); });
    const auto timeline = addAction(ACTION_START_TIMELINE, 0x04, static_cast<std::uint32_t>(groupId));
    const auto scene = addAction(ACTION_START_SCENE, 0x0C, 999);
    const auto release = addAction(ACTION_RELEASE_ALL, 0x04, 999);

    edit([&] { fixupTriggerActions(db); });

    EXPECT_EQ(optionsOf(timeline).releaseFlags, 0x05);
    EXPECT_EQ(optionsOf(timeline).releaseGroup, static_cast<std::uint32_t>(groupId));
    EXPECT_EQ(optionsOf(scene).releaseFlags, 0x12);
    EXPECT_EQ(optionsOf(scene).releaseGroup, 0xFFFFFFFFu);
    EXPECT_EQ(optionsOf(release).releaseFlags, 0x04);
    EXPECT_EQ(optionsOf(release).releaseGroup, 999u);
}

TEST_F(TriggerUpgrade, CurrentActionsAreNotEdited)
{
    addAction(ACTION_START_TIMELINE, 0x11, 0xFFFFFFFFu);
    addAction(ACTION_START_SCENE, 0x02, 0xFFFFFFFFu);
    const auto before = snapshot();
    edit([&] { fixupTriggerActions(db); });
    EXPECT_EQ(snapshot(), before);
}

class FeatureUpgrade : public UpgradeProject
{
protected:
    void SetUp() override
    {
        UpgradeProject::SetUp();
        reset();
    }
    void reset()
    {
        edit([&] {
            const auto features = Archive::editObject<GuiFeatures>(2, db);
            ASSERT_TRUE(features);
            for (const GuiFeature f : {32, 34, 35, 37, 43, 46, 49})
                features->setState(f, GuiFeatures::Disabled);
        });
    }
    GuiFeatures::State state(GuiFeature f) const { return committed<GuiFeatures>(2)->getState(f); }
};

TEST_F(FeatureUpgrade, Version605GetsNoChangesAndVersion258AllFour)
{
    const auto before = snapshot();
    edit([&] { fixupGuiFeatures(605, db, {}); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { fixupGuiFeatures(258, db, {}); });
    EXPECT_EQ(state(37), GuiFeatures::Auto);
    EXPECT_EQ(state(43), GuiFeatures::Enabled);
    EXPECT_EQ(state(46), GuiFeatures::Enabled);
    EXPECT_EQ(state(49), GuiFeatures::Enabled);
    EXPECT_EQ(state(32), GuiFeatures::Disabled);
    EXPECT_EQ(state(34), GuiFeatures::Disabled);
}

TEST_F(FeatureUpgrade, FeaturesByVersionLimit)
{
    struct Case
    {
        ArchiveVersion version;
        GuiFeature feature;
        bool changed;
    };
    for (const Case c : {Case{189, 32, true}, Case{190, 32, false}, Case{259, 37, false}, Case{373, 43, true},
                         Case{374, 43, false}, Case{520, 46, true}, Case{521, 46, false}, Case{604, 49, true}}) {
        reset();
        edit([&] { fixupGuiFeatures(c.version, db, {}); });
        EXPECT_EQ(state(c.feature) != GuiFeatures::Disabled, c.changed) << c.version;
    }
}

TEST_F(FeatureUpgrade, TheFlagsEnableFeatures34And35)
{
    edit([&] { fixupGuiFeatures(Archive::CurrentArchiveVersion, db, {true, false}); });
    EXPECT_EQ(state(34), GuiFeatures::Enabled);
    EXPECT_EQ(state(35), GuiFeatures::Disabled);
    edit([&] { fixupGuiFeatures(Archive::CurrentArchiveVersion, db, {false, true}); });
    EXPECT_EQ(state(35), GuiFeatures::Enabled);
}

} // namespace
