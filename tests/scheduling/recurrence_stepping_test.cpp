/*
 * Checks two views of a recurrence rule against each other: occurrenceAfter, which steps to the
 * n-th due date after a given date, and matches, which says whether a date is due. Both count from
 * an anchor date, which fixes the phase of the interval grid. Tables of dates pin single steps
 * first, then day-by-day scans show that stepping reaches exactly the dates that match. The last
 * test feeds raw types, intervals and payloads through the setters and asks mainly that each
 * search comes to an end.
 */
#include "scheduling/event/recurrence_rule.h"

#include <QDate>

#include <gtest/gtest.h>

namespace RecurrenceSteppingTestFile {

using namespace Scheduling;

// Takes raw bits so that a case can combine weeks in one number: 0x18 below selects the fourth and
// the last week together.
WeekFlags weeks(unsigned bits)
{
    return WeekFlags(static_cast<unsigned char>(bits));
}

// The rule is passed by value, so the caller's rule keeps its interval and monThu can serve both
// the weekly and the two-weekly cases.
RecurrenceRule withInterval(RecurrenceRule rule, std::uint16_t interval)
{
    rule.setInterval(interval);
    return rule;
}

// One question to occurrenceAfter and its answer: the n-th due date after date, on the grid
// counted from anchor. A default QDate() in expected means that no date may be found.
struct Step
{
    const char* what;
    RecurrenceRule rule;
    QDate date;
    QDate anchor;
    int n;
    QDate expected;
};

void checkSteps(const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.rule.occurrenceAfter(s.date, s.anchor, s.n), s.expected)
            << s.rule.occurrenceAfter(s.date, s.anchor, s.n).toString(Qt::ISODate).toStdString();
    }
}

TEST(RecurrenceStepping, NthOccurrenceByType)
{
    // Anchor of the daily cases: every third day from it gives 1, 4 and 7 March, so 2 March steps
    // to the 4th, and 5 March, off the grid, has no answer for n 0.
    const QDate march1(2025, 3, 1);
    const QDate monday(2025, 1, 6);
    // With an interval of 2 the week of 13 January drops out: from Monday the 6th the due dates
    // are 9, 20 and 23 January and 3 February, which gives the answers for n 2 and n 4.
    const RecurrenceRule monThu = RecurrenceRule::weekly(DayFlags(DayFlag::Monday) | DayFlag::Thursday);
    // Months without the wanted day are skipped, not shortened: after 31 January the 31st falls
    // next on 31 March. Two week bits that hit the same day count once: in February 2021 the
    // fourth Monday is also the last, so the second occurrence is 22 March. A Once rule gives back
    // the date it was asked about, even for n 4.
    checkSteps({
        {"daily 3 from off the grid", RecurrenceRule::daily(3), QDate(2025, 3, 2), march1, 1, QDate(2025, 3, 4)},
        {"daily 3, second", RecurrenceRule::daily(3), march1, march1, 2, QDate(2025, 3, 7)},
        {"daily, n 0 on the grid", RecurrenceRule::daily(3), QDate(2025, 3, 4), march1, 0, QDate(2025, 3, 4)},
        {"daily, n 0 off the grid", RecurrenceRule::daily(3), QDate(2025, 3, 5), march1, 0, QDate()},
        {"weekly mon+thu 1", monThu, monday, monday, 1, QDate(2025, 1, 9)},
        {"weekly mon+thu 2", monThu, monday, monday, 2, QDate(2025, 1, 13)},
        {"weekly mon+thu 3", monThu, monday, monday, 3, QDate(2025, 1, 16)},
        {"weekly mon+thu every 2nd week, 2", withInterval(monThu, 2), monday, monday, 2, QDate(2025, 1, 20)},
        {"weekly mon+thu every 2nd week, 4", withInterval(monThu, 2), monday, monday, 4, QDate(2025, 2, 3)},
        {"monthly 31st 1", RecurrenceRule::monthlyByDate(31), QDate(2025, 1, 10), QDate(2025, 1, 10), 1,
         QDate(2025, 1, 31)},
        {"monthly 31st 2", RecurrenceRule::monthlyByDate(31), QDate(2025, 1, 10), QDate(2025, 1, 10), 2,
         QDate(2025, 3, 31)},
        {"monthly 15th", RecurrenceRule::monthlyByDate(15), QDate(2025, 1, 20), QDate(2025, 1, 20), 1,
         QDate(2025, 2, 15)},
        {"monthly 15th, 13th time", RecurrenceRule::monthlyByDate(15), QDate(2025, 1, 15), QDate(2025, 1, 15), 13,
         QDate(2026, 2, 15)},
        {"monthly last+fourth monday", RecurrenceRule::monthlyByDay(weeks(0x18), DayFlag::Monday),
         QDate(2021, 2, 1), QDate(2021, 2, 1), 2, QDate(2021, 3, 22)},
        {"monthly first friday every 5 months", withInterval(RecurrenceRule::monthlyByDay(WeekFlag::First, DayFlag::Friday), 5),
         QDate(2024, 11, 1), QDate(2024, 11, 1), 1, QDate(2025, 4, 4)},
        {"yearly leap day", RecurrenceRule::yearly(), QDate(2024, 2, 29), QDate(2024, 2, 29), 1, QDate(2028, 2, 29)},
        {"yearly leap day from march", RecurrenceRule::yearly(), QDate(2024, 3, 1), QDate(2024, 2, 29), 1,
         QDate(2028, 2, 29)},
        {"yearly", RecurrenceRule::yearly(), QDate(2025, 7, 4), QDate(2025, 7, 4), 3, QDate(2028, 7, 4)},
        {"yearly by date", RecurrenceRule::yearlyByDate(MonthFlags(MonthFlag::March) | MonthFlag::September, 10, 2),
         QDate(2025, 3, 10), QDate(2025, 3, 10), 1, QDate(2025, 9, 10)},
        {"yearly by date, next grid year", RecurrenceRule::yearlyByDate(MonthFlags(MonthFlag::March) | MonthFlag::September, 10, 2),
         QDate(2025, 9, 10), QDate(2025, 3, 10), 1, QDate(2027, 3, 10)},
        {"yearly by date, n 2 unsupported", RecurrenceRule::yearlyByDate(MonthFlag::March, 10),
         QDate(2025, 3, 10), QDate(2025, 3, 10), 2, QDate()},
        {"yearly by day", RecurrenceRule::yearlyByDay(MonthFlag::May, DayFlag::Monday, WeekFlag::Last),
         QDate(2025, 5, 26), QDate(2025, 5, 26), 1, QDate(2026, 5, 25)},
        {"once", RecurrenceRule(), QDate(2025, 5, 26), QDate(2025, 5, 26), 4, QDate(2025, 5, 26)},
    });
}

// Searches that can never succeed end with no date.
TEST(RecurrenceStepping, RulesThatNeverFallDueAnswerNoDate)
{
    // The first two grids never touch a month with the wanted day: twelve months from April is
    // again April, with 30 days, and four-year steps from 2025 give only odd years. A search that
    // waits for a hit without a bound would not return here.
    checkSteps({
        {"31st every 12 months from April", withInterval(RecurrenceRule::monthlyByDate(31), 12), QDate(2025, 4, 1),
         QDate(2025, 4, 1), 1, QDate()},
        {"29 February every 4 years from a common year", RecurrenceRule::yearlyByDate(MonthFlag::February, 29, 4),
         QDate(2025, 1, 1), QDate(2025, 1, 1), 1, QDate()},
        {"30 February", RecurrenceRule::yearlyByDate(MonthFlag::February, 30), QDate(2025, 1, 1), QDate(2025, 1, 1),
         1, QDate()},
        {"huge count", RecurrenceRule::monthlyByDate(31), QDate(2025, 1, 1), QDate(2025, 1, 1), 2000000000, QDate()},
    });
    // And one that does, after skipping common years.
    EXPECT_EQ(RecurrenceRule::yearlyByDate(MonthFlag::February, 29, 1).occurrenceAfter(QDate(2025, 1, 1), 1),
              QDate(2028, 2, 29));
}

TEST(RecurrenceMatching, InvalidAnchorMatchesNothing)
{
    // 3 March 2025 is the first Monday of its month, so this one date fits each recurring rule in
    // the list.
    const QDate date(2025, 3, 3);
    const RecurrenceRule rules[] = {
        RecurrenceRule(),
        RecurrenceRule::daily(1),
        RecurrenceRule::weekly(DayFlag::Monday),
        RecurrenceRule::monthlyByDay(WeekFlag::First, DayFlag::Monday),
        RecurrenceRule::monthlyByDate(3),
        RecurrenceRule::yearly(),
        RecurrenceRule::yearlyByDate(MonthFlag::March, 3),
        RecurrenceRule::yearlyByDay(MonthFlag::March, DayFlag::Monday, WeekFlag::First),
    };
    for (const RecurrenceRule& rule : rules) {
        EXPECT_FALSE(rule.matches(date, QDate())) << int(rule.getType());
        // With the date as anchor every recurring rule above matches it.
        EXPECT_EQ(rule.matches(date, date), rule.isRecurring()) << int(rule.getType());
    }
}

TEST(RecurrenceMatching, GridsOfIntervals)
{
    // The grid runs in both directions: 26 February is three days before 1 March, 27 February only
    // two.
    EXPECT_TRUE(RecurrenceRule::daily(3).matches(QDate(2025, 2, 26), QDate(2025, 3, 1))); // before the anchor
    EXPECT_FALSE(RecurrenceRule::daily(3).matches(QDate(2025, 2, 27), QDate(2025, 3, 1)));

    // Every second week on Monday and Thursday, anchored on a Wednesday: the
    // weeks run Wednesday to Tuesday.
    const RecurrenceRule weekly = withInterval(RecurrenceRule::weekly(DayFlags(DayFlag::Monday) | DayFlag::Thursday), 2);
    // Calendar weeks would give other answers: Monday the 13th still belongs to the anchor's week
    // of 8 to 14 January, while Monday the 6th, two days before the anchor, belongs to the skipped
    // week before it.
    const QDate wednesday(2025, 1, 8);
    EXPECT_TRUE(weekly.matches(QDate(2025, 1, 9), wednesday));
    EXPECT_TRUE(weekly.matches(QDate(2025, 1, 13), wednesday));
    EXPECT_FALSE(weekly.matches(QDate(2025, 1, 16), wednesday));
    EXPECT_FALSE(weekly.matches(QDate(2025, 1, 6), wednesday)); // the week of 1 January, one before
    EXPECT_TRUE(weekly.matches(QDate(2024, 12, 30), wednesday)); // the week of 25 December, two before

    // For the plain yearly type an interval of 2 does not thin out the years: one year after the
    // anchor still matches.
    EXPECT_TRUE(withInterval(RecurrenceRule::yearly(), 2).matches(QDate(2026, 7, 4), QDate(2025, 7, 4)));
    EXPECT_FALSE(RecurrenceRule::yearly().matches(QDate(2025, 2, 28), QDate(2024, 2, 29)));
}

// Monthly grids are counted across years: a date that stepping reaches also
// matches, also with intervals that do not divide 12.
TEST(RecurrenceMatching, MonthlyStepsAndMatchesAgreeAcrossYears)
{
    const QDate anchor(2025, 1, 15);
    const RecurrenceRule rules[] = {
        withInterval(RecurrenceRule::monthlyByDate(15), 5),
        withInterval(RecurrenceRule::monthlyByDate(31), 7),
        withInterval(RecurrenceRule::monthlyByDay(weeks(0x18), DayFlag::Monday), 5),
        withInterval(RecurrenceRule::monthlyByDay(WeekFlag::Third, DayFlags(DayFlag::Wednesday) | DayFlag::Saturday), 7),
    };
    for (const RecurrenceRule& rule : rules) {
        QDate previous = anchor;
        for (int n = 1; n <= 30; ++n) {
            // Counting starts from the anchor anew for each n instead of going on from the
            // previous date, so long jumps are tested as well as single steps.
            const QDate next = rule.occurrenceAfter(anchor, anchor, n);
            ASSERT_TRUE(next.isValid()) << int(rule.getType()) << " n " << n;
            EXPECT_GT(next, previous);
            EXPECT_TRUE(rule.matches(next, anchor)) << next.toString(Qt::ISODate).toStdString();
            // Nothing in between matches.
            for (QDate d = previous.addDays(1); d < next; d = d.addDays(1))
                ASSERT_FALSE(rule.matches(d, anchor)) << d.toString(Qt::ISODate).toStdString();
            previous = next;
        }
    }
    // Five months after November 2025 is April 2026, not a month number 16.
    const RecurrenceRule every5 = withInterval(RecurrenceRule::monthlyByDate(15), 5);
    EXPECT_TRUE(every5.matches(QDate(2026, 4, 15), QDate(2025, 11, 15)));
    EXPECT_FALSE(every5.matches(QDate(2026, 3, 15), QDate(2025, 11, 15)));
}

// Stepping and matching agree for every type over a stretch of calendar.
TEST(RecurrenceMatching, StepsVisitExactlyTheMatchingDates)
{
    // From 31 January 2024 to the end of 2026 there is one leap February and two common ones, so
    // the rule for the 29th must both hit and skip that month.
    const QDate anchor(2024, 1, 31);
    const RecurrenceRule rules[] = {
        RecurrenceRule::daily(4),
        withInterval(RecurrenceRule::weekly(DayFlags(DayFlag::Tuesday) | DayFlag::Sunday), 3),
        RecurrenceRule::monthlyByDate(29),
        RecurrenceRule::yearly(),
        RecurrenceRule::yearlyByDate(MonthFlags(MonthFlag::February) | MonthFlag::April, 30),
        RecurrenceRule::yearlyByDay(MonthFlags(MonthFlag::June) | MonthFlag::December, DayFlag::Friday,
                                    WeekFlags(WeekFlag::Second) | WeekFlag::Last),
    };
    for (const RecurrenceRule& rule : rules) {
        SCOPED_TRACE(int(rule.getType()));
        // Holds the last due date seen, and starts at the anchor even where the rule does not
        // match the anchor itself.
        QDate expected = anchor;
        for (QDate d = anchor; d < QDate(2027, 1, 1); d = d.addDays(1)) {
            // Steps lead strictly past the given date, so an anchor that matches, as with the
            // daily rule, cannot be the answer to the first step.
            if (!rule.matches(d, anchor) || d == anchor)
                continue;
            // The next occurrence after the previous one is this date.
            ASSERT_EQ(rule.occurrenceAfter(expected, anchor, 1), d) << d.toString(Qt::ISODate).toStdString();
            expected = d;
        }
    }
}

// Rules read from a file may carry any payload and interval: every question
// about them ends, with no date where none can be found.
TEST(RecurrenceStepping, StoredOddRulesEndEverySearch)
{
    struct Odd
    {
        RecurrenceType type;
        std::uint16_t interval;
        std::uint32_t payload;
    };
    const Odd odd[] = {
        {RecurrenceType::Weekly, 1, 0x80},             // a day bit beyond Sunday only
        {RecurrenceType::Weekly, 65535, 0x7F},
        {RecurrenceType::MonthlyByDay, 3, 0xE001},     // week bits beyond Last only
        {RecurrenceType::MonthlyByDay, 65535, 0x1F7F},
        {RecurrenceType::MonthlyByDate, 65535, 31},
        {RecurrenceType::MonthlyByDate, 12, 30},
        {RecurrenceType::YearlyByDate, 1, 0x1F0000 | 0xF000}, // month bits beyond December only
        {RecurrenceType::YearlyByDate, 65535, 0x1D0002},
        {RecurrenceType::YearlyByDay, 7, 0x1040F000},
        {RecurrenceType::YearlyByDay, 65535, 0xFFFFFFFF},
        {RecurrenceType::Daily, 65535, 0},
        {static_cast<RecurrenceType>(9), 1, 0xFFFFFFFF},
    };
    const QDate dates[] = {QDate(2025, 1, 31), QDate(2024, 2, 29), QDate(9999, 12, 31), QDate(1, 1, 1)};
    for (const Odd& o : odd) {
        RecurrenceRule rule;
        rule.setType(o.type);
        rule.setInterval(o.interval);
        rule.setPayload(o.payload);
        for (const QDate& date : dates) {
            // The last count is the largest int, so its product with an interval of 65535 goes far
            // past 32 bits.
            for (const int n : {0, 1, 2, 1000, 2147483647}) {
                const QDate next = rule.occurrenceAfter(date, dates[0], n);
                // n 0 is left out because it may answer with the date itself.
                if (next.isValid() && n > 0) {
                    EXPECT_GT(next, date) << int(o.type) << " n " << n;
                }
            }
            // Nothing is expected of the answer; what counts is that the call returns.
            rule.matches(date, dates[1]);
        }
    }
}

} // namespace RecurrenceSteppingTestFile
