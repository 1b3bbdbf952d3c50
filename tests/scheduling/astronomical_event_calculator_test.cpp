// The sun computation, the calculator's cache and its time zones. The suites
// named "...Zone" also run with TZ set to Europe/Berlin and Australia/Sydney
// (see tests/CMakeLists.txt): their results must not depend on the computer's
// time zone except where the computer's zone is asked for.

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace AstronomicalEventCalculatorTestFile {

using Calculator = AstronomicalEventCalculator;
// Shorthand for the sentinel that stands for "no such event". It has to be compared before doing
// arithmetic on a time, because negative seconds are also legitimate results.
constexpr std::int32_t None = Calculator::None;

// The casts are needed because brace initialisation rejects narrowing from int to a byte. Nothing
// limits the degrees to 90, so the tests below can also build latitudes such as 200.
GeoCoord coord(bool negative, int degrees, int minutes = 0, int seconds = 0)
{
    return GeoCoord{std::uint8_t(negative ? 1 : 0), std::uint8_t(degrees), std::uint8_t(minutes),
                    std::uint8_t(seconds)};
}

// Builds a rule in field order. Day 0 asks for the last such weekday of the month, any other day
// for the first such weekday on or after it. Reference 0 is wall-clock time, 1 standard time and 2
// UTC. The minutes count from midnight, so 120 is 02:00.
DaylightSavingRule rule(int month, int weekday, int day, int reference, int minutes)
{
    return DaylightSavingRule{std::uint8_t(month), std::uint8_t(weekday), std::uint8_t(day),
                              std::uint8_t(reference), std::uint16_t(minutes)};
}

// Berlin, with the European rule: last Sunday of March to last Sunday of
// October, both at 01:00 UTC.
LocationData berlin()
{
    LocationData location;
    location.latitude = coord(false, 52, 31);
    location.longitude = coord(false, 13, 24);
    // Minutes east of Greenwich, not hours or seconds.
    location.gmtOffset = 60;
    location.timeZoneName = QStringLiteral("Europe/Berlin");
    location.daylightSavingStart = rule(3, 7, 0, 2, 60);
    location.daylightSavingEnd = rule(10, 7, 0, 2, 60);
    return location;
}

// The day computation with every rounding written as a floor of real numbers.
Calculator::SolarTimes referenceTimes(const Calculator& c, const QDate& date)
{
    Calculator::SolarTimes result;
    // The table functions take a month and a day that both count from zero, so 1 January is (0,
    // 0).
    const int m = date.month() - 1;
    const int d = date.day() - 1;
    const double e = Calculator::equationOfTime(m, d);
    // Both factors are 16.16 fixed point, so their product carries 32 fraction bits. Adding 32768
    // before dividing by 65536 rounds it to the nearest 16.16 value. Doubles hold these products
    // exactly, so the floor is exact too.
    const double b = std::floor((double(c.getLatitudeCosine()) * Calculator::declinationCosine(m, d) + 32768) / 65536);
    const double t = std::floor((double(c.getLatitudeTangent()) * Calculator::declinationTangent(m, d) + 32768) / 65536);
    // The sun needs four minutes for a degree, so noon comes earlier in the east: at 13.4 degrees
    // east it is 53.6 minutes before 12:00 UTC, less the equation of time. The value is in
    // minutes, scaled by 65536.
    const double noon = -(4.0 * c.getLongitude() + e);
    const auto pair = [&](double k, std::int32_t& dawn, std::int32_t& dusk) {
        // k is a 16.16 cosine scaled by a further 65536, so that dividing by the 16.16 value b
        // leaves a 16.16 quotient. This one step drops its fraction toward zero, as C++ integer
        // division does.
        const double x = std::trunc(k / b) - t;
        // Outside -1 to 1 there is no hour angle: the sun stays above or below that altitude all
        // day. Both outputs then keep their initial values, so a dawn never appears without its
        // dusk.
        if (x < -65536 || x > 65536)
            return;
        const double h = Calculator::fixedArccos(std::int32_t(x));
        // 47218688 is 720.5 times 65536: noon in minutes plus half a minute, which turns the floor
        // into rounding to the nearest minute. With longitude and equation of time zero and h
        // 5898239 (90 degrees), the quotient is just over 360.5, the floor 360 and the result
        // 21600 seconds, or 06:00.
        dawn = std::int32_t(std::floor((noon + 47218688 - 4 * h) / 65536) * 60);
        dusk = std::int32_t(std::floor((noon + 4 * h + 47218688) / 65536) * 60);
    };
    // -952/65536 is the cosine of about 90.83 degrees from the zenith. The next two calls use
    // about 96 and 102 degrees, the limits of civil and nautical twilight.
    pair(-952.0 * 65536, result.sunrise, result.sunset);
    pair(-6850.0 * 65536, result.civilDawn, result.civilDusk);
    pair(-13625.0 * 65536, result.nauticalDawn, result.nauticalDusk);
    return result;
}

// Seconds may be negative or exceed a day; addSecs then carries the result into the neighbouring
// date.
QDateTime utcDay(const QDate& date, std::int32_t seconds)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(seconds);
}

TEST(SunTables, ArcCosineEndsAndMiddle)
{
    // Results are degrees in 16.16. 180 degrees would be 11796480 and 90 degrees 5898240; the
    // values expected here are one unit lower, so the checks pin the exact integers and not just
    // the angle.
    EXPECT_EQ(Calculator::fixedArccos(65536), 0);
    EXPECT_EQ(Calculator::fixedArccos(-65536), 11796479);
    EXPECT_EQ(Calculator::fixedArccos(0), 5898239);
    // Interpolated values fall as the argument rises.
    std::int32_t previous = Calculator::fixedArccos(-65536);
    // The odd step keeps changing the low bits of the argument, so the samples do not settle on
    // round positions. Equal neighbours are allowed, since the check is for "not greater". The
    // last sample is 65511; the end point itself is covered above.
    for (std::int32_t x = -65536 + 97; x <= 65536; x += 97) {
        const std::int32_t value = Calculator::fixedArccos(x);
        ASSERT_LE(value, previous) << x;
        previous = value;
    }
    // cos 60 degrees = 0.5.
    EXPECT_NEAR(Calculator::fixedArccos(32768) / 65536.0, 60.0, 0.01);
}

TEST(SunTables, TellingRowsOfTheCommittedTable)
{
    // -190327/65536 is about -2.904 minutes. The cosine and tangent of this row agree with each
    // other: 0.9201 and -0.4257 both belong to a declination of about -23.06 degrees.
    EXPECT_EQ(Calculator::equationOfTime(0, 0), -190327);
    EXPECT_EQ(Calculator::declinationCosine(0, 0), 60300);
    EXPECT_EQ(Calculator::declinationTangent(0, 0), -27897);
    EXPECT_EQ(Calculator::equationOfTime(11, 30), -160789);
    EXPECT_EQ(Calculator::declinationCosine(11, 30), 60267);
    EXPECT_EQ(Calculator::declinationTangent(11, 30), -27994);
    // 21 June: equation of time -1.328 minutes, declination 23.45 degrees.
    EXPECT_NEAR(Calculator::equationOfTime(5, 20) / 65536.0, -1.328, 0.001);
    // The table stores the tangent, so the angle has to be recovered with atan before it can be
    // compared in degrees.
    EXPECT_NEAR(std::atan(Calculator::declinationTangent(5, 20) / 65536.0) * 180 / M_PI, 23.45, 0.01);
    // 29 February is 1 March of a common year; 31 April is 1 May.
    for (const auto& [month, day, nextMonth] : {std::tuple{1, 28, 2}, std::tuple{3, 30, 4}}) {
        EXPECT_EQ(Calculator::equationOfTime(month, day), Calculator::equationOfTime(nextMonth, 0));
        EXPECT_EQ(Calculator::declinationTangent(month, day), Calculator::declinationTangent(nextMonth, 0));
    }
    // Month 12 and day 31 lie just past the zero-based ranges. They must answer 0 and not read a
    // neighbouring row.
    EXPECT_EQ(Calculator::equationOfTime(12, 0), 0);
    EXPECT_EQ(Calculator::declinationCosine(0, 31), 0);
}

TEST(SunTimes, UnsetObserverHasNoEventOnAnyDate)
{
    // No coordinates are set. The loop covers a leap year, so 29 February is among the 366 dates.
    const Calculator calculator;
    for (QDate d(2024, 1, 1); d < QDate(2025, 1, 1); d = d.addDays(1))
        ASSERT_EQ(calculator.solarTimes(d), Calculator::SolarTimes()) << d.toString(Qt::ISODate).toStdString();
    // An invalid QDate reports month 0 and day 0, which would become index -1 in the zero-based
    // tables. The answer has to be the empty result.
    EXPECT_EQ(calculator.solarTimes(QDate()), Calculator::SolarTimes());
}

// South latitudes, west longitudes and far longitudes make negative
// intermediate values: every rounding goes down, not toward zero.
TEST(SunTimes, RoundingGoesDownForNegativeValues)
{
    struct Case
    {
        GeoCoord latitude;
        GeoCoord longitude;
    };
    // The places mix both signs of latitude and longitude. The two at 179 degrees 59 minutes push
    // noon almost twelve hours away from 12:00 UTC, so some of their times fall outside the day.
    const Case cases[] = {
        {coord(false, 52, 31, 7), coord(false, 13, 24, 41)},
        {coord(true, 33, 52, 4), coord(false, 151, 12, 36)},
        {coord(true, 54, 48, 1), coord(true, 68, 18, 59)},
        {coord(false, 64, 8, 0), coord(true, 21, 56, 3)},
        {coord(false, 10, 0, 0), coord(false, 179, 59, 59)},
        {coord(true, 10, 0, 0), coord(true, 179, 59, 59)},
    };
    for (const Case& c : cases) {
        Calculator calculator;
        calculator.setLatitudeLongitude(c.latitude, c.longitude);
        // Steps of five days give 73 dates for each place, spread over all seasons.
        for (QDate d(2025, 1, 1); d < QDate(2026, 1, 1); d = d.addDays(5)) {
            const Calculator::SolarTimes times = calculator.solarTimes(d);
            // The reference reads the calculator's own stored cosine, tangent and longitude. This
            // therefore compares the day formula alone; the conversion of west longitudes is
            // checked at the end of the test.
            ASSERT_EQ(times, referenceTimes(calculator, d))
                << c.latitude.toString(GeoCoord::Latitude).toStdString() << " "
                << c.longitude.toString(GeoCoord::Longitude).toStdString() << " " << d.toString(Qt::ISODate).toStdString();
            // Times are whole minutes times 60, and the remainder is 0 for negative multiples as
            // well. The sentinel is left out because it is not a time.
            if (times.sunrise != None)
                EXPECT_EQ(times.sunrise % 60, 0);
        }
    }
    // West longitudes round their parts before the sign: 1 second west is -18/65536 degrees.
    Calculator west;
    west.setLatitudeLongitude(coord(false, 0), coord(true, 0, 0, 1));
    // 65536/3600 is 18.2, cut to 18 and then negated. Negating first and rounding down would give
    // -19.
    EXPECT_EQ(west.getLongitude(), -18);
    west.setLatitudeLongitude(coord(false, 0), coord(true, 2, 1, 1));
    // Each part is cut on its own: 65536/60 gives 1092 for the minute and 18 for the second, so
    // the sum is 132182 before the sign.
    EXPECT_EQ(west.getLongitude(), -(2 * 65536 + 1092 + 18));
}

TEST(SunTimes, FarLongitudesAreNotFoldedIntoOneDay)
{
    Calculator east;
    east.setLatitudeLongitude(coord(false, 10), coord(false, 179));
    const Calculator::SolarTimes e = east.solarTimes(QDate(2025, 3, 1));
    // At 179 degrees east noon falls only minutes after 00:00 UTC, so the sunrise some six hours
    // earlier belongs to the previous UTC day and is negative. Wrapping it into 0 to 86399 would
    // put it after the noon it precedes.
    EXPECT_LT(e.sunrise, 0);
    EXPECT_LT(e.nauticalDawn, e.sunrise);

    Calculator west;
    west.setLatitudeLongitude(coord(false, 10), coord(true, 179));
    const Calculator::SolarTimes w = west.solarTimes(QDate(2025, 3, 1));
    // The mirror case: noon is close to the end of the UTC day, so sunset runs past its last
    // second, 86399.
    EXPECT_GT(w.sunset, 86399);
    EXPECT_GT(w.nauticalDusk, w.sunset);
}

TEST(SunTimes, HighLatitudesLoseTwilightsBeforeTheSunrise)
{
    Calculator calculator;
    // 60 N at midsummer: the sun dips below -6 but never below -12 degrees.
    calculator.setLatitudeLongitude(coord(false, 60), coord(false, 10));
    Calculator::SolarTimes t = calculator.solarTimes(QDate(2025, 6, 21));
    EXPECT_NE(t.sunrise, None);
    // The lowest altitude is 60 + 23.45 - 90, about -6.55 degrees, so the -12 degree limit is
    // never reached. Sunrise still exists, which shows that each pair of events is decided
    // separately.
    EXPECT_EQ(t.nauticalDawn, None);
    EXPECT_EQ(t.nauticalDusk, None);

    // 78 N at midsummer: polar day.
    calculator.setLatitudeLongitude(coord(false, 78), coord(false, 15));
    // At 78 + 23.45 - 90 the midnight sun still stands about 11 degrees high, so no pair has a
    // solution and the whole result equals a default one.
    EXPECT_EQ(calculator.solarTimes(QDate(2025, 6, 21)), Calculator::SolarTimes());

    // The poles themselves answer no event rather than dividing by zero, and
    // so do latitudes seconds of arc short of them, whose tangent no longer
    // fits 16.16, and stored latitudes beyond a pole, which name no place.
    for (const GeoCoord& pole :
         {coord(false, 90), coord(true, 90), coord(false, 89, 59, 59), coord(true, 89, 59, 55), coord(false, 200),
          coord(true, 95), coord(false, 180)}) {
        // The same calculator is reused, so a pole must also replace the values left by the place
        // before it. Five seconds short of the pole the tangent is already about 41253, while a
        // signed 16.16 number ends below 32768.
        calculator.setLatitudeLongitude(pole, coord(false, 0));
        for (QDate d(2025, 1, 1); d < QDate(2026, 1, 1); d = d.addDays(7))
            ASSERT_EQ(calculator.solarTimes(d), Calculator::SolarTimes())
                << pole.toString(GeoCoord::Latitude).toStdString() << " " << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(AstroZone, SunriseOfADateUsesTheNextDaysRowOnItsOwnUtcDay)
{
    Calculator calculator;
    LocationData location = berlin();
    location.daylightSavingStart.month = 0; // standard time all year: plain offset
    calculator.setLocation(location);

    // An ordinary day, a year end and the eve of a leap day, so that "next day" also crosses a
    // year and reaches 29 February.
    for (const QDate date : {QDate(2025, 3, 14), QDate(2025, 12, 31), QDate(2024, 2, 28)}) {
        const QDate next = date.addDays(1);
        const QDateTime sunrise = calculator.getSunrise(QDateTime(date, QTime(18, 0), Qt::UTC));
        // The result is labelled UTC although it holds the location's wall-clock time. Converting
        // it to another zone would apply an offset a second time.
        EXPECT_EQ(sunrise.timeSpec(), Qt::UTC);
        // Midnight of the requested date, plus the seconds from the following day's row, plus the
        // fixed hour of offset.
        EXPECT_EQ(sunrise, utcDay(date, calculator.solarTimes(next).sunrise).addSecs(3600))
            << date.toString(Qt::ISODate).toStdString();
    }
    // December 31 takes the row of January 1.
    EXPECT_EQ(calculator.getSunset(QDateTime(QDate(2025, 12, 31), QTime(1, 0), Qt::UTC)),
              utcDay(QDate(2025, 12, 31), calculator.solarTimes(QDate(2026, 1, 1)).sunset).addSecs(3600));
}

TEST(AstroZone, BerlinSunriseIsWhereTheAlmanacPutsIt)
{
    Calculator calculator;
    calculator.setLocation(berlin());
    // 1 July 2025: sunrise 04:47, sunset 21:33 Central European Summer Time.
    const QDateTime day(QDate(2025, 7, 1), QTime(12, 0), Qt::UTC);
    // The expected wall-clock time is also labelled UTC, to match the getter's convention;
    // otherwise secsTo would mix in the computer's zone. Four minutes of tolerance are allowed
    // either way.
    EXPECT_LE(std::abs(calculator.getSunrise(day).secsTo(QDateTime(QDate(2025, 7, 1), QTime(4, 47), Qt::UTC))), 240);
    EXPECT_LE(std::abs(calculator.getSunset(day).secsTo(QDateTime(QDate(2025, 7, 1), QTime(21, 33), Qt::UTC))), 240);
    EXPECT_LT(calculator.getNauticalDawn(day), calculator.getCivilDawn(day));
    EXPECT_LT(calculator.getCivilDawn(day), calculator.getSunrise(day));
}

TEST(AstroZone, OneComputationPerDate)
{
    Calculator calculator;
    calculator.setLocation(berlin());
    const QDate date(2025, 5, 5);
    const QDateTime sunrise = calculator.getSunrise(QDateTime(date, QTime(1, 0), Qt::UTC));
    ASSERT_TRUE(sunrise.isValid());

    // Clearing the location leaves the cache alone: another getter of the same
    // date copies the cached event instead of computing without a location.
    calculator.clearLocation();
    // 23:00 and 01:00 share a date, so the cache is keyed by date and the time of day does not
    // matter.
    EXPECT_TRUE(calculator.getSunset(QDateTime(date, QTime(23, 0), Qt::UTC)).isValid());
    EXPECT_EQ(calculator.getSunrise(QDateTime(date, QTime(5, 0), Qt::UTC)), sunrise);
    // The next date computes again, now without a location.
    EXPECT_FALSE(calculator.getSunrise(QDateTime(date.addDays(1), QTime(1, 0), Qt::UTC)).isValid());
    // An invalid date answers nothing, whatever is cached.
    EXPECT_FALSE(calculator.getSunrise(QDateTime()).isValid());

    // A setter marks the cache empty.
    calculator.setLocation(berlin());
    // The result is dropped on purpose: the call fills the cache, so that the setter below has
    // something to empty.
    calculator.getSunrise(QDateTime(date, QTime(1, 0), Qt::UTC));
    calculator.setTimeZoneRule(TimeZoneRule(0, {}, {}));
    // In May the Berlin rule adds 7200 seconds and the new rule adds none. A stale cache would
    // give a difference of 0.
    EXPECT_EQ(calculator.getSunrise(QDateTime(date, QTime(1, 0), Qt::UTC)).secsTo(sunrise), 7200);
}

TEST(AstroZone, EuropeanRuleShiftsSummerByOneHour)
{
    Calculator calculator;
    calculator.setLocation(berlin());
    ASSERT_TRUE(calculator.getTimeZoneRule().has_value());

    // The second value is the whole offset from UTC, 3600 standard plus 3600 daylight in July, not
    // just the summer hour.
    for (const auto& [date, shift] : {std::pair{QDate(2025, 7, 15), 7200}, std::pair{QDate(2025, 12, 15), 3600}}) {
        const QDateTime sunrise = calculator.getSunrise(QDateTime(date, QTime(12, 0), Qt::UTC));
        EXPECT_EQ(sunrise.timeSpec(), Qt::UTC);
        EXPECT_EQ(sunrise, utcDay(date, calculator.solarTimes(date.addDays(1)).sunrise).addSecs(shift));
    }

    const TimeZoneRule zone = *calculator.getTimeZoneRule();
    // Both changes are reported in standard time: 01:00 UTC plus 60 minutes is 02:00. In October
    // the wall clock shows 03:00 at that moment, but the value is still 02:00.
    EXPECT_EQ(zone.daylightStart(2025), QDateTime(QDate(2025, 3, 30), QTime(2, 0), Qt::UTC));
    EXPECT_EQ(zone.daylightEnd(2025), QDateTime(QDate(2025, 10, 26), QTime(2, 0), Qt::UTC));
    // Around the changes (01:00 UTC both times).
    const auto local = [&](int month, int day, int hour, int minute) {
        return zone.toLocal(QDateTime(QDate(2025, month, day), QTime(hour, minute), Qt::UTC)).time();
    };
    // One minute before the change the offset is one hour, one minute after it two, so local time
    // jumps from 01:59 to 03:01. In October it falls back from 02:59 to 02:01.
    EXPECT_EQ(local(3, 30, 0, 59), QTime(1, 59));
    EXPECT_EQ(local(3, 30, 1, 1), QTime(3, 1));
    EXPECT_EQ(local(10, 26, 0, 59), QTime(2, 59));
    EXPECT_EQ(local(10, 26, 1, 1), QTime(2, 1));
}

TEST(AstroZone, SouthernRuleSpansTheNewYear)
{
    // Sydney: first Sunday of October 02:00 standard time to first Sunday of
    // April 03:00 daylight (wall-clock) time.
    const TimeZoneRule zone(600, rule(10, 7, 1, 1, 120), rule(4, 7, 1, 0, 180));
    // toLocal keeps the UTC label on the shifted value, so secsTo yields the offset itself. With a
    // true zone label both would be the same instant and the difference 0.
    const auto offsetOn = [&](const QDate& date) {
        const QDateTime utc(date, QTime(12, 0), Qt::UTC);
        return utc.secsTo(zone.toLocal(utc));
    };
    // January lies before the April end and December after the October start of the same year.
    // Both must be daylight time, so a plain "between start and end" test would fail here.
    EXPECT_EQ(offsetOn(QDate(2025, 1, 15)), 11 * 3600);
    EXPECT_EQ(offsetOn(QDate(2025, 7, 15)), 10 * 3600);
    EXPECT_EQ(offsetOn(QDate(2025, 12, 15)), 11 * 3600);
    // 6 April 2025 03:00 daylight time is 16:00 UTC the day before.
    EXPECT_EQ(zone.toLocal(QDateTime(QDate(2025, 4, 5), QTime(15, 59), Qt::UTC)).time(), QTime(2, 59));
    // 16:01 UTC plus ten hours is 02:01 on 6 April; two minutes earlier the offset was still
    // eleven hours.
    EXPECT_EQ(zone.toLocal(QDateTime(QDate(2025, 4, 5), QTime(16, 1), Qt::UTC)).time(), QTime(2, 1));

    // Month 0 in either rule: standard time all year.
    for (const TimeZoneRule& plain : {TimeZoneRule(600, rule(0, 7, 1, 1, 120), rule(4, 7, 1, 0, 180)),
                                      TimeZoneRule(600, rule(10, 7, 1, 1, 120), rule(0, 7, 1, 0, 180))}) {
        // One usable rule is not enough: with either month 0 the other rule is ignored as well.
        EXPECT_FALSE(plain.hasDaylightSaving());
        for (const QDate date : {QDate(2025, 1, 15), QDate(2025, 7, 15)}) {
            const QDateTime utc(date, QTime(12, 0), Qt::UTC);
            EXPECT_EQ(utc.secsTo(plain.toLocal(utc)), 10 * 3600);
        }
    }
}

TEST(AstroZone, UnsetCoordinateGivesTheComputersLocalTime)
{
    Calculator calculator;
    LocationData location = berlin();
    // Only the hemisphere byte marks the coordinate as unset; the degrees, the offset and both
    // daylight rules stay filled in, yet no zone may be built from them.
    location.longitude.negative = LocationData::UnsetHemisphere;
    calculator.setLocation(location);
    EXPECT_FALSE(calculator.getTimeZoneRule().has_value());
    EXPECT_FALSE(TimeZoneRule::fromLocation(location).has_value());

    const QDate date(2025, 7, 15);
    const QDateTime sunrise = calculator.getSunrise(QDateTime(date, QTime(12, 0), Qt::UTC));
    ASSERT_TRUE(sunrise.isValid());
    EXPECT_EQ(sunrise.timeSpec(), Qt::LocalTime);
    // Comparing in UTC removes the computer's own offset, so this holds in whichever zone the test
    // runs.
    EXPECT_EQ(sunrise.toUTC(), utcDay(date, calculator.solarTimes(date.addDays(1)).sunrise));
}

TEST(AstroZone, DaylightSavingRuleWeekdays)
{
    // The texts expected below contain English day and month names, so the default locale is fixed
    // first. It is set to the C locale at the end because it is shared by the whole process.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // 0 and 7 are both Sunday.
    EXPECT_EQ(rule(3, 0, 0, 2, 60).dateInYear(2025), QDate(2025, 3, 30));
    EXPECT_EQ(rule(3, 7, 0, 2, 60).dateInYear(2025), QDate(2025, 3, 30));
    EXPECT_EQ(rule(3, 1, 0, 2, 60).dateInYear(2025), QDate(2025, 3, 31));
    // 1 October 2025 is a Wednesday, so the first Sunday on or after it is the 5th. Starting from
    // day 8 gives the 12th, the second Sunday.
    EXPECT_EQ(rule(10, 7, 1, 1, 120).dateInYear(2025), QDate(2025, 10, 5));
    EXPECT_EQ(rule(10, 7, 8, 1, 120).dateInYear(2025), QDate(2025, 10, 12));
    EXPECT_FALSE(rule(0, 7, 8, 1, 120).dateInYear(2025).isValid());
    // 30 February does not exist, so the answer is an invalid date and not one carried over into
    // March.
    EXPECT_FALSE(rule(2, 7, 30, 1, 120).dateInYear(2025).isValid());
    EXPECT_EQ(rule(3, 7, 0, 2, 60).toString(), "Last Sunday of March at 01:00 UTC");
    EXPECT_EQ(rule(3, 0, 0, 2, 60).toString(), "Last Sunday of March at 01:00 UTC");
    EXPECT_EQ(rule(3, 1, 0, 2, 60).toString(), "Last Monday of March at 01:00 UTC");
    QLocale::setDefault(QLocale::c());
}

TEST(LocationData, EveryFieldCountsInComparison)
{
    const LocationData base = berlin();
    // Each entry changes one field of a fresh copy. Weekday 0 also means Sunday, like the 7 it
    // replaces, but must still count as different: stored values are compared, not their meaning.
    std::vector<std::function<void(LocationData&)>> changes = {
        [](LocationData& l) { l.timeZoneName = QStringLiteral("Europe/berlin"); },
        [](LocationData& l) { l.flag = true; },
        [](LocationData& l) { l.daylightSavingStart.weekday = 0; },
        [](LocationData& l) { l.daylightSavingStart.timeReference = 1; },
        [](LocationData& l) { l.daylightSavingEnd.day = 1; },
        [](LocationData& l) { l.daylightSavingEnd.minutes = 61; },
        [](LocationData& l) { l.latitude.seconds = 1; },
        [](LocationData& l) { l.longitude.negative = 1; },
        [](LocationData& l) { l.gmtOffset = 0; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        LocationData changed = base;
        changes[i](changed);
        EXPECT_TRUE(changed != base) << i;
    }
    // Two separately built equal locations must not differ; a comparison that always said
    // "different" would pass the loop above.
    EXPECT_FALSE(berlin() != base);
}

TEST(AstroZone, CalculatorIsADefaultConstructibleMetaType)
{
    const QMetaType type = QMetaType::fromType<AstronomicalEventCalculator>();
    // create() returns a default-constructed object through a void pointer and leaves ownership
    // with the caller. It has no parent to delete it, so destroy() on the same type has to release
    // it.
    auto* made = static_cast<AstronomicalEventCalculator*>(type.create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), nullptr);
    EXPECT_EQ(made->getLatitudeCosine(), None);
    type.destroy(made);
}

} // namespace AstronomicalEventCalculatorTestFile
