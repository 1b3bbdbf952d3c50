/*
 * Keeps two bounded stores, series by event id and occurrences by event id and start date, and
 * copies the entry asked for into one shared EventDetails. Both lookups return that same object,
 * so a second lookup changes what holders of the first result see. New entries go in at the front
 * and eviction works from the back, passing over the entry on show. A lookup that finds nothing
 * empties the details.
 */
#include "touch/event_details_cache.h"

#include "touch/event_details.h"

#include <algorithm>

namespace Touch {

EventDetailsCache::EventDetailsCache()
    : m_details(std::make_shared<EventDetails>())
{
}

EventDetailsCache::~EventDetailsCache()
{
    // The details may outlive the cache in a holder; they must not refer
    // into stores that are gone.
    m_details->clear();
}

void EventDetailsCache::setCapacities(int series, int instances)
{
    setSeriesCapacity(series);
    setInstanceCapacity(instances);
}

void EventDetailsCache::setSeriesCapacity(int capacity)
{
    // Clamped before the cast, since a negative int would turn into a huge size_t. Lowering the
    // capacity to 3 with 5 entries held evicts the 2 oldest that are not on show.
    m_seriesCapacity = static_cast<std::size_t>(std::max(1, capacity));
    if (m_series.size() > m_seriesCapacity)
        evictSeries(m_series.size() - m_seriesCapacity);
}

void EventDetailsCache::setInstanceCapacity(int capacity)
{
    m_instanceCapacity = static_cast<std::size_t>(std::max(1, capacity));
    if (m_instances.size() > m_instanceCapacity)
        evictInstances(m_instances.size() - m_instanceCapacity);
}

void EventDetailsCache::addSeries(const EventSeriesDetails& details)
{
    if (details.eventId == -1 || details.extent.isNull() || !details.series.rule.isValid())
        return;
    if (m_series.size() >= m_seriesCapacity)
        evictSeries(1);
    if (findSeries(details.eventId))
        return;
    m_series.push_front(details);
}

void EventDetailsCache::addInstance(const EventInstanceDetails& details)
{
    // The key is the id with the extent's start date, not instanceDate, and an entry already held
    // under it stays as it is.
    if (details.eventId == -1 || details.extent.isNull() || findInstance(details.eventId, details.extent.getStartDate()))
        return;
    if (m_instances.size() >= m_instanceCapacity)
        evictInstances(1);
    m_instances.push_front(details);
}

const EventSeriesDetails* EventDetailsCache::findSeries(int eventId) const
{
    const auto found = std::find_if(m_series.begin(), m_series.end(),
                                    [eventId](const EventSeriesDetails& entry) { return entry.eventId == eventId; });
    return found == m_series.end() ? nullptr : &*found;
}

const EventInstanceDetails* EventDetailsCache::findInstance(int eventId, const QDate& date) const
{
    const auto found = std::find_if(m_instances.begin(), m_instances.end(), [&](const EventInstanceDetails& entry) {
        return entry.eventId == eventId && entry.extent.getStartDate() == date;
    });
    return found == m_instances.end() ? nullptr : &*found;
}

void EventDetailsCache::evictSeries(std::size_t count)
{
    // Oldest first, never the entry the shown series details refer to.
    for (auto it = m_series.end(); count > 0 && it != m_series.begin();) {
        --it;
        const bool referenced = !m_details->isInstance() && m_details->eventId() == it->eventId;
        if (referenced)
            continue;
        // erase returns the entry behind the erased one, so the next step back reaches the entry
        // in front of it.
        it = m_series.erase(it);
        --count;
    }
}

void EventDetailsCache::evictInstances(std::size_t count)
{
    for (auto it = m_instances.end(); count > 0 && it != m_instances.begin();) {
        --it;
        // Matched by the same key as in findInstance. A skipped entry is not counted, so with
        // capacity 1 and that entry on show, adding another leaves 2 in the store.
        const bool referenced = m_details->isInstance() && m_details->eventId() == it->eventId &&
                                m_details->extent().getStartDate() == it->extent.getStartDate();
        if (referenced)
            continue;
        it = m_instances.erase(it);
        --count;
    }
}

const std::shared_ptr<EventDetails>& EventDetailsCache::lookupSeries(int eventId)
{
    EventDetails& details = *m_details;
    if (details.isInstance() || details.eventId() != eventId) {
        if (const EventSeriesDetails* entry = findSeries(eventId)) {
            // Id and date go in first, as setExtent can emit detailsChanged at once and a listener
            // may read them.
            details.setEventId(eventId);
            details.setInstanceDate(QDate());
            details.setExtent(entry->extent);
            details.setRecurrence(entry->series);
        } else {
            details.clear();
        }
    }
    return m_details;
}

const std::shared_ptr<EventDetails>& EventDetailsCache::lookup(int eventId, const QDate& date)
{
    if (isShowingInstance(eventId, date))
        return m_details;
    EventDetails& details = *m_details;
    if (const EventInstanceDetails* entry = findInstance(eventId, date)) {
        details.setEventId(eventId);
        // An entry whose extent starts on 5 March with instance date 3 March is found by 5 March
        // and shown with 3 March. Without a date of its own it takes the one asked for, as
        // isInstance needs a valid date.
        details.setInstanceDate(entry->instanceDate.isValid() ? entry->instanceDate : date);
        details.setExtent(entry->extent);
        const EventSeriesDetails* series = findSeries(eventId);
        // The shared empty series itself is passed, because setRecurrence tells none by its
        // address.
        details.setRecurrence(series ? series->series : EventDetails::emptySeries());
    } else {
        details.clear();
    }
    return m_details;
}

bool EventDetailsCache::isShowingSeries(int eventId) const
{
    // Empty details carry the id -1 too, so -1 must not count as a series on show.
    return !m_details->isInstance() && m_details->eventId() == eventId && eventId != -1;
}

bool EventDetailsCache::isShowingInstance(int eventId, const QDate& date) const
{
    return m_details->isInstance() && m_details->eventId() == eventId && m_details->extent().getStartDate() == date;
}

bool EventDetailsCache::hasSeries(int eventId) const
{
    return findSeries(eventId) != nullptr;
}

int EventDetailsCache::instanceCount(int eventId) const
{
    return static_cast<int>(std::count_if(m_instances.begin(), m_instances.end(),
                                          [eventId](const EventInstanceDetails& entry) { return entry.eventId == eventId; }));
}

void EventDetailsCache::clear()
{
    // The shared object is emptied, not replaced, so holders keep a usable pointer.
    m_details->clear();
    m_series.clear();
    m_instances.clear();
}

} // namespace Touch
