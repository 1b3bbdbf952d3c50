#pragma once

// The event details the controller sent for the schedule page: whole events
// (series) and single occurrences (instances), each in a small store that
// drops its oldest entries, so that moving back to a recently shown event
// needs no request. One shared EventDetails refers into the stores; an entry
// it refers to is never evicted, and clearing resets it first.

#include "touch/event_instance_details.h"
#include "touch/event_series_details.h"

#include <QDate>

#include <list>
#include <memory>

namespace Touch {

class EventDetails;

class EventDetailsCache
{
public:
    EventDetailsCache();
    ~EventDetailsCache();
    EventDetailsCache(const EventDetailsCache&) = delete;
    EventDetailsCache& operator=(const EventDetailsCache&) = delete;

    // 0 counts as 1; a smaller store drops its surplus at once.
    void setCapacities(int series, int instances);
    void setSeriesCapacity(int capacity);
    void setInstanceCapacity(int capacity);

    // Ignored without an id, an extent or a valid recurrence rule. A full
    // store drops one entry first; an id already stored keeps its entry.
    void addSeries(const EventSeriesDetails& details);
    // Ignored without an id or an extent, or when that occurrence is stored.
    void addInstance(const EventInstanceDetails& details);

    // The shared details showing the series of the event (empty when not stored).
    const std::shared_ptr<EventDetails>& lookupSeries(int eventId);
    // The shared details showing the event's occurrence starting on the date,
    // with the series part when the series is stored (empty when not stored).
    const std::shared_ptr<EventDetails>& lookup(int eventId, const QDate& date);
    const std::shared_ptr<EventDetails>& details() const { return m_details; }

    bool isShowingSeries(int eventId) const;
    bool isShowingInstance(int eventId, const QDate& date) const;
    bool hasSeries(int eventId) const;
    int instanceCount(int eventId) const;
    int seriesCount() const { return static_cast<int>(m_series.size()); }
    int instanceCount() const { return static_cast<int>(m_instances.size()); }
    void clear();

private:
    const EventSeriesDetails* findSeries(int eventId) const;
    const EventInstanceDetails* findInstance(int eventId, const QDate& date) const;
    void evictSeries(std::size_t count);
    void evictInstances(std::size_t count);

    // Newest first.
    std::list<EventSeriesDetails> m_series;
    std::size_t m_seriesCapacity = 5;
    std::list<EventInstanceDetails> m_instances;
    std::size_t m_instanceCapacity = 10;
    std::shared_ptr<EventDetails> m_details;
};

} // namespace Touch
