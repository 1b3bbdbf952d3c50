/*
 * Pins the calendar helpers: names, weekday and month arithmetic, month lengths and the local
 * offset from UTC. The None values run through the tests as the mark for no day or no month, and
 * most of the expectations at the edges say what each helper makes of them. Apart from the offset
 * test, which sets its own time zone, the cases work on plain dates and enum values.
 */
#include "pellin_core/calendar.h"
#include "support/scoped_time_zone.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

namespace CalendarTestFile {

using namespace Pellin;

// None and values outside the enum give an empty string, so callers can show the result without
// checking first.
TEST(Calendar, DisplayNamesAndOutOfRange)
{
    EXPECT_EQ(dayString(Day::Sunday), "Sunday");
    EXPECT_EQ(dayString(Day::Saturday), "Saturday");
    EXPECT_EQ(dayString(Day::None), "");
    EXPECT_EQ(dayStringShort(Day::Wednesday), "Wed");
    EXPECT_EQ(weekString(Week::Last), "Last");
    EXPECT_EQ(weekString(Week::Every), "Every");
    EXPECT_EQ(weekString(static_cast<Week>(7)), "");
    EXPECT_EQ(monthString(Month::January), "January");
    EXPECT_EQ(monthString(Month::December), "December");
    EXPECT_EQ(monthString(Month::None), "");
    EXPECT_EQ(recurTypeString(RecurType::MonthlyOnDayOfWeek), "Monthly on day of week");
    EXPECT_EQ(recurTypeString(RecurType::Hourly), "Hourly");
    EXPECT_EQ(recurTypeString(static_cast<RecurType>(8)), "");
}

TEST(Calendar, DaysBetweenQtAndOurs)
{
    EXPECT_EQ(getDay(Qt::Sunday), Day::Sunday);
    EXPECT_EQ(getDay(Qt::Monday), Day::Monday);
    EXPECT_EQ(getDay(Qt::Saturday), Day::Saturday);
    // 0 is no day of the week, yet a value the type can hold (8 cannot).
    EXPECT_EQ(getDay(static_cast<Qt::DayOfWeek>(0)), Day::None);
    EXPECT_EQ(getDay(QDate(2024, 3, 3)), Day::Sunday);
    EXPECT_EQ(getDay(QDate()), Day::None);
    // The way back to Qt is not an exact inverse: Qt has no value for None, so None becomes
    // Sunday, and getDay would then turn that into Day::Sunday.
    EXPECT_EQ(getDayOfWeek(Day::Friday), Qt::Friday);
    EXPECT_EQ(getDayOfWeek(Day::Sunday), Qt::Sunday);
    EXPECT_EQ(getDayOfWeek(Day::None), Qt::Sunday);

    EXPECT_EQ(addDays(Day::Saturday, 1), Day::Sunday);
    EXPECT_EQ(addDays(Day::Sunday, -1), Day::Saturday);
    // Whole weeks drop out for negative counts as well: -15 is two weeks and one day back, so
    // Tuesday becomes Monday.
    EXPECT_EQ(addDays(Day::Tuesday, -15), Day::Monday);
    EXPECT_EQ(addDays(Day::None, 3), Day::None);
}

// Despite the function's name, a date that already falls on the wanted day is returned unchanged.
// Otherwise the result is one to six days later: from Wednesday the 15th, Monday is the 20th.
// Without a valid weekday the date comes back as it was.
TEST(Calendar, FirstDayOfWeekOnOrAfterDate)
{
    const QDate wednesday(2024, 5, 15);
    EXPECT_EQ(firstDayOfWeekAfterDate(Day::Wednesday, wednesday), wednesday);
    EXPECT_EQ(firstDayOfWeekAfterDate(Day::Friday, wednesday), QDate(2024, 5, 17));
    EXPECT_EQ(firstDayOfWeekAfterDate(Day::Monday, wednesday), QDate(2024, 5, 20));
    EXPECT_EQ(firstDayOfWeekAfterDate(Day::None, wednesday), wednesday);
    EXPECT_EQ(firstDayOfWeekAfterDate(Qt::Sunday, wednesday), QDate(2024, 5, 19));
    EXPECT_EQ(firstDayOfWeekAfterDate(static_cast<Qt::DayOfWeek>(0), wednesday), wednesday);
}

// With false, the last seven days of the month count as Last; with true, weeks are counted from
// the 1st alone. March has 31 days, so the 25th is the first day of the last week and the 24th is
// still Fourth. Days 1 to 7 are First and the 8th starts Second.
TEST(Calendar, WeekOfMonth)
{
    EXPECT_EQ(toMonthWeek(QDate(2024, 3, 29), false), Week::Last);
    EXPECT_EQ(toMonthWeek(QDate(2024, 3, 29), true), Week::Fifth);
    EXPECT_EQ(toMonthWeek(QDate(2024, 3, 24), false), Week::Fourth);
    EXPECT_EQ(toMonthWeek(QDate(2024, 3, 25), false), Week::Last);
    EXPECT_EQ(toMonthWeek(QDate(2024, 3, 7), true), Week::First);
    EXPECT_EQ(toMonthWeek(QDate(2024, 3, 8), true), Week::Second);
}

// The bool says whether the year is a leap year and matters only for February. Month::None has the
// length -1, and no day is valid in it.
TEST(Calendar, MonthLengths)
{
    EXPECT_EQ(numberOfDaysInMonth(Month::January, false), 31);
    EXPECT_EQ(numberOfDaysInMonth(Month::April, false), 30);
    EXPECT_EQ(numberOfDaysInMonth(Month::November, true), 30);
    EXPECT_EQ(numberOfDaysInMonth(Month::February, false), 28);
    EXPECT_EQ(numberOfDaysInMonth(Month::February, true), 29);
    EXPECT_EQ(numberOfDaysInMonth(Month::None, false), -1);

    EXPECT_TRUE(isDayInMonthValid(29, Month::February, true));
    EXPECT_FALSE(isDayInMonthValid(29, Month::February, false));
    EXPECT_TRUE(isDayInMonthValid(31, Month::December, false));
    EXPECT_FALSE(isDayInMonthValid(31, Month::June, false));
    EXPECT_FALSE(isDayInMonthValid(0, Month::June, false));
    EXPECT_FALSE(isDayInMonthValid(1, Month::None, false));
}

TEST(Calendar, MonthConversions)
{
    EXPECT_EQ(toMonth(QDate(2024, 7, 4)), Month::July);
    EXPECT_EQ(toMonth(QDate()), Month::None);
    EXPECT_EQ(toQDateMonth(Month::July), 7);
    EXPECT_EQ(toQDateMonth(Month::None), 0);
    EXPECT_TRUE(isSpecificMonth(Month::December));
    EXPECT_FALSE(isSpecificMonth(Month::None));
    EXPECT_EQ(toDate(Month::September, 2023), QDate(2023, 9, 1));
    EXPECT_EQ(toDate(MonthAndYear{Month::February, 2024}), QDate(2024, 2, 1));
    // None maps to month 0, which QDate does not accept, so the resulting date is invalid.
    EXPECT_FALSE(toDate(Month::None, 2023).isValid());

    EXPECT_TRUE((MonthAndYear{Month::December, 1999}).isValid());
    EXPECT_FALSE((MonthAndYear{Month::None, 1999}).isValid());
    // Year 0 is refused, as in QDate, which has no such year.
    EXPECT_FALSE((MonthAndYear{Month::May, 0}).isValid());
}

TEST(Calendar, AddMonths)
{
    struct Case
    {
        int n;
        MonthAndYear expected;
    };
    const MonthAndYear january2000{Month::January, 2000};
    // Starting in January puts the year change right below the start: -1 already lands in 1999,
    // while 11 still stays in 2000. The count -13 checks a full year plus one more step across
    // that edge.
    const Case cases[] = {
        {-12, {Month::January, 1999}}, {-1, {Month::December, 1999}}, {13, {Month::February, 2001}},
        {0, {Month::January, 2000}},   {-13, {Month::December, 1998}}, {11, {Month::December, 2000}},
    };
    for (const Case& c : cases) {
        const MonthAndYear result = addMonths(january2000, c.n);
        EXPECT_EQ(result.month, c.expected.month) << c.n;
        EXPECT_EQ(result.year, c.expected.year) << c.n;
    }
    EXPECT_EQ(addMonths(MonthAndYear{Month::None, 2000}, 5).month, Month::None);
    // Without a year the month simply wraps round: November + 3 is February.
    EXPECT_EQ(addMonths(Month::November, 3), Month::February);
    EXPECT_EQ(addMonths(Month::January, -1), Month::December);
    EXPECT_EQ(addMonths(Month::None, 1), Month::None);
}

TEST(Calendar, LocalOffsetFollowsTheTimeZone)
{
    // Central European time: one hour east of UTC in winter, two in summer.
    TestSupport::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // In a POSIX zone string the offset counts westward, so CET-1 means one hour east of UTC. The
    // result is in seconds, positive to the east.
    EXPECT_EQ(getLocalOffsetTime(1704067200), 3600); // 2024-01-01 00:00 UTC
    EXPECT_EQ(getLocalOffsetTime(1719792000), 7200); // 2024-07-01 00:00 UTC
}

} // namespace CalendarTestFile
