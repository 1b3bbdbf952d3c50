// Channels parked and unparked from a thread of their own, as IO-module
// scripts park them from the runtime thread, while the engine thread ticks
// and resolves every channel's park into the frames it sends. Run under the
// thread sanitizer, which reports a park written and read without anything
// ordering the two threads.

#include "archive/typed_access.h"
#include "fixture_play_test_support.h"
#include "frame_bytes.h"
#include "frame_receiver.h"
#include "playback/playback_api.h"

#include <cstdint>
#include <thread>

namespace FixturePlayTest {
namespace ParkThreadTestFile {
namespace {

constexpr int Rounds = 24;
// Where the channel bytes of an Art-Net frame begin.
constexpr int ArtNetData = 68;

// Controller 3 with the Art-Net universe 1; nothing patched, so a channel
// shows its park or nothing.
class ParkThread : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        addArtNetUniverse(3, 1);
    }
};

TEST_F(ParkThread, ParksFromAnotherThreadReachTheOutputOfTheTickingEngine)
{
    FrameReceiver receiver;
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    runFree(engine);
    bool ticked = true;
    bool found = true;
    bool missing = false;
    std::thread worker([&] {
        // Round r parks channel r % 8 at r + 1 and unparks channel 8 + r % 8,
        // parked the round before at 100 + r.
        for (int round = 0; round < Rounds && ticked; ++round) {
            const auto channel = static_cast<std::uint32_t>(round % 8);
            found = PlaybackAPI::parkChannel(engine, 1, channel, static_cast<std::uint8_t>(round + 1)) && found;
            found = PlaybackAPI::parkChannel(engine, 1, 8 + channel, static_cast<std::uint8_t>(100 + round)) && found;
            ticked = awaitTick(engine);
            if (round % 2 == 0)
                PlaybackAPI::unparkChannel(engine, 1, 8 + channel);
            missing = PlaybackAPI::parkChannel(engine, 77, channel, 1) || missing;
            ticked = ticked && awaitTick(engine);
        }
    });
    worker.join();
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(found);
    EXPECT_FALSE(missing); // no universe 77: queued all the same, answered false
    settle(engine);

    // Channels 0-7 hold the parks of rounds 16-23; of 8-15 the odd ones stay.
    for (std::uint32_t channel = 0; channel < 16; ++channel) {
        SCOPED_TRACE(channel);
        const std::uint32_t lastRound = 16 + channel % 8;
        const std::uint8_t expected = channel < 8 ? static_cast<std::uint8_t>(lastRound + 1)
                                      : lastRound % 2 == 1 ? static_cast<std::uint8_t>(100 + lastRound)
                                                           : 0;
        std::uint8_t value = 0;
        ASSERT_TRUE(PlaybackAPI::getUniverseChannelValue(engine, 1, channel, value));
        EXPECT_EQ(value, expected);
    }
    // The frame of the last tick carries them.
    const auto frames = receiver.take();
    ASSERT_FALSE(frames.empty());
    const QByteArray& last = frames.back().second;
    EXPECT_EQ(word(last, 0), 4); // Art-Net
    EXPECT_EQ(at(last, ArtNetData + 0), 17);
    EXPECT_EQ(at(last, ArtNetData + 7), 24);
    EXPECT_EQ(at(last, ArtNetData + 8), 0);
    EXPECT_EQ(at(last, ArtNetData + 9), 117);
    EXPECT_EQ(at(last, ArtNetData + 15), 123);
    finish(engine);
}

} // namespace
} // namespace ParkThreadTestFile
} // namespace FixturePlayTest
