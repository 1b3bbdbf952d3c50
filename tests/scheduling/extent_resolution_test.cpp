// Resolution of extents into date-times. The suite runs with TZ set to UTC,
// Europe/Berlin and Australia/Sydney (see tests/CMakeLists.txt).

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/event/extent.h"
#include "scheduling/util/extent_resolution.h"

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
