/*
 * Checks playback elements that draw their value from a stepped level sequence or from stored
 * video frames. Two fixtures build one parameter, feed it elements through add(), then move time
 * by hand with tick(), which refreshes the parameter and returns its output. The phase comes from
 * a clock shared by the elements, while fades run on the time of the playback, so the two can be
 * moved apart. An element is initialised before the parameter takes it over, and add() hands back
 * a plain pointer that stays good as long as the parameter keeps the element.
 */
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "playback/add_look_data.h"
#include "playback/dmx_record_play_el.h"
#include "playback/frame_array_registry.h"
#include "playback/ltp_play_el.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/sequence_play_el.h"
#include "playback/video_play_el.h"
#include "effect_test_support.h"
#include "support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace SequenceVideoPlayElTestFile {

constexpr std::uint8_t Layer = 5;

// The element must carry the same parameter id as the PlayParam it joins, here Layer. The size
// argument sets how much of a step is active: 4095 holds a level for the whole step, 2048 for
// about half of it.
Lkel sequenceLkel(std::int32_t period, std::int32_t size, std::uint8_t type = LKEL_SEQUENCE_REF)
{
    Lkel lkel;
    lkel.setType(type);
    lkel.setParameterId(Layer);
    lkel.setCrossfadePath(1);
    lkel.setFxTiming(period, 0, size);
    return lkel;
}

class SequenceFixture : public EffectProject
{
protected:
    // The 21 levels run from 0 to 20000 and bound 20 steps, so a step is 65536 / 20 = 3276.8,
    // rounded up to 3277.
    void SetUp() override
    {
        EffectProject::SetUp();
        // 21 levels, 1000 apart: the flicker colours' length.
        for (std::uint32_t i = 0; i < 21; ++i)
            sequence.append(Layer, i * 1000);
    }
    template <class Timer>
    SequencePlayEl<Timer>* add(Timer* timer, const Lkel& lkel, const AddLookData& data)
    {
        auto el = std::make_unique<SequencePlayEl<Timer>>(playback, 1, timer, &sequence);
        // Initialise runs while the element is still held here, as ownership passes to the
        // parameter a few lines below.
        el->initialise(lkel, param, data);
        SequencePlayEl<Timer>* raw = el.get();
        std::unique_ptr<PlayEl> owned(std::move(el));
        param.addPlayEl(owned, false);
        return raw;
    }
    // Moves the playback's time but not the clock. Tests set clock.time or holder.result
    // themselves, which lets a fade advance while the phase stands still.
    std::uint16_t tick(std::int32_t now)
    {
        playback.setNow(now);
        param.refresh(element);
        return param.getOutput();
    }

    LookSequence sequence;
    // The clocks outlive the elements, as a playback's do.
    VideoTimer clock;
    FlickerResultHolder holder;
    Parameter definition = makeLevelDefinition(true);
    PlayFixElement element{engine, 1};
    PlayParam param{Layer, element, &definition, 0, 0};
    SteppedPlayback playback{engine, 1};
};

TEST_F(SequenceFixture, StepsHoldTheirLevelForTheWholeStep)
{
    SequencePlayEl<VideoTimer>* el = add(&clock, sequenceLkel(2000, 4095), lookAt(0, 0));
    EXPECT_EQ(el->getStepSize(), 3277);
    EXPECT_EQ(clock.useCount, 1);
    struct Row
    {
        std::int32_t phase;
        std::uint16_t value;
    };
    // The pairs sit on both sides of a step edge: 3276 is the last phase of step 0 and 3277 the
    // first of step 1. Full phase stays in step 19, since 65536 / 3277 is 19.99, so the lookup
    // doesn't run past the table.
    const Row rows[] = {{0, 0}, {3276, 0}, {3277, 1000}, {6553, 1000}, {6554, 2000}, {65535, 19000}, {65536, 19000}};
    for (const Row& r : rows)
        EXPECT_EQ(el->lookupVal(r.phase), r.value) << r.phase;
    // On the clock: a step every 100 hundredths, a little more (3277 / 65536).
    std::vector<std::uint16_t> values;
    // With a period of 2000, time 100 gives phase 3276.8, still short of 3277, so 101 is the first
    // time in step 1. Time 1999 gives 65503, which is step 19.
    for (std::int32_t t : {0, 50, 101, 150, 1999}) {
        clock.time = t;
        values.push_back(tick(t));
    }
    EXPECT_EQ(values, (std::vector<std::uint16_t>{0, 0, 1000, 1000, 19000}));
}

TEST_F(SequenceFixture, AHalfActiveStepCrossfadesInItsSecondHalf)
{
    SequencePlayEl<VideoTimer>* el = add(&clock, sequenceLkel(2000, 2048), lookAt(0, 0));
    // Active 2048 / 4095 of a step: the level holds to the middle, then
    // moves to the next one.
    EXPECT_EQ(el->lookupVal(0), 0);
    // The active part is 3277 * 2048 / 4095, about 1638, so this is the last phase before the move
    // begins.
    EXPECT_EQ(el->lookupVal(1638), 0);
    // Three quarters into the step: half-way across, rounded down by the
    // truncating divisions.
    EXPECT_EQ(el->lookupVal(2457), 499);
    EXPECT_EQ(el->lookupVal(3276), 999);
    // The same place one step later gives the same fraction, now between 1000 and 2000.
    EXPECT_EQ(el->lookupVal(3277 + 2457), 1499);
}

TEST_F(SequenceFixture, FlickerColoursFollowTheFlickerLevel)
{
    SequencePlayEl<FlickerResultHolder>* el = add(&holder, sequenceLkel(100, 4095, LKEL_FLICKER_COLOUR), lookAt(0, 0));
    std::vector<std::uint16_t> values;
    // The playback time stays at 10 throughout, so the changes in output come from the holder's
    // level alone. 0x8000 / 3277 is 9.9993, hence step 9 and not 10.
    for (std::int32_t level : {0, 3277, 0x8000, 0x10000}) {
        holder.result = level;
        values.push_back(tick(10));
    }
    // Steps are 3277 long: level one half is still in step 9.
    EXPECT_EQ(values, (std::vector<std::uint16_t>{0, 1000, 9000, 19000}));
    (void)el;
}

TEST_F(SequenceFixture, TheSequenceFadesInFromThePreviousValue)
{
    clock.time = 1000; // phase one half: step 9
    // The clock stays at 1000 while the playback runs through the 100 long fade, so the target is
    // a constant 9000 and time 50 shows half of it.
    add(&clock, sequenceLkel(2000, 4095), lookAt(0, 100));
    EXPECT_EQ(tick(0), 0);
    EXPECT_EQ(tick(50), 4500);
    EXPECT_EQ(tick(100), 9000);
}

TEST_F(SequenceFixture, TheClockCountsItsUsers)
{
    {
        // Construction alone registers a user and destruction drops it; neither initialise nor a
        // parameter is needed.
        SequencePlayEl<VideoTimer> a(playback, 1, &clock, &sequence);
        SequencePlayEl<VideoTimer> b(playback, 2, &clock, &sequence);
        EXPECT_EQ(clock.useCount, 2);
    }
    EXPECT_EQ(clock.useCount, 0);
    // A drop without a user must leave the count at zero and not wrap or go negative.
    clock.dropUser();
    EXPECT_EQ(clock.useCount, 0);
}

class VideoFixture : public EffectProject
{
protected:
    // The folder has to exist before frames() prepares files in it. A failed mkpath ends the setup
    // here.
    void SetUp() override
    {
        EffectProject::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath("framearrays"));
        folder = dir.path() + "/framearrays/";
    }
    // The registry lets go of its frame files before the base class and the temporary directory
    // are torn down.
    void TearDown() override
    {
        registry.clearFrameArrayFiles(0);
        EffectProject::TearDown();
    }
    // One frame array of those frames (all of one width).
    FrameArrayRegistry::Handle frames(std::uint32_t id, const std::vector<std::vector<std::uint8_t>>& rows)
    {
        // Writes the rows through one handle, gives it up, then opens the stored array again for
        // reading by the elements. Needs at least one row, and each row must be as long as the
        // first, because width bytes are read from it.
        FrameArrayRegistry::Handle out;
        const auto width = static_cast<std::uint32_t>(rows.front().size());
        EXPECT_EQ(registry.prepareFrameArrayFile(id, folder, QUuid::createUuid(), width,
                                                 static_cast<std::uint32_t>(rows.size()), out),
                  1);
        for (std::size_t f = 0; f < rows.size(); ++f)
            writeFrameArrayBytes(out, static_cast<std::uint32_t>(f), 0, width, rows[f].data());
        out.reset();
        return registry.openFrameArrayFile(id, folder, -1);
    }
    // Every element made here runs on the fixture's one clock, whichever playback it belongs to.
    // The channel picks the first byte read within a frame, and the period is the time the clock
    // takes for one pass through the frames. A null source is allowed.
    template <class El>
    El* add(PlayParam& onto, SteppedPlayback& pb, std::uint32_t key, FrameArrayRegistry::Handle source,
            const AddLookData& data, std::uint32_t channel, std::int32_t period = 100)
    {
        Lkel lkel;
        lkel.setType(LKEL_FRAME_REF);
        lkel.setParameterId(1);
        lkel.setCrossfadePath(1);
        auto el = std::make_unique<El>(pb, key, &clock, std::move(source));
        el->initialise(lkel, onto, data, channel, period);
        El* raw = el.get();
        std::unique_ptr<PlayEl> owned(std::move(el));
        onto.addPlayEl(owned, false);
        return raw;
    }
    // Both playbacks and the clock get the same time, so fades and frame positions stay in step.
    std::uint16_t tick(PlayParam& p, std::int32_t now)
    {
        low.setNow(now);
        high.setNow(now);
        clock.time = now;
        p.refresh(element);
        return p.getOutput();
    }

    TestSupport::TempDir dir;
    QString folder;
    FrameArrayRegistry registry;
    VideoTimer clock;
    Parameter definition8 = makeLevelDefinition(false);
    Parameter definition16 = makeLevelDefinition(true);
    PlayFixElement element{engine, 1};
    PlayParam param8{1, element, &definition8, 0, 0};
    PlayParam param16{1, element, &definition16, 0, 0};
    SteppedPlayback low{engine, 1};
    SteppedPlayback high{engine, 5};
};

TEST_F(VideoFixture, FrameBytesByChannelWidth)
{
    // The video element spreads its single byte 0x80 over both halves of a 16 bit value, giving
    // 0x8080. The recorded element reads two neighbouring bytes from channel 1, 0x12 and 0x34, as
    // high and low byte, and on an 8 bit parameter takes just the first.
    auto source = frames(1, {{0x80, 0x12, 0x34}});
    add<VideoPlayEl>(param16, low, 1, source, lookAt(0, 0), 0);
    EXPECT_EQ(tick(param16, 0), 0x8080);
    PlayParam recorded16(1, element, &definition16, 0, 0);
    add<DmxRecordPlayEl>(recorded16, low, 1, source, lookAt(0, 0), 1);
    EXPECT_EQ(tick(recorded16, 0), 0x1234);
    add<DmxRecordPlayEl>(param8, low, 1, source, lookAt(0, 0), 1);
    EXPECT_EQ(tick(param8, 0), 0x12);
    EXPECT_EQ(clock.useCount, 3);
}

TEST_F(VideoFixture, FramesFollowTheClock)
{
    auto source = frames(2, {{10}, {20}, {30}, {40}, {50}});
    add<VideoPlayEl>(param8, low, 1, source, lookAt(0, 0), 0, 100);
    std::vector<std::uint16_t> values;
    // Five frames over 100 make 20 per frame: time 25 is 1.25 frames in and shows 20, time 99 is
    // 4.95 and shows 50. At 100 the phase wraps to the first frame.
    for (std::int32_t t : {0, 25, 50, 75, 99, 100})
        values.push_back(tick(param8, t));
    EXPECT_EQ(values, (std::vector<std::uint16_t>{10, 20, 30, 40, 50, 10}));
}

TEST_F(VideoFixture, TheFadeInFollowsThePath)
{
    auto source = frames(3, {{200}});
    add<VideoPlayEl>(param8, low, 1, source, lookAt(0, 100), 0);
    std::vector<std::uint16_t> values;
    // Half of the fade gives half of 200; past its end the frame value stands.
    for (std::int32_t t : {0, 50, 100, 150})
        values.push_back(tick(param8, t));
    EXPECT_EQ(values, (std::vector<std::uint16_t>{0, 100, 200, 200}));
}

TEST_F(VideoFixture, WithoutAFrameSourceTheStartValueStays)
{
    auto lower = std::make_unique<LtpPlayEl<unsigned char>>(low, 1, &low.getFxTimer());
    Lkel value;
    value.setValue(60);
    lower->initialise(value, param8, lookAt(0, 0));
    std::unique_ptr<PlayEl> owned(std::move(lower));
    param8.addPlayEl(owned, false);
    EXPECT_EQ(tick(param8, 0), 60);
    // The element of the higher playback takes over at 10 but has no frame to read, so it keeps
    // the 60 it found there and doesn't drop to 0.
    add<VideoPlayEl>(param8, high, 1, nullptr, lookAt(10, 0), 0);
    EXPECT_EQ(tick(param8, 10), 60);
    EXPECT_EQ(tick(param8, 20), 60);
}

TEST_F(VideoFixture, AReleaseHoldsForAWaitingElementOnlyWithAFadeRegistered)
{
    for (bool registered : {false, true}) {
        // A new parameter for each pass keeps the elements of the first from affecting the second.
        PlayParam p(1, element, &definition8, 0, 0);
        auto source = frames(registered ? 5 : 4, {{90}});
        VideoPlayEl* video = add<VideoPlayEl>(p, low, 1, source, lookAt(0, 0), 0);
        EXPECT_EQ(tick(p, 0), 90);
        if (registered) {
            // An element of a higher playback that played and now fades out
            // keeps a registration without owning the value.
            auto other = std::make_unique<LtpPlayEl<unsigned char>>(high, 1, &high.getFxTimer());
            Lkel value;
            value.setValue(30);
            other->initialise(value, p, lookAt(5, 0));
            LtpPlayEl<unsigned char>* raw = other.get();
            std::unique_ptr<PlayEl> owned(std::move(other));
            p.addPlayEl(owned, false);
            EXPECT_EQ(tick(p, 5), 30);
            // Released over 1000 from time 10, it is still fading at 100, the last time looked at
            // below.
            EXPECT_TRUE(raw->release(p, 10, 1000, false));
        }
        Lkel later;
        later.setValue(200);
        auto waiting = std::make_unique<LtpPlayEl<unsigned char>>(low, 2, &low.getFxTimer());
        // Start 10 with a delay of 100 puts this element at 110, after the last tick, so it is
        // waiting during the whole release of the video element.
        waiting->initialise(later, p, lookAt(10, 0, 100));
        std::unique_ptr<PlayEl> owned(std::move(waiting));
        p.addPlayEl(owned, false);
        EXPECT_TRUE(video->release(p, 10, 50, false));
        std::vector<std::uint16_t> values;
        for (std::int32_t t : {10, 35, 60, 100})
            values.push_back(tick(p, t));
        if (registered) {
            // Held at the frame value until the waiting element starts.
            EXPECT_EQ(values[2], 90);
            EXPECT_EQ(values[3], 90);
            EXPECT_NE(video->getState(), PlayElState::Finished);
        } else {
            // Faded to the home value and finished.
            EXPECT_EQ(values, (std::vector<std::uint16_t>{90, 45, 0, 0}));
            EXPECT_EQ(video->getState(), PlayElState::Finished);
        }
    }
}

} // namespace SequenceVideoPlayElTestFile
