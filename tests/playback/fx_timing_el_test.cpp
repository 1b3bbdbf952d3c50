/*
 * Checks how a timing element turns clock time into an effect phase from 0 to 0x10000. Each test
 * configures an FxTimingEl from an Lkel or the video form, sets the time on the clock it points to
 * and compares successive lookups. Lookups carry state such as remaining shots and bounce
 * direction, so the times have to be played in order. One test steps a small independent model
 * beside the real code through 64 option combinations.
 */
#include "model/programming/lkel.h"
#include "playback/flicker_result_holder.h"
#include "playback/fx_timer.h"
#include "playback/fx_timing_el.h"
#include "playback/video_timer.h"

#include "pellin_core/diagnostics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace FxTimingElTestFile {

// EXPECT_DEATH matches its pattern against the child's stderr, so the assertion text has to be
// sent there.
void stderrSink(const char* line)
{
    std::fputs(line, stderr);
}

Lkel effectLkel(std::int32_t period, std::int32_t offset = 0, std::int32_t size = 0, std::uint8_t shots = 0,
                std::uint32_t flags = 0, std::uint8_t type = LKEL_VALUE)
{
    Lkel lkel;
    lkel.setType(type);
    lkel.setFxTable(1);
    lkel.setFxTiming(period, offset, size);
    lkel.setFxShots(shots);
    // ORed into the word, so the bits already in it survive.
    lkel.setWordB(lkel.getWordB() | flags);
    return lkel;
}

// The phases of successive lookups at those clock times.
template <class Timer>
std::vector<int> phases(FxTimingEl<Timer>& timing, Timer& timer, const std::vector<std::int32_t>& times)
{
    // The results depend on the order of the times: a fall in phase between two lookups can use up
    // a shot or turn a bounce, so a second call continues from where the first stopped.
    std::vector<int> result;
    for (std::int32_t t : times) {
        timer.time = t;
        result.push_back(timing.fxLookup());
    }
    return result;
}

TEST(FxTiming, PeriodOneIsAlwaysPhaseZero)
{
    FxTimer timer;
    FxTimingEl<FxTimer> timing(&timer);
    timing.setFxTiming(effectLkel(1), 1, 0);
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit in an
    // int before the minus is applied.
    for (std::int32_t t : {0, 1, 7, 12345, -3, 2147483647, -2147483647 - 1}) {
        timer.time = t;
        EXPECT_EQ(timing.fxLookup(), 0) << t;
    }
    // A period of 0 is taken as 1.
    timing.setFxTiming(effectLkel(0), 0, 0);
    EXPECT_EQ(timing.getFxPeriod(), 1);
}

TEST(FxTiming, PlainPhaseOverTheCycle)
{
    FxTimer timer;
    FxTimingEl<FxTimer> timing(&timer);
    timing.setFxTiming(effectLkel(100), 100, 0);
    // Fractions are cut off: 99 x 65536 / 100 = 64880.64 gives 64880. At 150 the whole cycle drops
    // out and half a cycle, 0x8000, remains.
    EXPECT_EQ(phases(timing, timer, {0, 25, 50, 99, 100, 150}),
              (std::vector<int>{0, 0x4000, 0x8000, 64880, 0, 0x8000}));
}

TEST(FxTiming, NegativeTimeStaysInsideTheCycle)
{
    FxTimer timer;
    FxTimingEl<FxTimer> timing(&timer);
    timing.setFxTiming(effectLkel(100), 100, 0);
    // -25 x 65536 / 100 = -16384, whose low 16 bits are 49152.
    EXPECT_EQ(phases(timing, timer, {-25, -50, -100, -125}), (std::vector<int>{49152, 0x8000, 0, 49152}));
    // 7 and 100 share no factor, so these 143 times reach every position in the cycle.
    for (std::int32_t t = -1000; t < 0; t += 7) {
        timer.time = t;
        const int p = timing.fxLookup();
        EXPECT_GE(p, 0);
        EXPECT_LT(p, 0x10000);
    }
}

TEST(FxTiming, OnlyTheOriginModuloThePeriodCounts)
{
    FxTimer timer;
    FxTimingEl<FxTimer> a(&timer);
    FxTimingEl<FxTimer> b(&timer);
    a.setFxTiming(effectLkel(100, 10), 100, 30);
    b.setFxTiming(effectLkel(100, 10), 100, 1030);
    // The offset minus the origin, brought into the period: 10 - 30 = -20 and 10 - 1030 = -1020
    // both become 80.
    EXPECT_EQ(a.getFxOffset(), 80);
    EXPECT_EQ(b.getFxOffset(), 80);
    // At the origin the effect stands at its own offset: a tenth of the cycle.
    timer.time = 30;
    EXPECT_EQ(a.fxLookup(), 6553);
    EXPECT_EQ(b.fxLookup(), 6553);
    timer.time = 20;
    EXPECT_EQ(a.fxLookup(), 0);
}

TEST(FxTiming, ActiveWindowAtTheStartOrTheEnd)
{
    FxTimer timer;
    FxTimingEl<FxTimer> start(&timer);
    FxTimingEl<FxTimer> end(&timer);
    start.setFxTiming(effectLkel(100, 0, 50), 100, 0);
    end.setFxTiming(effectLkel(100, 0, 50, 0, Lkel::FxAtEnd), 100, 0);
    EXPECT_EQ(start.getActiveFraction(), 0x8000);
    EXPECT_EQ(start.getFxActive(), 50);
    const std::vector<std::int32_t> times{0, 25, 50, 75, 99};
    // The window stretches its half of the cycle over the full range. At the start, 25 gives
    // 0x8000 and the phase holds at 0x10000 from 50 on; at the end, it stays 0 up to 50, and 99
    // gives (64880 - 32768) x 2 = 64224.
    EXPECT_EQ(phases(start, timer, times), (std::vector<int>{0, 0x8000, 0x10000, 0x10000, 0x10000}));
    EXPECT_EQ(phases(end, timer, times), (std::vector<int>{0, 0, 0, 0x8000, 64224}));
}

TEST(FxTiming, ShotsRampThenHold)
{
    struct Case
    {
        std::uint32_t flags;
        std::vector<int> expected;
    };
    // The falls in phase at 100 and 200 use up the two shots. From 200 on the phase holds at
    // 0x10000, which reverse turns into 0.
    const std::vector<std::int32_t> times{0, 50, 100, 150, 200, 250, 300, 350};
    const Case cases[] = {
        {0, {0, 0x8000, 0, 0x8000, 0x10000, 0x10000, 0x10000, 0x10000}},
        {Lkel::FxReverse, {0x10000, 0x8000, 0x10000, 0x8000, 0, 0, 0, 0}},
        // Bouncing: forward, backward, then held at the end of the
        // direction the last wrap turned to.
        {Lkel::FxBounce, {0, 0x8000, 0x10000, 0x8000, 0x10000, 0x10000, 0x10000, 0x10000}},
    };
    for (const Case& c : cases) {
        FxTimer timer;
        FxTimingEl<FxTimer> timing(&timer);
        timing.setFxTiming(effectLkel(100, 0, 0, 2, c.flags), 100, 0);
        EXPECT_EQ(phases(timing, timer, times), c.expected) << c.flags;
        EXPECT_EQ(timing.getFxNshots(), 0);
    }
}

TEST(FxTiming, BounceWithReverseStartsBackwards)
{
    FxTimer timer;
    FxTimingEl<FxTimer> timing(&timer);
    timing.setFxTiming(effectLkel(100, 0, 0, 0, Lkel::FxBounce | Lkel::FxReverse), 100, 0);
    // Running backwards first, 99 gives 65536 - 64880 = 656. The wrap at 100 turns the direction
    // forward, and the one at 200 turns it back.
    EXPECT_EQ(phases(timing, timer, {0, 50, 99, 100, 150, 199, 200, 250}),
              (std::vector<int>{0x10000, 0x8000, 656, 0, 0x8000, 64880, 0x10000, 0x8000}));
    // The same as the video form asked for bounce and reverse.
    FxTimer videoClock;
    FxTimingEl<FxTimer> video(&videoClock);
    video.setVideoFxTiming(100, true, true);
    EXPECT_EQ(phases(video, videoClock, {0, 50, 99, 100, 150}), (std::vector<int>{0x10000, 0x8000, 656, 0, 0x8000}));
}

TEST(FxTiming, TextElementsCountPassesAndIgnoreBounceAndShots)
{
    FxTimer timer;
    FxTimingEl<FxTimer> timing(&timer);
    Lkel text = effectLkel(100, 0, 0, 0, Lkel::FxBounce, LKEL_TEXT);
    timing.setFxTiming(text, 100, 0);
    EXPECT_EQ(phases(timing, timer, {0, 50, 100, 150, 200, 201}), (std::vector<int>{0, 0x8000, 0, 0x8000, 0, 655}));
    // For text this counts the wraps, here at 100 and 200, instead of holding a direction.
    EXPECT_EQ(timing.getCycleState(), 2);
}

TEST(FxTiming, EveryOptionCombinationMatchesTheReference)
{
    // A straightforward evaluation of the options, kept apart from the
    // specialised functions, over a few cycles of every combination.
    struct Reference
    {
        bool window, atEnd, shots, reverse, bounce, count;
        std::int32_t active;
        int shotsLeft;
        int lastPhase = 0;
        // With bounce, 0 is forward and 1 backward, starting at 1 if reverse is set; with count,
        // the number of passes modulo 256.
        int cycleState;
        int step(std::int64_t p)
        {
            int x;
            if (shots && shotsLeft == 0)
                x = 0x10000;
            else {
                if (window && !atEnd)
                    x = p < active ? int((p * 65536) / active) : 0x10000;
                else if (window)
                    x = 0x10000 - p >= active ? 0 : int(((p + active - 0x10000) * 65536) / active);
                else
                    x = int(p);
                if (shots || bounce || count) {
                    // A wrap shows as a phase below the previous one. Halving loses the lowest
                    // bit, so a repeated odd phase is no wrap: 655 is kept as 327, and 654 is not
                    // above 655.
                    if (2 * lastPhase > x) {
                        if (bounce)
                            cycleState ^= 1;
                        // The wrap that spends the last shot already yields the full phase, not
                        // the start of another cycle.
                        if (shots && --shotsLeft == 0)
                            x = 0x10000;
                        if (count)
                            cycleState = (cycleState + 1) & 0xFF;
                    }
                    lastPhase = x / 2;
                }
            }
            // Bounce takes precedence, since reverse is already contained in its starting
            // direction.
            if (bounce)
                return cycleState ? 0x10000 - x : x;
            return reverse ? 0x10000 - x : x;
        }
    };
    // The bits stand for window, window at end, shots, reverse, bounce and text, from lowest to
    // highest.
    for (unsigned bits = 0; bits < 64; ++bits) {
        const bool text = bits & 32;
        const bool bounce = (bits & 16) && !text;
        std::uint32_t flags = 0;
        if (bits & 2)
            flags |= Lkel::FxAtEnd;
        if (bits & 8)
            flags |= Lkel::FxReverse;
        if (bits & 16)
            flags |= Lkel::FxBounce;
        const std::uint8_t shots = (bits & 4) ? 3 : 0;
        // 30 of 100 makes an active part of 1966080 / 100 = 19660 phase units.
        const std::int32_t size = (bits & 1) ? 30 : 0;
        const Lkel lkel = effectLkel(100, 0, size, shots, flags, text ? LKEL_TEXT : LKEL_VALUE);
        FxTimer timer;
        FxTimingEl<FxTimer> timing(&timer);
        timing.setFxTiming(lkel, 100, 0);
        // Text elements take their whole period as the effect size.
        Reference ref{(bits & 1) != 0 && !text,
                      (bits & 2) != 0,
                      !text && shots > 0,
                      (bits & 8) != 0 && !bounce,
                      bounce,
                      text,
                      ((bits & 1) && !text) ? (30 * 65536) / 100 : 0x10000,
                      text ? 0 : shots,
                      0,
                      (!text && (bits & 8)) ? 1 : 0};
        // Nearly five cycles, so three shots run out at the third wrap, just after 300, and the
        // hold is compared too.
        for (std::int32_t t = 0; t < 500; t += 7) {
            timer.time = t;
            const std::int64_t p = (std::int64_t(t) * 65536 / 100) & 0xFFFF;
            // Both sides carry state, so each is stepped exactly once per time.
            ASSERT_EQ(timing.fxLookup(), ref.step(p)) << "options " << bits << " time " << t;
        }
    }
}

TEST(FxTiming, TheFlickerFormReadsItsHolder)
{
    FlickerResultHolder holder;
    FxTimingEl<FlickerResultHolder> timing(&holder);
    // Reverse and two shots are set, yet the holder's result must come back unchanged.
    timing.setFxTiming(effectLkel(100, 0, 0, 2, Lkel::FxReverse), 0, 0);
    holder.result = 0x4000;
    EXPECT_EQ(timing.fxLookup(), 0x4000);
    holder.result = 0x10000;
    EXPECT_EQ(timing.fxLookup(), 0x10000);
}

TEST(FxTiming, VideoTimingRunsOnTheVideoClock)
{
    VideoTimer clock;
    FxTimingEl<VideoTimer> timing(&clock);
    timing.setVideoFxTiming(0, false, false);
    EXPECT_EQ(timing.getFxPeriod(), 1);
    timing.setVideoFxTiming(200, true, false);
    // The second argument is reverse: 50 of 200 is 0x4000, and 0x10000 - 0x4000 = 0xC000.
    EXPECT_EQ(phases(timing, clock, {0, 50, 100}), (std::vector<int>{0x10000, 0xC000, 0x8000}));
}

TEST(FxTimingDeath, NoClockIsABrokenInvariant)
{
    // In this style the child runs the test again from its beginning, so the sink is installed
    // there as well before the assertion fires.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Pellin::DebugPrintSink previous = Pellin::setDebugPrintSink(&stderrSink);
    FxTimingEl<FxTimer> timing(nullptr);
    EXPECT_DEATH(timing.setFxTiming(effectLkel(100), 100, 0), "Assert: 'pTimer' is FALSE");
    EXPECT_DEATH(timing.setVideoFxTiming(100, false, false), "Assert: 'pTimer' is FALSE");
    // The sink outlives the test, so the previous one is put back for those that follow.
    Pellin::setDebugPrintSink(previous);
}

} // namespace FxTimingElTestFile
