/*
 * Steps Lua timers, stopwatches and alarms by hand through a test runtime and reads their state
 * back with small scripts. Timers and stopwatches take their time from the number given to
 * runtime.refresh, in units of 10 ms, while their script values are in milliseconds. Starting one
 * does not fix its start time; the next refresh does. Alarms go by runtime.clock instead, so a
 * test sets the clock first and refreshes afterwards.
 */
#include "iom_test_runtime.h"

#include <gtest/gtest.h>

namespace ClockObjectsTestFile {

// Keeps one timer in the Lua global t, whose handler appends to fired, so the length of fired
// counts the expiries. Tests set the interval and start it themselves.
class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(runtime.run("fired = {} t = iom.Timer.new() "
                              "t.timeout_handler = function(self) fired[#fired + 1] = now end"),
                  "");
    }
    // A refresh at engine time t (10 ms units); true when the timer fired.
    bool refreshFires(std::int64_t t)
    {
        // The handler stores the global now, so it has to be set before the refresh that may call
        // the handler.
        runtime.run("now = " + std::to_string(t));
        const long long before = runtime.integer("return #fired");
        runtime.refresh(t);
        return runtime.integer("return #fired") > before;
    }
    IoMTestRuntime runtime;
};

// 1000 ms are 100 engine units. The refresh at 500 opens the cycle, so at 599 one unit (10 ms) is
// left and at 600 the timer expires. Until that first refresh the remaining time is the full
// interval.
TEST_F(TimerTest, AStartedTimerCountsFromTheNextRefresh)
{
    ASSERT_EQ(runtime.run("t.interval = 1000 t:start()"), "");
    EXPECT_EQ(runtime.integer("return t.remaining_time"), 1000);
    EXPECT_FALSE(refreshFires(500)); // T1
    EXPECT_EQ(runtime.integer("return t.remaining_time"), 1000);
    EXPECT_FALSE(refreshFires(599));
    EXPECT_EQ(runtime.integer("return t.remaining_time"), 10);
    EXPECT_TRUE(refreshFires(600));
    EXPECT_TRUE(runtime.truth("return t.active"));
}

// 100 ms are 10 units, so expiries belong at 10, 20, 30 and so on from the start at 0. A late
// refresh moves the next cycle to the last due point, not to the time of the refresh.
TEST_F(TimerTest, ARepeatingTimerKeepsItsPhase)
{
    ASSERT_EQ(runtime.run("t.interval = 100 t:start()"), "");
    refreshFires(0);
    EXPECT_TRUE(refreshFires(13));  // late: the next cycle still starts at 10
    EXPECT_FALSE(refreshFires(19));
    EXPECT_TRUE(refreshFires(20));
    EXPECT_TRUE(refreshFires(55)); // several intervals missed: one expiry, next cycle at 50
    EXPECT_FALSE(refreshFires(59));
    EXPECT_TRUE(refreshFires(60));
}

TEST_F(TimerTest, IntervalZeroExpiresAtEveryRefresh)
{
    ASSERT_EQ(runtime.run("t.interval = 0 t:start()"), "");
    // Opens the cycle and is not checked; the expiries start with the refresh after it.
    refreshFires(1);
    for (int t = 2; t < 6; ++t)
        EXPECT_TRUE(refreshFires(t));
    EXPECT_TRUE(refreshFires(5)); // engine time standing still
}

// Without the restart at 50, the timer would wait for 110, the end of the cycle opened at 100.
TEST_F(TimerTest, EngineTimeGoingBackRestartsTheCycle)
{
    ASSERT_EQ(runtime.run("t.interval = 100 t:start()"), "");
    refreshFires(100);
    EXPECT_FALSE(refreshFires(50)); // back: a new cycle at 50
    EXPECT_FALSE(refreshFires(59));
    EXPECT_TRUE(refreshFires(60));
}

TEST_F(TimerTest, NegativeIntervalsAreRefused)
{
    // Intervals go down to a multiple of 10: 15 becomes 10 and -5 becomes -10, so a small negative
    // value does not turn into a valid 0.
    ASSERT_EQ(runtime.run("t.interval = 15"), "");
    EXPECT_EQ(runtime.integer("return t.interval"), 10);
    ASSERT_EQ(runtime.run("t:start() t.interval = -5"), "");
    EXPECT_EQ(runtime.integer("return t.interval"), -10);
    EXPECT_FALSE(runtime.truth("return t.active"));
    EXPECT_EQ(runtime.count("Negative interval set for an IO module timer. Timer deactivated. Negative interval "
                            "timers cannot be activated."),
              1);
    // Starting is refused with a message of its own, and the remaining time of the inactive timer
    // reads -1.
    ASSERT_EQ(runtime.run("t:start()"), "");
    EXPECT_FALSE(runtime.truth("return t.active"));
    EXPECT_EQ(runtime.count("Attempt to start an IO module timer with a negative interval."), 1);
    EXPECT_EQ(runtime.integer("return t.remaining_time"), -1);
}

TEST_F(TimerTest, ASingleShotTimerIsInactiveInItsHandlerAndMayRestart)
{
    // The handler adds to fired before testing its length, so it restarts the timer at the first
    // expiry and leaves it stopped at the second.
    ASSERT_EQ(runtime.run("t.interval = 100 t.single_shot = true "
                          "t.timeout_handler = function(self) fired[#fired + 1] = now inside = self.active "
                          "if #fired == 1 then self:start() end end "
                          "t:start()"),
              "");
    refreshFires(0);
    EXPECT_TRUE(refreshFires(10));
    EXPECT_FALSE(runtime.truth("return inside"));
    EXPECT_TRUE(runtime.truth("return t.active"));
    EXPECT_FALSE(refreshFires(19));
    EXPECT_TRUE(refreshFires(20)); // the new cycle began at 10
    EXPECT_FALSE(runtime.truth("return t.active"));
    EXPECT_FALSE(refreshFires(40));
}

// The refresh at 100 sets the starting point and 130 adds 30 units, 300 ms. Going back to 110
// takes 20 units off again, which leaves 100 ms. After stop, the refresh at 500 adds nothing.
TEST(StopwatchTest, AddsRunningEngineTime)
{
    IoMTestRuntime runtime;
    ASSERT_EQ(runtime.run("w = iom.Stopwatch.new() w:start()"), "");
    EXPECT_EQ(runtime.integer("return w.elapsed"), 0);
    runtime.refresh(100);
    runtime.refresh(130);
    EXPECT_EQ(runtime.integer("return w.elapsed"), 300);
    runtime.refresh(110); // engine time went back
    EXPECT_EQ(runtime.integer("return w.elapsed"), 100);
    ASSERT_EQ(runtime.run("w:stop()"), "");
    runtime.refresh(500);
    EXPECT_EQ(runtime.integer("return w.elapsed"), 100);
    ASSERT_EQ(runtime.run("w:reset()"), "");
    EXPECT_EQ(runtime.integer("return w.elapsed"), 0);
    EXPECT_FALSE(runtime.truth("return w.active"));
}

// Builds a date in a fixed month and year. The day is given from 1 but stored from 0, so 29
// becomes 28; a day of 0 would wrap to 255 in the unsigned byte.
DateTime localTime(int day, int hours, int minutes, int seconds)
{
    DateTime time;
    time.year_ = 26;
    time.month_ = 2;
    time.day_ = static_cast<std::uint8_t>(day - 1);
    time.dayOfWeek_ = 0;
    time.hours_ = static_cast<std::uint8_t>(hours);
    time.minutes_ = static_cast<std::uint8_t>(minutes);
    time.seconds_ = static_cast<std::uint8_t>(seconds);
    return time;
}

TEST(AlarmTest, ARepeatingAlarmGoesOffOncePerDay)
{
    IoMTestRuntime runtime;
    ASSERT_EQ(runtime.run("n = 0 a = iom.Alarm.new() a.single_shot = false a:set_time(2, 30, 0) "
                          "a.alarm_handler = function() n = n + 1 end a:start()"),
              "");
    const DateTime steps[] = {
        localTime(29, 2, 29, 59), localTime(29, 2, 30, 0), localTime(29, 2, 30, 0), localTime(29, 2, 30, 1),
        localTime(29, 2, 30, 0), // the clock repeats the hour
        localTime(30, 2, 30, 0),
    };
    // One total per step: the alarm goes off at 2:30:00, stays quiet when that second is seen
    // again on the same day, and goes off a second time on the next day.
    const int expected[] = {0, 1, 1, 1, 1, 2};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        runtime.clock = steps[i];
        runtime.refresh(static_cast<std::int64_t>(i));
        EXPECT_EQ(runtime.integer("return n"), expected[i]) << i;
    }
    EXPECT_TRUE(runtime.truth("return a.active"));
}

// single_shot is left at its default here. The alarm is already inactive inside its handler, and
// the same time on the next day does not reach it.
TEST(AlarmTest, ASingleShotAlarmGoesOffOnce)
{
    IoMTestRuntime runtime;
    ASSERT_EQ(runtime.run("n = 0 a = iom.Alarm.new() a:set_time(2, 30, 0) "
                          "a.alarm_handler = function(self) n = n + 1 inside = self.active end a:start()"),
              "");
    runtime.clock = localTime(1, 2, 30, 0);
    runtime.refresh(1);
    runtime.clock = localTime(2, 2, 30, 0);
    runtime.refresh(2);
    EXPECT_EQ(runtime.integer("return n"), 1);
    EXPECT_FALSE(runtime.truth("return inside or a.active"));
}

// The clock still shows 8:00:00 at the second refresh. If the restart forgot that this second was
// used, the handler would run again at each refresh within it.
TEST(AlarmTest, ARestartInTheSecondItWentOffDoesNotFireAgain)
{
    IoMTestRuntime runtime;
    ASSERT_EQ(runtime.run("n = 0 a = iom.Alarm.new() a:set_time(8, 0, 0) "
                          "a.alarm_handler = function(self) n = n + 1 self:start() end a:start()"),
              "");
    runtime.clock = localTime(3, 8, 0, 0);
    runtime.refresh(1);
    runtime.refresh(2);
    EXPECT_EQ(runtime.integer("return n"), 1);
    EXPECT_TRUE(runtime.truth("return a.active"));
}

TEST(AlarmTest, AnInvalidTimeDeactivates)
{
    IoMTestRuntime runtime;
    ASSERT_EQ(runtime.run("a = iom.Alarm.new() a:set_time(1, 0, 0) a:start() a:set_time(24, 0, 0)"), "");
    EXPECT_FALSE(runtime.truth("return a.active or a.condition_valid"));
    EXPECT_EQ(runtime.count("Invalid time set on Alarm. Cannot start an Alarm until a valid time is set"), 1);
    ASSERT_EQ(runtime.run("a:start()"), "");
    // The message from set_time ends with this same text, so a count that searched inside lines
    // would mix the two up.
    EXPECT_EQ(runtime.count("Cannot start an Alarm until a valid time is set"), 1);
    EXPECT_EQ(runtime.context.alarms()->size(), 0u);
}

} // namespace ClockObjectsTestFile
