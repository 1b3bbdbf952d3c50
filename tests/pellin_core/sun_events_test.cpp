/*
 * Checks the sunrise, sunset and twilight calculation, from its fixed-point table and arc cosine
 * up to local clock times for real places. A test sets a time zone, gives the location together
 * with a date, then asks for events by date. The location and the events of one date are kept as
 * shared state between calls, so the zone has to be in force before the location is set. An event
 * that does not happen comes back as an invalid DateTime.
 */
#include "pellin_core/date_time.h"
#include "pellin_core/geo_coord.h"
#include "pellin_core/sun_events.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace SunEventsTestFile {

using TestSupport::ScopedTimeZone;

// The fixed-point value of 1: sixteen fraction bits, so dividing a raw result by it gives the real
// number.
constexpr double One = 65536.0;

// The fields count from zero: 15 June 2024 is stored as year 24, month 5, day 14. The year() and
// similar accessors give calendar numbers again, which is why the checks below compare with 2024,
// 6 and 15.
DateTime noonOf(int year, int month, int day)
{
    DateTime r;
    r.year_ = std::uint8_t(year - 2000);
    r.month_ = std::uint8_t(month - 1);
    r.day_ = std::uint8_t(day - 1);
    r.hours_ = 12;
    r.minutes_ = 0;
    r.seconds_ = 0;
    r.dayOfWeek_ = 0;
    return r;
}

// A first argument of 1 means south for a latitude and west for a longitude; the size is given
// separately in degrees, minutes and seconds.
GeoCoord coord(std::uint8_t negative, std::uint8_t degrees, std::uint8_t minutes = 0, std::uint8_t seconds = 0)
{
    return GeoCoord{negative, degrees, minutes, seconds};
}

int minutesOfDay(const DateTime& r)
{
    return r.hours_ * 60 + r.minutes_;
}

// ASSERT_TRUE leaves only this helper, not the calling test. It keeps the fields of an invalid
// time from being compared.
void expectDateAndTime(const DateTime& r, int year, int month, int day, int hours, int minutes)
{
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(r.year(), year);
    EXPECT_EQ(r.month(), month);
    EXPECT_EQ(r.day(), day);
    EXPECT_EQ(r.hours_, hours);
    EXPECT_EQ(r.minutes_, minutes);
    EXPECT_EQ(r.seconds_, 0);
}

// Each test starts from a location of its own and an empty cache.
class SunEvents : public ::testing::Test
{
protected:
    // The cache outlives a test, so events left here could answer a later test that uses the same
    // date but another zone.
    void TearDown() override { clearSolarEvents(); }
};

TEST_F(SunEvents, TellingRowsOfTheSolarTable)
{
    struct Case
    {
        int month;
        int day;
        double equationOfTime;
        double cosine;
        double tangent;
    };
    // Months count from 0 but days from 1, unlike the DateTime fields: {0, 1} is 1 January and
    // {10, 1} is 1 November. The equation of time is in minutes. The tangent carries the sign of
    // the declination, negative in the northern winter, which the cosine can't show.
    const Case cases[] = {
        {0, 1, -2.904, 0.9201, -0.4257},  {1, 15, -14.251, 0.9745, -0.2300}, {4, 15, 3.928, 0.9474, 0.3380},
        {5, 15, -0.027, 0.9185, 0.4304}, {10, 1, 16.379, 0.9695, -0.2528},
    };
    for (const Case& c : cases) {
        const SolarTableRow row = solarTableRow(c.month, c.day);
        EXPECT_NEAR(row.equationOfTime / One, c.equationOfTime, 0.001) << c.month << "/" << c.day;
        EXPECT_NEAR(row.declinationCosine / One, c.cosine, 0.0001) << c.month << "/" << c.day;
        EXPECT_NEAR(row.declinationTangent / One, c.tangent, 0.0001) << c.month << "/" << c.day;
    }
    // Past the end of February come the first days of March.
    for (int extra = 0; extra < 3; ++extra) {
        // Days 29, 30 and 31 of February must read as 1, 2 and 3 March, so no date needs a check
        // before the lookup.
        const SolarTableRow late = solarTableRow(1, 29 + extra);
        const SolarTableRow march = solarTableRow(2, 1 + extra);
        EXPECT_EQ(late.equationOfTime, march.equationOfTime);
        EXPECT_EQ(late.declinationCosine, march.declinationCosine);
        EXPECT_EQ(late.declinationTangent, march.declinationTangent);
    }
    const SolarTableRow may1 = solarTableRow(4, 1);
    // The same carry for a 30-day month: 31 April reads as 1 May.
    EXPECT_EQ(solarTableRow(3, 31).declinationTangent, may1.declinationTangent);
}

TEST_F(SunEvents, ArcCosine)
{
    // Input and result are both fixed-point, and the result is in degrees: -1.0 gives 180 * 65536.
    // The ends and the middle must be exact, while values between them get a tolerance.
    EXPECT_EQ(solarArccos(-65536), 180 * 65536);
    EXPECT_EQ(solarArccos(0), 90 * 65536);
    EXPECT_EQ(solarArccos(65536), 0);
    EXPECT_NEAR(solarArccos(32768) / One, 60.0, 0.01);
    EXPECT_NEAR(solarArccos(-32768) / One, 120.0, 0.01);
    EXPECT_NEAR(solarArccos(int(std::lround(0.866025 * One))) / One, 30.0, 0.02);
    // Out of range is taken as the nearest end.
    EXPECT_EQ(solarArccos(70000), 0);
    EXPECT_EQ(solarArccos(-70000), 180 * 65536);
}

TEST_F(SunEvents, LondonInMidJune)
{
    // A POSIX zone string with offset 0, so the expected times are plain UTC whatever the
    // machine's own zone is.
    ScopedTimeZone zone("UTC0");
    const DateTime date = noonOf(2024, 6, 15);
    setSolarLocation(coord(0, 51, 30), coord(1, 0, 7), date);
    expectDateAndTime(getSunriseTime(date), 2024, 6, 15, 3, 42);
    expectDateAndTime(getSunsetTime(date), 2024, 6, 15, 20, 19);
    // Civil and nautical twilight lie outside sunrise and sunset, nautical outermost.
    const DateTime civilDawn = getCivilDawnTime(date);
    const DateTime nauticalDawn = getNauticalDawnTime(date);
    const DateTime civilDusk = getCivilDuskTime(date);
    const DateTime nauticalDusk = getNauticalDuskTime(date);
    // Order means something only between real times, so validity is settled before the
    // comparisons.
    ASSERT_TRUE(civilDawn.isValid() && nauticalDawn.isValid() && civilDusk.isValid() && nauticalDusk.isValid());
    EXPECT_LT(nauticalDawn, civilDawn);
    EXPECT_LT(civilDawn, getSunriseTime(date));
    EXPECT_LT(getSunsetTime(date), civilDusk);
    EXPECT_LT(civilDusk, nauticalDusk);
}

TEST_F(SunEvents, EventsAreLocalTime)
{
    // British rules: one hour ahead from the last Sunday of March to the last Sunday of October.
    // The UTC sunrise of 03:42 becomes 04:42 and the sunset of 20:19 becomes 21:19.
    ScopedTimeZone zone("GMT0BST,M3.5.0/1,M10.5.0");
    const DateTime date = noonOf(2024, 6, 15);
    setSolarLocation(coord(0, 51, 30), coord(1, 0, 7), date);
    expectDateAndTime(getSunriseTime(date), 2024, 6, 15, 4, 42);
    expectDateAndTime(getSunsetTime(date), 2024, 6, 15, 21, 19);
}

TEST_F(SunEvents, FarEastEventBeforeMidnightUtcStaysOnTheLocalDate)
{
    // Sydney in midwinter: sunrise is the previous evening in UTC. Published
    // tables give about 07:00 and 16:54 local time.
    ScopedTimeZone zone("AEST-10");
    // POSIX offsets count westwards, so the -10 in the zone means ten hours ahead of UTC. A
    // sunrise at 07:00 on the 21st is 21:00 UTC on the 20th, and the result must still carry the
    // 21st.
    const DateTime date = noonOf(2024, 6, 21);
    setSolarLocation(coord(1, 33, 52), coord(0, 151, 12), date);
    const DateTime sunrise = getSunriseTime(date);
    const DateTime sunset = getSunsetTime(date);
    ASSERT_TRUE(sunrise.isValid());
    ASSERT_TRUE(sunset.isValid());
    EXPECT_TRUE(sunrise.isSameDate(date));
    EXPECT_TRUE(sunset.isSameDate(date));
    EXPECT_NEAR(minutesOfDay(sunrise), 7 * 60, 5);
    EXPECT_NEAR(minutesOfDay(sunset), 16 * 60 + 54, 5);
}

TEST_F(SunEvents, PolarDayAndShortNights)
{
    ScopedTimeZone zone("UTC0");
    const DateTime date = noonOf(2024, 6, 15);

    // At 78 degrees north the sun stays up all day in mid-June, so neither the horizon nor a
    // twilight angle is crossed.
    setSolarLocation(coord(0, 78), coord(0, 15), date);
    for (auto get : {getSunriseTime, getSunsetTime, getCivilDawnTime, getCivilDuskTime, getNauticalDawnTime,
                     getNauticalDuskTime})
        EXPECT_FALSE(get(date).isValid());

    // With a declination of about 23.3 degrees, the midnight sun at latitude 55 is 90 - 55 - 23.3
    // = 11.7 degrees below the horizon. That passes the 6 degrees of civil twilight but not the 12
    // of nautical, so only the last two events are absent.
    setSolarLocation(coord(0, 55), coord(0, 0), date);
    EXPECT_TRUE(getSunriseTime(date).isValid());
    EXPECT_TRUE(getSunsetTime(date).isValid());
    EXPECT_TRUE(getCivilDawnTime(date).isValid());
    EXPECT_TRUE(getCivilDuskTime(date).isValid());
    EXPECT_FALSE(getNauticalDawnTime(date).isValid());
    EXPECT_FALSE(getNauticalDuskTime(date).isValid());
}

TEST_F(SunEvents, PolesHaveNoEvents)
{
    ScopedTimeZone zone("UTC0");
    // The tangent of the latitude has no finite value at a pole. Five arc seconds away it is
    // already about 41000, more than a signed 32-bit number with sixteen fraction bits can hold.
    // The entry of 200 degrees is no latitude at all and must also end in no event.
    const GeoCoord poles[] = {coord(0, 90), coord(1, 90), coord(0, 89, 59, 59), coord(0, 89, 59, 55),
                              coord(0, 200)};
    // Both solstice seasons and the equinox are tried, since the declination changes sign between
    // them and is near zero in March.
    for (const DateTime& date : {noonOf(2024, 6, 15), noonOf(2024, 12, 15), noonOf(2024, 3, 20)}) {
        for (const GeoCoord& pole : poles) {
            setSolarLocation(pole, coord(0, 0), date);
            for (auto get : {getSunriseTime, getSunsetTime, getCivilDawnTime, getCivilDuskTime,
                             getNauticalDawnTime, getNauticalDuskTime})
                EXPECT_FALSE(get(date).isValid()) << int(pole.degrees) << " " << int(date.month_);
        }
    }
}

TEST_F(SunEvents, CacheHoldsOneDate)
{
    const DateTime date = noonOf(2024, 6, 15);
    {
        ScopedTimeZone zone("UTC0");
        // Computes and caches the events while UTC is in force; the inner scope then ends and the
        // zone with it.
        setSolarLocation(coord(0, 51, 30), coord(1, 0, 7), date);
    }
    // Asked again for the same date, the cache answers without computing, so
    // the change of time zone does not show.
    ScopedTimeZone zone("GMT0BST,M3.5.0/1,M10.5.0");
    expectDateAndTime(getSunriseTime(date), 2024, 6, 15, 3, 42);
    // Another date is computed afresh, in the zone now in force.
    expectDateAndTime(getSunriseTime(noonOf(2025, 6, 15)), 2025, 6, 15, 4, 42);
    // The question about 2025 has already pushed 2024 out of the single entry. This call computes
    // the date explicitly, and the answer moves from 03:42 to 04:42.
    recalculateSolarEvents(date);
    expectDateAndTime(getSunriseTime(date), 2024, 6, 15, 4, 42);

    // Clearing drops the events but keeps the location, so the next question can be answered
    // without setting it again.
    clearSolarEvents();
    expectDateAndTime(getSunriseTime(date), 2024, 6, 15, 4, 42);
    // A default-constructed date is no valid day and gets an invalid answer even with a location
    // set.
    EXPECT_FALSE(getSunriseTime(DateTime()).isValid());
}

TEST_F(SunEvents, LeapDayUsesTheFirstOfMarch)
{
    ScopedTimeZone zone("UTC0");
    const DateTime leapDay = noonOf(2024, 2, 29);
    setSolarLocation(coord(0, 51, 30), coord(1, 0, 7), leapDay);
    const DateTime sunrise = getSunriseTime(leapDay);
    const DateTime sunset = getSunsetTime(leapDay);
    // The solar values come from 1 March, but the result must keep 29 February as its date. Only
    // the times of day are compared with those of 1 March.
    ASSERT_TRUE(sunrise.isSameDate(leapDay));
    const DateTime march1 = noonOf(2024, 3, 1);
    EXPECT_EQ(minutesOfDay(getSunriseTime(march1)), minutesOfDay(sunrise));
    EXPECT_EQ(minutesOfDay(getSunsetTime(march1)), minutesOfDay(sunset));
}

} // namespace SunEventsTestFile
