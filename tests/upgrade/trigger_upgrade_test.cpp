/*
 * Checks the upgrade steps for triggers, their conditions and actions, GUI features, and the
 * compositions made for video controllers. Tests add objects to the shared database inside edit,
 * run a step with a stored archive version, and read the committed result or compare it with an
 * earlier snapshot. Many steps apply up to a limit version, so a test often runs just above the
 * limit first, where nothing may change, and then at the limit on the same objects. The trigger
 * steps report findings in FeatureFlags, which fixupGuiFeatures takes as input to enable features.
 */
#include "upgrade/trigger_upgrade.h"
#include "upgrade_project.h"

#include "model/core/composition.h"
#include "model/core/content_target.h"
#include "model/core/layout.h"
#include "model/output/controller.h"
#include "model/core/gui_features.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/interfaces/interface_page.h"
#include "model/programming/playback_group.h"
#include "model/core/dali_command.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include <functional>
#include <type_traits>

namespace TriggerUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

// The type decides the low bits: 0x01 for a timeline, 0x02 for a scene. In these rows a mode with
// both 0x04 and 0x08 set turns into 0x10, so 0x0C on a scene becomes 0x12, while 0x04 alone is
// kept and gives 0x05 on a timeline. An already converted mode such as 0x11 comes back unchanged.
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
    FeatureFlags flags;

    Archive::ObjectId addAction(TriggerActionType type, std::uint8_t mode, std::uint32_t group)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto action = std::make_shared<TriggerAction>();
            action->editData().setType(type);
            // For an action type without release options the pointer is null, and mode and group
            // are dropped without notice.
            if (auto* options = action->editData().editReleaseOptions()) {
                options->releaseFlags = mode;
                options->releaseGroup = group;
            }
            id = add(action);
        });
        return id;
    }

    // Returns a reference into the committed action, which m_kept holds until the next call
    // replaces it, so don't keep the reference across a second call. The action's type must have
    // release options, since the pointer isn't checked.
    const ReleaseOptions& optionsOf(Archive::ObjectId id) const
    {
        m_kept = committed<TriggerAction>(id);
        return *m_kept->getData().releaseOptions();
    }

    mutable Archive::ConstObjectPtr<TriggerAction> m_kept;
};

// No group 999 exists. On the scene action it becomes 0xFFFFFFFF, while the release-all action
// keeps both 999 and mode 0x04, because the conversion is meant for start actions and not for
// every type with release options.
TEST_F(TriggerUpgrade, StartActionsGetTheCurrentModeAndLoseAMissingPlaybackGroup)
{
    Archive::ObjectId groupId = -1;
    edit([&] { groupId = add(std::make_shared<PlaybackGroup>()); });
    const auto timeline = addAction(ACTION_START_TIMELINE, 0x04, static_cast<std::uint32_t>(groupId));
    const auto scene = addAction(ACTION_START_SCENE, 0x0C, 999);
    const auto release = addAction(ACTION_RELEASE_ALL, 0x04, 999);

    edit([&] { fixupTriggerActions(791, db, flags); });

    EXPECT_EQ(optionsOf(timeline).releaseFlags, 0x05);
    EXPECT_EQ(optionsOf(timeline).releaseGroup, static_cast<std::uint32_t>(groupId));
    EXPECT_EQ(optionsOf(scene).releaseFlags, 0x12);
    EXPECT_EQ(optionsOf(scene).releaseGroup, 0xFFFFFFFFu);
    EXPECT_EQ(optionsOf(release).releaseFlags, 0x04);
    EXPECT_EQ(optionsOf(release).releaseGroup, 999u);
}

// Both actions already hold a converted mode and no group, so the step must leave them alone
// although it does convert at version 791.
TEST_F(TriggerUpgrade, CurrentActionsAreNotEdited)
{
    addAction(ACTION_START_TIMELINE, 0x11, 0xFFFFFFFFu);
    addAction(ACTION_START_SCENE, 0x02, 0xFFFFFFFFu);
    const auto before = snapshot();
    edit([&] { fixupTriggerActions(791, db, flags); });
    EXPECT_EQ(snapshot(), before);
}

// Works on the GuiFeatures object that the test project holds under id 2. The features under test
// start as Disabled, so that a change by fixupGuiFeatures shows.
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
            // A failed ASSERT leaves just this lambda and not the test, but it does keep the loop
            // from using a null object.
            ASSERT_TRUE(features);
            for (const GuiFeature f : {32, 34, 35, 37, 43, 46, 49})
                features->setState(f, GuiFeatures::Disabled);
        });
    }
    GuiFeatures::State state(GuiFeature f) const { return committed<GuiFeatures>(2)->getState(f); }
};

// At 258 feature 32 stays Disabled because its limit, 189, has passed, and 34 because it depends
// on a flag and the flags are empty here. Feature 37 differs from the other three in becoming Auto
// instead of Enabled.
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

// Pins limits by pairs: 32 changes at 189 and not at 190, 43 at 373 and not at 374. For 37 and 49
// the other side of the limit, 258 and 605, is covered by the test above.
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
        // A feature enabled by the previous case would stay enabled, so the state is put back
        // before the next one.
        reset();
        edit([&] { fixupGuiFeatures(c.version, db, {}); });
        EXPECT_EQ(state(c.feature) != GuiFeatures::Disabled, c.changed) << c.version;
    }
}

// At the current version no version limit applies, so the flags alone do the enabling: the first
// one feature 34, the second one 35.
TEST_F(FeatureUpgrade, TheFlagsEnableFeatures34And35)
{
    edit([&] { fixupGuiFeatures(Archive::CurrentArchiveVersion, db, {true, false}); });
    EXPECT_EQ(state(34), GuiFeatures::Enabled);
    EXPECT_EQ(state(35), GuiFeatures::Disabled);
    edit([&] { fixupGuiFeatures(Archive::CurrentArchiveVersion, db, {false, true}); });
    EXPECT_EQ(state(35), GuiFeatures::Enabled);
}

class TriggerReferences : public UpgradeProject
{
protected:
    FeatureFlags flags;

    Archive::ObjectId addTyped(TriggerActionType type, std::uint32_t triggerId = 0xFFFFFFFFu)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto action = std::make_shared<TriggerAction>();
            action->editData().setType(type);
            action->triggerId = triggerId;
            id = add(action);
        });
        return id;
    }
    // Returns a copy, because the committed object is held just for this expression and a
    // reference into it could dangle. R must be the record type that belongs to the action's type,
    // since the result of as is dereferenced unchecked.
    template <class R>
    R recordOf(Archive::ObjectId id) const
    {
        return *committed<TriggerAction>(id)->getData().as<R>();
    }
};

// The references are kept in legacy, apart from the actions, and name an action id and a page id.
// At 58 the action takes the page's user number, 12; page id 999 has no page and gives 0. The step
// also meets a reference for an action of another type and one for a missing action, and has to
// get through both.
TEST_F(TriggerReferences, PageActionsTakeTheNumberOfTheirPageUpTo58)
{
    Archive::ObjectId pageId = -1;
    edit([&] {
        auto page = std::make_shared<InterfacePage>();
        page->setUserNumber(12);
        pageId = add(page);
    });
    const auto known = addTyped(ACTION_SET_WJX_PAGE);
    const auto deleted = addTyped(ACTION_SET_WJX_PAGE);
    const auto otherType = addTyped(ACTION_START_TIMELINE);
    legacy.addTouchPanelPageReference(known, static_cast<std::uint32_t>(pageId));
    legacy.addTouchPanelPageReference(deleted, 999);
    legacy.addTouchPanelPageReference(otherType, static_cast<std::uint32_t>(pageId));
    legacy.addTouchPanelPageReference(4000, static_cast<std::uint32_t>(pageId)); // no such action

    const auto before = snapshot();
    edit([&] { resolveActionReferences(59, db, legacy); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { resolveActionReferences(58, db, legacy); });
    EXPECT_EQ(recordOf<TriggerActions::WjxPageAction>(known).page, 12);
    EXPECT_EQ(recordOf<TriggerActions::WjxPageAction>(deleted).page, 0);
}

// Both actions take the composition's number, 7. The transition is also checked for the
// composition's controller, 3, which goes into targetController in the common action data and not
// into the record.
TEST_F(TriggerReferences, CompositionActionsTakeNumberAndControllerUpTo83)
{
    Archive::ObjectId compositionId = -1;
    edit([&] {
        auto composition = std::make_shared<Composition>();
        composition->setUserNumber(7);
        composition->setController(3);
        compositionId = add(composition);
    });
    const auto transition = addTyped(ACTION_TRANSITION_CONTENT_TARGET);
    const auto blur = addTyped(ACTION_SET_CONTENT_TARGET_BLUR);
    legacy.addCompositionReference(transition, static_cast<std::uint32_t>(compositionId));
    legacy.addCompositionReference(blur, static_cast<std::uint32_t>(compositionId));

    const auto before = snapshot();
    edit([&] { resolveActionReferences(84, db, legacy); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { resolveActionReferences(83, db, legacy); });
    EXPECT_EQ(recordOf<TriggerActions::ContentTransitionAction>(transition).composition, 7);
    EXPECT_EQ(recordOf<TriggerActions::ContentBlurAction>(blur).composition, 7);
    EXPECT_EQ(committed<TriggerAction>(transition)->getData().targetController, 3);
}

// The trigger's lists decide ownership: action and condition start with the foreign owners 77 and
// 55 and end with the id of the trigger that lists them. Ids 900 and 901 name no object and vanish
// from the lists. Action and condition are added before the trigger because it stores their ids.
TEST_F(TriggerReferences, TriggersDropGoneListEntriesAndClaimTheirOwnUpTo153)
{
    Archive::ObjectId triggerId = -1;
    Archive::ObjectId conditionId = -1;
    const auto action = addTyped(ACTION_START_TIMELINE, 77);
    edit([&] {
        auto condition = std::make_shared<TriggerCondition>();
        condition->triggerId = 55;
        conditionId = add(condition);
        auto trigger = std::make_shared<Trigger>();
        trigger->insertConditionId(static_cast<std::uint32_t>(conditionId), -1);
        trigger->insertConditionId(900, -1);
        trigger->insertActionId(static_cast<std::uint32_t>(action), -1);
        trigger->insertActionId(901, -1);
        triggerId = add(trigger);
    });
    const auto before = snapshot();
    edit([&] { fixupTriggers(154, db, flags); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { fixupTriggers(153, db, flags); });
    const auto trigger = committed<Trigger>(triggerId);
    EXPECT_EQ(trigger->getConditionIds(), std::vector<std::uint32_t>{static_cast<std::uint32_t>(conditionId)});
    EXPECT_EQ(trigger->getActionIds(), std::vector<std::uint32_t>{static_cast<std::uint32_t>(action)});
    EXPECT_EQ(committed<TriggerCondition>(conditionId)->triggerId, static_cast<std::uint32_t>(triggerId));
    EXPECT_EQ(committed<TriggerAction>(action)->triggerId, static_cast<std::uint32_t>(triggerId));
}

// fixupTriggers returns a map from trigger number to trigger id, and resolveEnqueuedTriggers uses
// it to turn the old number into an id. Number 21 resolves to the trigger; 22 belongs to no
// trigger and gives 0.
TEST_F(TriggerReferences, EnqueueActionsNameTheTriggerOfTheirNumberUpTo532)
{
    Archive::ObjectId triggerId = -1;
    edit([&] {
        auto trigger = std::make_shared<Trigger>();
        trigger->setUserNumber(21);
        triggerId = add(trigger);
    });
    const auto known = addTyped(ACTION_ENQUEUE_TRIGGER);
    const auto unknown = addTyped(ACTION_ENQUEUE_TRIGGER);
    legacy.addEnqueuedTriggerNumber(known, 21);
    legacy.addEnqueuedTriggerNumber(unknown, 22);

    EXPECT_TRUE(fixupTriggers(533, db, flags).empty());
    const auto before = snapshot();
    // A usable map is passed in by hand, so this shows that the step checks the version itself and
    // doesn't depend on getting an empty map.
    edit([&] { resolveEnqueuedTriggers(533, db, legacy, {{21, triggerId}}); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { resolveEnqueuedTriggers(532, db, legacy, fixupTriggers(532, db, flags)); });
    EXPECT_EQ(recordOf<TriggerActions::EnqueueTriggerAction>(known).enqueuedTriggerId,
              static_cast<std::uint32_t>(triggerId));
    EXPECT_EQ(recordOf<TriggerActions::EnqueueTriggerAction>(unknown).enqueuedTriggerId, 0u);
}

class CompositionUpgrade : public UpgradeProject
{
protected:
    Archive::ObjectId addVideoController(Archive::ObjectId layoutId)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto controller = std::make_shared<Controller>();
            controller->setModelType(4);
            controller->setPictureContainerId(static_cast<std::uint32_t>(layoutId));
            id = add(controller);
        });
        return id;
    }
    Archive::ObjectId addLayout(QSize size)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto layout = std::make_shared<Layout>();
            layout->getProperties().size = size;
            id = add(layout);
        });
        return id;
    }
    // The size of the kind-0 target of the controller's composition; none
    // when it has no composition.
    std::optional<QSize> compositionSize(Archive::ObjectId controllerId) const
    {
        // A composition of this controller without a target 0 is skipped and the search goes on.
        // An empty result compares unequal to any QSize, so a missing composition fails the size
        // checks.
        for (auto it = Archive::ObjectIterator<Composition>::begin(db); it.next();) {
            if (it->getController() == static_cast<std::uint32_t>(controllerId) && it->getContentTarget(0))
                return it->getContentTarget(0)->getSize();
        }
        return std::nullopt;
    }
};

// The composition takes the size of the shown layout, limited to 1920x1080: 2560x1440 is cut down,
// 800x600 is kept. Id 2999 stands for a layout that can't be found, and the composition then gets
// the full 1920x1080.
TEST_F(CompositionUpgrade, VideoControllersGetACompositionOfAtMost1920x1080UpTo81)
{
    const auto large = addVideoController(addLayout(QSize(2560, 1440)));
    const auto small = addVideoController(addLayout(QSize(800, 600)));
    const auto none = addVideoController(2999);
    const auto before = snapshot();
    edit([&] { addVideoControllerCompositions(82, db); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { addVideoControllerCompositions(81, db); });
    EXPECT_EQ(compositionSize(large), QSize(1920, 1080));
    EXPECT_EQ(compositionSize(small), QSize(800, 600));
    EXPECT_EQ(compositionSize(none), QSize(1920, 1080));
}

// An element moves to the new composition when its row key has type 10 and the video controller's
// id; value4 then holds the composition's id. Type 10 with another id, 37, doesn't match, and
// neither does the controller's id under PixelMatrix, so both keep -1.
TEST_F(CompositionUpgrade, TimelineElementsOfAVideoControllerPlayOnItsComposition)
{
    const auto video = addVideoController(2999);
    Archive::ObjectId timelineId = -1;
    std::uint32_t onVideo = 0, onOther = 0, onMatrix = 0;
    edit([&] {
        auto timeline = std::make_shared<Timeline>();
        timeline->setLength(100000);
        const auto place = [&](FixOrGroupKey row, std::int32_t start) {
            TimelineEl element;
            element.setType(TimelineElMedia);
            element.linkedRows.insert(row);
            TimelineOperations ops;
            return timeline->addElement(element, start, start + 1000, 0, 0, Timeline::NoId, -1, ops);
        };
        onVideo = place(FixOrGroupKey::make(10, std::uint16_t(video)), 0);
        onOther = place(FixOrGroupKey::make(10, 37), 2000);
        onMatrix = place(FixOrGroupKey::make(FixOrGroupKey::PixelMatrix, std::uint16_t(video)), 4000);
        timelineId = add(timeline);
    });
    // Fetches the committed timeline on each call and so sees the latest edit. The value is
    // returned by copy and outlives the fetched object.
    const auto value4 = [&](std::uint32_t element) {
        return committed<Timeline>(timelineId)->getElement(element).value4;
    };
    edit([&] { addVideoControllerCompositions(82, db); });
    EXPECT_EQ(value4(onVideo), -1);

    edit([&] { addVideoControllerCompositions(81, db); });
    std::int32_t compositionId = -1;
    for (auto it = Archive::ObjectIterator<Composition>::begin(db); it.next();)
        compositionId = it.getObjectId();
    ASSERT_NE(compositionId, -1);
    EXPECT_EQ(value4(onVideo), compositionId);
    EXPECT_EQ(value4(onOther), -1);
    EXPECT_EQ(value4(onMatrix), -1);
}

// Byte 3 of the row key carries the content target. Targets 1 and 8 don't count and 2 does. The
// first two go in before the check for false, because a timeline that raises the flag stays in the
// database and would hide their result.
TEST_F(CompositionUpgrade, TimelineRowsOfLaterContentTargetsRaiseFlagBUpTo199)
{
    const auto addTimeline = [this](std::uint8_t target) {
        edit([&] {
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(100000);
            TimelineEl element;
            element.setType(TimelineElMedia);
            FixOrGroupKey row = FixOrGroupKey::make(13, 1);
            row.bytes()[3] = target;
            element.linkedRows.insert(row);
            TimelineOperations ops;
            timeline->addElement(element, 0, 1000, 0, 0, Timeline::NoId, -1, ops);
            add(timeline);
        });
    };
    addTimeline(1);
    addTimeline(8);
    EXPECT_FALSE(timelinesNeedContentFeature(199, db));
    addTimeline(2);
    EXPECT_TRUE(timelinesNeedContentFeature(199, db));
    EXPECT_FALSE(timelinesNeedContentFeature(200, db));
}

// One target of kind 3 is enough to need the feature at 199, and the same composition no longer
// counts at 200.
TEST_F(CompositionUpgrade, ContentTargetsOfOtherKindsRaiseFlagBUpTo199)
{
    EXPECT_FALSE(compositionsNeedContentFeature(199, db));
    edit([&] {
        auto composition = std::make_shared<Composition>();
        composition->insertTarget(3, ContentTarget());
        add(composition);
    });
    EXPECT_TRUE(compositionsNeedContentFeature(199, db));
    EXPECT_FALSE(compositionsNeedContentFeature(200, db));
}

class ActionTypeUpgrade : public UpgradeProject
{
protected:
    // R can't be deduced from a lambda, so the caller names it. It must match type, because the
    // pointer from as is dereferenced unchecked.
    template <class R>
    Archive::ObjectId addAction(TriggerActionType type, const std::function<void(R&)>& fill)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto action = std::make_shared<TriggerAction>();
            action->editData().setType(type);
            fill(*action->editData().as<R>());
            id = add(action);
        });
        return id;
    }

    // The parameters are named differently from the setters they feed: operation is the kind,
    // state the fade time code, and subOperation the value. So (RelativeLevel, 4, 16) means
    // relative command 16 with fade code 4.
    Archive::ObjectId addDali(std::uint8_t operation, std::uint8_t state, std::uint8_t subOperation)
    {
        return addAction<TriggerActions::DaliCommandAction>(ACTION_DALI_COMMAND, [&](auto& record) {
            record.daliCommand.setKind(operation);
            record.daliCommand.setFadeTimeCode(state);
            record.daliCommand.setValue(subOperation);
        });
    }

    const Dali::Command& commandOf(Archive::ObjectId id)
    {
        m_kept = committed<TriggerAction>(id);
        return m_kept->getData().as<TriggerActions::DaliCommandAction>()->daliCommand;
    }

    // The flags start fresh on each run, so one raised earlier can't leak into the next result.
    FeatureFlags run(ArchiveVersion version)
    {
        FeatureFlags flags;
        edit([&] { fixupTriggerActions(version, db, flags); });
        return flags;
    }

    Archive::ConstObjectPtr<TriggerAction> m_kept;
};

// Command 12 is not one that fades, so its code 0 turns into 0xFF. The second action is added
// after the run at 708, which would otherwise have changed it before the check at 709.
TEST_F(ActionTypeUpgrade, RelativeDaliCommandsKeepNoFadeCodeUpTo708)
{
    const auto relative = addDali(Dali::Command::RelativeLevel, 0, 12);
    run(708);
    EXPECT_EQ(commandOf(relative).fadeTimeCode(), 0xFF);

    const auto kept = addDali(Dali::Command::RelativeLevel, 0, 12);
    run(709);
    EXPECT_EQ(commandOf(kept).fadeTimeCode(), 0);
}

// Commands 1, 2, 10 and 16 to 30 keep code 4; the others get 0xFF. The list holds both ends of the
// range and their neighbours 15 and 31, so a bound that is off by one shows.
TEST_F(ActionTypeUpgrade, FadingRelativeDaliCommandsKeepTheirFadeCode)
{
    std::vector<std::pair<std::uint8_t, Archive::ObjectId>> actions;
    for (const std::uint8_t command : {1, 2, 10, 16, 30, 0, 3, 15, 31})
        actions.emplace_back(command, addDali(Dali::Command::RelativeLevel, 4, command));
    run(500);
    for (const auto& [command, id] : actions) {
        const bool fades = command == 1 || command == 2 || command == 10 || (command >= 16 && command <= 30);
        EXPECT_EQ(commandOf(id).fadeTimeCode(), fades ? 4 : 0xFF) << int(command);
    }
}

// Works in the opposite direction to the relative commands: 0xFF becomes 0 up to version 264 and
// is left alone at 265.
TEST_F(ActionTypeUpgrade, TimingCommandsWithoutFadeGetFadeZeroBefore265)
{
    const auto old = addDali(Dali::Command::Timing, 0xFF, 0);
    run(264);
    EXPECT_EQ(commandOf(old).fadeTimeCode(), 0);
    const auto current = addDali(Dali::Command::Timing, 0xFF, 0);
    run(265);
    EXPECT_EQ(commandOf(current).fadeTimeCode(), 0xFF);
}

TEST_F(ActionTypeUpgrade, DaliSensorActionsRaiseFlagAUpTo155)
{
    addDali(Dali::Command::MotionSensor, 0xFF, 0);
    EXPECT_TRUE(run(155).customDaliCommands);
    EXPECT_FALSE(run(156).customDaliCommands);
    EXPECT_FALSE(run(155).additionalTargets);
}

// Ids count from 0, so id 2 is target 3. Ids 2 to 7 raise the flag; 0, 1, 253 and 255 don't. For
// intensity and RGB the id matters under target kind 4, and 0x107 counts as target 8 through its
// low byte, 7.
TEST_F(ActionTypeUpgrade, ContentTargetActionsRaiseFlagBUpTo199)
{
    struct Case
    {
        const char* name;
        std::function<void()> add;
        bool raises;
    };
    // The returned closures run later, in the loop over the cases, so they capture the arguments
    // by value; references to these parameters would dangle by then.
    const auto intensity = [this](std::uint8_t kind, std::uint32_t target) {
        return [=, this] {
            addAction<TriggerActions::IntensityAction>(ACTION_SET_INTENSITY, [&](auto& record) {
                record.targetKind = kind;
                record.targetId = target;
            });
        };
    };
    const auto rgb = [this](TriggerActionType type, std::uint8_t kind, std::uint32_t target) {
        return [=, this] {
            addAction<TriggerActions::FixtureRgbAction>(type, [&](auto& record) {
                record.targetKind = kind;
                record.targetId = target;
            });
        };
    };
    const auto blur = [this](std::uint8_t target) {
        return [=, this] {
            addAction<TriggerActions::ContentBlurAction>(ACTION_SET_CONTENT_TARGET_BLUR,
                                                          [&](auto& record) { record.contentTarget = target; });
        };
    };
    const auto transition = [this](std::uint8_t target) {
        return [=, this] {
            addAction<TriggerActions::ContentTransitionAction>(ACTION_TRANSITION_CONTENT_TARGET,
                                                                [&](auto& record) { record.contentTarget = target; });
        };
    };
    const Case cases[] = {
        {"intensity target 3", intensity(4, 2), true},
        {"intensity target 8", intensity(4, 0x107), true},
        {"intensity secondary", intensity(4, 1), false},
        {"intensity all targets", intensity(4, 255), false},
        {"intensity of a group", intensity(3, 2), false},
        {"rgb target 4", rgb(ACTION_SET_FIXTURE_RGB, 4, 3), true},
        {"clear rgb target 5", rgb(ACTION_CLEAR_FIXTURE_RGB, 4, 4), true},
        {"rgb fixture", rgb(ACTION_SET_FIXTURE_RGB, 1, 4), false},
        {"blur target 6", blur(5), true},
        {"blur primary", blur(0), false},
        {"transition target 7", transition(6), true},
        {"transition of an old adjustment", transition(253), false},
    };
    for (const Case& c : cases) {
        edit([&] {
            // An action left from an earlier case could raise the flag again, so the array is
            // emptied first. The objects are collected before removal starts, which keeps the
            // iterator off an array that is being changed.
            std::vector<Archive::PointerBase> actions;
            for (auto it = Archive::ObjectIterator<TriggerAction>::begin(db); it.next();)
                actions.push_back(Archive::getFromContext(TriggerAction::_getArrayId(), it.getObjectId(), db));
            for (const auto& action : actions)
                Archive::removeObject(TriggerAction::_getArrayId(), action, db);
        });
        c.add();
        EXPECT_EQ(run(199).additionalTargets, c.raises) << c.name;
        EXPECT_FALSE(run(200).additionalTargets) << c.name;
    }
}

// An expected 3 means the variable is kept, 0xFFFF that it is lost. Device types 100 and 119 lose
// it and 116 and 118 keep it, within versions that depend on the action type: for a control value
// the loss ends after 622, for a caption it begins at 650, for the brightness it ends after 659
// and for a page after 686.
TEST_F(ActionTypeUpgrade, TouchPanelActionsOfOtherDevicesLoseTheirDeviceVariable)
{
    const auto addAction = [this](TriggerActionType type, std::uint8_t hardwareType, std::uint16_t variable) {
        Archive::ObjectId id = -1;
        edit([&] {
            auto action = std::make_shared<TriggerAction>();
            action->editData().setType(type);
            // The if constexpr drops the assignment for records not built on DeviceField, since
            // visit instantiates the lambda for them too and they need not have a remoteDevice
            // member.
            action->editData().visit([&](auto& record) {
                if constexpr (std::is_base_of_v<TriggerActions::DeviceField, std::decay_t<decltype(record)>>)
                    record.remoteDevice = RDKey(hardwareType, 1);
            });
            *action->editData().editDeviceVar() = variable;
            id = add(action);
        });
        return id;
    };
    const auto variableOf = [this](Archive::ObjectId id) { return *committed<TriggerAction>(id)->getData().getDeviceVar(); };

    struct Case
    {
        ArchiveVersion version;
        TriggerActionType type;
        std::uint8_t hardwareType;
        std::uint16_t expected;
    };
    for (const Case c : {Case{622, ACTION_SET_WJX_CONTROL_VALUE, 100, 0xFFFF}, Case{622, ACTION_LOCK_WJX, 119, 0xFFFF},
                         Case{622, ACTION_SET_WJX_BUTTON_PRESSED, 100, 0xFFFF},
                         Case{622, ACTION_SET_WJX_PAGE, 116, 3}, Case{622, ACTION_ENABLE_WJX, 118, 3},
                         Case{623, ACTION_SET_WJX_CONTROL_VALUE, 100, 3}, Case{649, ACTION_SET_WJX_CAPTION, 100, 3},
                         Case{650, ACTION_SET_WJX_CAPTION, 100, 0xFFFF}, Case{659, ACTION_SET_SCREEN_BRIGHTNESS, 100, 0xFFFF},
                         Case{660, ACTION_SET_SCREEN_BRIGHTNESS, 100, 3}, Case{679, ACTION_SET_WJX_CONTROL_STATE, 100, 3},
                         Case{680, ACTION_SET_WJX_CONTROL_STATE, 100, 0xFFFF}, Case{686, ACTION_SET_WJX_PAGE, 100, 0xFFFF},
                         Case{687, ACTION_SET_WJX_PAGE, 100, 3}, Case{500, ACTION_SET_ZWF_BUTTON_LED, 100, 3}}) {
        const auto id = addAction(c.type, c.hardwareType, 3);
        run(c.version);
        EXPECT_EQ(variableOf(id), c.expected) << c.version << " " << int(c.type) << " " << int(c.hardwareType);
    }
}

// Input kind 2 doesn't raise the flag and kind 3 does. Kind 2 is run first by itself, because a
// trigger of kind 3 would stay in the database and mask it. Separate flags objects keep a raised
// flag from carrying over to the next run.
TEST_F(TriggerReferences, DaliSensorInputTriggersRaiseFlagAUpTo155)
{
    const auto addTrigger = [this](std::uint8_t inputKind) {
        edit([&] {
            auto trigger = std::make_shared<Trigger>();
            trigger->editData().setType(TRIGGER_DALI_INPUT);
            trigger->editData().as<TriggerEvents::DaliInputEvent>()->inputKind = inputKind;
            add(trigger);
        });
    };
    addTrigger(2);
    FeatureFlags none;
    edit([&] { fixupTriggers(155, db, none); });
    EXPECT_FALSE(none.customDaliCommands);

    addTrigger(3);
    FeatureFlags raised;
    edit([&] { fixupTriggers(155, db, raised); });
    EXPECT_TRUE(raised.customDaliCommands);
    FeatureFlags later;
    edit([&] { fixupTriggers(156, db, later); });
    EXPECT_FALSE(later.customDaliCommands);
    EXPECT_FALSE(later.additionalTargets);
}

} // namespace TriggerUpgradeTestFile
