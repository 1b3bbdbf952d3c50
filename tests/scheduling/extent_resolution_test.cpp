// Resolution of extents into date-times. The suite runs with TZ set to UTC,
// Europe/Berlin and Australia/Sydney (see tests/CMakeLists.txt).

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/event/extent.h"
#include "scheduling/util/extent_resolution.h"
#include "support/site_locations.h"

#include <gtest/gtest.h>

namespace ExtentResolutionTestFile {

using namespace Scheduling;

LocationData location(int latitude, bool south = false)
{
    LocationData l;
    l.latitude = GeoCoord{std::uint8_t(south ? 1 : 0), std::uint8_t(latitude), 0, 0};
    l.longitude = GeoCoord{0, 10, 0, 0};
    l.gmtOffset = 60;
    return l;
}

Extent clockExtent(const QDate& date, const QTime& start)
{
    Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(start);
    return extent;
}

TEST(ResolutionZone, ClockTimesLiveOnTheUtcScale)
{
    AstronomicalEventCalculator calculator;
    Extent extent = clockExtent(QDate(2025, 3, 30), QTime(1, 30));
    extent.setEndDate(QDate(2025, 3, 30));
    extent.setEndTime(QTime(3, 30));
    EXPECT_EQ(getExtentSeconds(extent, calculator), 7200);
    EXPECT_EQ(resolveStart(extent, calculator), QDateTime(QDate(2025, 3, 30), QTime(1, 30), Qt::UTC));
    EXPECT_TRUE(isExtentValid(extent, calculator));

    // The same in the autumn night when many zones repeat an hour.
    extent = clockExtent(QDate(2025, 10, 26), QTime(1, 30));
    extent.setDuration(3600);
    EXPECT_EQ(resolveEnd(extent, calculator), QDateTime(QDate(2025, 10, 26), QTime(2, 30), Qt::UTC));
}

// Sydney's clock skips 02:00-02:59 on 3 October 2027 and repeats it on
// 4 April 2027. With the site's rule, a clock time the clock skips is read an
// hour later, as the clock then reads (start and end alike), and said so; a
// repeated one is its first reading; every other day is as it is. Without a
// rule (no location) nothing moves.
TEST(ResolutionZone, AClockTimeTheSitesClockSkipsIsMovedPastTheChange)
{
    const LocationData sydney = TestSupport::sydneyLocation();
    AstronomicalEventCalculator calculator;
    calculator.setLocation(sydney);
    const auto at = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2027, month, day), QTime(hour, minute), Qt::UTC);
    };
    struct Case
    {
        QDateTime asked;
        QDateTime resolved;
        bool moved;
    };
    const Case cases[] = {
        {at(10, 3, 2, 30), at(10, 3, 3, 30), true},  {at(10, 3, 2, 0), at(10, 3, 2, 0), false},
        {at(10, 3, 2, 1), at(10, 3, 3, 1), true},    {at(10, 3, 3, 0), at(10, 3, 3, 0), false},
        {at(10, 2, 2, 30), at(10, 2, 2, 30), false}, {at(10, 4, 2, 30), at(10, 4, 2, 30), false},
        {at(4, 4, 2, 30), at(4, 4, 2, 30), false},   {at(4, 4, 1, 59), at(4, 4, 1, 59), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.toString(Qt::ISODate).toStdString());
        Extent extent = clockExtent(c.asked.date(), c.asked.time());
        extent.setDuration(3600);
        EXPECT_EQ(resolveStart(extent, calculator), c.resolved);
        EXPECT_EQ(resolveEnd(extent, calculator), c.resolved.addSecs(3600));
        EXPECT_EQ(isMovedPastClockChange(calculator, c.asked.date(), c.asked.time()), c.moved);
    }
    // An end the clock skips: the occurrence ends when the clock reads it.
    Extent ending = clockExtent(QDate(2027, 10, 3), QTime(1, 0));
    ending.setEndDateTime(QDateTime(QDate(2027, 10, 3), QTime(2, 15)));
    EXPECT_EQ(resolveEnd(ending, calculator), at(10, 3, 3, 15));
    EXPECT_TRUE(isExtentValid(ending, calculator));

    AstronomicalEventCalculator nowhere;
    EXPECT_EQ(resolveStart(clockExtent(QDate(2027, 10, 3), QTime(2, 30)), nowhere), at(10, 3, 2, 30));
    EXPECT_FALSE(isMovedPastClockChange(nowhere, QDate(2027, 10, 3), QTime(2, 30)));
}

TEST(ResolutionZone, AutoEndsAndEndsAtTheStart)
{
    AstronomicalEventCalculator calculator;
    const Extent automatic = clockExtent(QDate(2025, 6, 1), QTime(23, 50));
    EXPECT_EQ(resolveEnd(automatic, calculator), QDateTime(QDate(2025, 6, 2), QTime(0, 20), Qt::UTC));
    EXPECT_EQ(getExtentSeconds(automatic, calculator), 1800);
    EXPECT_TRUE(isExtentValid(automatic, calculator));

    Extent same = clockExtent(QDate(2025, 6, 1), QTime(8, 0));
    same.setEndDateTime(QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
    EXPECT_FALSE(isExtentValid(same, calculator));
    same.setEndTime(QTime(8, 0, 1));
    EXPECT_TRUE(isExtentValid(same, calculator));

    // A valid date without a time starts at midnight; no date, no start.
    Extent midnight;
    midnight.setStartDate(QDate(2025, 6, 1));
    EXPECT_EQ(resolveStart(midnight, calculator), QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(resolveStart(Extent(), calculator).isValid());
    EXPECT_FALSE(isExtentValid(Extent(), calculator));
}

TEST(ResolutionZone, SunTimesWithOffsetsAndLimits)
{
    AstronomicalEventCalculator calculator;
    calculator.setLocation(location(48));
    const QDate date(2025, 9, 10);
    const QDateTime noon(date, QTime(12, 0), Qt::LocalTime);

    const QDateTime sunset = resolveDateTime(calculator, {AstroType::Sunset, -1800}, date, QTime(), 0);
    EXPECT_EQ(sunset, calculator.getSunset(noon).addSecs(-1800));

    // After a 20:00 limit the morning's sunrise is past: the next one counts.
    const QDateTime sunrise = resolveDateTime(calculator, {AstroType::Sunrise, 0}, date, QTime(20, 0), 0);
    EXPECT_EQ(sunrise, calculator.getSunrise(QDateTime(date.addDays(1), QTime(12, 0), Qt::LocalTime)));
    EXPECT_EQ(resolveDateTime(calculator, {AstroType::Sunrise, 0}, date, QTime(0, 0), 0),
              calculator.getSunrise(noon));
    EXPECT_FALSE(resolveDateTime(calculator, {AstroType::None, 0}, date, QTime(), 0).isValid());

    // An event from a clock start to the next sunrise.
    Extent night = clockExtent(date, QTime(20, 0));
    night.setEndAstroTime({AstroType::Sunrise, 0});
    night.setEndDate(date.addDays(1));
    EXPECT_TRUE(isExtentValid(night, calculator));
    night.setEndDate(date);
    EXPECT_FALSE(isExtentValid(night, calculator));
}

TEST(ResolutionZone, PolarNightHasNoNauticalDawn)
{
    AstronomicalEventCalculator calculator;
    calculator.setLocation(location(85));
    Extent extent;
    extent.setStartDate(QDate(2025, 12, 20));
    extent.setStartAstroTime({AstroType::NauticalDawn, 0});
    extent.setDuration(600);
    EXPECT_FALSE(resolveStart(extent, calculator).isValid());
    EXPECT_FALSE(isExtentValid(extent, calculator));
    EXPECT_EQ(getExtentSeconds(extent, calculator), 0);
    // A limit never passed ends the search too.
    EXPECT_FALSE(resolveDateTime(calculator, {AstroType::NauticalDawn, 0}, QDate(2025, 12, 20), QTime(23, 0), 0)
                     .isValid());

    // No location at all: no sun.
    AstronomicalEventCalculator unset;
    extent.setStartAstroTime({AstroType::Sunrise, 0});
    EXPECT_FALSE(isExtentValid(extent, unset));
}

TEST(ResolutionZone, DateTimeRecords)
{
    const DateTime record = toDateTimeRecord(QDate(2025, 3, 30), QTime(1, 2, 3));
    EXPECT_EQ(record.seconds_, 3);
    EXPECT_EQ(record.minutes_, 2);
    EXPECT_EQ(record.hours_, 1);
    EXPECT_EQ(record.dayOfWeek_, 0); // a Sunday
    EXPECT_EQ(record.day_, 29);
    EXPECT_EQ(record.month_, 2);
    EXPECT_EQ(record.year_, 25);
    EXPECT_EQ(toDateTimeRecord(QDate(1999, 1, 1), QTime(0, 0)).year_, 255);
    const DateTime invalid = toDateTimeRecord(QDate(), QTime());
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(invalid.dayOfWeek_, 7);
}

} // namespace ExtentResolutionTestFile
