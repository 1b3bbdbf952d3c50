// The function interface on a real project: calls made with no engine
// thread act at once, calls from the test thread while the engine thread
// runs are queued and show after waitForCommands; the state queries, the
// engine-clock controls and the control operations with their odd inputs.

#include "api_project.h"
#include "fixture_play_test_support.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/programming/cuelist.h"
#include "model/programming/look.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "output/output_channel.h"
#include "playback/group_fader.h"
#include "playback/group_fader_change_event.h"
#include "playback/parameter_info.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/scene_state.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace FixturePlayTest {
namespace {

// ---- with no engine thread ----

TEST_F(ApiProject, WithoutAThreadCallsActAtOnceAndQueuedOnesAreDropped)
{
    // The engine is activated but neither runFree nor setPaused(false) is called, so there is no
    // engine thread, and the calls below run on the test's own thread.
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    PlaybackAPI::waitForCommands(engine); // returns at once
    // The result is the new state, true for started. The second toggle answers false because it
    // released the timeline; with a thread running, false comes back merely because the call was
    // queued.
    EXPECT_TRUE(PlaybackAPI::toggleTimeline(engine, 7, 5, 0));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    // The start took the timeline's own fade, not the toggle's.
    EXPECT_EQ(engine.getTimelinePlayback(7)->getFadeOverride(), Default);
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 7, 0, 0));
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 7));
    EXPECT_TRUE(PlaybackAPI::isTimelineReleased(engine, 7));
    // Preset to all ones so that a query which wrote nothing would fail the mask check below.
    // After the release bit 4 is set and bit 0 is clear.
    std::uint8_t bits = 0xff;
    std::int32_t position = 0;
    std::uint8_t source = 0;
    EXPECT_TRUE(PlaybackAPI::getTimelineState(engine, 7, bits, position, source));
    EXPECT_EQ(bits & 0x11, 0x10);
    // Queued kinds are dropped: the fixture exists, so the answer is false.
    EXPECT_FALSE(PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity()));
    // Pausing the clock is one of the kinds that need the queue, so with no thread it is dropped
    // and the clock goes on unpaused.
    PlaybackAPI::setClockPaused(engine, true);
    EXPECT_FALSE(PlaybackAPI::isClockPaused(engine));
    engine.unload();
}

TEST_F(ApiProject, StateQueriesOfUnknownAndNeverStartedPlaybacks)
{
    // The values given to the outputs below are markers: for an unknown timeline the query clears
    // the bits but leaves position and source as the caller had them.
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
    // An id far beyond the tables answers 0, the same as a timeline standing at its start, so a
    // caller can't tell the two apart by position.
    EXPECT_EQ(PlaybackAPI::getTimelinePosition(engine, 100000), 0);
    EXPECT_FALSE(PlaybackAPI::isStaticSceneReleased(engine, 300));

    // A timecode source with its offset; out-of-range sources change nothing.
    PlaybackAPI::setTimelineTimecodeSource(engine, 8, 100, 50);
    // The refused calls carry offsets of their own, 70 and 80. That the offset stays 50 shows that
    // a refused source does not get its offset stored either.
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
    // Takes no engine, so the length does not depend on one. An unknown timeline counts as 0 long.
    EXPECT_EQ(PlaybackAPI::getTimelineLength(7), 100000);
    EXPECT_EQ(PlaybackAPI::getTimelineLength(300), 0);
    engine.unload();
}

TEST_F(ApiProject, GroupQueriesAndPlaybackGroupLookups)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // The name has to match in case. The id 5 and the user number 3 differ on purpose, so a lookup
    // that mixed them up would fail.
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromName(engine, "Foyer"), 5);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromName(engine, "foyer"), -1);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromNumber(engine, 3), 5);
    EXPECT_EQ(PlaybackAPI::getPlaybackGroupIdFromNumber(engine, 4), -1);
    PlaybackAPI::startTimeline(engine, 8, 0);
    EXPECT_FALSE(PlaybackAPI::isAnyTimelineRunningOrHolding(engine, 5));
    // -1 considers every timeline, those in no playback group included.
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineRunningOrHolding(engine, -1));
    // A paused timeline is no longer running but counts as halted, for itself and in the query
    // over every group.
    PlaybackAPI::pauseTimeline(engine, 8, 0);
    EXPECT_TRUE(PlaybackAPI::isAnyTimelineHalted(engine, -1));
    EXPECT_TRUE(PlaybackAPI::isTimelineHalted(engine, 8));
    // Timeline 7 belongs to playback group 5 and timeline 8 to none. Both must be active before
    // the group release, otherwise the checks after it would hold without it.
    PlaybackAPI::startTimeline(engine, 7, 0);
    // Outside group 5: timeline 8 goes, timeline 7 stays.
    PlaybackAPI::releaseAllInGroup(engine, 0, 0, 5, true, true, true);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 8));
    // Timeline 7 is not just active but still running, so the release did not touch its progress.
    EXPECT_TRUE(PlaybackAPI::isTimelineRunning(engine, 7));
    engine.unload();
}

TEST_F(ApiProject, SpacesAndKeysOutsideTheTablesAnswerNothing)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // The space table ends at 29, so 30 is the first index outside it. Such a space counts as off
    // and has no off scene; the largest unsigned value checks that the bounds test does not wrap.
    EXPECT_TRUE(PlaybackAPI::isSpaceOff(engine, 30));
    EXPECT_EQ(PlaybackAPI::getOffSceneId(engine, 30), -1);
    EXPECT_TRUE(PlaybackAPI::getChildGroupIds(engine, 30).empty());
    EXPECT_TRUE(PlaybackAPI::getChildGroupIds(engine, 0xffffffffu).empty());
    // Nothing is returned here and nothing can be read back; the call only has to come through
    // without touching the table.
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
    // The set keeps its two bits because no command took it over. When the command is queued, the
    // set is moved out and the caller is left with an empty one.
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(engine, set, fullIntensity()), 1);
    EXPECT_EQ(set.count(), 2u);
    Pellin::Bitvector empty;
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(engine, empty, fullIntensity()), 0);
    engine.unload();
}

TEST_F(ApiProject, SpaceSceneAndTagNumbersResolveWithinTheirSets)
{
    {
        // The edit has its own scope so that it is committed and closed before the engine
        // activates the project. The user numbers 12, 13, 4 and 8 all differ from the ids 2, 3, 5
        // and 6, so a lookup that returned the number would be noticed.
        Archive::EditContext edit;
        auto space = std::make_shared<Space>();
        space->setUserNumber(12);
        Archive::ObjectId spaceId = 2;
        Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(space));
        auto scene = std::make_shared<Scene>();
        scene->setUserNumber(13);
        Archive::ObjectId sceneId = 3;
        Archive::addObject(Scene::_getArrayId(), sceneId, Archive::PointerBase(scene));
        auto tag = std::make_shared<Tag>();
        tag->setUserNumber(4);
        Archive::ObjectId tagId = 5;
        Archive::addObject(Tag::_getArrayId(), tagId, Archive::PointerBase(tag));
        auto tagSet = std::make_shared<TagSet>();
        tagSet->setUserNumber(8);
        // Links the tag by id. The tag lookups below go through the set, so without this link they
        // would find no tag 4 in it.
        tagSet->insertTag(5);
        Archive::ObjectId tagSetId = 6;
        Archive::addObject(TagSet::_getArrayId(), tagSetId, Archive::PointerBase(tagSet));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    EXPECT_EQ(PlaybackAPI::getSpaceIdFromNumber(engine, 12), 2);
    EXPECT_EQ(PlaybackAPI::getSpaceSceneIdFromNumber(engine, 13), 3);
    // 12 is the number of a space and not of a scene, so the two lookups do not share their
    // numbers.
    EXPECT_EQ(PlaybackAPI::getSpaceSceneIdFromNumber(engine, 12), -1);
    EXPECT_EQ(PlaybackAPI::getTagSetIdFromNumber(engine, 8), 6);
    EXPECT_EQ(PlaybackAPI::getTagIdFromNumbers(engine, 8, 4), 5);
    // The tag number 4 exists, but there is no set 9 to look it up in, so the pair has no answer.
    EXPECT_EQ(PlaybackAPI::getTagIdFromNumbers(engine, 9, 4), -1);
    // Here the set is given by its id 6 and the tag by its user number 4, unlike the call above
    // that takes two user numbers.
    EXPECT_EQ(PlaybackAPI::getTagIdFromTagSetIdAndUserNumber(engine, 6, 4), 5);
    EXPECT_EQ(PlaybackAPI::getTagIdFromTagSetIdAndUserNumber(engine, 6, 5), -1);
    engine.unload();
    // The objects were found through the engine's activated project, so after the unload the same
    // number gives -1.
    EXPECT_EQ(PlaybackAPI::getSpaceIdFromNumber(engine, 12), -1);
}

TEST_F(ApiProject, SpaceChildrenAndScenesInUserNumberOrder)
{
    {
        Archive::EditContext edit;
        // Builds a chain: space 0 has no parent, space 1 lies in 0 and space 2 lies in 1.
        for (Archive::ObjectId id : {Archive::ObjectId(0), Archive::ObjectId(1), Archive::ObjectId(2)}) {
            auto space = std::make_shared<Space>();
            if (id == 2)
                space->setLocation(SpaceLocation{1, {}});
            else if (id == 1)
                space->setLocation(SpaceLocation{0, {}});
            Archive::ObjectId added = id;
            Archive::addObject(Space::_getArrayId(), added, Archive::PointerBase(space));
        }
        // Scenes 10, 11 and 12 of space 1 numbered 30, 10 and 20.
        const std::pair<Archive::ObjectId, std::uint32_t> scenes[] = {{10, 30}, {11, 10}, {12, 20}};
        for (const auto& [id, number] : scenes) {
            auto scene = std::make_shared<Scene>();
            scene->setUserNumber(number);
            scene->setLocation(SpaceLocation{1, {}});
            Archive::ObjectId added = id;
            Archive::addObject(Scene::_getArrayId(), added, Archive::PointerBase(scene));
        }
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // Direct children only: space 2 is a grandchild of 0 and is not in the set.
    const Pellin::Bitvector children = PlaybackAPI::getChildSpaceIds(engine, 0);
    ASSERT_EQ(children.size(), 30u);
    EXPECT_EQ(children.count(), 1u);
    EXPECT_TRUE(children.test(1));
    // The set has the size of the space table even for a space outside it, so a caller may test
    // any index below 30 without checking the size first.
    EXPECT_EQ(PlaybackAPI::getChildSpaceIds(engine, 31).size(), 30u);
    EXPECT_EQ(PlaybackAPI::getChildSpaceIds(engine, 31).count(), 0u);
    // The numbers 10, 20 and 30 belong to the scenes 11, 12 and 10, hence this order and not that
    // of the ids.
    EXPECT_EQ(PlaybackAPI::getChildSceneIds(engine, 1), (std::vector<std::int32_t>{11, 12, 10}));
    // Starts at 9, so both results must have been written: 2 for scene 10, the last by number, and
    // 0 for a scene that doesn't exist. The index alone is therefore no proof of success, as 0 is
    // also a valid position.
    std::size_t index = 9;
    EXPECT_TRUE(PlaybackAPI::getIndexOfSceneIdInSpace(engine, 10, index));
    EXPECT_EQ(index, 2u);
    EXPECT_FALSE(PlaybackAPI::getIndexOfSceneIdInSpace(engine, 99, index));
    EXPECT_EQ(index, 0u);
    // Counts from 0 in the order of the user numbers, so position 1 is scene 12 with number 20.
    EXPECT_EQ(PlaybackAPI::getSceneIdInSpaceAt(engine, 1, 1), 12);
    EXPECT_EQ(PlaybackAPI::getSceneIdInSpaceAt(engine, 3, 1), -1);
    EXPECT_EQ(PlaybackAPI::getSceneIdInSpaceAt(engine, 0, 40), -1);
    // Preset to 7 so that the 0 read back must come from the query. The element exists, so it
    // answers true even though nothing is lit.
    std::uint16_t level = 7;
    EXPECT_TRUE(PlaybackAPI::getDaliElementLevel(engine, fixels[0], 0, level));
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(PlaybackAPI::getDaliElementLevel(engine, fixels[0], 9, level));
    EXPECT_FALSE(PlaybackAPI::getDaliElementLevel(engine, 2000, 0, level));
    PlaybackAPI::ParameterInfo info;
    // Filled with old values first: the query has to reset the whole record when the element is
    // unknown, or a reused record would show the data of the one before.
    info.name = "stale";
    info.percentage = 5;
    info.rangeFlags = 3;
    info.secondName = "stale";
    PlaybackAPI::getParameterInfo(engine, 2000, 0, info);
    EXPECT_TRUE(info.name.isEmpty());
    EXPECT_TRUE(info.secondName.isEmpty());
    EXPECT_EQ(info.percentage, 0);
    EXPECT_EQ(info.rangeFlags, 0);
    engine.unload();
}

TEST_F(ApiProject, ChannelsOfAUniverseParkAndReadThroughItsControllersDrivers)
{
    // The universe has to be in the project before the activation for the engine to find a driver
    // for it.
    addArtNetUniverse(3, 1);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    EXPECT_TRUE(PlaybackAPI::parkChannel(engine, 1, 10, 9));
    const OutputChannel* first = nullptr;
    const OutputChannel* end = nullptr;
    ASSERT_TRUE(PlaybackAPI::getUniverseChannels(engine, 1, first, end));
    // The end pointer lies one past the last channel. The assertion covers the index 10 used
    // below.
    ASSERT_GE(end - first, 512);
    EXPECT_EQ(first[10].value(), 9);
    PlaybackAPI::unparkChannel(engine, 1, 10);
    // Read through the pointer fetched before the change, so the range shows the live channels and
    // is not a copy. The parked 9 gives way to 0 at once.
    EXPECT_EQ(first[10].value(), 0);
    EXPECT_FALSE(PlaybackAPI::parkChannel(engine, 77, 10, 9));
    EXPECT_FALSE(PlaybackAPI::getUniverseChannels(engine, 77, first, end));
    // Unparking in an unknown universe has no result to check; it must simply do nothing.
    PlaybackAPI::unparkChannel(engine, 77, 10);
    engine.unload();
}

TEST(PlaybackApiText, DescribeOverride)
{
    // In these values -1 means not set and -2 means snapshot. A colour with at least one part set
    // prints all three, with a dash for a missing one, and a part that is wholly unset is left
    // out. The order is fixed: RGB, temperature, intensity.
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
    // False only says that the call was posted. Whether the timeline started can't be known until
    // the queue has been worked off, which is why settle comes before the query.
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 7, 5, engine.getEngineTime()));
    settle(engine);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    EXPECT_TRUE(PlaybackAPI::isTimelineRunningOrHolding(engine, 7));
    EXPECT_EQ(engine.getTimelinePlayback(7)->getFadeOverride(), Default);
    std::uint8_t bits = 0;
    std::int32_t position = 0;
    std::uint8_t source = 0;
    ASSERT_TRUE(PlaybackAPI::getTimelineState(engine, 7, bits, position, source));
    // The mask picks bits 0, 2 and 4. A running timeline has the first two set and bit 4 clear,
    // the reverse of bits 0 and 4 after a release.
    EXPECT_EQ(bits & 0x15, 0x05);
    // A fade of 0 lets the release end within the settle, so the timeline is already released when
    // it is queried.
    PlaybackAPI::releaseTimeline(engine, 7, 0, engine.getEngineTime());
    settle(engine);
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
    // Pausing twice is the point of the test: a pause that saved the current rate each time would
    // now save 0 and lose the real one.
    PlaybackAPI::setClockPaused(engine, true);
    settle(engine);
    EXPECT_TRUE(PlaybackAPI::isClockPaused(engine));
    EXPECT_EQ(engine.getTime().getRate(), 0);
    PlaybackAPI::setClockPaused(engine, false);
    settle(engine);
    // The second pause did not keep the paused rate of 0.
    EXPECT_EQ(engine.getTime().getRate(), 0x20000);
    PlaybackAPI::setClockPaused(engine, true);
    // A rate set during a pause is kept for later. The clock still reads 0 until it is resumed and
    // then takes 0x30000, not the 0x20000 from before.
    PlaybackAPI::setClockRate(engine, 0x30000);
    settle(engine);
    EXPECT_EQ(engine.getTime().getRate(), 0);
    PlaybackAPI::setClockPaused(engine, false);
    settle(engine);
    EXPECT_EQ(engine.getTime().getRate(), 0x30000);
    PlaybackAPI::setClockPaused(engine, true);
    // The shift reaches far below zero and the time stops at 0. The clock is paused first so that
    // it does not run on from there before the read, and no settle is needed between the shift and
    // the read.
    PlaybackAPI::shiftClock(engine, -1, -100000000);
    EXPECT_EQ(engine.getEngineTime(), 0);
    finish(engine);
}

TEST_F(ApiProject, ThreadOverridesApplyAndClear)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    // These answers are false and 0 because the commands were posted, unlike the refusals for
    // unknown targets.
    EXPECT_FALSE(PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity()));
    EXPECT_FALSE(PlaybackAPI::setGroupOverride(engine, 20, fullIntensity()));
    Pellin::Bitvector set(8);
    // Three ways to reach an output: fixture 1 by itself, group 20 as a group and fixture 3
    // through a set. Each of the first three outputs has to be full afterwards.
    set.set(3);
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(engine, set, fullIntensity()), 0);
    EXPECT_EQ(set.size(), 0u); // moved into the command
    settle(engine);
    EXPECT_EQ(out(engine, 0), 255);
    EXPECT_EQ(out(engine, 1), 255);
    EXPECT_EQ(out(engine, 2), 255);
    // The default fade clears at once.
    EXPECT_FALSE(PlaybackAPI::clearFixtureOverride(engine, 3, Default));
    // Fixture 1 is not cleared by name, yet its output returns to 0 as well, so clearing a group
    // also takes away an override that was set on a fixture of it directly.
    EXPECT_FALSE(PlaybackAPI::clearGroupOverride(engine, 20, Default));
    settle(engine);
    EXPECT_EQ(out(engine, 0), 0);
    EXPECT_EQ(out(engine, 1), 0);
    EXPECT_EQ(out(engine, 2), 0);
    // Clearing them all with the default takes the playback's release time.
    PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity());
    settle(engine);
    PlaybackAPI::clearAllOverrides(engine, Default);
    settle(engine);
    // The output is still above 0 right after the command was carried out, which shows that a fade
    // is running, where the two clears above were at 0 by the same point.
    EXPECT_GT(out(engine, 0), 0);
    finish(engine);
}

// Overrides belong to neither kind, so a release of just timelines or just scenes leaves them
// standing.
TEST_F(ApiProject, ThreadReleaseAllReleasesOverridesOnlyWithBothKinds)
{
    struct Row
    {
        bool timelines, scenes;
        bool overrideReleased;
    };
    const Row rows[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Row& row : rows) {
        // A new engine for each row keeps the playbacks and overrides of one row out of the next.
        PlaybackEngine engine(context());
        engine.activateProject(-1, folder.path(), false);
        runFree(engine);
        PlaybackAPI::startTimeline(engine, 7, engine.getEngineTime());
        PlaybackAPI::startStaticScene(engine, 4, engine.getEngineTime());
        PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity());
        settle(engine);
        // Has to be full first, as otherwise an output of 0 below would say nothing about the
        // release.
        ASSERT_EQ(out(engine, 0), 255);
        PlaybackAPI::releaseAll(engine, engine.getEngineTime(), 0, row.timelines, row.scenes);
        settle(engine);
        // Compares two truth values, so it checks both directions: the output is dark where the
        // row says released and lit where it doesn't.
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
    // The loop is held, so these two commands stay in the queue until the stop. If it ran free, it
    // could carry them out first and the test would prove nothing.
    EXPECT_FALSE(PlaybackAPI::setFixtureOverride(engine, 1, fullIntensity()));
    PlaybackAPI::startTimeline(engine, 7, 0);
    // stop waits for the loop, and the loop waits for the test clock, so a second thread has to
    // release the clock while stop is already blocking. Releasing it beforehand would let the loop
    // take the queued commands.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        clock.runFree();
    });
    engine.stop();
    // Joined before the checks because the thread uses the fixture's clock and must not outlive
    // the test.
    releaser.join();
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 7));
    // Direct again: the stop left no thread.
    PlaybackAPI::startTimeline(engine, 7, 0);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    engine.unload();
}

TEST_F(ApiProject, ThreadCallsFromAWorkerThreadAreQueuedLikeTheGuiThreads)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    engine.setPaused(false);
    // The loop holds inside its second pass's sleep while the worker calls:
    // the engine thread runs, and takes the calls only when the test lets
    // it pass on.
    runTo(engine, 2);
    std::int64_t posted = -1;
    // Set after both calls are posted. Waiting on it means that the main thread reads posted only
    // after the worker wrote it, and that no pass is released with one of the commands missing.
    std::promise<void> postedBoth;
    bool activeAfterTheWait = false;
    std::thread worker([&] {
        posted = engine.getEngineTime();
        PlaybackAPI::startTimeline(engine, 8, posted);
        // Half of 0x10000 applied to the last cue time of 100000 gives the 50000 expected below.
        PlaybackAPI::setTimelinePositionFraction(engine, 8, 0, 0x8000);
        postedBoth.set_value();
        // As on the GUI thread, the wait returns once the calls took effect.
        PlaybackAPI::waitForCommands(engine);
        activeAfterTheWait = PlaybackAPI::isTimelineActive(engine, 8);
    });
    postedBoth.get_future().wait();
    // Queued, so nothing has happened yet.
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 8));
    // The time has not moved since the worker read it, so the loop really was held during both
    // calls.
    EXPECT_EQ(engine.getEngineTime(), posted);

    // The third pass ticks, then executes both in order: the timeline starts
    // and jumps to half of its last cue's time, converted at posting.
    runTo(engine, 3);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 8));
    const std::int64_t executed = engine.getEngineTime();
    // The tick comes before the commands, so the time is one period on while the position is still
    // exactly 50000. Were the order reversed, the position would already include that period.
    EXPECT_EQ(executed, posted + PlaybackEngine::Period / 10);
    EXPECT_EQ(engine.getTimelinePlayback(8)->getRelativePosition(), 50000);
    // The fourth pass's tick runs it on by the one period that passed, in
    // centiseconds as the position counts.
    runTo(engine, 4);
    EXPECT_EQ(engine.getEngineTime(), executed + PlaybackEngine::Period / 10);
    EXPECT_EQ(engine.getTimelinePlayback(8)->getRelativePosition(), 50000 + PlaybackEngine::Period / 10);
    // The worker may still be inside waitForCommands, so the loop must be free to pass on before
    // the join, or the two could wait for each other.
    clock.runFree();
    worker.join();
    // Written by the worker without a lock, so it may be read only after the join.
    EXPECT_TRUE(activeAfterTheWait);
    finish(engine);
}

TEST_F(ApiProject, ThreadTimelineHoldsAtItsEndAndAToggleReleasesWithItsFade)
{
    // Timeline 9 sets fixture 1 full at 0, ends at 0.1 s and holds there;
    // timeline 10 sets fixture 2 full and runs on for long.
    const auto full = [&](std::size_t fixture) {
        // Gives a look with a single element that sets parameter 0 of the fixture to 255. The
        // index counts from 0, so 0 stands for fixture 1.
        Lkel element;
        element.setElementId(static_cast<std::uint16_t>(fixels.at(fixture)));
        element.setParameterId(0);
        element.setType(LKEL_VALUE);
        element.setValue(255);
        Look look;
        look.addElement(element);
        return look;
    };
    {
        Archive::EditContext edit;
        // The last cue sets the length in centiseconds: 10 is 0.1 s for timeline 9, and 100000 is
        // long enough that timeline 10 can't end during the test.
        for (const auto& [id, end] : {std::pair<Archive::ObjectId, std::int32_t>{9, 10}, {10, 100000}}) {
            auto cuelist = std::make_shared<Cuelist>();
            cuelist->insertCueAt(0, 0);
            cuelist->insertCueAt(1, end);
            // The look sits in the first cue, so the light is on from the start and must still be
            // there when the timeline holds at its second cue.
            cuelist->cues[0].look = full(id == 9 ? 0 : 1);
            Archive::ObjectId cuelistId = id;
            Archive::addObject(Cuelist::_getArrayId(), cuelistId, Archive::PointerBase(cuelist));
        }
        auto timeline = std::make_shared<Timeline>();
        // Without this flag the end would not be a hold, and the check for running or holding
        // below depends on it.
        timeline->options.optionFlags = TimelinePlayback::HoldAtEnd;
        Archive::ObjectId timelineId = 9;
        Archive::addObject(Timeline::_getArrayId(), timelineId, Archive::PointerBase(timeline));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    PlaybackAPI::startTimeline(engine, 9, engine.getEngineTime());
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 10, 0, engine.getEngineTime()));
    settle(engine);
    // How many settles it takes to pass 0.1 s is not fixed, so the loop polls. The limit of 100
    // turns a timeline that never ends into a failed check instead of a hang.
    for (int i = 0; i < 100 && PlaybackAPI::isTimelineRunning(engine, 9); ++i)
        settle(engine);
    EXPECT_FALSE(PlaybackAPI::isTimelineRunning(engine, 9));
    // Holding is a state between running and released: the timeline no longer runs, yet it is
    // active and its look stays on the output.
    EXPECT_TRUE(PlaybackAPI::isTimelineRunningOrHolding(engine, 9));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 9));
    EXPECT_EQ(out(engine, 0), 255);
    EXPECT_TRUE(PlaybackAPI::isTimelineRunning(engine, 10));
    EXPECT_EQ(out(engine, 1), 255);

    // The volume command is taken and changes nothing.
    PlaybackAPI::setVolume(engine, 3);
    settle(engine);
    EXPECT_TRUE(PlaybackAPI::isTimelineRunningOrHolding(engine, 9));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 10));
    EXPECT_EQ(out(engine, 0), 255);
    EXPECT_EQ(out(engine, 1), 255);

    // Posted again, the toggle releases with its own fade: a long one is
    // still under way.
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 10, 100000, engine.getEngineTime()));
    settle(engine);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 10));
    EXPECT_TRUE(PlaybackAPI::isTimelineReleased(engine, 10));
    // Released and started hold at the same time during the fade. The output has barely left 255,
    // so the 100000 was used and not the timeline's own fade.
    EXPECT_TRUE(engine.getTimelinePlayback(10)->isStarted());
    EXPECT_GT(out(engine, 1), 200);
    // A toggle during the fade-out finds the timeline inactive and starts it again, which brings
    // the output back to full.
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 10, 0, engine.getEngineTime()));
    settle(engine);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 10));
    EXPECT_EQ(out(engine, 1), 255);
    // With a fade of 0 the same release is over by the next settle, in contrast to the long one
    // above.
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(engine, 10, 0, engine.getEngineTime()));
    settle(engine);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(engine, 10));
    EXPECT_EQ(out(engine, 1), 0);
    finish(engine);
}

TEST_F(ApiProject, ThreadLiveLookShowsOnLayerOneAndReleasesAtOnce)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    Lkel element;
    element.setElementId(static_cast<std::uint16_t>(fixels[1]));
    element.setParameterId(0);
    element.setType(LKEL_VALUE);
    // 200 and not 255, so the output can be told from the full values that overrides give in other
    // tests.
    element.setValue(200);
    Look look;
    look.addElement(element);
    PlaybackAPI::setLiveLook(engine, look, true);
    settle(engine);
    EXPECT_EQ(out(engine, 1), 200);
    // No fade time is given, and one settle later the output is 0 again.
    PlaybackAPI::releaseLiveLook(engine);
    settle(engine);
    EXPECT_EQ(out(engine, 1), 0);
    finish(engine);
}

TEST_F(ApiProject, ThreadMasterSetFromTheGuiThreadIsAnnouncedToAQObject)
{
    // Created before the engine so that no event sent from the start on is missed.
    EventCatcher events({PlaybackAPI::GroupFaderChangeEvent::type()});
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    // Group 20 in the upper half and kind 1 in the lower one, the same layout as the
    // content-target key further up. A level of 0x8000 of 0x10000 reads back as 50 percent.
    const GroupFaderKey group20 = (20u << 16) + 1;
    PlaybackAPI::setMasterLevel(engine, group20, engine.getEngineTime(), 0x8000, 0, 0);
    settle(engine);
    EXPECT_EQ(PlaybackAPI::getMasterLevel(engine, group20), 50);
    bool announced = false;
    // Other masters may be announced too, so one matching event is enough. The size is tested
    // before the bit because the set may be shorter than 21 bits.
    for (const auto* event : events.take<PlaybackAPI::GroupFaderChangeEvent>())
        announced = announced || (event->getKind() == GroupFader::GroupMaster && event->getChanged().size() > 20 &&
                                  event->getChanged().test(20));
    EXPECT_TRUE(announced);
    finish(engine);
}

TEST_F(ApiProject, OnTheEngineThreadCallsActAtOnceAndAnswer)
{
    // A realtime timeline asks for the local time on the engine thread every
    // tick; the first ask toggles timeline 7 from there.
    std::atomic<int> asks{0};
    bool onEngineThread = false;
    bool started = false;
    bool activeAtOnce = false;
    PlaybackEngine* running = nullptr;
    PlaybackEngine::Context withClock = context();
    withClock.localDateTime = [&] {
        if (asks++ == 0) {
            onEngineThread = running->isEngineThread();
            // On the engine thread there is no queue in between, so the answer is true and the
            // timeline is active in the very next line, unlike a call from the test thread.
            started = PlaybackAPI::toggleTimeline(*running, 7, 5, running->getEngineTime());
            activeAtOnce = PlaybackAPI::isTimelineActive(*running, 7);
        }
        // A fixed time makes the run independent of the machine's clock.
        return QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    };
    PlaybackEngine engine(withClock);
    // The callback needs the engine, which can be built only after the context that contains the
    // callback. The pointer closes that circle and must be set before the engine thread starts.
    running = &engine;
    engine.activateProject(-1, folder.path(), false);
    // Source 1 makes timeline 8 ask for the local time. It is set and started while there is no
    // thread, so both calls have taken effect before the loop runs.
    PlaybackAPI::setTimelineInternalSource(engine, 8, 1);
    PlaybackAPI::startTimeline(engine, 8, 0);
    engine.setTimeSourceMode(1);
    runFree(engine);
    settle(engine);
    // Asserted first: if the callback was never reached, the flags below would be false for that
    // reason alone.
    ASSERT_GT(asks.load(), 0);
    EXPECT_TRUE(onEngineThread);
    EXPECT_TRUE(started);
    EXPECT_TRUE(activeAtOnce);
    EXPECT_EQ(engine.getTimelinePlayback(7)->getFadeOverride(), Default);
    finish(engine);
}

TEST(PlaybackApiSceneState, MapsTheSpaceWordAndStreamsOneByte)
{
    struct Row
    {
        std::uint64_t word;
        std::uint16_t flags;
        PlaybackAPI::SceneState state;
    };
    // The upper half of the word is the scene id, with all ones for none, and then the flags don't
    // matter. With a scene, bit 0 alone means overridden; if bit 8 is set as well, the hold by the
    // parent wins.
    const Row rows[] = {
        {0xffffffff00000000ull, 0x101, PlaybackAPI::SceneState::NotActive},
        {0x0000000500000000ull, 0x000, PlaybackAPI::SceneState::Active},
        {0x0000000500000000ull, 0x001, PlaybackAPI::SceneState::ActiveOverridden},
        {0x0000000500000000ull, 0x101, PlaybackAPI::SceneState::ActiveHeldByParent},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PlaybackAPI::sceneStateOf(row.word, row.flags), row.state);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The second byte is no valid state. It is written raw to show that reading it gives
        // NotActive and doesn't let an unknown number into the enum.
        out << PlaybackAPI::SceneState::ActiveHeldByParent << qint8(9);
    }
    // The length is given explicitly, so the comparison covers two bytes: the state takes one and
    // not the four of an int.
    EXPECT_EQ(bytes, QByteArray("\x03\x09", 2));
    QDataStream in(bytes);
    PlaybackAPI::SceneState a{}, b{};
    in >> a >> b;
    EXPECT_EQ(a, PlaybackAPI::SceneState::ActiveHeldByParent);
    EXPECT_EQ(b, PlaybackAPI::SceneState::NotActive);
}

TEST_F(ApiProject, SpaceStateBeyondTheTableHasNoScene)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // Preset so that the 0 must have been written. A space outside the table answers with the
    // no-scene word, which sceneStateOf maps to NotActive.
    std::uint16_t flags = 7;
    EXPECT_EQ(PlaybackAPI::getSpaceSceneState(engine, 30, flags), 0xffffffff00000000ull);
    EXPECT_EQ(flags, 0);
    engine.unload();
}

} // namespace
} // namespace FixturePlayTest
