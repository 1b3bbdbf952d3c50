/*
 * These tests pin down the value classes of the scheduling code: extents, recurrence rules and
 * their ends, date ranges, the calendar flag helpers, display names and metatype support. A
 * typical test builds a value through setters or a factory, reads it back through getters, and
 * then compares it with a second value built by another route. Several expectations fix raw bit
 * patterns, so the flag order and payload packing are part of what is promised here. The default
 * locale is state shared by the whole process; the tests that depend on particular words or
 * formats set it themselves before asking for text.
 */
#include "pellin_core/date_formats.h"
#include "scheduling/event/date_range.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"
#include "scheduling/event/scheduling_calendar.h"
#include "scheduling/event/scheduling_names.h"
#include "scheduling/scoped_default_locale.h"

#include <QLocale>
#include <QVariant>

#include <gtest/gtest.h>

namespace SchedulingValuesTestFile {

using namespace Scheduling;

// Turns a raw bit pattern into day flags, so that combinations can be written in hex. Bit 0 is
// Monday and bit 6 is Sunday: 0x42 is 0x02 plus 0x40, Tuesday and Sunday. The cast keeps the low
// eight bits and drops the rest.
DayFlags days(unsigned bits)
{
    return DayFlags(static_cast<unsigned char>(bits));
}

// The same for weeks of the month. The named weeks run from First at 0x01 to Last at 0x10, so 0x18
// is Fourth (0x08) together with Last.
WeekFlags weeks(unsigned bits)
{
    return WeekFlags(static_cast<unsigned char>(bits));
}

// Months need sixteen bits, since twelve flags do not fit in the byte that suffices for days and
// weeks.
MonthFlags months(unsigned bits)
{
    return MonthFlags(static_cast<std::uint16_t>(bits));
}

TEST(Extent, DefaultIsNullAndSettersSwitchKinds)
{
    // With nothing set the end type is already Auto, so Auto does not tell a null extent from a
    // real one. Setting the start date is enough to stop it being null.
    Extent extent;
    EXPECT_TRUE(extent.isNull());
    EXPECT_EQ(extent.getEndType(), EventEndType::Auto);
    EXPECT_FALSE(extent.getEndDate().isValid());

    extent.setStartDate(QDate(2025, 3, 1));
    EXPECT_FALSE(extent.isNull());

    // A start is either a clock time or an astronomical one. Setting either kind resets the other:
    // the clock time turns invalid here, and below the astronomical time falls back to its default
    // value.
    extent.setStartAstroTime({AstroType::Sunset, -1800});
    EXPECT_FALSE(extent.getStartTime().isValid());
    EXPECT_EQ(extent.getStartAstroTime(), (AstroTime{AstroType::Sunset, -1800}));
    extent.setStartTime(QTime(8, 0));
    EXPECT_EQ(extent.getStartAstroTime(), AstroTime());
    EXPECT_EQ(extent.getStartTime(), QTime(8, 0));
}

TEST(Extent, SetEndDateTurnsDurationIntoDateTimeAtMidnight)
{
    Extent extent;
    extent.setStartDate(QDate(2025, 3, 1));
    extent.setStartTime(QTime(10, 0));
    extent.setDuration(600);
    // The ten-minute duration is discarded, not converted. The end becomes 2 March at 00:00 rather
    // than 10:10, and the duration reads 0 afterwards.
    extent.setEndDate(QDate(2025, 3, 2));
    EXPECT_EQ(extent.getEndType(), EventEndType::DateTime);
    EXPECT_EQ(extent.getEndTime(), QTime(0, 0, 0, 0));
    EXPECT_EQ(extent.getEndDate(), QDate(2025, 3, 2));
    EXPECT_EQ(extent.getDuration(), 0);

    // An astronomical end only changes its date.
    Extent astro;
    astro.setEndAstroTime({AstroType::Sunrise, 60});
    astro.setEndDate(QDate(2025, 4, 1));
    EXPECT_EQ(astro.getEndType(), EventEndType::Astronomical);
    EXPECT_EQ(astro.getEndAstroTime(), (AstroTime{AstroType::Sunrise, 60}));
    EXPECT_EQ(astro.getEndDate(), QDate(2025, 4, 1));
}

TEST(Extent, DurationPastMidnightEndsTheNextDay)
{
    Extent extent;
    extent.setStartDate(QDate(2025, 6, 10));
    extent.setStartTime(QTime(23, 30));
    // Durations are in seconds: 23:30 plus 3600 gives 00:30 on the following day. The end date is
    // worked out from the start on request, which is why hasEndDate still answers false although
    // getEndDate returns 11 June.
    extent.setDuration(3600);
    EXPECT_EQ(extent.getEndDate(), QDate(2025, 6, 11));
    EXPECT_EQ(extent.getEndTime(), QTime(0, 30));
    EXPECT_FALSE(extent.hasEndDate());
    EXPECT_TRUE(extent.coversDate(QDate(2025, 6, 11)));
    EXPECT_FALSE(extent.coversDate(QDate(2025, 6, 12)));
}

TEST(Extent, MoveToDateKeepsTheSpanOfDatedEnds)
{
    Extent dated;
    dated.setStartDate(QDate(2025, 1, 30));
    dated.setStartTime(QTime(22, 0));
    dated.setEndDate(QDate(2025, 2, 1));
    // The gap between the two dates is kept, not the day number of the end. From 30 January to 1
    // February is two days, and 27 February plus two is 1 March, because February 2025 has 28
    // days.
    dated.moveToDate(QDate(2025, 2, 27));
    EXPECT_EQ(dated.getStartDate(), QDate(2025, 2, 27));
    EXPECT_EQ(dated.getEndDate(), QDate(2025, 3, 1));

    Extent duration;
    duration.setStartDate(QDate(2025, 1, 30));
    // No start time is set here: a duration needs no recalculation when the date moves, so the 60
    // seconds survive unchanged.
    duration.setDuration(60);
    duration.moveToDate(QDate(2025, 2, 3));
    EXPECT_EQ(duration.getStartDate(), QDate(2025, 2, 3));
    EXPECT_EQ(duration.getDuration(), 60);

    // An automatic end has no date of its own to shift. After the move the extent covers the new
    // start date and not the day after it.
    Extent automatic;
    automatic.setStartDate(QDate(2025, 1, 30));
    automatic.moveToDate(QDate(2025, 2, 3));
    EXPECT_TRUE(automatic.coversDate(QDate(2025, 2, 3)));
    EXPECT_FALSE(automatic.coversDate(QDate(2025, 2, 4)));
}

TEST(Extent, EqualityComparesOnlyTheFieldsOfTheKinds)
{
    Extent a;
    a.setStartDate(QDate(2025, 5, 5));
    a.setStartTime(QTime(9, 0));
    a.setEndAstroTime({AstroType::Sunset, 0});
    a.setEndDate(QDate(2025, 5, 5));
    Extent b = a;
    EXPECT_EQ(a, b);
    // One unit of offset on an otherwise equal end is enough to make two extents differ.
    b.setEndAstroTime({AstroType::Sunset, 1});
    EXPECT_NE(a, b);

    // Switching the end to Duration and back leaves no trace in the comparison.
    Extent c;
    c.setStartDate(QDate(2025, 5, 5));
    c.setStartTime(QTime(9, 0));
    c.setDuration(100);
    Extent d = c;
    d.setDuration(100);
    EXPECT_EQ(c, d);
    d.setDuration(101);
    EXPECT_NE(c, d);
}

TEST(RecurrenceRule, SettersBuildersAndValidity)
{
    RecurrenceRule rule;
    // A day beyond 31 does not stop the type change: the rule becomes monthly by date, but the day
    // is stored as 0, which leaves the rule invalid until a proper day is given.
    rule.setMonthlyByDate(35);
    EXPECT_EQ(rule.getType(), RecurrenceType::MonthlyByDate);
    EXPECT_EQ(rule.getDayOfMonth(), 0);
    EXPECT_FALSE(rule.isValid());
    rule.setDayOfMonth(31);
    EXPECT_TRUE(rule.isValid());

    // One rule with the answers expected of it. Validity and dependence on the anchor are
    // independent: a daily rule with interval 0 is invalid and still depends on the anchor.
    struct Case
    {
        RecurrenceRule rule;
        bool valid;
        bool dependsOnAnchor;
    };
    RecurrenceRule zeroInterval = RecurrenceRule::daily(0);
    RecurrenceRule weeklyTwo = RecurrenceRule::weekly(DayFlag::Monday);
    // Weekly on Monday answers false to dependsOnAnchor at interval 1 and true at interval 2,
    // since "every other week" has no meaning without a week to count from.
    weeklyTwo.setInterval(2);
    RecurrenceRule badType;
    badType.setPayload(0);
    // A rule is invalid when its interval is 0, when a day, week or month set it needs is empty,
    // or when its day of the month is out of range, as 40 is. A plain yearly rule carries no such
    // sets and is valid without them.
    const Case cases[] = {
        {RecurrenceRule(), true, false},
        {RecurrenceRule::daily(1), true, true},
        {zeroInterval, false, true},
        {RecurrenceRule::weekly(DayFlags()), false, false},
        {RecurrenceRule::weekly(DayFlag::Monday), true, false},
        {weeklyTwo, true, true},
        {RecurrenceRule::monthlyByDay(WeekFlag::Last, DayFlags()), false, false},
        {RecurrenceRule::monthlyByDay(WeekFlags(), DayFlag::Monday), false, false},
        {RecurrenceRule::monthlyByDay(WeekFlag::Last, DayFlag::Monday), true, false},
        {RecurrenceRule::yearly(), true, true},
        {RecurrenceRule::yearlyByDate(MonthFlags(), 3), false, true},
        {RecurrenceRule::yearlyByDate(MonthFlag::May, 40), false, true},
        {RecurrenceRule::yearlyByDate(MonthFlag::May, 3), true, true},
        {RecurrenceRule::yearlyByDay(MonthFlag::May, DayFlag::Friday, WeekFlags()), false, true},
        {RecurrenceRule::yearlyByDay(MonthFlag::May, DayFlag::Friday, WeekFlag::First), true, true},
    };
    for (const Case& c : cases) {
        // The rows have no names, so a failure is located by the type and payload printed here.
        // The cast to int makes the type print as a number.
        SCOPED_TRACE(testing::Message() << "type " << int(c.rule.getType()) << " payload " << c.rule.getPayload());
        EXPECT_EQ(c.rule.isValid(), c.valid);
        EXPECT_EQ(c.rule.dependsOnAnchor(), c.dependsOnAnchor);
    }
}

TEST(RecurrenceRule, PayloadLayoutOfTheSetters)
{
    RecurrenceRule rule;
    // Setting a single day on a default rule also turns it into a weekly one. The two calls add
    // up: 0x02 for Tuesday and 0x40 for Sunday give 0x42.
    rule.setWeekDay(DayFlag::Tuesday, true);
    rule.setWeekDay(DayFlag::Sunday, true);
    EXPECT_EQ(rule.getType(), RecurrenceType::Weekly);
    EXPECT_EQ(rule.getWeekDays(), days(0x42));
    rule.setInterval(3);
    // Unlike setWeekDay, this replaces the whole set: Tuesday and Sunday are gone, and Friday
    // alone is 0x10.
    rule.setWeekly(DayFlag::Friday);
    EXPECT_EQ(rule.getInterval(), 3); // setWeekly keeps the interval
    EXPECT_EQ(rule.getDayFlags(), days(0x10));

    rule.setMonthlyWeekDay(DayFlag::Monday, true); // type change: interval 1, flags cleared
    // Days occupy the low byte and weeks the byte above it, so Last (0x10) with Monday (0x01)
    // reads as 0x1001.
    rule.setMonthlyWeek(WeekFlag::Last, true);
    EXPECT_EQ(rule.getInterval(), 1);
    EXPECT_EQ(rule.getMonthlyDays(), 0x1001);
    // Replaces the week byte and leaves the day byte alone: Last gives way to Second (0x02) while
    // Monday stays, hence 0x0201.
    rule.setWeekFlags(WeekFlag::Second);
    EXPECT_EQ(rule.getMonthlyDays(), 0x0201);
    EXPECT_EQ(rule.getWeekDays(), DayFlags()); // not a weekly rule

    // The months fill the low sixteen bits and the day of the month sits above them: 29 is 0x1D,
    // which gives 0x1D0802.
    rule.setYearlyByDate(months(0x0802), 29);
    EXPECT_EQ(rule.getYearlyByDate(), 0x1D0802u);
    // The packed number holds both months and day, so feeding it to a fresh rule must rebuild an
    // equal one.
    RecurrenceRule copy;
    copy.setYearlyByDateFrom(rule.getYearlyByDate());
    EXPECT_EQ(copy, rule);

    // Here the months stay in the low sixteen bits and the combined day and week word moves to the
    // upper sixteen: 0x2040 above 0x0001.
    rule.setYearlyByDay(months(0x0001), 0x2040);
    EXPECT_EQ(rule.getYearlyByDay(), 0x20400001u);
    EXPECT_EQ(rule.getDayFlags(), DayFlags()); // the accessors of other types answer 0
    EXPECT_EQ(rule.getDayOfMonth(), 0);

    // Equality looks only at the payload bytes the type uses.
    RecurrenceRule a = RecurrenceRule::weekly(DayFlag::Monday);
    RecurrenceRule b = a;
    // A weekly rule keeps its days in the lowest byte, so the bits set by 0xFF00 lie outside what
    // it uses and must not affect equality. The interval, changed next, does count.
    b.setPayload(b.getPayload() | 0xFF00);
    EXPECT_EQ(a, b);
    b.setInterval(2);
    EXPECT_NE(a, b);

    RecurrenceRule legacy;
    // The old numeric codes are mapped to types, not cast blindly; clear then returns the rule to
    // the state of a newly built one.
    legacy.setLegacyType(3);
    EXPECT_EQ(legacy.getType(), RecurrenceType::MonthlyByDate);
    legacy.clear();
    EXPECT_EQ(legacy, RecurrenceRule());
}

TEST(RecurrenceEnd, TypesCountsAndValidity)
{
    // An end that runs forever reports a count of -1 and is valid. The same -1 passed to setCount
    // below makes the end invalid, so getCount alone does not tell whether an end is usable.
    RecurrenceEnd end;
    EXPECT_EQ(end.getType(), RecurrenceEndType::Forever);
    EXPECT_EQ(end.getCount(), -1);
    EXPECT_TRUE(end.isValid());

    end.setCount(0);
    EXPECT_FALSE(end.isValid());
    end.setCount(-1);
    EXPECT_FALSE(end.isValid());
    end.setCount(-5);
    EXPECT_TRUE(end.isValid()); // only 0 and -1 are refused
    end.setCount(3);
    EXPECT_TRUE(end.isValid());

    // A change of type drops the previous settings: the count of 3 goes back to -1, and the end
    // stays invalid until a date is supplied.
    end.setType(RecurrenceEndType::Date);
    EXPECT_FALSE(end.getEndDate().isValid());
    EXPECT_EQ(end.getCount(), -1);
    EXPECT_FALSE(end.isValid());
    end.setEndDate(QDate(2026, 1, 1));
    EXPECT_TRUE(end.isValid());

    RecurrenceEnd other;
    // No setType call is needed first: setEndDate on a default end yields the same value as
    // choosing the Date type and then setting the date.
    other.setEndDate(QDate(2026, 1, 1));
    EXPECT_EQ(end, other);
    other.setType(RecurrenceEndType::Count);
    other.setType(RecurrenceEndType::Date);
    EXPECT_NE(end, other); // changing the type dropped the date
}

TEST(DateRange, ContainsValidityOrderAndText)
{
    // Both ends belong to the range. A reversed range or one with a null first date contains
    // nothing, rather than being swapped or treated as open.
    const DateRange range{QDate(2025, 1, 10), QDate(2025, 1, 12)};
    EXPECT_TRUE(range.contains(QDate(2025, 1, 10)));
    EXPECT_TRUE(range.contains(QDate(2025, 1, 12)));
    EXPECT_FALSE(range.contains(QDate(2025, 1, 13)));
    EXPECT_FALSE((DateRange{QDate(2025, 1, 12), QDate(2025, 1, 10)}).contains(QDate(2025, 1, 11)));
    EXPECT_FALSE((DateRange{QDate(), QDate(2025, 1, 10)}).contains(QDate(2025, 1, 1)));
    // Order goes by the first date, then by the last. A range starting on the 9th sorts before
    // this one although it ends later, and with equal starts the one ending on the 12th precedes
    // the one ending on the 13th.
    EXPECT_TRUE((DateRange{QDate(2025, 1, 9), QDate(2025, 1, 20)}) < range);
    EXPECT_TRUE(range < (DateRange{QDate(2025, 1, 10), QDate(2025, 1, 13)}));
    // At least one hyphen, not exactly one, because a locale's own date format may contain hyphens
    // besides the one joining the dates.
    EXPECT_EQ(range.toString(QLocale::ShortFormat).count(QLatin1Char('-')) >= 1, true);
    EXPECT_TRUE(range.toString(QLocale::ShortFormat)
                    .startsWith(QLocale().toString(
                        range.first, Pellin::withFourDigitYears(QLocale().dateFormat(QLocale::ShortFormat)))));
}

// A list of exception ranges is read years later: its years are written
// whole in every locale ("1/15/28" could be any century).
TEST(SchedulingValues, ARangeWritesFourDigitYearsInEveryLocale)
{
    // Both day numbers are above 12, so a format with day and month swapped cannot pass unnoticed.
    // 2028 is a leap year, which makes 29 February a real date.
    const DateRange range{QDate(2028, 1, 15), QDate(2028, 2, 29)};
    const struct
    {
        const char* locale;
        QString text;
    } cases[] = {
        {"en_GB", "15/01/2028-29/02/2028"},
        {"en_US", "1/15/2028-2/29/2028"},
        {"de_DE", "15.01.2028-29.02.2028"},
        {"fr_FR", "15/01/2028-29/02/2028"},
        {"ar_EG",
         QLocale(QStringLiteral("ar_EG")).toString(QDate(2028, 1, 15), QStringLiteral("d\u200f/M\u200f/yyyy")) + "-"
             + QLocale(QStringLiteral("ar_EG")).toString(QDate(2028, 2, 29), QStringLiteral("d\u200f/M\u200f/yyyy"))},
    };
    for (const auto& c : cases) {
        // The range takes its format from the default locale, so that must change for each row.
        // The guard puts the previous one back at the end of each pass, even when an expectation
        // fails.
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
        const QString text = range.toString(QLocale::ShortFormat);
        EXPECT_EQ(text, c.text) << c.locale;
        // The year is searched for in the locale's own digits. Formatting 2028 as a number can
        // insert a group separator, "2,028" in en_US, which has to be removed before it matches.
        // Two hits mean one whole year per date.
        EXPECT_EQ(text.count(QLocale().toString(2028).remove(QLocale().groupSeparator())), 2)
            << c.locale << ": " << text.toStdString();
    }
}

TEST(SchedulingCalendar, WeekFlagsOfDates)
{
    struct Case
    {
        QDate date;
        unsigned flags;
    };
    // A date counts as Last when seven days later is already another month. 24 January leads to
    // the 31st, so it is Fourth alone; the 25th leads to 1 February and is Fourth and Last. The
    // 31st is a fifth Friday and has no ordinal besides Last. A null date gets no flags.
    const Case cases[] = {
        {QDate(2025, 1, 31), unsigned(WeekFlag::Last)},
        {QDate(2023, 2, 22), unsigned(WeekFlag::Fourth) | unsigned(WeekFlag::Last)},
        {QDate(2025, 1, 24), unsigned(WeekFlag::Fourth)},
        {QDate(2025, 1, 25), unsigned(WeekFlag::Fourth) | unsigned(WeekFlag::Last)},
        {QDate(2025, 1, 1), unsigned(WeekFlag::First)},
        {QDate(2025, 1, 8), unsigned(WeekFlag::Second)},
        {QDate(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weekFlagsOf(c.date), weeks(c.flags)) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(SchedulingCalendar, FlagConversions)
{
    // Weekday numbers run from 0 for Sunday to 6 for Saturday, and 7 stands for the whole week:
    // 127 has all seven day bits set. Larger numbers give an empty set.
    EXPECT_EQ(weekdayToDayFlags(7), days(127));
    EXPECT_EQ(weekdayToDayFlags(0), DayFlags(DayFlag::Sunday));
    EXPECT_EQ(weekdayToDayFlags(1), DayFlags(DayFlag::Monday));
    EXPECT_EQ(weekdayToDayFlags(8), DayFlags());
    // An empty set answers 7, the number that means the whole week in the other direction, so the
    // two conversions are not inverses for it.
    EXPECT_EQ(dayFlagToWeekday(DayFlags()), 7);
    EXPECT_EQ(dayFlagToWeekday(DayFlag::Sunday), 0);
    EXPECT_EQ(dayFlagToWeekday(days(0x41)), 0); // the highest bit counts
    EXPECT_EQ(dayFlagToDayNumber(DayFlag::Wednesday), 3);
    // The list follows bit order, Monday first, and so Sunday comes last although its number is 0.
    EXPECT_EQ(dayFlagsToWeekdays(days(0x43)), (std::vector<std::uint8_t>{1, 2, 0}));
    EXPECT_EQ(monthFlagToMonth(MonthFlag::December), 12);
    // 0x30 has bits 4 and 5 set, and the higher one is returned.
    EXPECT_EQ(flagIndex(0x30), 5);
    EXPECT_EQ(daysBetweenDayFlags(DayFlag::Friday, DayFlag::Monday), 3);
    // The distance is to the next such day, so from a day to itself it is a full week, never 0. An
    // empty set on the starting side has no distance at all.
    EXPECT_EQ(daysBetweenDayFlags(DayFlag::Monday, DayFlag::Monday), 7);
    EXPECT_FALSE(daysBetweenDayFlags(DayFlags(), DayFlag::Monday).has_value());
    EXPECT_EQ(dayFlagOf(QDate(2025, 1, 6)), DayFlags(DayFlag::Monday));
    EXPECT_EQ(monthFlagOf(QDate(2025, 3, 6)), MonthFlags(MonthFlag::March));
    EXPECT_EQ(dayFlagOf(QDate()), DayFlags());
    EXPECT_EQ(fromLegacyRecurrenceCode(4), RecurrenceType::Yearly);
    // A code with no matching type, such as 9, falls back to Once instead of failing.
    EXPECT_EQ(fromLegacyRecurrenceCode(9), RecurrenceType::Once);
    EXPECT_EQ(toLegacyRecurrenceCode(RecurrenceType::YearlyByDay), 5);
    // The dates are six days apart: 6 divides by 3, but leaves 2 when divided by 4.
    EXPECT_TRUE(isWholeIntervalApart(QDate(2025, 1, 1), QDate(2025, 1, 7), 3));
    EXPECT_FALSE(isWholeIntervalApart(QDate(2025, 1, 1), QDate(2025, 1, 7), 4));
}

TEST(SchedulingCalendar, MonthlyCandidatesCountACoincidingFourthAndLastOnce)
{
    // February 2021: the fourth and the last Monday are both the 22nd.
    EXPECT_EQ(monthlyByDayCandidates(DayFlag::Monday, weeks(0x18), 1, 2021), (std::vector<int>{22}));
    // March 2021 has five Mondays: the fourth is the 22nd, the last the 29th.
    EXPECT_EQ(monthlyByDayCandidates(DayFlag::Monday, weeks(0x18), 2, 2021), (std::vector<int>{22, 29}));
    // Months are counted from 0 here, so 2 is March, whose Sundays in 2025 run from the 2nd to the
    // 30th. Consequently 12 is out of range and gives no day.
    EXPECT_EQ(dayOfMonthFor(WeekFlag::Last, DayFlag::Sunday, 2, 2025), 30);
    EXPECT_EQ(dayOfMonthFor(WeekFlag::First, DayFlag::Sunday, 2, 2025), 2);
    EXPECT_FALSE(dayOfMonthFor(WeekFlag::First, DayFlag::Sunday, 12, 2025).has_value());
    // Seven days after the 22nd is 1 March, so that Monday is the last; seven days after the 15th
    // is still in February.
    EXPECT_TRUE(matchesMonthlyByDay(QDate(2021, 2, 22), DayFlag::Monday, WeekFlag::Last));
    EXPECT_FALSE(matchesMonthlyByDay(QDate(2021, 2, 15), DayFlag::Monday, WeekFlag::Last));
}

TEST(SchedulingNames, TextsOfTheValues)
{
    // Day and month names come from the default locale, so it is fixed before comparing English
    // words.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(timeTypeName(TimeType::Time), "Time");
    // The fallbacks differ between the functions: an unknown time type reads as "Time", while an
    // unknown recurrence type further down gives empty text.
    EXPECT_EQ(timeTypeName(static_cast<TimeType>(7)), "Time");
    EXPECT_EQ(timeTypeName(TimeType::Astronomical), "Astronomical");
    EXPECT_EQ(timeTypeName(TimeType::None), "");
    EXPECT_EQ(astroTypeName(AstroType::NauticalDusk), "Nautical dusk");
    EXPECT_EQ(astroTypeName(AstroType::None), "");
    EXPECT_EQ(recurrenceTypeName(RecurrenceType::MonthlyByDay), "Monthly (by day)");
    EXPECT_EQ(recurrenceTypeName(static_cast<RecurrenceType>(8)), "");
    EXPECT_EQ(eventEndTypeName(EventEndType::Astronomical), "Astronomical Event");
    EXPECT_EQ(recurrenceEndTypeName(RecurrenceEndType::Count), "Number of times");
    EXPECT_EQ(weekOrdinalName(WeekFlag::Last), "Last");
    // A name exists for one ordinal at a time; Fourth and Last together have none, nor does an
    // empty day set.
    EXPECT_EQ(weekOrdinalName(weeks(0x18)), "");
    EXPECT_EQ(dayFlagName(DayFlag::Sunday), "Sunday");
    EXPECT_EQ(dayFlagName(DayFlags()), "");
    EXPECT_EQ(monthFlagName(MonthFlag::February, QLocale::ShortFormat), "Feb");
    QLocale::setDefault(QLocale::c());
}

TEST(SchedulingMetaTypes, VariantsCompareByValue)
{
    const RecurrenceRule rule = RecurrenceRule::weekly(DayFlag::Monday);
    // QVariant compares custom types through the equality operator known to their metatype.
    // Without one, two variants holding equal rules would compare unequal.
    EXPECT_EQ(QVariant::fromValue(rule), QVariant::fromValue(RecurrenceRule::weekly(DayFlag::Monday)));
    EXPECT_NE(QVariant::fromValue(rule), QVariant::fromValue(RecurrenceRule::weekly(DayFlag::Friday)));
    EXPECT_EQ(QVariant::fromValue(AstroTime{AstroType::Sunset, 5}), QVariant::fromValue(AstroTime{AstroType::Sunset, 5}));
    EXPECT_EQ(QVariant::fromValue(DateRangeList{{QDate(2025, 1, 1), QDate(2025, 1, 2)}}),
              QVariant::fromValue(DateRangeList{{QDate(2025, 1, 1), QDate(2025, 1, 2)}}));
    // The enumerations and flag sets must offer ordering as well as equality, because
    // QVariant::compare reports Unordered for a type with no less-than operator. The structured
    // values below are held to equality alone.
    for (const QMetaType type : {QMetaType::fromType<AstroType>(), QMetaType::fromType<TimeType>(),
                                 QMetaType::fromType<EventEndType>(), QMetaType::fromType<RecurrenceType>(),
                                 QMetaType::fromType<RecurrenceEndType>(), QMetaType::fromType<DayFlags>(),
                                 QMetaType::fromType<WeekFlags>(), QMetaType::fromType<MonthFlags>()}) {
        EXPECT_TRUE(type.isEqualityComparable()) << type.name();
        EXPECT_TRUE(type.isOrdered()) << type.name();
    }
    for (const QMetaType type : {QMetaType::fromType<AstroTime>(), QMetaType::fromType<RecurrenceRule>(),
                                 QMetaType::fromType<DateRange>(), QMetaType::fromType<DateRangeList>()})
        EXPECT_TRUE(type.isEqualityComparable()) << type.name();
    // Flag sets order by their bits, so Monday (1) comes before Tuesday (2).
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(days(1)), QVariant::fromValue(days(2))), QPartialOrdering::Less);
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(RecurrenceType::Daily), QVariant::fromValue(RecurrenceType::Weekly)),
              QPartialOrdering::Less);
}

} // namespace SchedulingValuesTestFile
