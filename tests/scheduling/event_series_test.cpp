/*
 * Checks which dates a recurring event falls on, from its first extent, rule, recurrence end,
 * exclusions and changed occurrences. Each test builds a series, adjusts it in place through the
 * references it hands out, and expands it over a window of dates with a calculator that has no
 * location. The same series is then asked for single instances, counts or last dates, which must
 * agree with the expansion.
 */
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/event/event_series.h"
#include "scheduling/util/occurrence_expansion.h"

#include <gtest/gtest.h>

namespace EventSeriesTestFile {

using namespace Scheduling;

// Without a location no sun event resolves: a sun-relative occurrence is one
// that cannot be resolved.
struct SeriesTest : ::testing::Test
{
    // Each series starts at 18:00 and lasts an hour, so the tests differ only in first date, rule
    // and what they alter afterwards.
    EventSeries series(const QDate& start, const RecurrenceRule& rule)
    {
        EventSeries s;
        Extent first;
        first.setStartDate(start);
        first.setStartTime(QTime(18, 0));
        first.setDuration(3600);
        s.setFirstExtent(first);
        s.setRule(rule);
        return s;
    }
    // A null date leaves that side of the window open, and a maxCount of -1 sets no limit; with no
    // end of any kind the result is empty.
    QList<QDate> expand(const EventSeries& s, const QDate& from, const QDate& to, int maxCount = -1)
    {
        return expandOccurrenceDates(s, calculator, from, to, maxCount);
    }

    AstronomicalEventCalculator calculator;
};

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

TEST_F(SeriesTest, WeeklyRuleStartingOffItsDays)
{
    // Mondays, starting on Wednesday 2 March 2022.
    EventSeries s = series(d(2022, 3, 2), RecurrenceRule::weekly(DayFlag::Monday));
    // 2 March is no Monday, so the expansion leaves it out, while occurrenceDates() below lists it
    // as the event's first occurrence.
    EXPECT_EQ(expand(s, QDate(), d(2022, 3, 22)), (QList<QDate>{d(2022, 3, 7), d(2022, 3, 14), d(2022, 3, 21)}));
    EXPECT_EQ(occurrenceDates(s, calculator, QDate(), d(2022, 3, 22), false),
              (QList<QDate>{d(2022, 3, 2), d(2022, 3, 7), d(2022, 3, 14), d(2022, 3, 21)}));
    // The counts include the start that is off the rule: 2, 7, 14 and 21 March make four.
    EXPECT_EQ(countOccurrencesUntil(s, calculator, d(2022, 3, 22)), 4);
    EXPECT_EQ(countFirstOccurrences(s, calculator, 2), 2);
}

TEST_F(SeriesTest, CountsUseUpExclusionsButNotUnresolvedOccurrences)
{
    EventSeries s = series(d(2022, 3, 1), RecurrenceRule::daily());
    s.getRecurrenceEnd().setCount(5);
    // The five counted dates are 1 to 5 March; the excluded third still uses up its turn, so four
    // remain and 6 March is not added.
    s.addExcludedDate(d(2022, 3, 3));
    EXPECT_EQ(allOccurrenceDates(s, calculator),
              (QList<QDate>{d(2022, 3, 1), d(2022, 3, 2), d(2022, 3, 4), d(2022, 3, 5)}));

    s.clearExclusions();
    // changeFor() hands out the stored change itself, so setting the sun start here alters the
    // series. The unresolved 3 March is not counted, and the run reaches 6 March to make up five.
    Extent& third = s.changeFor(d(2022, 3, 3));
    third.setStartAstroTime({AstroType::Sunset, 0}); // no location: never resolves
    EXPECT_EQ(allOccurrenceDates(s, calculator),
              (QList<QDate>{d(2022, 3, 1), d(2022, 3, 2), d(2022, 3, 4), d(2022, 3, 5), d(2022, 3, 6)}));

    // getInstance accepts the count-th recurrence after the first occurrence.
    EXPECT_EQ(s.getInstance(d(2022, 3, 6)).seriesDate, d(2022, 3, 6));
    EXPECT_FALSE(s.getInstance(d(2022, 3, 7)).seriesDate.isValid());
    // getLastDate() takes no calculator and gives the same bound as getInstance(): 1 March plus
    // five days.
    EXPECT_EQ(s.getLastDate(), d(2022, 3, 6));
}

TEST_F(SeriesTest, MonthlyAndYearlyDates)
{
    // A month without the day is skipped, not shortened: no date in February or April for day 31,
    // and none in February for day 30.
    EventSeries on31 = series(d(2022, 1, 1), RecurrenceRule::monthlyByDate(31));
    EXPECT_EQ(expand(on31, d(2022, 1, 1), d(2022, 6, 1)),
              (QList<QDate>{d(2022, 1, 31), d(2022, 3, 31), d(2022, 5, 31)}));
    EventSeries on30 = series(d(2022, 1, 1), RecurrenceRule::monthlyByDate(30));
    EXPECT_EQ(expand(on30, d(2022, 3, 1), d(2022, 5, 31)),
              (QList<QDate>{d(2022, 3, 30), d(2022, 4, 30), d(2022, 5, 30)}));

    // A yearly rule from 29 February keeps to leap years, so the window from 2025 first meets
    // 2028.
    EventSeries leap = series(d(2024, 2, 29), RecurrenceRule::yearly());
    EXPECT_EQ(expand(leap, d(2025, 1, 1), d(2033, 1, 1)), (QList<QDate>{d(2028, 2, 29), d(2032, 2, 29)}));

    // The until date is inclusive; `to` is exclusive.
    EventSeries every10 = series(d(2022, 2, 25), RecurrenceRule::daily(10));
    // The ten-day steps are counted from the start and not from the window: 25 February plus 10
    // days is 7 March.
    EXPECT_EQ(expand(every10, d(2022, 3, 1), d(2022, 3, 8)), QList<QDate>{d(2022, 3, 7)});
    EXPECT_TRUE(expand(every10, d(2022, 3, 1), d(2022, 3, 7)).isEmpty());
    EXPECT_EQ(expand(every10, QDate(), QDate(), 3), (QList<QDate>{d(2022, 2, 25), d(2022, 3, 7), d(2022, 3, 17)}));
    EXPECT_TRUE(expand(every10, QDate(), QDate()).isEmpty()); // unbounded: refused
    every10.getRecurrenceEnd().setEndDate(d(2022, 3, 17));
    EXPECT_EQ(expand(every10, QDate(), QDate()), (QList<QDate>{d(2022, 2, 25), d(2022, 3, 7), d(2022, 3, 17)}));
}

// Weekly and monthly rules keep their interval grid in the expansion, as
// matching and stepping do; yearly-by-date and yearly-by-day rules step too.
TEST_F(SeriesTest, IntervalGridsAndYearlyByRules)
{
    RecurrenceRule fortnightly = RecurrenceRule::weekly(DayFlag::Monday);
    fortnightly.setInterval(2);
    EventSeries s = series(d(2022, 3, 7), fortnightly);
    const QList<QDate> weeks = expand(s, d(2022, 3, 1), d(2022, 4, 30));
    EXPECT_EQ(weeks, (QList<QDate>{d(2022, 3, 7), d(2022, 3, 21), d(2022, 4, 4), d(2022, 4, 18)}));
    for (const QDate& date : weeks)
        EXPECT_EQ(s.getInstance(date).seriesDate, date);
    // 14 March is a Monday, but it lies one week after the start and so between the two-week
    // steps.
    EXPECT_FALSE(s.getInstance(d(2022, 3, 14)).seriesDate.isValid());

    RecurrenceRule quarterly = RecurrenceRule::monthlyByDate(15);
    quarterly.setInterval(3);
    EventSeries q = series(d(2022, 11, 15), quarterly);
    // Three-month steps carry over the year's end: November 2022 is followed by February 2023.
    EXPECT_EQ(expand(q, QDate(), d(2023, 9, 1)), (QList<QDate>{d(2022, 11, 15), d(2023, 2, 15), d(2023, 5, 15), d(2023, 8, 15)}));

    EventSeries byDate = series(d(2022, 1, 1), RecurrenceRule::yearlyByDate(MonthFlags(MonthFlag::March) | MonthFlag::June, 10));
    EXPECT_EQ(expand(byDate, QDate(), d(2023, 4, 1)), (QList<QDate>{d(2022, 3, 10), d(2022, 6, 10), d(2023, 3, 10)}));
    // The start on 1 January matches neither 10 March nor 10 June, so it is listed here and
    // counted below, but is absent from the plain expansion.
    EXPECT_EQ(occurrenceDates(byDate, calculator, QDate(), d(2022, 7, 1), false),
              (QList<QDate>{d(2022, 1, 1), d(2022, 3, 10), d(2022, 6, 10)}));
    EXPECT_EQ(countOccurrencesUntil(byDate, calculator, d(2022, 7, 1)), 3);
    EXPECT_EQ(lastOccurrenceDate(byDate, calculator, QDate(), d(2022, 12, 31)), d(2022, 6, 10));
    // A start off the rule does not use up the count: both counted dates are rule dates.
    byDate.getRecurrenceEnd().setCount(2);
    EXPECT_EQ(allOccurrenceDates(byDate, calculator), (QList<QDate>{d(2022, 3, 10), d(2022, 6, 10)}));
}

TEST_F(SeriesTest, AnnualCountedRuns)
{
    EventSeries s = series(d(2024, 7, 1), RecurrenceRule::daily());
    s.getRecurrenceEnd().setCount(3);
    s.setRecurAnnually(true);
    // The count limits each year's run and not the whole series: three days from 1 July come back
    // in 2025. As the runs repeat every year, there is no last date below.
    EXPECT_EQ(expand(s, d(2025, 7, 1), d(2025, 8, 1)), (QList<QDate>{d(2025, 7, 1), d(2025, 7, 2), d(2025, 7, 3)}));
    EXPECT_EQ(s.getInstance(d(2025, 7, 2)).seriesDate, d(2025, 7, 2));
    EXPECT_FALSE(s.getLastDate().isValid());

    // A 29 February start has its anniversary on 28 February in common years.
    EventSeries leap = series(d(2024, 2, 29), RecurrenceRule::daily());
    leap.getRecurrenceEnd().setCount(2);
    leap.setRecurAnnually(true);
    EXPECT_EQ(expand(leap, d(2025, 2, 1), d(2025, 3, 31)), (QList<QDate>{d(2025, 2, 28), d(2025, 3, 1)}));
}

TEST_F(SeriesTest, ChangedOccurrences)
{
    EventSeries s = series(d(2022, 3, 1), RecurrenceRule::daily());
    s.getRecurrenceEnd().setEndDate(d(2022, 3, 31));
    // The reference points into the series, so the move and the new time take effect there without
    // being set back.
    Extent& moved = s.changeFor(d(2022, 3, 10));
    moved.moveToDate(d(2022, 3, 12));
    moved.setStartTime(QTime(9, 0));
    const Extent changed = moved;

    // A changed occurrence is found by its series date, 10 March, and by the day it moved to. On
    // 12 March it comes before the plain occurrence of that day, and seriesDate still tells where
    // it belongs.
    EXPECT_EQ(s.getInstanceExtent(d(2022, 3, 10)), changed);
    const EventOccurrence on12 = s.getInstance(d(2022, 3, 12));
    EXPECT_EQ(on12.extent, changed);
    EXPECT_EQ(on12.seriesDate, d(2022, 3, 10));

    // Exclusions are held against the day an occurrence really takes place: excluding 10 March
    // leaves the moved one alone, excluding 12 March removes it.
    s.addExcludedDate(d(2022, 3, 10));
    EXPECT_EQ(s.getInstanceExtent(d(2022, 3, 10)), changed);
    s.clearExclusions();
    s.addExcludedDate(d(2022, 3, 12));
    EXPECT_TRUE(s.getInstanceExtent(d(2022, 3, 10)).isNull());
    EXPECT_FALSE(expand(s, QDate(), QDate()).contains(d(2022, 3, 10)));
    EXPECT_TRUE(s.removeExcludedDate(d(2022, 3, 12)));
    EXPECT_FALSE(s.removeExcludedDate(d(2022, 3, 12)));

    // The last plain occurrence skips the changed date; with changes it is found by its actual date.
    EXPECT_EQ(lastOccurrenceDate(s, calculator, d(2022, 3, 9), d(2022, 3, 10)), d(2022, 3, 9));
    EXPECT_EQ(lastOccurrenceWithChanges(s, calculator, d(2022, 3, 9), d(2022, 3, 12)), d(2022, 3, 12));

    s.changeFor(d(2022, 3, 20));
    // Both drops go by series date and keep the date they are given. The change of 10 March
    // survives the first, and goes with the second although it takes place on 12 March, after the
    // limit.
    s.dropChangesAfter(d(2022, 3, 10));
    EXPECT_TRUE(s.hasChange(d(2022, 3, 10)));
    EXPECT_FALSE(s.hasChange(d(2022, 3, 20)));
    s.dropChangesBefore(d(2022, 3, 11));
    EXPECT_TRUE(s.getChanges().empty());
}

TEST_F(SeriesTest, ExclusionsAndInvalidRules)
{
    EventSeries s = series(d(2022, 3, 1), RecurrenceRule::daily());
    s.addExclusion({d(2022, 3, 5), d(2022, 3, 7)});
    s.addExclusion({d(2022, 3, 6), d(2022, 3, 8)});
    // An exclusion equal to a stored one is not added again, so two remain; the overlapping ranges
    // give each day from 5 to 8 March once.
    s.addExclusion({d(2022, 3, 5), d(2022, 3, 7)});
    EXPECT_EQ(s.getExclusions().size(), 2u);
    EXPECT_EQ(s.getExcludedDates(), (QList<QDate>{d(2022, 3, 5), d(2022, 3, 6), d(2022, 3, 7), d(2022, 3, 8)}));

    RecurrenceRule zero = RecurrenceRule::daily();
    // An interval of zero would never move on from the start, so the rule yields nothing; a count
    // of zero does the same below.
    zero.setInterval(0);
    EXPECT_TRUE(expand(series(d(2022, 3, 1), zero), QDate(), d(2023, 1, 1)).isEmpty());
    EventSeries badEnd = series(d(2022, 3, 1), RecurrenceRule::daily());
    badEnd.getRecurrenceEnd().setCount(0);
    EXPECT_TRUE(expand(badEnd, QDate(), d(2023, 1, 1)).isEmpty());
    // An occurrence that never resolves ends the search rather than hanging it.
    EventSeries never = series(d(2022, 3, 1), RecurrenceRule::daily());
    never.getFirstExtent().setStartAstroTime({AstroType::Sunrise, 0});
    EXPECT_TRUE(expand(never, QDate(), QDate(), 3).isEmpty());
    // A stored count of billions ends with the last schedulable year.
    EventSeries huge = series(d(2022, 3, 1), RecurrenceRule::daily(1000));
    huge.getRecurrenceEnd().setCount(0x7FFFFFFF);
    const QList<QDate> dates = allOccurrenceDates(huge, calculator);
    ASSERT_FALSE(dates.isEmpty());
    EXPECT_LE(dates.last(), d(9999, 12, 31));
    // One more step of 1000 days would pass the last year, which shows that the search did not
    // stop early.
    EXPECT_GT(dates.last().addDays(1000), d(9999, 12, 31));
}

} // namespace EventSeriesTestFile
