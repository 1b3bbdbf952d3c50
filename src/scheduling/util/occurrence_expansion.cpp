/*
 * Walks the candidate dates of a recurrence rule and keeps those whose extent resolves and that
 * are not excluded. The forward walk is one loop driven by a Stepper chosen from the rule type;
 * the listing and counting functions pass their bounds to it, and some then add a start date that
 * the rule itself does not give. The search for the last date works backwards from the end of the
 * range instead, and uses the forward walk only for counted series. Nothing is kept between calls.
 */
#include "scheduling/util/occurrence_expansion.h"

#include "scheduling/event/event_series.h"
#include "scheduling/event/scheduling_calendar.h"
#include "scheduling/util/extent_resolution.h"

#include <algorithm>
#include <functional>

namespace Scheduling {

namespace {

// A search that has found no occurrence for a whole cycle of the Gregorian
// calendar will not find one later: a sun event that never happens at the
// location, or an interval grid that never meets its day.
constexpr std::int64_t GiveUpDays = 400 * 366;
// No schedule reaches further; a stored count of billions ends here.
const QDate LastSchedulableDate(9999, 12, 31);

bool isLeapDay(const QDate& date)
{
    return date.month() == 2 && date.day() == 29;
}

// Dates of a rule in ascending order: `first` the first on or after a date,
// `next` the one after a date.
struct Stepper
{
    std::function<QDate(const QDate&)> first;
    std::function<QDate(const QDate&)> next;
};

// Dates from the base date on in whole years (four from 29 February); each
// step is taken from the base, so a leap-day series keeps its day after a
// century year without it.
Stepper yearlyStepper(const QDate& base)
{
    // QDate::addYears turns 29 February into 28 February in a common year. From 29 Feb 2096 the
    // steps give 28 Feb 2100 and then 29 Feb 2104, because each is taken from the base.
    const int step = isLeapDay(base) ? 4 : 1;
    const auto yearsFrom = [base, step](const QDate& date) {
        // The division rounds down, so the first guess is never a step too late and the loop below
        // only has to move up. Base 10 May 2020 and date 1 Jun 2023 give k = 3, 10 May 2023, then
        // k = 4, 10 May 2024.
        int k = (date.year() - base.year()) / step;
        if (k < 0)
            k = 0;
        QDate d = base.addYears(k * step);
        while (d.isValid() && d < date)
            d = base.addYears(++k * step);
        return d;
    };
    // Starting the search a day later makes the result strictly later than the given date, so the
    // walk always moves on.
    return {yearsFrom, [yearsFrom](const QDate& date) { return yearsFrom(date.addDays(1)); }};
}

Stepper ruleStepper(const RecurrenceRule& rule, const QDate& anchor)
{
    // The rule is captured by reference and must outlive the stepper; the anchor is copied.
    return {[&rule, anchor](const QDate& date) {
                return rule.matches(date, anchor) ? date : rule.occurrenceAfter(date, anchor, 1);
            },
            [&rule, anchor](const QDate& date) { return rule.occurrenceAfter(date, anchor, 1); }};
}

Stepper dailyStepper(int interval, const QDate& grid)
{
    return {[interval, grid](const QDate& date) {
                const std::int64_t days = std::max<std::int64_t>(grid.daysTo(date), 0);
                // Rounds up to the grid: with interval 3, a date 4 days after the grid start gives
                // (4 + 2) / 3 * 3 = 6 days. A date before the grid start gives the grid start
                // itself. The interval is a divisor and must not be 0.
                return grid.addDays((days + interval - 1) / interval * interval);
            },
            [interval](const QDate& date) { return date.addDays(interval); }};
}

// Whether the rule's own pattern (not the start of the series) gives the date.
bool patternProduces(const RecurrenceRule& rule, const QDate& start)
{
    // Daily and plain yearly grids begin at the start date, so they fall under the default. Once
    // also lands there, but the caller has already ruled it out.
    switch (rule.getType()) {
    case RecurrenceType::Weekly:
        return isDayFlagged(start, rule.getDayFlags());
    case RecurrenceType::MonthlyByDay:
        return matchesMonthlyByDay(start, rule.getDayFlags(), rule.getWeekFlags());
    case RecurrenceType::MonthlyByDate:
        return start.day() == rule.getDayOfMonth();
    case RecurrenceType::YearlyByDate:
    case RecurrenceType::YearlyByDay:
        return rule.matches(start, start);
    default:
        return true;
    }
}

} // namespace

QList<QDate> expandOccurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                   const QDate& from, const QDate& to, int maxCount)
{
    const RecurrenceRule& rule = series.getRule();
    const RecurrenceEnd& end = series.getRecurrenceEnd();
    const QDate start = series.getStartDate();
    if (maxCount == 0 || !start.isValid() || !rule.isValid() || !rule.isRecurring() || !end.isValid())
        return {};
    if (end.getType() == RecurrenceEndType::Forever && maxCount < 0 && !to.isValid())
        return {}; // an unbounded expansion is refused

    // The later of the two dates: occurrences before it may be walked and counted but are not
    // listed.
    const QDate appendFrom = from.isValid() && from > start ? from : start;
    const bool countMode = end.getType() == RecurrenceEndType::Count;
    const int total = end.getCount();
    // A caller's limit can only lower the stored count: 3 of 10 gives 3, and a negative limit
    // keeps 10. Only the Count branch below reads it.
    const int target = maxCount >= 0 ? std::min(maxCount, total) : total;
    QDate limit;
    if (end.getType() == RecurrenceEndType::Date) {
        // The end date itself still belongs to the series, while the loop compares with an
        // exclusive limit: an end on 10 June becomes 11 June. An earlier `to` wins.
        limit = end.getEndDate().addDays(1);
        if (to.isValid() && to < limit)
            limit = to;
    }

    // Counted runs start at the start date, or at its anniversary in the year
    // of `to` when they repeat every year; the others at the first listed date.
    QDate cursorStart = countMode ? start : appendFrom;
    // A yearly repeated run counts afresh from its anniversary: a start on 10 May 2020 with `to`
    // on 1 Sep 2023 begins at 10 May 2023.
    if (countMode && series.getRecurAnnually() && to.isValid() && to >= start.addYears(1))
        cursorStart = start.addYears(to.year() - start.year());
    // For uncounted series the interval grid stays tied to the start date even when the walk
    // begins later. Anchoring it at `from` would shift an every-second-week rule by a week for
    // some ranges.
    const QDate anchor = countMode ? cursorStart : start;

    Stepper stepper;
    switch (rule.getType()) {
    case RecurrenceType::Daily:
        stepper = dailyStepper(rule.getInterval(), anchor);
        break;
    case RecurrenceType::Yearly:
        stepper = yearlyStepper(anchor);
        // For Date and Forever ends this moves the walk back to the start of the series; the test
        // before appending keeps the earlier years out of the list.
        cursorStart = anchor;
        break;
    default:
        stepper = ruleStepper(rule, anchor);
        break;
    }

    int counted = 0;
    int excluded = 0;
    // Captures the counters by reference, so each call sees the progress made by the loop.
    const auto mayProcess = [&](const QDate& cursor) {
        switch (end.getType()) {
        case RecurrenceEndType::Date:
            return limit.isValid() && cursor < limit && (maxCount < 0 || counted < maxCount);
        case RecurrenceEndType::Count:
            // Exclusions use up the stored total but not the caller's target: a count of 5 with 2
            // excluded dates ends after 3 occurrences, and none is added at the end to make up for
            // them.
            return target > 0 && counted < target && (!to.isValid() || cursor < to) && excluded + counted < total;
        case RecurrenceEndType::Forever:
            return (to.isValid() && cursor < to) || (maxCount > 0 && counted < maxCount);
        }
        return false;
    };

    QList<QDate> listed;
    QDate lastProgress = cursorStart;
    for (QDate cursor = stepper.first(cursorStart); cursor.isValid() && mayProcess(cursor);
         cursor = stepper.next(cursor)) {
        // The gap runs from the last occurrence that resolved, excluded or not, so a long series
        // with regular hits does not reach it. The 146400 days slightly exceed the 146097 of a
        // 400-year cycle. Without this check a Forever series limited only by maxCount could
        // search on for a date that never resolves.
        if (lastProgress.daysTo(cursor) > GiveUpDays || cursor > LastSchedulableDate)
            break;
        // An occurrence that does not resolve is no occurrence: it is not counted.
        if (!isExtentValid(series.getRawInstanceExtent(cursor), calculator))
            continue;
        lastProgress = cursor;
        if (series.isExcluded(cursor)) {
            ++excluded;
            continue;
        }
        ++counted;
        if (cursor >= appendFrom)
            listed.append(cursor);
    }
    return listed;
}

QList<QDate> occurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator,
                             const QDate& from, const QDate& to, bool includeExcludedStart)
{
    QList<QDate> dates = expandOccurrenceDates(series, calculator, from, to, -1);
    const QDate start = series.getStartDate();
    // The start may be missing because the pattern skips it, because it is excluded or because the
    // range leaves it out; the test below sorts these cases.
    if (!start.isValid() || dates.contains(start))
        return dates;
    const bool admitted = (!series.isExcluded(start) || includeExcludedStart)
        && ((!from.isValid() && !to.isValid())
            || (to.isValid() && start <= to && (!from.isValid() || from <= start)));
    // Every listed date is later than the start at this point, so adding it in front keeps the
    // order ascending.
    if (admitted)
        dates.prepend(start);
    return dates;
}

QList<QDate> allOccurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator)
{
    // A Forever end gives an empty list here, since neither a limit nor `to` bounds it.
    return expandOccurrenceDates(series, calculator, QDate(), QDate(), -1);
}

QList<QDate> firstOccurrenceDates(const EventSeries& series, AstronomicalEventCalculator& calculator, int n)
{
    // A negative n removes the limit, and a Forever end then gives an empty list.
    return expandOccurrenceDates(series, calculator, QDate(), QDate(), n);
}

QList<QDate> occurrenceDatesUntil(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                  const QDate& to)
{
    return expandOccurrenceDates(series, calculator, QDate(), to, -1);
}

QList<QDate> occurrenceDatesBetween(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                    const QDate& from, const QDate& to)
{
    return expandOccurrenceDates(series, calculator, from, to, -1);
}

int countOccurrences(const EventSeries& series, AstronomicalEventCalculator& calculator, const QDate& from,
                     const QDate& to, int maxCount)
{
    if (maxCount == 0)
        return 0;
    const QDate start = series.getStartDate();
    const RecurrenceRule& rule = series.getRule();
    int c = 0;
    // A rule for Mondays that starts on a Wednesday gets its 1 here; a start the pattern does
    // produce is left to the expansion, so it is not counted twice.
    if (start.isValid() && (!from.isValid() || from <= start) && !series.isExcluded(start) && rule.isRecurring()
        && rule.isValid() && !patternProduces(rule, start))
        c = 1;
    // The start takes one place of the limit: 5 becomes 4. A remainder of 0 returns at once, and
    // every negative limit is passed on as -1.
    const int m = maxCount < 0 ? -1 : std::max(maxCount - c, 0);
    if (m == 0)
        return c;
    return c + int(expandOccurrenceDates(series, calculator, from, to, m).size());
}

int countAllOccurrences(const EventSeries& series, AstronomicalEventCalculator& calculator)
{
    // With a Forever end the expansion is refused, so the result is just the 0 or 1 for the start
    // date.
    return countOccurrences(series, calculator, QDate(), QDate(), -1);
}

int countFirstOccurrences(const EventSeries& series, AstronomicalEventCalculator& calculator, int maxCount)
{
    return countOccurrences(series, calculator, QDate(), QDate(), maxCount);
}

int countOccurrencesUntil(const EventSeries& series, AstronomicalEventCalculator& calculator, const QDate& to)
{
    return countOccurrences(series, calculator, QDate(), to, -1);
}

int countOccurrencesBetween(const EventSeries& series, AstronomicalEventCalculator& calculator,
                            const QDate& from, const QDate& to)
{
    return countOccurrences(series, calculator, from, to, -1);
}

QDate lastOccurrenceDate(const EventSeries& series, AstronomicalEventCalculator& calculator, const QDate& from,
                         const QDate& to)
{
    const QDate start = series.getStartDate();
    const RecurrenceRule& rule = series.getRule();
    const RecurrenceEnd& end = series.getRecurrenceEnd();
    if (!start.isValid() || !to.isValid() || !rule.isValid())
        return QDate();
    const QDate low = from.isValid() && from > start ? from : start;
    if (low > to)
        return QDate();

    // Where a counted run stops depends on what resolves and what is excluded from its beginning,
    // so it is expanded forwards rather than searched from the back.
    if (end.getType() == RecurrenceEndType::Count) {
        const QList<QDate> dates = occurrenceDates(series, calculator, from, to, false);
        return dates.isEmpty() ? QDate() : dates.last();
    }
    QDate high;
    if (end.getType() == RecurrenceEndType::Date)
        high = std::min(end.getEndDate(), to);
    else if (end.getType() == RecurrenceEndType::Forever)
        high = to;
    if (!high.isValid() || (from.isValid() && high < from))
        return QDate();

    const auto usable = [&](const QDate& d) { return !series.isExcluded(d) && !series.hasChange(d); };
    switch (rule.getType()) {
    case RecurrenceType::Once:
        return start >= low && start <= high && usable(start) ? start : QDate();
    case RecurrenceType::Daily: {
        const int interval = rule.getInterval();
        // Begins at the last grid date up to the end: start 1 June, high 12 June and interval 3
        // give 11 / 3 * 3 = 9 days, so 10 June, then 7 June and so on.
        for (QDate d = start.addDays(start.daysTo(high) / interval * interval); d >= low; d = d.addDays(-interval)) {
            if (usable(d))
                return d;
        }
        return QDate();
    }
    case RecurrenceType::Yearly: {
        const int step = isLeapDay(start) ? 4 : 1;
        // The first k looks at years only, so its date may still lie past the end: a start on 10
        // Oct 2020 with high 1 Mar 2024 tries 10 Oct 2024, skips it and takes 2023.
        for (int k = (high.year() - start.year()) / step; k >= 0; --k) {
            const QDate d = start.addYears(k * step);
            if (d > high)
                continue;
            // Smaller k only give earlier dates, so the search can stop.
            if (d < low)
                break;
            if (usable(d))
                return d;
        }
        return QDate();
    }
    default:
        break;
    }
    // Day by day back from the end of the range, on the rule's interval grid.
    const QDate floor = std::max(low, high.addDays(-GiveUpDays));
    for (QDate d = high; d >= floor; d = d.addDays(-1)) {
        if (rule.matches(d, start) && usable(d))
            return d;
    }
    // Covers a start date that the pattern does not match. When `from` is later than the start,
    // low lies past it and the result is invalid.
    return start >= low && usable(start) ? start : QDate();
}

QDate lastOccurrenceWithChanges(const EventSeries& series, AstronomicalEventCalculator& calculator,
                                const QDate& from, const QDate& to)
{
    const QDate last = lastOccurrenceDate(series, calculator, from, to);
    QDate bound = from;
    QDate accepted;
    for (const auto& [seriesDate, extent] : series.getChanges()) {
        const QDate actual = extent.getStartDate();
        // The bound rises with each accepted change, so the one with the latest actual date wins
        // in whatever order they come. Of changes moved to 12 and 20 June, the one on 20 June is
        // kept; on equal dates the later entry replaces the earlier.
        if (!actual.isValid() || (bound.isValid() && actual < bound) || (to.isValid() && actual > to)
            || series.isDateExcluded(actual))
            continue;
        bound = actual;
        accepted = seriesDate;
    }
    if (!accepted.isValid())
        return last;
    if (!last.isValid())
        return accepted;
    // Both are series dates: a change moved from 3 June to 20 June is compared as 3 June.
    return std::max(last, accepted);
}

} // namespace Scheduling
