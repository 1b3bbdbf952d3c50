/*
 * Tests the packed date and time record: its byte layout, the range it accepts, and its
 * conversions to and from instants, broken-down time and Qt. The record holds local time, so each
 * test that converts to or from an instant first sets a time zone. The helper functions build a
 * record from an instant or from calendar numbers and compare its fields with calendar numbers
 * again.
 */
#include "pellin_core/date_time.h"
#include "support/scoped_time_zone.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace DateTimeTestFile {

using TestSupport::ScopedTimeZone;

// This goes through the constructor that checks the range, unlike DateTime::localFromUTC.
DateTime fromEpoch(long long seconds)
{
    return DateTime(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
}

// The year is stored from 2000, and month and day from 0: 2024-02-29 becomes 24, 1, 28. The
// weekday is not worked out from the date. It stays 0, Sunday, unless passed, so tests that
// compare it must give the right one.
DateTime record(int year, int month, int day, int hours, int minutes, int seconds, int dayOfWeek = 0)
{
    DateTime r;
    r.year_ = std::uint8_t(year - 2000);
    r.month_ = std::uint8_t(month - 1);
    r.day_ = std::uint8_t(day - 1);
    r.hours_ = std::uint8_t(hours);
    r.minutes_ = std::uint8_t(minutes);
    r.seconds_ = std::uint8_t(seconds);
    r.dayOfWeek_ = std::uint8_t(dayOfWeek);
    return r;
}

// The year, month and day accessors add the offsets back, so calendar numbers are expected; the
// other fields are compared as stored.
void expectFields(const DateTime& r, int year, int month, int day, int hours, int minutes, int seconds,
                  int dayOfWeek)
{
    EXPECT_EQ(r.year(), year);
    EXPECT_EQ(r.month(), month);
    EXPECT_EQ(r.day(), day);
    EXPECT_EQ(r.hours_, hours);
    EXPECT_EQ(r.minutes_, minutes);
    EXPECT_EQ(r.seconds_, seconds);
    EXPECT_EQ(r.dayOfWeek_, dayOfWeek);
}

TEST(DateTime, ResetRecordHoldsTheInvalidMarkers)
{
    DateTime r = record(2024, 5, 6, 7, 8, 9, 1);
    r.reset();
    // Reading the record as raw bytes also fixes the field order. The fourth byte is the weekday,
    // where 7 stands for no day because 0 to 6 are real ones; the other fields use 0xFF.
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(&r);
    const std::uint8_t expected[7] = {0xFF, 0xFF, 0xFF, 7, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
    EXPECT_FALSE(r.isValid());
    EXPECT_FALSE(r.isDateValid());
    EXPECT_FALSE(r.isTimeValid());
    EXPECT_FALSE(r.toQDateTime().isValid());
}

// The range runs from the start of 2000 to the end of 2254-01-01. Under UTC the local fields equal
// those of the instant, so both edges can be checked to the second.
TEST(DateTime, RangeOfTheTimePointConstructor)
{
    ScopedTimeZone zone("UTC0");
    EXPECT_FALSE(fromEpoch(946684799).isValid()); // 1999-12-31 23:59:59 UTC
    const DateTime first = fromEpoch(946684800);  // 2000-01-01 00:00:00 UTC
    ASSERT_TRUE(first.isValid());
    expectFields(first, 2000, 1, 1, 0, 0, 0, 6);
    const DateTime last = fromEpoch(8962271999); // 2254-01-01 23:59:59 UTC
    ASSERT_TRUE(last.isValid());
    expectFields(last, 2254, 1, 1, 23, 59, 59, 0);
    EXPECT_FALSE(fromEpoch(8962272000).isValid());
    // Half a second before the range is still outside it.
    EXPECT_FALSE(DateTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(946684799500))).isValid());
}

TEST(DateTime, LocalTimeOfAnInstant)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 2024-03-31 00:59:59 UTC is 01:59:59 CET; a second later clocks jump to 03:00 CEST.
    expectFields(DateTime::localFromUTC(1711846799), 2024, 3, 31, 1, 59, 59, 0);
    expectFields(DateTime::localFromUTC(1711846800), 2024, 3, 31, 3, 0, 0, 0);
    // No range check: the year byte wraps.
    const DateTime old = DateTime::localFromUTC(0);
    // 1970 - 2000 = -30 is stored as 226.
    EXPECT_EQ(old.year_, std::uint8_t(1970 - 2000));
}

// A std::tm counts years from 1900 and months from 0 but days from 1, so 124, 1 and 29 mean
// 2024-02-29. Its weekday, with Sunday as 0, is taken over as it is.
TEST(DateTime, FromBrokenDownTime)
{
    std::tm broken{};
    broken.tm_sec = 9;
    broken.tm_min = 5;
    broken.tm_hour = 7;
    broken.tm_wday = 4;
    broken.tm_mday = 29;
    broken.tm_mon = 1;
    broken.tm_year = 124;
    DateTime r;
    r = broken;
    expectFields(r, 2024, 2, 29, 7, 5, 9, 4);
}

// The same wall clock time maps to different offsets: noon is 11:00 UTC in January and 10:00 UTC
// in July. The weekday plays no part in toUTC, as the records here leave it at 0 although both
// days are Mondays. An invalid record gives -1.
TEST(DateTime, ToUtcAndBackAcrossDaylightSaving)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(record(2024, 1, 15, 12, 0, 0).toUTC(), 1705316400); // 11:00 UTC
    EXPECT_EQ(record(2024, 7, 15, 12, 0, 0).toUTC(), 1721037600); // 10:00 UTC
    DateTime invalid;
    EXPECT_EQ(invalid.toUTC(), -1);

    const QDateTime q = record(2024, 7, 15, 12, 30, 45, 1).toQDateTime();
    ASSERT_TRUE(q.isValid());
    EXPECT_EQ(q.date(), QDate(2024, 7, 15));
    EXPECT_EQ(q.time(), QTime(12, 30, 45));
    EXPECT_EQ(q.toSecsSinceEpoch(), 1721039445);
    // A weekday of 7 alone makes the whole record invalid, so the Qt value is invalid too.
    EXPECT_FALSE(record(2024, 7, 15, 12, 30, 45, 7).toQDateTime().isValid());
}

TEST(DateTime, AddMinutes)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DateTime r = record(2024, 12, 31, 23, 50, 30, 2);
    r.addMinutes(15);
    // The date rolls over with the time, the weekday moves on from Tuesday to Wednesday, and the
    // seconds are kept.
    expectFields(r, 2025, 1, 1, 0, 5, 30, 3);
    r.addMinutes(-15);
    expectFields(r, 2024, 12, 31, 23, 50, 30, 2);

    // Across the spring change the wall clock jumps an hour.
    DateTime spring = record(2024, 3, 31, 1, 30, 0, 0);
    // 01:30 CET is 00:30 UTC; an hour later it is 01:30 UTC, which is 03:30 CEST.
    spring.addMinutes(60);
    expectFields(spring, 2024, 3, 31, 3, 30, 0, 0);

    DateTime invalid;
    invalid.addMinutes(10);
    EXPECT_FALSE(invalid.isValid());
    // Adding to an invalid record leaves it invalid, with the weekday still at its marker.
    EXPECT_EQ(invalid.dayOfWeek_, 7);
}

TEST(DateTime, SecondsBetweenRecords)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime a = record(2024, 3, 31, 1, 0, 0);
    const DateTime b = record(2024, 3, 31, 4, 0, 0);
    // 01:00 CET is 00:00 UTC and 04:00 CEST is 02:00 UTC, so two real hours lie between them.
    EXPECT_EQ(a.secsTo(b), 2 * 3600); // one hour is skipped that night
    EXPECT_EQ(b.secsTo(a), -2 * 3600);
}

// Only isValid needs the weekday. The date and time parts are judged separately, so a record that
// lacks one can still show the other as text.
TEST(DateTime, Validity)
{
    EXPECT_TRUE(record(2024, 2, 29, 23, 59, 59, 4).isValid());
    DateTime noDayOfWeek = record(2024, 2, 29, 23, 59, 59, 7);
    EXPECT_FALSE(noDayOfWeek.isValid());
    EXPECT_TRUE(noDayOfWeek.isDateValid());
    EXPECT_TRUE(noDayOfWeek.isTimeValid());

    DateTime noTime = record(2024, 2, 29, 0, 0, 0, 4);
    noTime.minutes_ = 0xFF;
    EXPECT_FALSE(noTime.isTimeValid());
    EXPECT_TRUE(noTime.isDateValid());
    EXPECT_EQ(noTime.timeString(false), "");
    EXPECT_EQ(noTime.dateString(), "29 Feb 2024");

    DateTime noDate = record(2024, 2, 29, 7, 5, 9, 4);
    noDate.month_ = 0xFF;
    EXPECT_FALSE(noDate.isDateValid());
    EXPECT_EQ(noDate.dateString(), "");
    EXPECT_EQ(noDate.timeString(true), "07:05:09");
}

TEST(DateTime, ComparisonIgnoresTheDayOfWeek)
{
    EXPECT_EQ(record(2024, 5, 6, 7, 8, 9, 1), record(2024, 5, 6, 7, 8, 9, 4));
    EXPECT_TRUE(record(2024, 5, 6, 7, 8, 9).isSameDate(record(2024, 5, 6, 23, 0, 0)));
    EXPECT_FALSE(record(2024, 5, 6, 7, 8, 9).isSameDate(record(2025, 5, 6, 7, 8, 9)));

    // Ordered by year, month, day, hours, minutes, seconds.
    const DateTime ordered[] = {
        record(2023, 12, 31, 23, 59, 59), record(2024, 1, 1, 0, 0, 0),  record(2024, 1, 1, 0, 0, 1),
        record(2024, 1, 1, 0, 1, 0),      record(2024, 1, 1, 1, 0, 0),  record(2024, 1, 2, 0, 0, 0),
        record(2024, 2, 1, 0, 0, 0),
    };
    // In nearly every neighbouring pair the lower fields fall back as a higher one rises, so
    // comparing the fields in the wrong order would fail.
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << i;
        EXPECT_LE(ordered[i], ordered[i + 1]) << i;
        EXPECT_GT(ordered[i + 1], ordered[i]) << i;
        EXPECT_GE(ordered[i + 1], ordered[i]) << i;
        EXPECT_NE(ordered[i], ordered[i + 1]) << i;
    }
    // The invalid record sorts after every valid one.
    EXPECT_LT(record(2254, 12, 31, 23, 59, 59), DateTime());
}

// Numbers are padded to two digits, and an invalid record gives empty texts.
TEST(DateTime, Texts)
{
    const DateTime r = record(2021, 3, 5, 7, 5, 9, 5);
    EXPECT_EQ(r.timeString(false), "07:05");
    EXPECT_EQ(r.timeString(true), "07:05:09");
    EXPECT_EQ(r.dateString(), "05 Mar 2021");
    EXPECT_EQ(DateTime().timeString(true), "");
    EXPECT_EQ(DateTime().dateString(), "");
}

} // namespace DateTimeTestFile
