// The lunar event cache with a clock of the test's choosing: what queries
// answer before and after a refresh, inside and outside the cached window,
// and the refresh job on its own thread answering every request once.

#include "scheduling/astro/lunar_event_cache.h"

#include "pellin_core/geo_coord.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace LunarEventCacheTestFile {

using namespace Lunar;
using SystemTime = std::chrono::system_clock::time_point;

SystemTime at(std::int64_t seconds)
{
    return SystemTime(std::chrono::seconds(seconds));
}

constexpr std::int64_t Nov1st2022Noon = 1667304000;
constexpr std::int64_t Nov8th2022 = 1667865600;        // 00:00 UTC
constexpr std::int64_t FullMoonNov2022 = 1667905320;   // 11:02 UTC
constexpr std::int64_t FullMoonDec2022 = 1670472480;   // 2022-12-08 04:08 UTC

DateTime dateAt(std::int64_t seconds)
{
    return DateTime::localFromUTC(static_cast<long>(seconds));
}

// A clock the test moves by hand.
struct ManualClock
{
    std::atomic<std::int64_t> seconds{0};
    EventCache::Clock function()
    {
        return [this] { return at(seconds.load()); };
    }
};

TEST(LunarEventCache, BeforeTheFirstRefreshEverythingIsInvalid)
{
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    EXPECT_FALSE(cache.needsRecalc(dateAt(Nov1st2022Noon + 100 * 86400)));
    for (int kind = 0; kind <= 6; ++kind) {
        const auto [first, second] = cache.cachedEvent(kind);
        EXPECT_FALSE(first.isValid()) << kind;
        EXPECT_FALSE(second.isValid()) << kind;
    }
    // No observer yet: rise and set have no answer, not an exception.
    EXPECT_FALSE(cache.eventAfter(Moonrise, dateAt(Nov1st2022Noon)).isValid());
    EXPECT_FALSE(cache.eventAfter(Moonset, dateAt(Nov1st2022Noon + 5 * 86400)).isValid());
    EXPECT_FALSE(cache.eventAfter(6, dateAt(Nov1st2022Noon)).isValid());
    // Phases need no observer: computed afresh.
    EXPECT_NEAR(double(cache.eventAfter(FullMoon, dateAt(Nov1st2022Noon)).toUTC()), double(FullMoonNov2022), 600);
}

TEST(LunarEventCache, OnTheRefreshDateThePassedEntryStays)
{
    ManualClock clock;
    clock.seconds = Nov8th2022 + 600;
    EventCache cache(clock.function());
    cache.refreshPhases();
    const DateTime cachedFull = cache.cachedEvent(FullMoon).second;
    EXPECT_NEAR(double(cachedFull.toUTC()), double(FullMoonNov2022), 600);
    // Later that day, after the full moon: still set 1's entry.
    EXPECT_EQ(cache.eventAfter(FullMoon, dateAt(Nov8th2022 + 23 * 3600)), cachedFull);
}

TEST(LunarEventCache, AWeekLaterTakesSet1ThenSet2)
{
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    cache.refreshPhases();
    const DateTime set1 = cache.cachedEvent(FullMoon).second;
    ASSERT_NEAR(double(set1.toUTC()), double(FullMoonNov2022), 600);

    EXPECT_EQ(cache.eventAfter(FullMoon, dateAt(Nov1st2022Noon + 7 * 86400 - 12 * 3600)), set1);
    const DateTime after = cache.eventAfter(FullMoon, dateAt(FullMoonNov2022 + 86400));
    EXPECT_NEAR(double(after.toUTC()), double(FullMoonDec2022), 600);
}

TEST(LunarEventCache, ADateAYearAwayIsComputedAfreshAndLeavesTheCache)
{
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    cache.refreshPhases();
    std::vector<std::pair<DateTime, DateTime>> before;
    for (int kind = 0; kind < 4; ++kind)
        before.push_back(cache.cachedEvent(kind));

    const DateTime yearAway = dateAt(Nov1st2022Noon + 365 * 86400);
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(cache.eventAfter(kind, yearAway), nextPhases(yearAway).phases[kind]) << kind;
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(cache.cachedEvent(kind), before[kind]) << kind;
}

TEST(LunarEventCache, ObserverLocationReadsHemisphereBytes)
{
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    cache.setObserverLocation(GeoCoord{1, 33, 30, 0}, GeoCoord{2, 70, 30, 0});
    EXPECT_DOUBLE_EQ(cache.observer().latitude, -33.5);
    EXPECT_DOUBLE_EQ(cache.observer().longitudeWest, 70.5); // any non-zero byte is west
    cache.setObserverLocation(GeoCoord{0, 51, 30, 0}, GeoCoord{0, 10, 0, 0});
    EXPECT_DOUBLE_EQ(cache.observer().latitude, 51.5);
    EXPECT_DOUBLE_EQ(cache.observer().longitudeWest, -10.0);
    cache.setObserverLocation(GeoCoord{0xFF, 51, 30, 0}, GeoCoord{0xFF, 10, 0, 0});
    EXPECT_DOUBLE_EQ(cache.observer().latitude, 0.0);
    EXPECT_DOUBLE_EQ(cache.observer().longitudeWest, 0.0);
}

TEST(LunarEventCache, RiseAndSetComeFromTheMapsAndNeedsRecalcFollowsTheClock)
{
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    cache.setObserverLocation(GeoCoord{0, 51, 30, 0}, GeoCoord{1, 0, 8, 0});
    const auto [rise0, rise1] = cache.cachedEvent(Moonrise);
    const auto [set0, set1] = cache.cachedEvent(Moonset);
    ASSERT_TRUE(rise1.isValid());
    ASSERT_TRUE(set1.isValid());
    EXPECT_GT(rise1, dateAt(Nov1st2022Noon));
    EXPECT_EQ(cache.eventAfter(Moonrise, dateAt(Nov1st2022Noon + 3600)), rise1);
    EXPECT_FALSE(cache.needsRecalc(dateAt(Nov1st2022Noon)));
    const DateTime& earlier = rise1 < set1 ? rise1 : set1;
    DateTime later = earlier;
    later.addMinutes(1);
    EXPECT_TRUE(cache.needsRecalc(later));
}

// A clock that blocks the job until the test opens it.
struct GatedClock
{
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int calls = 0;

    EventCache::Clock function()
    {
        return [this] {
            std::unique_lock lock(mutex);
            ++calls;
            changed.wait(lock, [this] { return open; });
            return at(Nov1st2022Noon);
        };
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

struct Answers
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> calls;

    explicit Answers(std::size_t count)
        : calls(count, 0)
    {
    }
    void answer(int index)
    {
        std::lock_guard lock(mutex);
        ++calls[static_cast<std::size_t>(index)];
        changed.notify_all();
    }
    bool waitForAll()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(2), [this] {
            for (int n : calls) {
                if (n == 0)
                    return false;
            }
            return true;
        });
    }
};

TEST(LunarEventCache, RequestsDuringARunningJobAreAnsweredByItOnce)
{
    GatedClock clock;
    Answers answers(3);
    {
        EventCache cache(clock.function());
        static int indexes[3] = {0, 1, 2};
        for (int& index : indexes)
            ASSERT_TRUE(cache.forceRecalc([&answers](void* context) { answers.answer(*static_cast<int*>(context)); },
                                          &index));
        clock.release();
        ASSERT_TRUE(answers.waitForAll());
    } // the cache waits for its job
    EXPECT_EQ(answers.calls, (std::vector<int>{1, 1, 1}));
    // One refresh: one clock reading for the phases, one for rise and set.
    EXPECT_EQ(clock.calls, 2);
}

TEST(LunarEventCache, ACallbackMayAskAgain)
{
    GatedClock clock;
    clock.release();
    Answers answers(2);
    {
        EventCache cache(clock.function());
        std::atomic<bool> askedAgain{false};
        ASSERT_TRUE(cache.forceRecalc(
            [&](void*) {
                answers.answer(0);
                if (!askedAgain.exchange(true))
                    cache.forceRecalc([&answers](void*) { answers.answer(1); }, nullptr);
            },
            nullptr));
        ASSERT_TRUE(answers.waitForAll());
    }
    EXPECT_EQ(answers.calls, (std::vector<int>{1, 1}));
    EXPECT_EQ(clock.calls, 4); // the second request got a refresh of its own
}

TEST(LunarEventCache, ARequestWithoutAnIdentifierIsRefused)
{
    GatedClock clock;
    std::atomic<int> calls{0};
    {
        EventCache cache(clock.function());
        for (std::size_t i = 0; i < EventCache::MaxIdentifiers; ++i)
            ASSERT_TRUE(cache.forceRecalc([&calls](void*) { ++calls; }, nullptr)) << i;
        EXPECT_FALSE(cache.forceRecalc([&calls](void*) { ++calls; }, nullptr));
        clock.release();
    }
    EXPECT_EQ(calls.load(), static_cast<int>(EventCache::MaxIdentifiers));
}

std::vector<std::string>& loggedLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void captureLine(std::uint32_t code, std::int64_t, const char* text, void*)
{
    loggedLines().push_back(std::to_string(code) + " " + text);
}

TEST(LunarEventCache, LogsTheNextEvents)
{
    // The log tells the events in the computer's wall time: the test's own zone.
    const TestSupport::ScopedTimeZone utc("UTC");
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    cache.refreshPhases();
    loggedLines().clear();
    Logging::installLogCallback(&captureLine, nullptr);
    cache.logNextEvents();
    Logging::removeLogCallback(&captureLine, nullptr);
    ASSERT_EQ(loggedLines().size(), 6u);
    // Time category (2), normal level (2): 130 + 16 + 2.
    EXPECT_EQ(loggedLines()[2].rfind("148 Next full moon: 08 Nov 2022 11:", 0), 0u) << loggedLines()[2];
    EXPECT_EQ(loggedLines()[4], "148 Next moonrise: (none)\n");
}


// Counts the lines that say the place is unknown.
std::size_t unplacedLines()
{
    std::size_t count = 0;
    for (const std::string& line : loggedLines())
        count += line.find("[lunar] Moonrise and moonset are unknown") != std::string::npos ? 1 : 0;
    return count;
}

struct LogCapture
{
    LogCapture()
    {
        loggedLines().clear();
        Logging::installLogCallback(&captureLine, nullptr);
    }
    ~LogCapture() { Logging::removeLogCallback(&captureLine, nullptr); }
};

const GeoCoord London[2] = {GeoCoord{0, 51, 30, 0}, GeoCoord{1, 0, 8, 0}};

TEST(LunarEventCache, WithoutAPlaceRiseAndSetAreInvalidAndSaidOnceUntilThePlaceIsSetAgain)
{
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    LogCapture log;
    cache.refreshPhases();
    cache.refreshRiseSet(); // no place: nothing to search for
    EXPECT_FALSE(cache.hasObserver());
    for (int query = 0; query < 3; ++query) {
        for (int kind : {Moonrise, Moonset}) {
            EXPECT_FALSE(cache.cachedEvent(kind).second.isValid());
            EXPECT_FALSE(cache.eventAfter(kind, dateAt(Nov1st2022Noon)).isValid());
            EXPECT_FALSE(cache.nextEvent(kind, dateAt(Nov1st2022Noon + query * 86400)).isValid());
        }
    }
    EXPECT_EQ(unplacedLines(), 1u);
    // The phases are the same everywhere.
    EXPECT_NEAR(double(cache.nextEvent(FullMoon, dateAt(Nov1st2022Noon)).toUTC()), double(FullMoonNov2022), 600);

    const std::uint64_t before = cache.placeGeneration();
    cache.setObserverLocation(London[0], London[1]);
    EXPECT_NE(cache.placeGeneration(), before);
    EXPECT_TRUE(cache.cachedEvent(Moonrise).second.isValid());
    EXPECT_TRUE(cache.nextEvent(Moonset, dateAt(Nov1st2022Noon)).isValid());

    // A project without a location replaces it: the maps go, and it is said again, once.
    const std::uint64_t located = cache.placeGeneration();
    cache.clearObserver();
    EXPECT_NE(cache.placeGeneration(), located);
    EXPECT_FALSE(cache.cachedEvent(Moonrise).second.isValid());
    EXPECT_FALSE(cache.nextEvent(Moonrise, dateAt(Nov1st2022Noon)).isValid());
    EXPECT_EQ(unplacedLines(), 2u);
}

struct RiseCase
{
    const char* name;
    GeoCoord latitude;
    GeoCoord longitude;
    std::int64_t from; // where the clock and the question stand, UTC
    std::int64_t riseFrom; // the first moonrise lies in [riseFrom, riseUntil)
    std::int64_t riseUntil;
};

constexpr std::int64_t Feb1st2027 = 1801440000; // 00:00 UTC
constexpr std::int64_t Nov1st2027 = 1825027200; // 00:00 UTC

// The moonrise a lunar trigger or a script is given: never a Moon that pops
// up for a minute while still six degrees below the horizon, as it once did
// at Singapore on 2027-04-20 (10:13, set 10:14) and at Reykjavik on
// 2027-03-23 (21:36). Singapore's moonrise of 2027-02-01 is 19:35:58 UTC by
// an independent ephemeris; the search, which takes the centre one degree
// below the horizon, finds it up to 3 minutes earlier. At Reykjavik the Moon
// stays down all of 2027-11-01.
TEST(LunarEventCache, TheNextMoonriseIsTheMoonClearingTheHorizon)
{
    const std::int64_t singaporeRise = Feb1st2027 + 19 * 3600 + 35 * 60 + 58;
    const std::int64_t apr20th2027 = 1808179200;
    const std::int64_t mar23rd2027 = 1805760000;
    const GeoCoord singapore[2] = {GeoCoord{0, 1, 17, 24}, GeoCoord{0, 103, 51, 0}};
    const GeoCoord reykjavik[2] = {GeoCoord{0, 64, 9, 0}, GeoCoord{1, 21, 56, 24}};
    const RiseCase cases[] = {
        {"Singapore, 2027-02-01", singapore[0], singapore[1], Feb1st2027, singaporeRise - 180, singaporeRise + 1},
        {"Singapore, 2027-04-20", singapore[0], singapore[1], apr20th2027, apr20th2027 + 10 * 3600 + 20 * 60,
         apr20th2027 + 10 * 3600 + 45 * 60},
        {"Reykjavik, 2027-03-23", reykjavik[0], reykjavik[1], mar23rd2027, mar23rd2027 + 22 * 3600,
         mar23rd2027 + 23 * 3600},
        {"Reykjavik, 2027-11-01", reykjavik[0], reykjavik[1], Nov1st2027, Nov1st2027 + 86400, Nov1st2027 + 3 * 86400},
    };
    for (const RiseCase& c : cases) {
        ManualClock clock;
        clock.seconds = c.from;
        EventCache cache(clock.function());
        cache.setObserverLocation(c.latitude, c.longitude);
        const DateTime rise = cache.nextEvent(Moonrise, dateAt(c.from));
        ASSERT_TRUE(rise.isValid()) << c.name;
        EXPECT_GE(rise.toUTC(), c.riseFrom) << c.name;
        EXPECT_LT(rise.toUTC(), c.riseUntil) << c.name;
        // The set that follows is not a minute after the rise.
        const DateTime set = cache.nextEvent(Moonset, rise);
        ASSERT_TRUE(set.isValid()) << c.name;
        EXPECT_GT(set.toUTC() - rise.toUTC(), 30 * 60) << c.name;
    }
}

struct NextCase
{
    const char* name;
    int kind;
    std::int64_t seconds; // the date asked about
};

// Whether answered from the cache or afresh, the answer is the first event
// strictly after the date: a phase exactly as a search from the date gives
// it, a rise or set within the minute steps of the search.
TEST(LunarEventCache, TheNextEventIsTheFirstStrictlyAfterTheDate)
{
    ManualClock clock;
    clock.seconds = Nov1st2022Noon;
    EventCache cache(clock.function());
    cache.setObserverLocation(London[0], London[1]);
    const Observer where = cache.observer();
    const std::int64_t fullMoonCached = cache.cachedEvent(FullMoon).second.toUTC();
    const NextCase cases[] = {
        {"full moon at the refresh", FullMoon, Nov1st2022Noon},
        {"full moon after the cached one, on its own day", FullMoon, FullMoonNov2022 + 3600},
        {"full moon just before the cached one", FullMoon, fullMoonCached - 1},
        {"full moon at the cached one", FullMoon, fullMoonCached},
        {"new moon two months back", NewMoon, Nov1st2022Noon - 60 * 86400},
        {"third quarter a year away", ThirdQuarter, Nov1st2022Noon + 365 * 86400},
        {"moonrise at the refresh", Moonrise, Nov1st2022Noon},
        {"moonrise later that day", Moonrise, Nov1st2022Noon + 10 * 3600},
        {"moonset half a day back", Moonset, Nov1st2022Noon - 12 * 3600},
        {"moonset the day after", Moonset, Nov1st2022Noon + 30 * 3600},
        {"moonrise a week away", Moonrise, Nov1st2022Noon + 7 * 86400},
    };
    for (const NextCase& c : cases) {
        const DateTime asked = dateAt(c.seconds);
        const DateTime next = cache.nextEvent(c.kind, asked);
        ASSERT_TRUE(next.isValid()) << c.name;
        EXPECT_GT(next.toUTC(), c.seconds) << c.name;
        if (c.kind <= ThirdQuarter) {
            EXPECT_EQ(next, nextPhases(asked).phases[static_cast<std::size_t>(c.kind)]) << c.name;
        } else {
            const DateTime fresh = calculateEventTimes(c.seconds * 1000, where).at(c.kind);
            EXPECT_NEAR(double(next.toUTC()), double(fresh.toUTC()), 60) << c.name;
        }
    }
    EXPECT_FALSE(cache.nextEvent(6, dateAt(Nov1st2022Noon)).isValid());
    EXPECT_FALSE(cache.nextEvent(Moonrise, DateTime()).isValid());
}

TEST(LunarEventCache, OnTheRefreshDateTheNextEventIsNotThePassedEntry)
{
    ManualClock clock;
    clock.seconds = Nov8th2022 + 600;
    EventCache cache(clock.function());
    cache.refreshPhases();
    const DateTime late = dateAt(Nov8th2022 + 23 * 3600);
    // eventAfter answers the cached full moon all the refresh day long.
    EXPECT_LT(cache.eventAfter(FullMoon, late), late);
    EXPECT_NEAR(double(cache.nextEvent(FullMoon, late).toUTC()), double(FullMoonDec2022), 600);
}

} // namespace LunarEventCacheTestFile
