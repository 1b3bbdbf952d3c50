// The time sources of a timeline and the timecode buses set from a thread
// of its own, as IO-module scripts set them from the runtime thread, while
// the engine thread ticks a running timeline that reads its settings on
// every tick. Run under the thread sanitizer, which reports the settings
// written and read without anything ordering the two threads.

#include "fixture_play_test_support.h"
#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"
#include "playback/playback_api.h"
#include "playback/timeline_playback.h"

#include <cstdint>
#include <thread>

namespace FixturePlayTest {
namespace TimeSourceThreadTestFile {
namespace {

constexpr int Rounds = 36;

// Timeline 7 with two cues ten hours apart, longer than any run of the
// test lets the engine clock go; the project's audio buses have 31 bands
// each.
class TimeSourceThread : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        Archive::EditContext edit;
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->insertCueAt(1, 36000000);
        Archive::ObjectId id = 7;
        Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist));
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(std::make_shared<Timeline>()));
        edit.commit();
        addAudioBuses(31);
    }
};

TEST_F(TimeSourceThread, SetFromAnotherThreadWhileTheTimelineTicks)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    // No engine thread yet: the start acts at once.
    PlaybackAPI::startTimeline(engine, 7, 0);
    runFree(engine);
    bool ticked = true;
    std::thread worker([&] {
        for (int round = 0; round < Rounds && ticked; ++round) {
            const auto timecode = static_cast<std::uint8_t>(100 + round % 12);
            PlaybackAPI::setTimelineTimecodeSource(engine, 7, timecode, round);
            PlaybackAPI::setTimecodeBusEnabled(engine, timecode, round % 2 == 0);
            ticked = awaitTick(engine);
            PlaybackAPI::setTimelineAudioSource(
                engine, 7, static_cast<std::uint8_t>(200 + round % 4), static_cast<std::uint16_t>(round % 31),
                static_cast<std::uint16_t>(round % 3), static_cast<std::uint8_t>(round % 2));
            ticked = ticked && awaitTick(engine);
            PlaybackAPI::setTimelineInternalSource(engine, 7, static_cast<std::uint8_t>(round % 2));
            ticked = ticked && awaitTick(engine);
        }
        PlaybackAPI::setTimelineTimecodeSource(engine, 7, 105, 1234);
        PlaybackAPI::setTimecodeBusEnabled(engine, 111, false);
    });
    worker.join();
    ASSERT_TRUE(ticked);
    settle(engine);

    // The last of each took effect: the timecode source over the audio
    // fields of round 35 (band 4, both channels' mean, peak).
    EXPECT_EQ(PlaybackAPI::getTimelineSourceBus(engine, 7), 105);
    EXPECT_EQ(PlaybackAPI::getTimelineTimeOffset(engine, 7), 1234);
    EXPECT_EQ(PlaybackAPI::getTimelineAudioBand(engine, 7), 4);
    EXPECT_EQ(PlaybackAPI::getTimelineAudioChannel(engine, 7), 2);
    EXPECT_EQ(PlaybackAPI::getTimelineAudioPeak(engine, 7), 1);
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(engine, 7));
    // Bus 100 was last set in round 24, bus 101 in round 25, bus 111 after the rounds.
    EXPECT_TRUE(engine.getTimecodeBuses().isEnabled(100));
    EXPECT_FALSE(engine.getTimecodeBuses().isEnabled(101));
    EXPECT_FALSE(engine.getTimecodeBuses().isEnabled(111));
    finish(engine);
}

} // namespace
} // namespace TimeSourceThreadTestFile
} // namespace FixturePlayTest
