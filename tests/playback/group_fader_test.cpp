/*
 * Drives group and space masters through a playback engine and checks the levels, the scaled
 * intensity outputs, the change events and which elements hold a master. Some tests run whole
 * engine passes with runTo, where a command sent before a pass takes effect after that pass's tick
 * and so shows one pass later. Others call the engine's own setters and updateGroupFaders with
 * times of their choosing, so no pass is involved. A master that arrives at full is removed, since
 * it would no longer change anything, and an absent master counts as full throughout.
 */
#include "archive/typed_access.h"
#include "fixture_play_test_support.h"
#include "playback/group_fader_change_event.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"

namespace FixturePlayTest {
namespace {

using ChangeEvent = PlaybackAPI::GroupFaderChangeEvent;

// The value 1.0 on the scale of master levels, which has 16 fraction bits: 0x8000 is a half and
// 0xC000 is three quarters.
constexpr std::int32_t Full = 0x10000;

// One fixture (5) of one intensity channel in group 3, and space 2.
class GroupFaderProject : public Project
{
protected:
    // The base set-up comes first; the model, fixture, group and space are then added to the
    // project it has prepared. The engines are made later, in the tests, and read this content on
    // activation.
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 1}};
        element.parameters[FunctionIntensity] = makeParameter(Parameter::Ltp8Bit, 0);
        addModel(1, element);
        elementId = addFixture(5, 1).at(0);
        addGroup(3, {5});
        addSpace(2);
    }

    // Intensity held at full by layer 2.
    PlayParam& holdIntensity(PlaybackEngine& engine)
    {
        // A master only scales what is there, so the tests need a steady value below it. Held at
        // 255, the output reads directly as the master's share of the full range.
        PlayParam* intensity = engine.getPlayFixElement(elementId)->getParam(FunctionIntensity);
        std::unique_ptr<PlayEl> full = std::make_unique<ValuePlayEl>(engine.getLayer(2), 1, 255);
        intensity->addPlayEl(full, false);
        return *intensity;
    }

    std::uint32_t elementId = 0;
};

TEST_F(GroupFaderProject, AGroupMasterScalesTicksAndIsRemovedAtFullWithOneEvent)
{
    EventCatcher events({ChangeEvent::type()});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    PlayParam& intensity = holdIntensity(engine);
    PlayFixElement& element = *engine.getPlayFixElement(elementId);
    // No thread yet: acts at once and attaches the new master.
    PlaybackAPI::setMasterLevel(engine, Group3, 0, 0x8000, 0, 0);
    // Checked ahead of the passes, because the outputs in the table can only be scaled if the
    // element already holds the master.
    ASSERT_EQ(element.getMasters().size(), 1u);
    EXPECT_EQ(engine.findGroupFader(Group3)->elementCount, 1);

    // What one pass is expected to leave behind. With the master at a half, 255 * 0.5 = 127.5
    // comes out as 128.
    struct Pass
    {
        std::size_t events;   // change events posted by the pass
        std::uint16_t output; // intensity after the pass's tick
        std::size_t faders;
    };
    // Pass 3 carries the command back to full; pass 4 arrives and removes.
    const Pass table[] = {{1, 128, 1}, {0, 128, 1}, {0, 128, 1}, {1, 255, 0}, {0, 255, 0}, {0, 255, 0}};
    // Passes count from 1, so their table row is pass - 1.
    for (std::uint64_t pass = 1; pass <= std::size(table); ++pass) {
        if (pass == 3)
            PlaybackAPI::setMasterLevel(engine, Group3, engine.getEngineTime(), Full, 0, 0);
        runTo(engine, pass);
        // Taking also empties the catcher: pass 1 finds one event and pass 2 none, although the
        // master is still at a half. The counts are therefore per pass and not running totals.
        const auto posted = events.take<ChangeEvent>();
        const Pass& expected = table[pass - 1];
        ASSERT_EQ(posted.size(), expected.events) << "pass " << pass;
        for (const ChangeEvent* event : posted) {
            EXPECT_EQ(event->getKind(), GroupFader::GroupMaster);
            EXPECT_EQ(event->getChanged().count(), 1u);
            // The bit position is the group number itself, not the number less one.
            EXPECT_TRUE(event->getChanged().test(3));
        }
        EXPECT_EQ(intensity.getOutput(), expected.output) << "pass " << pass;
        EXPECT_EQ(engine.getGroupFaderCount(), expected.faders) << "pass " << pass;
    }
    // The element must let go of the master when the engine removes it, or it would keep pointing
    // at a fader that is gone.
    EXPECT_TRUE(element.getMasters().empty());
    // The level is reported in percent, and a group without a master reads 100.
    EXPECT_EQ(engine.getGroupFaderLevel(Group3), 100);
    finish(engine);
}

TEST_F(GroupFaderProject, LoweringAnAbsentMasterCreatesItRaisingClampsAndRemovesItOnArrival)
{
    EventCatcher events({ChangeEvent::type()});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    PlayParam& intensity = holdIntensity(engine);
    // From 1.0 to 0.75 over 12 cs; ticks come every 6 cs.
    PlaybackAPI::decreaseMasterLevel(engine, Group3, 0, Full / 4, 12, 0);
    ASSERT_TRUE(engine.findGroupFader(Group3));
    // An absent master is lowered from full: 0x10000 - 0x4000 = 0xC000.
    EXPECT_EQ(engine.findGroupFader(Group3)->target, 0xC000);

    // The expected state after a pass; a level of -1 stands for no master at all. The outputs
    // follow the level: 0xE000 is 0.875, and 255 * 0.875 = 223.125 gives 223, while 255 * 0.75 =
    // 191.25 gives 191.
    struct Pass
    {
        std::int32_t level;
        std::uint16_t output;
        std::size_t events;
    };
    const Pass table[] = {
        {Full, 255, 1},   // T 0: the fade begins at full
        {0xE000, 223, 1}, // T 6
        {0xC000, 191, 1}, // T 12: arrived
        {0xC000, 191, 0}, // T 18: at rest, nothing posted
        {0xC000, 191, 0}, // T 24: the raise is executed after this tick
        {-1, 255, 1},     // T 30: back at full, removed
        {-1, 255, 0},
    };
    for (std::uint64_t pass = 1; pass <= std::size(table); ++pass) {
        // Sent ahead of pass 5 but seen in pass 6. The raise asks for 0xC000 + 0x8000 = 0x14000,
        // which is cut to 0x10000; since that is full, the master goes on arrival.
        if (pass == 5)
            PlaybackAPI::increaseMasterLevel(engine, Group3, engine.getEngineTime(), Full / 2, 0, 0);
        runTo(engine, pass);
        const Pass& expected = table[pass - 1];
        const auto fader = engine.findGroupFader(Group3);
        // A removed master has no level to compare, so its absence is checked instead. In the
        // other branch -2 stands in for a missing master; no row expects it, so the check fails
        // without following a null pointer.
        if (expected.level < 0)
            EXPECT_FALSE(fader) << "pass " << pass;
        else
            EXPECT_EQ(fader ? fader->current : -2, expected.level) << "pass " << pass;
        EXPECT_EQ(intensity.getOutput(), expected.output) << "pass " << pass;
        // An event goes with a changed level or a removal: the resting passes 4 and 5 post
        // nothing, and neither does the pass after the removal.
        EXPECT_EQ(events.take<ChangeEvent>().size(), expected.events) << "pass " << pass;
    }
    finish(engine);
}

TEST_F(GroupFaderProject, ASpaceMasterEventCarriesTheThirtyLevels)
{
    EventCatcher events({ChangeEvent::type()});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    const GroupFaderKey space2 = GroupFader::spaceKey(2);
    // A key carries its number above the low byte and its kind in the low byte, so space 2 is
    // 0x0203.
    EXPECT_EQ(space2, (2u << 8) + 3);
    PlaybackAPI::setMasterLevel(engine, space2, 0, 0x8000, 0, 0);
    runTo(engine, 1);
    auto posted = events.take<ChangeEvent>();
    // Has to stop the test on failure, as the next lines index the first event.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->getKind(), GroupFader::SpaceMaster);
    EXPECT_EQ(posted[0]->getChanged().size(), 30u);
    EXPECT_TRUE(posted[0]->getChanged().test(2));
    std::array<std::uint16_t, 30> levels{};
    // The event's levels are 16 bits wide and indexed by space number, so a half is 32768 and the
    // other 29 entries are expected to stay 0.
    levels[2] = 32768;
    EXPECT_EQ(posted[0]->getLevels(), levels);
    EXPECT_EQ(engine.getSpaceEngine().getSpaceSceneState(2).masterPercent, 50);
    EXPECT_EQ(engine.getSpaceEngine().getMasterLevel(2), 0x8000u);

    PlaybackAPI::setMasterLevel(engine, space2, engine.getEngineTime(), Full, 0, 0);
    runTo(engine, 2); // executes the command after its tick
    // The level that the command set shows in this pass, so the events of passes 2 and 3 together
    // are expected to be one.
    runTo(engine, 3);
    posted = events.take<ChangeEvent>();
    ASSERT_EQ(posted.size(), 1u);
    // Full is 65536 and does not fit 16 bits, so the event carries 65535 while the space engine's
    // wider level below reads 0x10000.
    levels[2] = 65535;
    EXPECT_EQ(posted[0]->getLevels(), levels);
    EXPECT_EQ(engine.getSpaceEngine().getSpaceSceneState(2).masterPercent, 100);
    EXPECT_EQ(engine.getSpaceEngine().getMasterLevel(2), 0x10000u);
    finish(engine);
}

TEST_F(GroupFaderProject, AFadeWaitsOutItsDelayAndLevelsAreClamped)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // Set 0.5 with fade 200 and delay 100 at T0 = 100, stepped by hand.
    engine.setGroupFaderLevel(Group3, 100, 0x8000, 200, 100);
    // The start time 100 plus the delay 100 puts the fade between 200 and 400. At 250 a quarter of
    // it has passed: 0x10000 - 0x8000 * 50 / 200 = 0xE000. Times before the start leave the level
    // at full, and times after the end keep the target.
    const std::pair<std::int64_t, std::int32_t> steps[] = {
        {50, Full},     {100, Full},    {199, Full},   {200, Full},  {250, 0xE000},
        {300, 0xC000},  {350, 0xA000},  {400, 0x8000}, {900, 0x8000},
    };
    for (const auto& [time, level] : steps) {
        engine.updateGroupFaders(time);
        EXPECT_EQ(engine.findGroupFader(Group3)->current, level) << time;
    }
    EXPECT_EQ(engine.getGroupFaderLevel(Group3), 50);
    // Chosen just above a rounding edge: 49480 / 65536 is about 75.5005 percent, which must read
    // as 76 and not be cut to 75.
    engine.setGroupFaderLevel(Group3, 0, 49480, 0, 0);
    engine.updateGroupFaders(1000);
    EXPECT_EQ(engine.getGroupFaderLevel(Group3), 76);
    EXPECT_EQ(engine.getGroupFaderLevel(GroupFader::groupKey(4)), 100);

    // Targets stay within 0..1, also for an absent master lowered too far.
    struct Case
    {
        std::function<void()> act;
        std::int32_t target;
    };
    const GroupFaderKey other = GroupFader::groupKey(9);
    const Case cases[] = {
        {[&] { engine.setGroupFaderLevel(other, 0, -5, 0, 0); }, 0},
        {[&] { engine.setGroupFaderLevel(other, 0, 70000, 0, 0); }, Full},
        {[&] { engine.lowerGroupFaderLevel(other, 0, 70000, 0, 0); }, 0},
        {[&] { engine.raiseGroupFaderLevel(other, 0, -200000, 0, 0); }, 0},
        {[&] { engine.raiseGroupFaderLevel(other, 0, 0x9000, 0, 0); }, 0x9000},
    };
    for (const Case& c : cases) {
        c.act();
        // No update runs between the cases, so the master sent to full by the second case has not
        // arrived and can still be looked up.
        EXPECT_EQ(engine.findGroupFader(other)->target, c.target);
    }
    // Group 11 has no master yet, so the lowering starts from full: 65536 - 70000 is negative and
    // becomes 0.
    engine.lowerGroupFaderLevel(GroupFader::groupKey(11), 0, 70000, 0, 0);
    EXPECT_EQ(engine.findGroupFader(GroupFader::groupKey(11))->target, 0);
    // Kind 2 keys are ignored.
    engine.setGroupFaderLevel(0x0302, 0, 0, 0, 0);
    EXPECT_FALSE(engine.findGroupFader(0x0302));
    engine.unload();
}

TEST_F(GroupFaderProject, TwoMastersAtHalfGiveAQuarterAndActivationMayKeepThem)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    PlayFixElement& element = *engine.getPlayFixElement(elementId);
    // With no master the intensity passes through unchanged.
    EXPECT_EQ(element.scaleIntensity(0xFFFF), 0xFFFF);
    GroupFader a, b;
    a.current = b.current = 0x8000;
    element.addMaster(&a);
    // Adding the same master again must neither count the element twice nor scale by it twice,
    // which would give 0x4000 in the check below instead of 0x8000.
    element.addMaster(&a);
    EXPECT_EQ(a.elementCount, 1);
    EXPECT_EQ(element.scaleIntensity(0x10000), 0x8000);
    element.addMaster(&b);
    // Masters multiply: 0.5 * 0.5 = 0.25, so 0x10000 becomes 0x4000.
    EXPECT_EQ(element.scaleIntensity(0x10000), 0x4000);
    element.removeMaster(&a);
    EXPECT_EQ(a.elementCount, 0);
    // The element was given the addresses of two locals, so both are taken off before the engine
    // goes on working with it.
    element.clearMasters();
    EXPECT_EQ(b.elementCount, 0);

    engine.setGroupFaderLevel(Group3, 0, 0x8000, 0, 0);
    engine.unload();
    // The last argument decides whether masters outlive the reload: true keeps them, and false, as
    // in the next activation, starts without any.
    engine.activateProject(-1, folder.path(), true);
    ASSERT_TRUE(engine.findGroupFader(Group3));
    // The kept master is attached to the reloaded element once; a count carried over from before
    // the unload would show as 2.
    EXPECT_EQ(engine.findGroupFader(Group3)->elementCount, 1);
    EXPECT_EQ(engine.getPlayFixElement(elementId)->getMasters().size(), 1u);
    engine.unload();
    engine.activateProject(-1, folder.path(), false);
    EXPECT_EQ(engine.getGroupFaderCount(), 0u);
    // The simulation reset drops every master.
    engine.setGroupFaderLevel(Group3, 0, 0x8000, 0, 0);
    engine.resetPlaybacks();
    EXPECT_EQ(engine.getGroupFaderCount(), 0u);
    // The element is looked up anew here, not through the reference taken before the unloads.
    EXPECT_TRUE(engine.getPlayFixElement(elementId)->getMasters().empty());
    engine.unload();
}

// Takes the fixture out of the group while the group's master is still attached. A removal that
// walked the group's present members would miss this element and leave it with a pointer to a
// deleted master.
TEST_F(GroupFaderProject, AMasterRemovedAfterItsGroupChangedLeavesNoElementHoldingIt)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    PlayFixElement& element = *engine.getPlayFixElement(elementId);
    engine.setGroupFaderLevel(Group3, 0, 0x8000, 0, 0);
    engine.updateGroupFaders(0);
    ASSERT_EQ(element.getMasters().size(), 1u);
    {
        // The block ends the edit context before the engine goes on, so the master is removed with
        // the changed group already committed.
        Archive::EditContext edit;
        Archive::editObject<Group>(3)->removeKey(FixOrGroupKey::makeFixture(5));
        edit.commit();
    }
    engine.setGroupFaderLevel(Group3, 6, Full, 0, 0);
    // The fade time is 0, so this update arrives at full and removes the master.
    engine.updateGroupFaders(6);
    EXPECT_EQ(engine.getGroupFaderCount(), 0u);
    EXPECT_TRUE(element.getMasters().empty());
    EXPECT_EQ(element.scaleIntensity(0x10000), 0x10000);
    engine.unload();
}

// A patched colour fixture on the engine thread: a group master fading
// over its intensity while the white mix takes the white out of the colour.
class FixturePlayThreadMix : public Project
{
};

// Checks that two effects stay apart: the master scales the intensity alone, while the white mix
// works on the colour alone. The colour columns therefore stay the same in all rows as the
// intensity falls.
TEST_F(FixturePlayThreadMix, MastersAndWhiteMixTickByTick)
{
    FixtureModelElement model;
    model.patchPoints = {{0, 5}};
    model.flags = PlayFixElement::WhiteMix;
    // Functions 0 to 3 and 6 sit on five neighbouring channels, so function 6 takes channel 4
    // instead of leaving a gap.
    for (std::uint32_t f : {0u, 1u, 2u, 3u, 6u})
        model.parameters[f] = makeParameter(Parameter::Ltp8Bit, f == 6 ? 4 : f);
    addModel(1, model);
    const std::uint32_t id = addFixture(5, 1).at(0);
    addGroup(3, {5});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    PlayFixElement& element = *engine.getPlayFixElement(id);
    // The flag is set on the model and has to reach the element; without it the white column would
    // stay unmixed and the table would not hold.
    ASSERT_EQ(element.getFlags() & PlayFixElement::WhiteMix, PlayFixElement::WhiteMix);
    // Intensity full, a pale red: cyan 0, magenta 102, yellow 153 (red 1.0, green 0.6, blue 0.4).
    const std::pair<std::uint32_t, std::uint16_t> held[] = {{0, 255}, {1, 0}, {2, 102}, {3, 153}};
    for (const auto& [funcId, value] : held) {
        std::unique_ptr<PlayEl> el = std::make_unique<ValuePlayEl>(engine.getLayer(2), funcId + 1, value);
        element.getParam(funcId)->addPlayEl(el, false);
    }
    // The master fades from full to 0.5 over 12 cs from engine time 0.
    engine.setGroupFaderLevel(Group3, 0, 0x8000, 12, 0);
    // Colours are subtractive, so taking 102 of white out of the light adds 102 to each ink: 0
    // becomes 102, 102 becomes 204 and 153 becomes 255.
    struct Pass
    {
        std::uint16_t intensity, cyan, magenta, yellow, white;
    };
    // White = min(R, G, B) = 0.4 (102): it leaves cyan, magenta and yellow.
    const Pass table[] = {
        {255, 102, 204, 255, 102}, // T 0: the fade begins at full
        {191, 102, 204, 255, 102}, // T 6: 0.75
        {128, 102, 204, 255, 102}, // T 12: 0.5
        {128, 102, 204, 255, 102},
    };
    for (std::uint64_t pass = 1; pass <= std::size(table); ++pass) {
        runTo(engine, pass);
        const Pass& expected = table[pass - 1];
        EXPECT_EQ(element.getParam(0)->getOutput(), expected.intensity) << "pass " << pass;
        EXPECT_EQ(element.getParam(1)->getOutput(), expected.cyan) << "pass " << pass;
        EXPECT_EQ(element.getParam(2)->getOutput(), expected.magenta) << "pass " << pass;
        EXPECT_EQ(element.getParam(3)->getOutput(), expected.yellow) << "pass " << pass;
        EXPECT_EQ(element.getParam(6)->getOutput(), expected.white) << "pass " << pass;
    }
    finish(engine);
}

} // namespace
} // namespace FixturePlayTest
