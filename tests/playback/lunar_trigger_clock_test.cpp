// The moments of lunar triggers over a simulated wall time two hours ahead
// of UTC, from a fixed list of moon events: a trigger fires once when the
// wall time passes its event plus its offset, and is aimed afresh (without
// firing) after a reset, a step back or a new place.

#include "io/lunar_trigger_clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace LunarTriggerClockTestFile {

using Trigger = LunarTriggerClock::Trigger;
using Ids = std::vector<std::int32_t>;

constexpr int Moonrise = 4;
constexpr int FullMoon = 2;

QDateTime utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2023, 6, day), QTime(hour, minute), QTimeZone::utc());
}

// A reading of the wall clock, two hours ahead of UTC; kept in the UTC
// time spec as the simulation keeps it.
QDateTime wall(int day, int hour, int minute)
{
    return utc(day, hour, minute);
}

class LunarTriggerClockTest : public ::testing::Test
{
protected:
    // Moonrises at 10:00 UTC on the 3rd, 10:50 on the 4th, 11:40 on the 5th;
    // a full moon at 20:00 UTC on the 4th.
    std::map<int, std::vector<QDateTime>> events{
        {Moonrise, {utc(3, 10, 0), utc(4, 10, 50), utc(5, 11, 40)}},
        {FullMoon, {utc(4, 20, 0)}},
    };
    int searches = 0;
    LunarTriggerClock clock{[this](int kind, const QDateTime& after) {
                                ++searches;
                                for (const QDateTime& event : events[kind])
                                    if (event > after)
                                        return event;
                                return QDateTime();
                            },
                            [](const QDateTime& instant) {
                                const QDateTime shifted = instant.addSecs(2 * 3600);
                                return QDateTime(shifted.date(), shifted.time(), QTimeZone::utc());
                            }};
    const Trigger rise{7, Moonrise, 5};
    const Trigger full{9, FullMoon, -30};
};

TEST_F(LunarTriggerClockTest, TheFirstStepAimsAndTheMomentFiresOnceMinuteByMinute)
{
    // 12:00 wall on the 3rd is 10:00 UTC: that rise (plus 5) is still ahead.
    EXPECT_EQ(clock.step(wall(3, 11, 0), {rise, full}, 1), Ids{});
    EXPECT_EQ(clock.nextMoment(7), wall(3, 12, 5));
    EXPECT_EQ(clock.nextMoment(9), wall(4, 21, 30));
    const int aimed = searches;
    Ids fired;
    for (int minute = 1; minute <= 70; ++minute) {
        const Ids due = clock.step(wall(3, 11, 0).addSecs(minute * 60), {rise, full}, 1);
        fired.insert(fired.end(), due.begin(), due.end());
        if (wall(3, 11, 0).addSecs(minute * 60) == wall(3, 12, 5))
            EXPECT_EQ(due, Ids{7});
    }
    EXPECT_EQ(fired, Ids{7});
    // Waiting cost nothing; firing looked up the next rise once.
    EXPECT_LE(searches - aimed, 3);
    EXPECT_EQ(clock.nextMoment(7), wall(4, 12, 55));
}

struct JumpCase
{
    const char* name;
    QDateTime from;
    QDateTime to;
    Ids due;
    QDateTime riseAfter; // the rise trigger's next moment afterwards
};

TEST_F(LunarTriggerClockTest, JumpsFireWhatTheyPassOnceAndStepsBackOnlyAim)
{
    const JumpCase cases[] = {
        {"to the moment", wall(3, 12, 0), wall(3, 12, 5), {7}, wall(4, 12, 55)},
        {"a minute short", wall(3, 12, 0), wall(3, 12, 4), {}, wall(3, 12, 5)},
        {"past two rises and the full moon", wall(3, 12, 0), wall(5, 0, 0), {7, 9}, wall(5, 13, 45)},
        {"back over a rise", wall(4, 14, 0), wall(3, 12, 0), {}, wall(3, 12, 5)},
        {"beyond the last rise", wall(5, 13, 0), wall(6, 0, 0), {7}, QDateTime()},
    };
    for (const JumpCase& c : cases) {
        clock.reset();
        EXPECT_EQ(clock.step(c.from, {rise, full}, 1), Ids{}) << c.name;
        EXPECT_EQ(clock.step(c.to, {rise, full}, 1), c.due) << c.name;
        EXPECT_EQ(clock.nextMoment(7), c.riseAfter) << c.name;
    }
}

TEST_F(LunarTriggerClockTest, ANewPlaceAimsAfreshAndChangedTriggersFollow)
{
    clock.step(wall(3, 12, 0), {rise}, 1);
    // Another place between the steps: the moment passed is not fired.
    EXPECT_EQ(clock.step(wall(3, 12, 10), {rise}, 2), Ids{});
    EXPECT_EQ(clock.nextMoment(7), wall(4, 12, 55));

    // A trigger added between two steps whose moment lies between them fires.
    clock.reset();
    clock.step(wall(4, 21, 0), {rise}, 2);
    EXPECT_EQ(clock.step(wall(4, 21, 40), {rise, full}, 2), Ids{9});
    // A changed offset aims from the last step: 21:30 + 20 min is still to come.
    const Trigger later{9, FullMoon, -10};
    EXPECT_EQ(clock.step(wall(4, 21, 45), {rise, later}, 2), Ids{});
    EXPECT_EQ(clock.nextMoment(9), wall(4, 21, 50));
    // A trigger that went is forgotten.
    clock.step(wall(4, 21, 46), {rise}, 2);
    EXPECT_FALSE(clock.nextMoment(9).isValid());
}

TEST_F(LunarTriggerClockTest, WithoutEventsNothingFiresAndNothingIsSearchedAgain)
{
    events.clear();
    clock.step(wall(3, 0, 0), {rise, full}, 1);
    EXPECT_FALSE(clock.nextMoment(7).isValid());
    const int aimed = searches;
    for (int hour = 1; hour < 48; ++hour)
        EXPECT_EQ(clock.step(wall(3, 0, 0).addSecs(hour * 3600), {rise, full}, 1), Ids{});
    EXPECT_EQ(searches, aimed);
    EXPECT_FALSE(clock.step(QDateTime(), {rise}, 1).size());
}

} // namespace LunarTriggerClockTestFile
