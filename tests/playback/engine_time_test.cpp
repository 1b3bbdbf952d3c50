/*
 * Checks how an EngineTime turns the raw time given to advance() into engine time through rate
 * changes, freezing, jumps and a reset. The raw times are hand-picked numbers, so no clock is
 * involved and the results are exact.
 */
#include "playback/engine_time.h"

#include <gtest/gtest.h>

namespace EngineTimeTestFile {

// Rates are 16.16 fixed point: 0x8000 / 0x10000 is half speed.
constexpr std::int32_t Half = 0x8000;
constexpr std::int32_t Double = 0x20000;

TEST(EngineTime, FollowsRawTimeAtTheRate)
{
    EngineTime time;
    time.advance(1234);
    EXPECT_EQ(time.getTime(), 1234);
    time.setRate(Half);
    time.advance(1235);
    // Continuous at the change: 1234, then half a centisecond (rounded) on.
    EXPECT_EQ(time.getTime(), 1235);
}

TEST(EngineTime, RateChangesKeepTimeContinuous)
{
    EngineTime time;
    time.advance(1000);
    EXPECT_EQ(time.getTime(), 1000);
    time.setRate(Half);
    time.advance(1000);
    EXPECT_EQ(time.getTime(), 1000);
    time.advance(1401);
    EXPECT_EQ(time.getTime(), 1000 + 201); // 200.5 rounds half up
    time.setRate(EngineTime::RealTime);
    time.advance(1401);
    EXPECT_EQ(time.getTime(), 1201);
    time.advance(1500);
    EXPECT_EQ(time.getTime(), 1300);
}

TEST(EngineTime, FreezeHoldsAndUnfreezeResumesAtTheNewRate)
{
    EngineTime time;
    time.advance(500);
    time.freeze();
    time.advance(900);
    EXPECT_EQ(time.getTime(), 500);
    time.setRate(Double);
    // A rate set while frozen is kept for later and getRate() stays 0. It counts from the unfreeze
    // at raw 1000, so 100 raw give 200.
    EXPECT_EQ(time.getRate(), 0);
    time.advance(1000);
    EXPECT_EQ(time.getTime(), 500);
    time.unfreeze();
    time.advance(1000);
    EXPECT_EQ(time.getTime(), 500);
    time.advance(1100);
    EXPECT_EQ(time.getTime(), 700);
}

TEST(EngineTime, JumpBackStopsAtZero)
{
    EngineTime time;
    time.advance(300);
    time.jump(-500);
    EXPECT_EQ(time.getTime(), 0);
    // The stop at zero moves the starting point too: raw 310 is 10 past the jump, not still 190
    // short of zero.
    time.advance(310);
    EXPECT_EQ(time.getTime(), 10);
    time.jump(250);
    time.advance(310);
    EXPECT_EQ(time.getTime(), 260);
}

TEST(EngineTime, RawTimeIsTakenAsSigned32Bit)
{
    EngineTime time;
    time.advance(0x80000000LL); // wraps to the most negative 32-bit value
    EXPECT_EQ(time.getTime(), -0x80000000LL);
}

TEST(EngineTime, ResetFreezesAtZero)
{
    EngineTime time;
    time.advance(700);
    time.resetToZero();
    time.advance(800);
    EXPECT_EQ(time.getTime(), 0);
    // Counting resumes from raw 800, the last one given, so raw 900 gives 100.
    time.unfreeze();
    time.advance(900);
    EXPECT_EQ(time.getTime(), 100);
}

} // namespace EngineTimeTestFile
