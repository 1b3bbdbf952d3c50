// The lunar event cache kept at a project's place: coordinates in range
// locate it, an unset or out-of-range one leaves it without a place (the
// latter reported once), and the same place handed again costs nothing.

#include "scheduling/astro/lunar_locator.h"

#include "pellin_core/geo_coord.h"
#include "pellin_core/logging.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/lunar_event_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace LunarLocatorTestFile {

using namespace Lunar;

// Seconds since the Unix epoch, in UTC.
constexpr std::int64_t Nov1st2022Noon = 1667304000;

// Built on first use and shared by the callback and the tests, because a plain function pointer
// can't capture the fixture.
std::vector<std::string>& loggedLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// The text is copied into a string, so a line can still be read after the logger's own buffer is
// gone.
void captureLine(std::uint32_t, std::int64_t, const char* text, void*)
{
    loggedLines().push_back(text);
}

// Counts lines, not matches: a line that holds the part twice adds 1.
std::size_t linesWith(const std::string& part)
{
    std::size_t count = 0;
    for (const std::string& line : loggedLines())
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// A fixed clock that counts its readings: every refresh reads it.
struct CountingClock
{
    std::atomic<int> readings{0};
    EventCache::Clock function()
    {
        // The returned function keeps a pointer to this object, so the clock must outlive the
        // cache that calls it.
        return [this] {
            ++readings;
            return std::chrono::system_clock::time_point(std::chrono::seconds(Nov1st2022Noon));
        };
    }
};

LocationData locationAt(GeoCoord latitude, GeoCoord longitude)
{
    LocationData location;
    location.latitude = latitude;
    location.longitude = longitude;
    return location;
}

class LunarLocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is static and outlives a fixture, so lines from an earlier test would otherwise
        // be counted here.
        loggedLines().clear();
        Logging::installLogCallback(&captureLine, nullptr);
    }
    void TearDown() override { Logging::removeLogCallback(&captureLine, nullptr); }

    // The order matters: the cache is built from the clock and the locator from the cache, and
    // they are destroyed the other way round.
    CountingClock clock;
    EventCache cache{clock.function()};
    Locator locator{cache};
};

struct RangeCase
{
    const char* name;
    GeoCoord latitude;
    GeoCoord longitude;
    // An unset coordinate has both flags false: there is no place, but that is no error to report.
    bool located;
    bool reported;
};

TEST_F(LunarLocatorTest, CoordinatesInRangeLocateTheCacheAndOthersLeaveItWithoutAPlace)
{
    // A coordinate reads as sign, degrees, minutes, seconds. Sign 1 means south or west and 255
    // means unset. The last row has sign 0, so it counts as set and is reported.
    const RangeCase cases[] = {
        {"London", {0, 51, 30, 0}, {1, 0, 8, 0}, true, false},
        {"the north pole", {0, 90, 0, 0}, {0, 0, 0, 0}, true, false},
        {"the date line", {1, 17, 0, 59}, {0, 180, 0, 0}, true, false},
        {"latitude unset", {255, 51, 30, 0}, {1, 0, 8, 0}, false, false},
        {"longitude unset", {0, 51, 30, 0}, {255, 0, 0, 0}, false, false},
        {"latitude 91", {0, 91, 0, 0}, {0, 10, 0, 0}, false, true},
        {"latitude 90 and a minute", {1, 90, 1, 0}, {0, 10, 0, 0}, false, true},
        {"longitude 181", {0, 10, 0, 0}, {1, 181, 0, 0}, false, true},
        {"sixty minutes", {0, 10, 60, 0}, {0, 10, 0, 0}, false, true},
        {"sixty seconds", {0, 10, 0, 0}, {0, 10, 0, 60}, false, true},
        {"every byte 255", {0, 255, 255, 255}, {0, 255, 255, 255}, false, true},
    };
    // One locator runs through the rows in order, so the first unset row also checks that the
    // place found before it is dropped.
    for (const RangeCase& c : cases) {
        loggedLines().clear();
        const LocationData location = locationAt(c.latitude, c.longitude);
        locator.follow(&location);
        EXPECT_EQ(cache.hasObserver(), c.located) << c.name;
        EXPECT_EQ(locator.place().has_value(), c.located) << c.name;
        // One valid event is enough, since at the pole the Moon can stay up or down for days.
        EXPECT_EQ(cache.cachedEvent(Moonrise).second.isValid() || cache.cachedEvent(Moonset).second.isValid(),
                  c.located)
            << c.name;
        EXPECT_EQ(linesWith("out of range"), c.reported ? 1u : 0u) << c.name;
        EXPECT_EQ(locationProblem(c.latitude, c.longitude).isEmpty(), !c.reported) << c.name;
        // Handed again (another property changed): nothing new, nothing said.
        const int readings = clock.readings;
        locator.follow(&location);
        EXPECT_EQ(clock.readings, readings) << c.name;
        // The log is not cleared between the two calls, so a count still at 1 shows that the
        // second was silent.
        EXPECT_EQ(linesWith("out of range"), c.reported ? 1u : 0u) << c.name;
    }
}

TEST_F(LunarLocatorTest, AChangedPlaceRelocatesAndNoProjectForgetsIt)
{
    const LocationData london = locationAt({0, 51, 30, 0}, {1, 0, 8, 0});
    const LocationData sydney = locationAt({1, 33, 52, 0}, {0, 151, 12, 0});
    locator.follow(&london);
    // 51 degrees 30 minutes is 51 + 30/60 = 51.5.
    EXPECT_DOUBLE_EQ(cache.observer().latitude, 51.5);
    const DateTime londonRise = cache.cachedEvent(Moonrise).second;
    ASSERT_TRUE(londonRise.isValid());

    LocationData renamed = london; // the zone changes, the place does not
    renamed.timeZoneName = QStringLiteral("Europe/London");
    const int readings = clock.readings;
    locator.follow(&renamed);
    EXPECT_EQ(clock.readings, readings);

    locator.follow(&sydney);
    EXPECT_DOUBLE_EQ(cache.observer().latitude, -(33 + 52 / 60.0));
    // Longitude is counted positive to the west, so Sydney at 151°12' east comes out as -151.2.
    EXPECT_DOUBLE_EQ(cache.observer().longitudeWest, -(151 + 12 / 60.0));
    const DateTime sydneyRise = cache.cachedEvent(Moonrise).second;
    ASSERT_TRUE(sydneyRise.isValid());
    EXPECT_NE(sydneyRise, londonRise);

    locator.follow(nullptr);
    EXPECT_FALSE(cache.hasObserver());
    // Without an observer the cache answers with an invalid time instead of one for the last
    // place.
    EXPECT_FALSE(cache.nextEvent(Moonrise, DateTime::localFromUTC(Nov1st2022Noon)).isValid());
    // The same project opened again is located again.
    locator.follow(&sydney);
    // The clock stands still, so the same place must give exactly the same moonrise.
    EXPECT_EQ(cache.cachedEvent(Moonrise).second, sydneyRise);
}

} // namespace LunarLocatorTestFile
