#pragma once

// The base of every schedule model: a date window and the occurrences that
// fall into it, in time order and by event. A refresh empties the set and asks
// the derived model to fill it (`populate`) for the window's dates.

#include "scheduling/views/event_instance.h"

#include <QDateTime>
#include <QObject>

#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class AstronomicalEventCalculator;

namespace Scheduling {

class EventSeries;

class AbstractModel : public QObject
{
    Q_OBJECT

public:
    // Unique in time order (start, duration, event id).
    using OccurrenceSet =
        boost::multi_index_container<EventInstance, boost::multi_index::indexed_by<boost::multi_index::ordered_unique<
                                                        boost::multi_index::identity<EventInstance>>>>;

    explicit AbstractModel(QObject* parent = nullptr);
    ~AbstractModel() override;

    // [from 00:00, the day after `to` 00:00), both UTC; then refresh.
    void setWindow(const QDate& from, const QDate& to);
    void setWindow(const QDateTime& start, const QDateTime& end);
    // Empties the set (announced first) and, with a valid window, populates it.
    void refresh();
    // Empties the set and the window; nothing is populated.
    void clear();
    bool hasValidWindow() const;
    std::pair<QDateTime, QDateTime> getWindow() const { return {m_windowStart, m_windowEnd}; }

    std::size_t getOccurrenceCount() const { return m_occurrences.size(); }
    const OccurrenceSet& getOccurrences() const { return m_occurrences; }
    // False, and nothing added, when an equal record (start, duration, event) is there.
    bool insertOccurrence(const EventInstance& occurrence);
    bool removeOccurrencesOf(std::uint32_t eventId);
    bool hasOccurrencesOf(std::uint32_t eventId) const;
    // The first entry of the event with that start, or on that date.
    bool removeOccurrence(std::uint32_t eventId, const QDateTime& start);
    bool removeOccurrenceOnDate(std::uint32_t eventId, const QDate& date);
    // Re-sorts the entry; when that makes it equal to another, it is removed.
    void setOccurrenceDuration(const EventInstance* entry, std::int64_t seconds);
    // The first entry of the event starting on the date; none outside the window's dates.
    const EventInstance* findOccurrence(std::uint32_t eventId, const QDate& date) const;
    std::set<const EventInstance*> getOccurrencesOf(std::uint32_t eventId) const;

signals:
    // Sent before the set is emptied: pointers into it are about to go.
    void scheduleAboutToReset();
    void scheduleChanged();
    void scheduleObjectsChanged();

protected:
    // Fills the set for the dates [from, to).
    virtual void populate(const QDate& from, const QDate& to) = 0;
    // Inserts the occurrences of a series that take place in [from, to):
    // those the rule gives there and those changed into it, each resolved with
    // the calculator; occurrences that are excluded, do not resolve or last no
    // time are left out. Returns how many were inserted.
    int insertSeriesOccurrences(const EventSeries& series, std::uint32_t eventId,
                                AstronomicalEventCalculator& calculator, const QDate& from, const QDate& to);

private:
    void emptySet();

    // The entry's place among its event's entries; that list's end when not there.
    std::vector<const EventInstance*>::iterator entryOfEvent(const EventInstance& entry);
    void eraseEntry(std::uint32_t eventId, std::vector<const EventInstance*>::iterator entry);

    QDateTime m_windowStart;
    QDateTime m_windowEnd;
    OccurrenceSet m_occurrences;
    // Each event's entries in the order they were inserted. A tree by event
    // beside the time order would search it on every insert, and a refresh
    // of thousands of occurrences of a few hundred events would mostly wait
    // on that search's cache misses.
    std::unordered_map<std::uint32_t, std::vector<const EventInstance*>> m_byEvent;
};

} // namespace Scheduling
