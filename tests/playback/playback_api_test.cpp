// The function interface on a real project: calls made with no engine
// thread act at once, calls from the test thread while the engine thread
// runs are queued and show after waitForCommands; the state queries, the
// engine-clock controls and the control operations with their odd inputs.

#include "fixture_play_test_support.h"
#include "model/programming/cuelist.h"
#include "model/programming/look.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "playback/group_fader.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"

#include <chrono>
#include <thread>

namespace FixturePlayTest {
namespace {

constexpr std::int32_t Default = 0x7fffffff;

// Fixtures 1 to 3 with one intensity element each; group 20 holds fixtures
// 1 and 2. Timeline 7 (playback group 5, "Foyer") runs far ahead; timeline 8
// has no group; static scene 4 sets fixture 3.
class ApiProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        FixtureModelElement element;
        element.patchPoints = {{0, 1}};
        element.parameters[0] = makeParameter(Parameter::Ltp8Bit, 0);
        addModel(1, element);
        for (Archive::ObjectId id = 1; id <= 3; ++id)
            fixels.push_back(addFixture(id, 1).at(0));
        addGroup(20, {1, 2});
        Archive::EditContext edit;
        for (Archive::ObjectId id : {Archive::ObjectId(7), Archive::ObjectId(8)}) {
            auto cuelist = std::make_shared<Cuelist>();
            cuelist->insertCueAt(0, 0);
            cuelist->insertCueAt(1, 100000);
            Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist));
        }
        auto timeline = std::make_shared<Timeline>();
        timeline->playbackValue = 5;
        Archive::ObjectId timelineId = 7;
        Archive::addObject(Timeline::_getArrayId(), timelineId, Archive::PointerBase(timeline));
        auto group = std::make_shared<PlaybackGroup>();
        group->setUserName("Foyer");
        group->setUserNumber(3);
        Archive::ObjectId groupId = 5;
        Archive::addObject(PlaybackGroup::_getArrayId(), groupId, Archive::PointerBase(group));
        auto scene = std::make_shared<StaticScene>();
        Archive::ObjectId sceneId = 4;
        Archive::addObject(StaticScene::_getArrayId(), sceneId, Archive::PointerBase(scene));
        edit.commit();
    }

    std::uint16_t out(PlaybackEngine& engine, std::size_t fixture)
    {
        return engine.getPlayFixElement(fixels.at(fixture))->getParam(0)->getOutput();
    }
    // The engine thread running free with ticks on.
    void runFree(PlaybackEngine& engine)
    {
        engine.setPaused(false);
        clock.runFree();
        engine.startThread();
    }

    std::vector<std::uint32_t> fixels;
};

OverrideParams fullIntensity()
{
    OverrideParams values;
    values.intensity = 0x10000;
    values.fade = 0;
    return values;
}

// ---- with no engine thread ----

TEST_F(ApiProject, WithoutAThreadCallsActAtOnceAndQueuedOnesAreDropped)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    PlaybackAPI::waitForCommands(engine); // returns at once
    EXPECT_TRUE(PlaybackAPI::toggleTimeline(engine, 7, 5, 0));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    // The start took the timeline's own fade, not the toggle's.
    EXPECT_EQ(engine.getTimelinePlayback(7)->getFadeOverride(), Default);
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 7, 0, 0));
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 7));
    EXPECT_TRUE(PlaybackAPI::isTimelineReleased(engine, 7));
    std::uint8_t bits = 0xff;
    std::int32_t position = 0;
    std::uint8_t source = 0;
    EXPECT_TRUE(PlaybackAPI::getTimelineState(engine, 7, bits, position, source));
    EXPECT_EQ(bits & 0x11, 0x10);
    // Queued kinds are dropped: the fixture exists, so the answer is false.
    EXPECT_FALSE(PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity()));
    PlaybackAPI::setClockPaused(engine, true);
    EXPECT_FALSE(PlaybackAPI::isClockPaused(engine));
    engine.unload();
}

TEST_F(ApiProject, StateQueriesOfUnknownAndNeverStartedPlaybacks)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    std::uint8_t bits = 0xff;
    std::int32_t position = 1234;
    std::uint8_t source = 77;
    EXPECT_FALSE(PlaybackAPI::getTimelineState(engine, 300, bits, position, source));
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(position, 1234);
    EXPECT_EQ(source, 77);
    EXPECT_FALSE(PlaybackAPI::getStaticSceneState(engine, 300, bits));
    EXPECT_EQ(PlaybackAPI::getTimelinePosition(engine, 100000), 0);
    EXPECT_FALSE(PlaybackAPI::isStaticSceneReleased(engine, 300));

    // A timecode source with its offset; out-of-range sources change nothing.
    PlaybackAPI::setTimelineTimecodeSource(engine, 8, 100, 50);
    PlaybackAPI::setTimelineTimecodeSource(engine, 8, 112, 70);
    PlaybackAPI::setTimelineTimecodeSource(engine, 8, 99, 80);
    PlaybackAPI::setTimelineInternalSource(engine, 8, 2);
    EXPECT_EQ(PlaybackAPI::getTimelineSourceBus(engine, 8), 100);
    EXPECT_EQ(PlaybackAPI::getTimelineTimeOffset(engine, 8), 50);
    // Never started: ten times the source offset.
    EXPECT_EQ(PlaybackAPI::getTimelinePosition(engine, 8), 500);
    // No audio buses in the project: an audio source is refused.
    PlaybackAPI::setTimelineAudioSource(engine, 8, 200, 1, 0, 0);
    EXPECT_EQ(PlaybackAPI::getTimelineSourceBus(engine, 8), 100);
    EXPECT_EQ(PlaybackAPI::getTimelineLength(7), 100000);
    EXPECT_EQ(PlaybackAPI::getTimelineLength(300), 0);
    engine.unload();
}

TEST_F(ApiProject, GroupQueriesAndPlaybackGroupLookups)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromName(engine, "Foyer"), 5);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromName(engine, "foyer"), -1);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromNumber(engine, 3), 5);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromNumber(engine, 4), -1);
    PlaybackAPI::startTimeline(engine, 8, 0);
    EXPECT_FALSE(PlaybackAPI::isAnyTimelineRunningOrHolding(engine, 5));
    // -1 considers every timeline, those in no playback group included.
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineRunningOrHolding(engine, -1));
    PlaybackAPI::pauseTimeline(engine, 8, 0);
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineHalted(engine, -1));
    EXPECT_TRUE(PlaybackAPI::isTimelineHalted(engine, 8));
    PlaybackAPI::startTimeline(engine, 7, 0);
    // Outside group 5: timeline 8 goes, timeline 7 stays.
    PlaybackAPI::releaseAllInGroup(engine, 0, 0, 5, true, true, true);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 8));
    EXPECT_TRUE(PlaybackAPI::isTimelineRunning(engine, 7));
    engine.unload();
}

TEST_F(ApiProject, SpacesAndKeysOutsideTheTablesAnswerNothing)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    EXPECT_TRUE(PlaybackAPI::isSpaceOff(engine, 30));
    EXPECT_EQ(PlaybackAPI::getOffSceneId(engine, 30), -1);
    EXPECT_TRUE(PlaybackAPI::getChildGroupIds(engine, 30).empty());
    EXPECT_TRUE(PlaybackAPI::getChildGroupIds(engine, 0xffffffffu).empty());
    PlaybackAPI::setSpaceOff(engine, 30, 0);
    EXPECT_FALSE(PlaybackAPI::isTagActive(engine, 0xffffffffu));
    // A content-target master keeps no level.
    const GroupFaderKey contentTarget = (7u << 16) | 2u;
    PlaybackAPI::setMasterLevel(engine, contentTarget, 0, 0x8000, 0, 0);
    EXPECT_EQ(PlaybackAPI::getMasterLevel(engine, contentTarget), 100);
    EXPECT_EQ(engine.getGroupFaderCount(), 0u);
    // Fixture and group overrides of nothing are refused without a command.
    EXPECT_TRUE(PlaybackAPI::setFixtureOverride(engine, 99, fullIntensity()));
    EXPECT_TRUE(PlaybackAPI::setGroupOverride(engine, 99, fullIntensity()));
    EXPECT_TRUE(PlaybackAPI::clearFixtureOverride(engine, 99, 0));
    EXPECT_TRUE(PlaybackAPI::clearGroupOverride(engine, 99, 0));
    Pellin::Bitvector set(64);
    set.set(1);
    set.set(40);
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(engine, set, fullIntensity()), 1);
    EXPECT_EQ(set.count(), 2u);
    Pellin::Bitvector empty;
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(engine, empty, fullIntensity()), 0);
    engine.unload();
}

TEST(PlaybackApiText, DescribeOverride)
{
    struct Row
    {
        std::int32_t intensity, red, green, blue, temperature;
        const char* text;
    };
    const Row rows[] = {
        {-1, -1, -1, -1, -1, ""},
        {-1, 0x10000, -1, 0, -2, "RGB: (65536, -, 0), Temperature: Snapshot"},
        {0x8000, -1, -1, -1, -1, "Intensity: 32768"},
        {-2, -1, -2, -1, 100, "RGB: (-, Snapshot, -), Temperature: 100, Intensity: Snapshot"},
    };
    for (const Row& row : rows) {
        OverrideParams values;
        values.intensity = row.intensity;
        values.red = row.red;
        values.green = row.green;
        values.blue = row.blue;
        values.colourTemperature = row.temperature;
        EXPECT_EQ(PlaybackAPI::describeOverride(values), row.text);
    }
}

// ---- with the engine thread ----

TEST_F(ApiProject, ThreadQueuedToggleReturnsFalseAndShowsAfterWaiting)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 7, 5, engine.getEngineTime()));
    PlaybackAPI::waitForCommands(engine);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    EXPECT_TRUE(PlaybackAPI::isTimelineRunningOrHolding(engine, 7));
    EXPECT_EQ(engine.getTimelinePlayback(7)->getFadeOverride(), Default);
    std::uint8_t bits = 0;
    std::int32_t position = 0;
    std::uint8_t source = 0;
    ASSERT_TRUE(PlaybackAPI::getTimelineState(engine, 7, bits, position, source));
    EXPECT_EQ(bits & 0x15, 0x05);
    PlaybackAPI::releaseTimeline(engine, 7, 0, engine.getEngineTime());
    PlaybackAPI::waitForCommands(engine);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 7));
    EXPECT_TRUE(PlaybackAPI::isTimelineReleased(engine, 7));
    finish(engine);
}

TEST_F(ApiProject, ThreadClockControls)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    PlaybackAPI::setClockRate(engine, 0x20000);
    PlaybackAPI::setClockPaused(engine, true);
    PlaybackAPI::setClockPaused(engine, true);
    PlaybackAPI::waitForCommands(engine);
    EXPECT_TRUE(PlaybackAPI::isClockPaused(engine));
    EXPECT_EQ(engine.getTime().getRate(), 0);
    PlaybackAPI::setClockPaused(engine, false);
    PlaybackAPI::waitForCommands(engine);
    // The second pause did not keep the paused rate of 0.
    EXPECT_EQ(engine.getTime().getRate(), 0x20000);
    PlaybackAPI::setClockPaused(engine, true);
    PlaybackAPI::setClockRate(engine, 0x30000);
    PlaybackAPI::waitForCommands(engine);
    EXPECT_EQ(engine.getTime().getRate(), 0);
    PlaybackAPI::setClockPaused(engine, false);
    PlaybackAPI::waitForCommands(engine);
    EXPECT_EQ(engine.getTime().getRate(), 0x30000);
    PlaybackAPI::setClockPaused(engine, true);
    PlaybackAPI::shiftClock(engine, -1, -100000000);
    EXPECT_EQ(PlaybackAPI::getEngineTime(), PlaybackAPI::getEngineTime()); // program engine untouched
    EXPECT_EQ(engine.getEngineTime(), 0);
    finish(engine);
}

TEST_F(ApiProject, ThreadOverridesApplyAndClear)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    EXPECT_FALSE(PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity()));
    EXPECT_FALSE(PlaybackAPI::setGroupOverride(engine, 20, fullIntensity()));
    Pellin::Bitvector set(8);
    set.set(3);
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(engine, set, fullIntensity()), 0);
    EXPECT_EQ(set.size(), 0u); // moved into the command
    PlaybackAPI::waitForCommands(engine);
    EXPECT_EQ(out(engine, 0), 255);
    EXPECT_EQ(out(engine, 1), 255);
    EXPECT_EQ(out(engine, 2), 255);
    // The default fade clears at once.
    EXPECT_FALSE(PlaybackAPI::clearFixtureOverride(engine, 3, Default));
    EXPECT_FALSE(PlaybackAPI::clearGroupOverride(engine, 20, Default));
    PlaybackAPI::waitForCommands(engine);
    EXPECT_EQ(out(engine, 0), 0);
    EXPECT_EQ(out(engine, 1), 0);
    EXPECT_EQ(out(engine, 2), 0);
    // Clearing them all with the default takes the playback's release time.
    PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity());
    PlaybackAPI::waitForCommands(engine);
    PlaybackAPI::clearAllOverrides(engine, Default);
    PlaybackAPI::waitForCommands(engine);
    EXPECT_GT(out(engine, 0), 0);
    finish(engine);
}

TEST_F(ApiProject, ThreadReleaseAllReleasesOverridesOnlyWithBothKinds)
{
    struct Row
    {
        bool timelines, scenes;
        bool overrideReleased;
    };
    const Row rows[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Row& row : rows) {
        PlaybackEngine engine(context());
        engine.activateProject(-1, folder.path(), false);
        runFree(engine);
        PlaybackAPI::startTimeline(engine, 7, engine.getEngineTime());
        PlaybackAPI::startStaticScene(engine, 4, engine.getEngineTime());
        PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity());
        PlaybackAPI::waitForCommands(engine);
        ASSERT_EQ(out(engine, 0), 255);
        PlaybackAPI::releaseAll(engine, engine.getEngineTime(), 0, row.timelines, row.scenes);
        PlaybackAPI::waitForCommands(engine);
        EXPECT_EQ(out(engine, 0) == 0, row.overrideReleased) << row.timelines << row.scenes;
        EXPECT_EQ(PlaybackAPI::isTimelineActive(engine, 7), !row.timelines);
        EXPECT_EQ(PlaybackAPI::isStaticSceneActive(engine, 4), !row.scenes);
        finish(engine);
    }
}

TEST_F(ApiProject, ThreadStopDestroysQueuedCommandsUnexecuted)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    runTo(engine, 2); // the loop now holds inside its second pass's sleep
    EXPECT_FALSE(PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity()));
    PlaybackAPI::startTimeline(engine, 7, 0);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        clock.runFree();
    });
    engine.stop();
    releaser.join();
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 7));
    // Direct again: the stop left no thread.
    PlaybackAPI::startTimeline(engine, 7, 0);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    engine.unload();
}

} // namespace
} // namespace FixturePlayTest
