/*
 * Works out the occurrences of a series from the first Extent, the rule and its end, with changed
 * occurrences and excluded dates laid over them. Occurrences that follow the rule are not stored:
 * they are copies of the first Extent moved to the date asked for. Changes are keyed by series
 * date, while exclusions are tested against the actual date, so getInstanceDate translates between
 * the two.
 */
#include "scheduling/event/event_series.h"

namespace Scheduling {

Extent& EventSeries::changeFor(const QDate& seriesDate)
{
    auto found = m_changes.find(seriesDate);
    if (found == m_changes.end()) {
        // Inserting here means that merely asking for a change creates one; findChange and
        // hasChange look without adding. The reference stays good until this entry is erased,
        // since map insertions do not move other entries.
        Extent moved = m_first;
        moved.moveToDate(seriesDate);
        found = m_changes.emplace(seriesDate, moved).first;
    }
    return found->second;
}

Extent& EventSeries::getEditableExtent(const QDate& seriesDate)
{
    // Without recurrence the date is ignored and the caller edits the first Extent itself, which
    // also moves the start of the series if its date is changed.
    return m_rule.isRecurring() ? changeFor(seriesDate) : m_first;
}

const Extent* EventSeries::findChange(const QDate& seriesDate) const
{
    const auto found = m_changes.find(seriesDate);
    return found == m_changes.end() ? nullptr : &found->second;
}

bool EventSeries::hasChange(const QDate& seriesDate) const
{
    return m_changes.count(seriesDate) != 0;
}

QDate EventSeries::getInstanceDate(const QDate& seriesDate) const
{
    const Extent* change = findChange(seriesDate);
    return change ? change->getStartDate() : seriesDate;
}

void EventSeries::dropChangesAfter(const QDate& date)
{
    m_changes.erase(m_changes.upper_bound(date), m_changes.end());
}

void EventSeries::dropChangesBefore(const QDate& date)
{
    m_changes.erase(m_changes.begin(), m_changes.lower_bound(date));
}

bool EventSeries::isDateExcluded(const QDate& date) const
{
    for (const DateRange& range : m_exclusions) {
        if (range.contains(date))
            return true;
    }
    return false;
}

QList<QDate> EventSeries::getExcludedDates() const
{
    std::set<QDate> dates;
    for (const DateRange& range : m_exclusions) {
        // Needed for the loop to end: an invalid first date sorts before every valid one and stays
        // invalid under addDays, so it would never pass the last.
        if (!range.isValid())
            continue;
        for (QDate d = range.first; d <= range.last; d = d.addDays(1))
            dates.insert(d);
    }
    return QList<QDate>(dates.begin(), dates.end());
}

Extent EventSeries::getRawInstanceExtent(const QDate& seriesDate) const
{
    if (const Extent* change = findChange(seriesDate))
        return *change;
    Extent moved = m_first;
    moved.moveToDate(seriesDate);
    return moved;
}

Extent EventSeries::getInstanceExtent(const QDate& seriesDate) const
{
    // An occurrence of 5 May moved to 7 May disappears when 7 May is excluded, not when 5 May is.
    if (isDateExcluded(getInstanceDate(seriesDate)))
        return Extent();
    return getRawInstanceExtent(seriesDate);
}

EventOccurrence EventSeries::getInstance(const QDate& date) const
{
    const QDate start = getStartDate();
    if (!date.isValid())
        return {};
    if (date == start)
        return {m_first, date};
    // A scan, because the map is ordered by series date and the search is for an actual date. If
    // two changed occurrences fall on the same day, the one with the earlier series date is
    // returned.
    for (const auto& [seriesDate, extent] : m_changes) {
        if (extent.getStartDate() == date)
            return {extent, seriesDate};
    }

    // A counted run that repeats every year is anchored on the date itself
    // from the first anniversary on.
    const bool annual = m_end.getType() == RecurrenceEndType::Count && m_recurAnnually;
    // With a start of 10 March 2024, dates up to 9 March 2025 are matched against the start, later
    // ones against themselves.
    const QDate anchor = annual && date >= start.addYears(1) ? date : start;
    if (!start.isValid() || isDateExcluded(date) || date <= start || !m_rule.matches(date, anchor))
        return {};

    if (m_end.getType() == RecurrenceEndType::Date) {
        const QDate until = m_end.getEndDate();
        // The until date itself still has its occurrence, and an invalid until date sets no limit.
        // The counted end below treats its last date the same way.
        if (until.isValid() && until < date)
            return {};
    } else if (m_end.getType() == RecurrenceEndType::Count && !m_recurAnnually) {
        const QDate last = m_rule.occurrenceAfter(start, start, m_end.getCount());
        if (last.isValid() && last < date)
            return {};
    }

    Extent extent = m_first;
    // Moving by days would shift such an end after a leap day: 28 February to 1 March 2024 spans
    // two days, which in 2025 would end on 2 March. Adding years to the end date gives 1 March.
    if (m_rule.getType() == RecurrenceType::Yearly && m_first.hasEndDate() && m_first.getEndDate().isValid()) {
        // The end keeps its month and day and its distance in years; a
        // 29 February end falls on 28 February in common years.
        const QDate end = m_first.getEndDate().addYears(date.year() - start.year());
        extent.setStartDate(date);
        extent.setEndDate(end);
    } else {
        extent.moveToDate(date);
    }
    return {extent, date};
}

QDate EventSeries::getLastDate() const
{
    switch (m_end.getType()) {
    case RecurrenceEndType::Count:
        // A counted run that repeats every year has no last date, so it answers like an endless
        // series.
        return m_recurAnnually ? QDate() : m_rule.occurrenceAfter(getStartDate(), getStartDate(), m_end.getCount());
    case RecurrenceEndType::Date:
        return m_end.getEndDate();
    default:
        return QDate();
    }
}

bool EventSeries::operator==(const EventSeries& other) const
{
    return m_first == other.m_first && m_rule == other.m_rule && m_end == other.m_end
        && m_exclusions == other.m_exclusions && m_recurAnnually == other.m_recurAnnually
        && m_changes == other.m_changes;
}

} // namespace Scheduling
