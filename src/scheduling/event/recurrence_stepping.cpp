// The calendar arithmetic of recurrence rules: whether a date is an
// occurrence, and which date is the n-th occurrence after another.
//
// Months are counted as year x 12 + month in matching and stepping alike, so a
// monthly rule with an interval that does not divide 12 keeps one grid across
// year boundaries and every date that stepping reaches also matches.
//
// Searches that may find nothing (a monthly rule on the 31st whose grid months
// never have 31 days, a yearly rule on 29 February whose grid years are never
// leap years) stop after one full cycle of the Gregorian calendar, 400 years,
// without a hit; bulk counts stop after a bound well past any real schedule.

#include "scheduling/event/recurrence_rule.h"

#include "scheduling/event/scheduling_calendar.h"

#include <QDate>

#include <bit>
#include <cstdint>

namespace Scheduling {

namespace {

// The Gregorian calendar repeats itself every 400 years (4800 months).
constexpr std::int64_t CalendarCycleYears = 400;
constexpr std::int64_t CalendarCycleMonths = 12 * CalendarCycleYears;
// Far beyond any schedule: stepping further answers no date.
constexpr std::int64_t MaxSteppedMonths = 12 * 10000;
// The bits that name a day or a week; a stored payload may carry others.
constexpr unsigned AllDays = 0x7F;
constexpr unsigned AllWeeks = 0x1F;

std::int64_t floorMod(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    return (value - floorMod(value, divisor)) / divisor;
}

std::int64_t monthCount(const QDate& date)
{
    return std::int64_t(date.year()) * 12 + (date.month() - 1);
}

int yearOfCount(std::int64_t count)
{
    return static_cast<int>(floorDiv(count, 12));
}

int monthIndexOfCount(std::int64_t count)
{
    return static_cast<int>(floorMod(count, 12));
}

// QDate has no year 0: counts are kept on a proleptic scale that has one, and
// only years a schedule can use (well after year 0) are turned into dates.
QDate dateOf(std::int64_t count, int day)
{
    const int year = yearOfCount(count);
    if (year <= 0)
        return QDate();
    return QDate(year, monthIndexOfCount(count) + 1, day);
}

int daysInMonthOfCount(std::int64_t count)
{
    const int year = yearOfCount(count);
    return year <= 0 ? 0 : QDate(year, monthIndexOfCount(count) + 1, 1).daysInMonth();
}

bool isDivisible(std::int64_t difference, unsigned interval)
{
    return interval != 0 && difference % std::int64_t(interval) == 0;
}

} // namespace

bool RecurrenceRule::matches(const QDate& date, const QDate& anchor) const
{
    if (!date.isValid() || !anchor.isValid())
        return false;
    if (m_type == RecurrenceType::Yearly)
        return date.month() == anchor.month() && date.day() == anchor.day();
    if (!isValid())
        return false;

    switch (m_type) {
    case RecurrenceType::Daily:
        return isDivisible(anchor.daysTo(date), m_interval);
    case RecurrenceType::Weekly: {
        if (!isDayFlagged(date, ruleDays()))
            return false;
        if (m_interval <= 1)
            return true;
        // The seven days that begin on the anchor's weekday and hold the date.
        const QDate blockStart = date.addDays(-floorMod(date.dayOfWeek() - anchor.dayOfWeek(), 7));
        return isDivisible(anchor.daysTo(blockStart) / 7, m_interval);
    }
    case RecurrenceType::MonthlyByDay:
        return matchesMonthlyByDay(date, ruleDays(), ruleWeeks())
            && isDivisible(monthCount(date) - monthCount(anchor), m_interval);
    case RecurrenceType::MonthlyByDate:
        return date.day() == payloadDay() && isDivisible(monthCount(date) - monthCount(anchor), m_interval);
    case RecurrenceType::YearlyByDate:
        return getMonthFlags().testAnyFlags(monthFlagOf(date)) && date.day() == payloadDay()
            && isDivisible(anchor.year() - date.year(), m_interval);
    case RecurrenceType::YearlyByDay:
        return getMonthFlags().testAnyFlags(monthFlagOf(date)) && isDayFlagged(date, ruleDays())
            && ruleWeeks().testAnyFlags(weekFlagsOf(date)) && isDivisible(anchor.year() - date.year(), m_interval);
    default:
        return false;
    }
}

QDate RecurrenceRule::occurrenceAfter(const QDate& date, const QDate& anchor, int n) const
{
    if (!isValid() || !date.isValid() || n < 0)
        return QDate();
    if (n == 0)
        return m_type == RecurrenceType::Once || matches(date, anchor) ? date : QDate();

    switch (m_type) {
    case RecurrenceType::Once:
        return date;
    case RecurrenceType::Daily: {
        const std::int64_t r = anchor.isValid() ? floorMod(anchor.daysTo(date), m_interval) : 0;
        return date.addDays(-r + std::int64_t(n) * m_interval);
    }
    case RecurrenceType::Weekly:
        return weeklyAfter(date, anchor, n);
    case RecurrenceType::MonthlyByDay:
        return monthlyByDayAfter(date, anchor, n);
    case RecurrenceType::MonthlyByDate:
        return monthlyByDateAfter(date, anchor, n);
    case RecurrenceType::Yearly:
        return yearlyAfter(date, anchor, n);
    case RecurrenceType::YearlyByDate:
        return n == 1 ? yearlyByDateAfter(date, anchor) : QDate();
    case RecurrenceType::YearlyByDay:
        return n == 1 ? yearlyByDayAfter(date, anchor) : QDate();
    }
    return QDate();
}

QDate RecurrenceRule::weeklyAfter(const QDate& date, const QDate& anchor, int n) const
{
    const DayFlags days = ruleDays() & DayFlags(static_cast<unsigned char>(AllDays));
    const unsigned interval = m_interval;
    if (days.isEmpty() || (interval > 1 && !anchor.isValid()))
        return QDate(); // no grid of weeks without an anchor

    // The first flagged day after `from` in a week of the grid.
    const auto next = [&](QDate from) {
        QDate day = from.addDays(1);
        for (;;) {
            if (interval > 1) {
                const std::int64_t block = floorDiv(anchor.daysTo(day), 7);
                const std::int64_t off = floorMod(block, interval);
                if (off != 0) {
                    day = anchor.addDays((block + (interval - off)) * 7);
                    continue;
                }
            }
            if (isDayFlagged(day, days))
                return day;
            day = day.addDays(1);
        }
    };

    const int perWeek = std::popcount(unsigned(days.toInt()));
    const int wholeWeeks = (n - 1) / perWeek;
    QDate result = next(date);
    for (int i = 0; i < (n - 1) % perWeek; ++i)
        result = next(result);
    return result.addDays(std::int64_t(wholeWeeks) * 7 * interval);
}

QDate RecurrenceRule::monthlyByDayAfter(const QDate& date, const QDate& anchor, int n) const
{
    const DayFlags days = ruleDays() & DayFlags(static_cast<unsigned char>(AllDays));
    const WeekFlags weeks = ruleWeeks() & WeekFlags(static_cast<unsigned char>(AllWeeks));
    if (days.isEmpty() || weeks.isEmpty())
        return QDate();
    const std::int64_t origin = monthCount(anchor.isValid() ? anchor : date);
    std::int64_t month = monthCount(date);
    const bool onGrid = isDivisible(month - origin, m_interval);
    std::int64_t remaining = n;

    if (onGrid) {
        for (int day : monthlyByDayCandidates(days, weeks, monthIndexOfCount(month), yearOfCount(month))) {
            if (day > date.day() && --remaining == 0)
                return dateOf(month, day);
        }
    }
    // The next grid month after the date's month.
    month += m_interval - floorMod(month - origin, m_interval);

    const bool monthsDiffer = weeks.testFlag(WeekFlag::Fourth) && weeks.testFlag(WeekFlag::Last);
    if (!monthsDiffer) {
        // Every month holds the same number of candidates: skip whole months.
        const int perMonth = std::popcount(unsigned(days.toInt())) * std::popcount(unsigned(weeks.toInt()));
        const std::int64_t skipped = (remaining - 1) / perMonth;
        if (skipped * m_interval > MaxSteppedMonths)
            return QDate();
        month += skipped * m_interval;
        remaining -= skipped * perMonth;
    }
    for (std::int64_t stepped = 0; stepped <= MaxSteppedMonths; stepped += m_interval, month += m_interval) {
        const std::vector<int> candidates =
            monthlyByDayCandidates(days, weeks, monthIndexOfCount(month), yearOfCount(month));
        if (remaining <= std::int64_t(candidates.size()))
            return dateOf(month, candidates[remaining - 1]);
        remaining -= std::int64_t(candidates.size());
    }
    return QDate();
}

QDate RecurrenceRule::monthlyByDateAfter(const QDate& date, const QDate& anchor, int n) const
{
    const int day = payloadDay();
    const std::int64_t origin = monthCount(anchor.isValid() ? anchor : date);
    std::int64_t month = monthCount(date);
    std::int64_t remaining = n;

    if (isDivisible(month - origin, m_interval)) {
        if (date.day() < day && day <= date.daysInMonth() && --remaining == 0)
            return dateOf(month, day);
    }
    month += m_interval - floorMod(month - origin, m_interval);

    if (day <= 28) {
        // Every month has the day.
        if ((remaining - 1) * m_interval > MaxSteppedMonths)
            return QDate();
        return dateOf(month + (remaining - 1) * m_interval, day);
    }
    std::int64_t misses = 0;
    for (std::int64_t stepped = 0; stepped <= MaxSteppedMonths && misses < CalendarCycleMonths;
         stepped += m_interval, month += m_interval) {
        if (day > daysInMonthOfCount(month)) {
            ++misses;
            continue;
        }
        misses = 0;
        if (--remaining == 0)
            return dateOf(month, day);
    }
    return QDate();
}

QDate RecurrenceRule::yearlyAfter(const QDate& date, const QDate& anchor, int n) const
{
    if (!anchor.isValid())
        return QDate();
    const bool leapDay = anchor.month() == 2 && anchor.day() == 29;
    // Month and day compared as dates of 2004, which has a 29 February.
    const QDate anchorDay(2004, anchor.month(), anchor.day());
    const QDate dateDay(2004, date.month(), date.day());
    int year = anchorDay >= dateDay ? date.year() : date.year() + 1;
    if (leapDay) {
        while (!QDate::isLeapYear(year))
            ++year;
    }
    const QDate first(year, anchor.month(), anchor.day());
    const std::int64_t years = (first == date ? n : n - 1) * std::int64_t(leapDay ? 4 : 1);
    if (years > 12 * MaxSteppedMonths)
        return QDate();
    return first.addYears(static_cast<int>(years));
}

QDate RecurrenceRule::yearlyByDateAfter(const QDate& date, const QDate& anchor) const
{
    if (!anchor.isValid() && m_interval > 1)
        return QDate();
    const int day = payloadDay();
    const MonthFlags months = getMonthFlags();
    const int origin = anchor.isValid() ? anchor.year() : date.year();

    // The rule's day in the first flagged month from `firstMonth` on that has it.
    const auto inYear = [&](int year, int firstMonth) {
        for (int month = firstMonth; month <= 12; ++month) {
            const QDate candidate(year, month, 1);
            if (months.testAnyFlags(monthFlagOf(candidate)) && day <= candidate.daysInMonth())
                return QDate(year, month, day);
        }
        return QDate();
    };

    int year = date.year();
    if (isDivisible(year - origin, m_interval)) {
        const int firstMonth = date.day() < day ? date.month() : date.month() + 1;
        const QDate found = inYear(year, firstMonth);
        if (found.isValid())
            return found;
    }
    year += m_interval - static_cast<int>(floorMod(year - origin, m_interval));
    for (std::int64_t tried = 0; tried < CalendarCycleYears; ++tried, year += m_interval) {
        const QDate found = inYear(year, 1);
        if (found.isValid())
            return found;
    }
    return QDate();
}

QDate RecurrenceRule::yearlyByDayAfter(const QDate& date, const QDate& anchor) const
{
    if (!anchor.isValid() && m_interval > 1)
        return QDate();
    const DayFlags days = ruleDays();
    const WeekFlags weeks = ruleWeeks();
    const MonthFlags months = getMonthFlags();
    const int origin = anchor.isValid() ? anchor.year() : date.year();

    // The first candidate after day `afterDay` of a flagged month from `firstMonth` on.
    const auto inYear = [&](int year, int firstMonth, int afterDay) {
        for (int month = firstMonth; month <= 12; ++month, afterDay = 0) {
            if (!months.testAnyFlags(MonthFlags(static_cast<std::uint16_t>(1u << (month - 1)))))
                continue;
            for (int day : monthlyByDayCandidates(days, weeks, month - 1, year)) {
                if (day > afterDay)
                    return QDate(year, month, day);
            }
        }
        return QDate();
    };

    int year = date.year();
    if (isDivisible(year - origin, m_interval)) {
        const QDate found = inYear(year, date.month(), date.day());
        if (found.isValid())
            return found;
    }
    year += m_interval - static_cast<int>(floorMod(year - origin, m_interval));
    return inYear(year, 1, 0);
}

} // namespace Scheduling
