/*
 * Checks how the day, week and month mappers turn a date into a page of consecutive dates. Setting
 * a date moves the page and returns whether it changed; the other calls then answer from the
 * stored first and last date. The week and month mappers take the first weekday from the default
 * locale, so the tests install a locale before they set a date.
 */
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include "scoped_default_locale.h"

#include <QDateTime>

#include <gtest/gtest.h>

using Scheduling::DayDateMapper;
using Scheduling::FullWeekDateMapper;
using Scheduling::WeekAlignedMonthDateMapper;

namespace DateMapperTestFile {

// One page to compute: the locale and row mode, the date asked for, and the first date, last date
// and day count expected.
struct MonthPageCase
{
    const char* name;
    bool sundayFirst;
    WeekAlignedMonthDateMapper::RowMode mode;
    QDate date;
    QDate first;
    QDate last;
    int days;
};

TEST(DateMapper, MonthPagesFollowTheLocaleWeekAndRowMode)
{
    // FitMonth takes as many whole weeks as the month touches: four for February 2021 from a
    // Monday, five for August 2021 and six for May 2021 from a Sunday. SixWeeks pads February 2021
    // to 42 days, up to March 14.
    const MonthPageCase cases[] = {
        {"Mon Feb 2021 fit", false, WeekAlignedMonthDateMapper::FitMonth, QDate(2021, 2, 10), QDate(2021, 2, 1),
         QDate(2021, 2, 28), 28},
        {"Mon Feb 2021 six", false, WeekAlignedMonthDateMapper::SixWeeks, QDate(2021, 2, 10), QDate(2021, 2, 1),
         QDate(2021, 3, 14), 42},
        {"Sun May 2021 fit", true, WeekAlignedMonthDateMapper::FitMonth, QDate(2021, 5, 31), QDate(2021, 4, 25),
         QDate(2021, 6, 5), 42},
        {"Mon May 2021 fit", false, WeekAlignedMonthDateMapper::FitMonth, QDate(2021, 5, 1), QDate(2021, 4, 26),
         QDate(2021, 6, 6), 42},
        {"Sun Feb 2015 fit", true, WeekAlignedMonthDateMapper::FitMonth, QDate(2015, 2, 1), QDate(2015, 2, 1),
         QDate(2015, 2, 28), 28},
        {"Sun Aug 2021 fit", true, WeekAlignedMonthDateMapper::FitMonth, QDate(2021, 8, 20), QDate(2021, 8, 1),
         QDate(2021, 9, 4), 35},
    };
    for (const MonthPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDefaultLocale locale(c.sundayFirst ? ScopedDefaultLocale::sundayFirst() : ScopedDefaultLocale::mondayFirst());
        WeekAlignedMonthDateMapper mapper;
        mapper.setRowMode(c.mode);
        EXPECT_TRUE(mapper.setDate(c.date));
        EXPECT_EQ(mapper.firstDate(), c.first);
        EXPECT_EQ(mapper.lastDate(), c.last);
        EXPECT_EQ(mapper.dayCount(), c.days);
        // QDate numbers the weekdays from Monday = 1 to Sunday = 7.
        EXPECT_EQ(mapper.firstDate().dayOfWeek(), c.sundayFirst ? 7 : 1);
    }
}

// Separates two ranges: contains() covers the whole page including days of neighbouring months,
// while isMainDate() accepts only the month itself. setDate() leaves the page alone if the date is
// already shown, setMainDate() only if it is a main date.
TEST(DateMapper, MonthMapperTellsShownFromMainDates)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::sundayFirst());
    WeekAlignedMonthDateMapper mapper;
    EXPECT_EQ(mapper.dayCount(), 1); // no page yet
    ASSERT_TRUE(mapper.setDate(QDate(2021, 5, 10)));
    // The May page runs to June 5, so June 3 is already shown and the month stays May.
    EXPECT_FALSE(mapper.setDate(QDate(2021, 6, 3)));
    EXPECT_EQ(mapper.month(), 5);
    EXPECT_TRUE(mapper.contains(QDate(2021, 4, 30)));
    EXPECT_FALSE(mapper.isMainDate(QDate(2021, 4, 30)));
    EXPECT_TRUE(mapper.isMainDate(QDate(2021, 5, 31)));
    EXPECT_FALSE(mapper.setMainDate(QDate(2021, 5, 2)));
    EXPECT_FALSE(mapper.setMainDate(QDate()));
    EXPECT_FALSE(mapper.setDate(QDate()));

    // The same June 3 does move the page here, because it is not a main date of May. Both setters
    // return false for an invalid date.
    EXPECT_TRUE(mapper.setMainDate(QDate(2021, 6, 3)));
    EXPECT_EQ(mapper.month(), 6);
    EXPECT_EQ(mapper.firstDate(), QDate(2021, 5, 30));
    EXPECT_EQ(mapper.lastDate(), QDate(2021, 7, 3));
}

TEST(DateMapper, RowModeRecomputesTheShownMonth)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    WeekAlignedMonthDateMapper mapper;
    mapper.setRowMode(WeekAlignedMonthDateMapper::SixWeeks); // no month yet: stays without a page
    EXPECT_FALSE(mapper.firstDate().isValid());
    mapper.setDate(QDate(2021, 2, 15));
    EXPECT_EQ(mapper.dayCount(), 42);
    // The page is recomputed at once from the remembered month, without another setDate():
    // February 2021 shrinks from six weeks to four.
    mapper.setRowMode(WeekAlignedMonthDateMapper::FitMonth);
    EXPECT_EQ(mapper.lastDate(), QDate(2021, 2, 28));
    EXPECT_EQ(mapper.dayCount(), 28);
}

TEST(DateMapper, WeekMapperAlignsToTheLocaleWeekStart)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    FullWeekDateMapper mapper;
    // With Monday first, a Sunday is the last day of its week, so the page goes back six days to
    // May 10.
    EXPECT_TRUE(mapper.setDate(QDate(2021, 5, 16))); // a Sunday
    EXPECT_EQ(mapper.firstDate(), QDate(2021, 5, 10));
    EXPECT_EQ(mapper.lastDate(), QDate(2021, 5, 16));
    EXPECT_EQ(mapper.dayCount(), 7);
    for (int day = 10; day <= 16; ++day)
        EXPECT_FALSE(mapper.setDate(QDate(2021, 5, day))) << day;
    EXPECT_TRUE(mapper.setDate(QDate(2021, 5, 17))); // a Monday keeps itself
    EXPECT_EQ(mapper.firstDate(), QDate(2021, 5, 17));
    EXPECT_FALSE(mapper.contains(QDate(2021, 5, 16)));
    EXPECT_TRUE(mapper.contains(QDate(2021, 5, 23)));
    EXPECT_FALSE(mapper.contains(QDate(2021, 5, 24)));
    // A week has no neighbouring month to set apart, so a shown day such as this one is a main
    // date too.
    EXPECT_TRUE(mapper.isMainDate(QDate(2021, 5, 20)));

    ScopedDefaultLocale sunday(ScopedDefaultLocale::sundayFirst());
    // May 20 is already on the page from May 17 to 23, yet the call returns true: the week now
    // starts on a Sunday, so the page differs. Being shown is not enough to keep a week page.
    EXPECT_TRUE(mapper.setDate(QDate(2021, 5, 20))); // the locale is read at each move
    EXPECT_EQ(mapper.firstDate(), QDate(2021, 5, 16));
}

TEST(DateMapper, NextDateWalksTheRange)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    FullWeekDateMapper mapper;
    mapper.setDate(QDate(2021, 5, 12));
    // The invalid date after the last one is what ends the loop below. An invalid date, or one
    // before the page, leads to the first date instead.
    EXPECT_FALSE(mapper.nextDate(mapper.lastDate()).isValid());
    EXPECT_EQ(mapper.nextDate(QDate()), mapper.firstDate());
    EXPECT_EQ(mapper.nextDate(QDate(2020, 1, 1)), mapper.firstDate());
    EXPECT_EQ(mapper.nextDate(QDate(2021, 5, 12)), QDate(2021, 5, 13));
    int walked = 0;
    for (QDate d = mapper.firstDate(); d.isValid(); d = mapper.nextDate(d))
        ++walked;
    EXPECT_EQ(walked, 7);
}

// The index is the signed distance in days from the first date, so dates outside the page give
// negative or large values. A caller that needs a position on the page has to check the range
// itself; only an invalid date gives no index.
TEST(DateMapper, IndexOfIsNotClamped)
{
    DayDateMapper mapper;
    EXPECT_EQ(mapper.indexOf(QDate(2021, 5, 1)), 0); // no date yet: the difference is 0
    mapper.setDate(QDate(2021, 5, 10));
    EXPECT_EQ(mapper.indexOf(QDate(2021, 5, 10)), 0);
    EXPECT_EQ(mapper.indexOf(QDate(2021, 5, 7)), -3);
    EXPECT_EQ(mapper.indexOf(QDate(2021, 5, 14)), 4);
    EXPECT_EQ(mapper.indexOf(QDate()), std::nullopt);
    EXPECT_FALSE(mapper.setDate(QDate(2021, 5, 10)));
}

// The accepted span is closed at both ends, from May 10 at 00:00 to May 11 at 00:00. That lets
// something ending at midnight stay on its day, but one millisecond later is already outside.
TEST(DateMapper, MidnightBelongsToTheDayBefore)
{
    DayDateMapper mapper;
    mapper.setDate(QDate(2021, 5, 10));
    EXPECT_TRUE(Scheduling::containsDateTime(mapper, QDateTime(QDate(2021, 5, 11), QTime(0, 0), Qt::UTC)));
    EXPECT_FALSE(Scheduling::containsDateTime(mapper, QDateTime(QDate(2021, 5, 11), QTime(0, 0, 1), Qt::UTC)));
    EXPECT_FALSE(Scheduling::containsDateTime(mapper, QDateTime(QDate(2021, 5, 11), QTime(0, 0, 0, 1), Qt::UTC)));
    EXPECT_TRUE(Scheduling::containsDateTime(mapper, QDateTime(QDate(2021, 5, 10), QTime(0, 0), Qt::UTC)));
    EXPECT_FALSE(Scheduling::containsDateTime(mapper, QDateTime(QDate(2021, 5, 10), QTime(0, 0), Qt::UTC).addSecs(-1)));
}

} // namespace DateMapperTestFile
