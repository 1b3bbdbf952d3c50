#pragma once

// The recurrence half of a scheduled event: the first occurrence, the rule by
// which it repeats, when the repetition stops, the dates cut out of the series
// and the occurrences the user changed one by one.
//
// An occurrence is named by its series date, the date the rule (or the first
// occurrence) gives it. A changed occurrence keeps its series date and takes
// place on the start date of its changed Extent, its actual date.

#include "scheduling/event/date_range.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_rule.h"

#include <QDate>

#include <map>
#include <set>

namespace Scheduling {

// An occurrence as getInstance finds it: the null Extent and an invalid
// series date when there is none.
struct EventOccurrence
{
    Extent extent;
    QDate seriesDate;
};

class EventSeries
{
public:
    using Changes = std::map<QDate, Extent>;
    using Exclusions = std::set<DateRange>;

    EventSeries() = default;
    EventSeries(const EventSeries&) = default;
    EventSeries& operator=(const EventSeries&) = default;
    virtual ~EventSeries() = default;

    const Extent& getFirstExtent() const { return m_first; }
    Extent& getFirstExtent() { return m_first; }
    void setFirstExtent(const Extent& extent) { m_first = extent; }
    QDate getStartDate() const { return m_first.getStartDate(); }

    const RecurrenceRule& getRule() const { return m_rule; }
    RecurrenceRule& getRule() { return m_rule; }
    void setRule(const RecurrenceRule& rule) { m_rule = rule; }

    const RecurrenceEnd& getRecurrenceEnd() const { return m_end; }
    RecurrenceEnd& getRecurrenceEnd() { return m_end; }
    void setRecurrenceEnd(const RecurrenceEnd& end) { m_end = end; }

    // With a Count end, the counted run repeats every year from the
    // anniversary of the start date.
    bool getRecurAnnually() const { return m_recurAnnually; }
    void setRecurAnnually(bool on) { m_recurAnnually = on; }

    // Changes, keyed by series date.
    const Changes& getChanges() const { return m_changes; }
    // The changed Extent of the series date, made from the first Extent moved
    // to the date when missing.
    Extent& changeFor(const QDate& seriesDate);
    // A recurring rule's changeFor; the first Extent of a Once rule.
    Extent& getEditableExtent(const QDate& seriesDate);
    const Extent* findChange(const QDate& seriesDate) const;
    bool hasChange(const QDate& seriesDate) const;
    void setChange(const QDate& seriesDate, const Extent& extent) { m_changes[seriesDate] = extent; }
    bool removeChange(const QDate& seriesDate) { return m_changes.erase(seriesDate) != 0; }
    // The changed Extent's start date, else the date itself.
    QDate getInstanceDate(const QDate& seriesDate) const;
    // Series dates after (before) the date; the date's own change stays.
    void dropChangesAfter(const QDate& date);
    void dropChangesBefore(const QDate& date);

    const Exclusions& getExclusions() const { return m_exclusions; }
    void addExclusion(const DateRange& range) { m_exclusions.insert(range); }
    void addExcludedDate(const QDate& date) { addExclusion({date, date}); }
    bool removeExclusion(const DateRange& range) { return m_exclusions.erase(range) != 0; }
    bool removeExcludedDate(const QDate& date) { return removeExclusion({date, date}); }
    void clearExclusions() { m_exclusions.clear(); }
    // Some range contains the date.
    bool isDateExcluded(const QDate& date) const;
    // The occurrence of the series date takes place on an excluded date.
    bool isExcluded(const QDate& seriesDate) const { return isDateExcluded(getInstanceDate(seriesDate)); }
    // Every date of every valid range, ascending, each once.
    QList<QDate> getExcludedDates() const;

    // The occurrence's Extent, or the null Extent when its actual date is excluded.
    Extent getInstanceExtent(const QDate& seriesDate) const;
    // The same without the exclusion test.
    Extent getRawInstanceExtent(const QDate& seriesDate) const;
    // The occurrence that takes place on the date. A date that is the series
    // date of a changed occurrence and that the rule matches still yields the
    // unchanged occurrence: callers look the changes up first.
    EventOccurrence getInstance(const QDate& date) const;
    // Count end (not repeating annually): the count-th recurrence after the
    // first occurrence; Date end: the until date; otherwise invalid.
    QDate getLastDate() const;

    bool operator==(const EventSeries& other) const;

private:
    Extent m_first;
    RecurrenceRule m_rule;
    RecurrenceEnd m_end;
    Exclusions m_exclusions;
    bool m_recurAnnually = false;
    Changes m_changes;
};

} // namespace Scheduling
