#include "touch/event_instance_data_cache.h"

#include "touch/schedule_comms_interface.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace Touch {

namespace {

// QDateTime's last representable instant: 292278994 days after the epoch.
constexpr TimeSinceEpoch LatestTime = 292278994LL * 86400;

} // namespace

EventInstanceDataCache::EventInstanceDataCache(QObject* parent)
    : AbstractEventInstanceDataCache(parent)
{
}

EventInstanceDataCache::~EventInstanceDataCache() = default;

void EventInstanceDataCache::setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms)
{
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_comms = std::move(comms);
    if (!m_comms)
        return;
    ScheduleCommsSignals& answers = m_comms->commsSignals();
    m_connections.push_back(connect(&answers, &ScheduleCommsSignals::eventInstanceDataReceived, this,
                                    &EventInstanceDataCache::received));
    m_connections.push_back(connect(&answers, &ScheduleCommsSignals::finishedReceivingEventData, this,
                                    &EventInstanceDataCache::finished));
}

int EventInstanceDataCache::requestRange(TimeSinceEpoch from, TimeSinceEpoch to)
{
    if (from >= to)
        return EmptyRange;
    m_pendingStart = from;
    m_pendingEnd = to;
    if (!m_comms)
        return Refused;
    return m_comms->requestEventInstanceData(from, to) ? Requested : Refused;
}

void EventInstanceDataCache::received(const EventInstanceDataContainer& instances)
{
    if (!isPending())
        return;
    if (m_instances.size() + instances.size() > MaxInstances) {
        // Which of them fit depends on the order they came in.
        for (const EventInstanceData& instance : instances) {
            if (m_instances.size() >= MaxInstances)
                break;
            m_instances.insert(instance);
        }
        return;
    }
    // Every one fits: taken in the set's order, each insert starts where the
    // one before ended, so a report of what the set mostly holds already (a
    // refresh) walks the set once instead of searching it for each entry.
    // Stable: of entries with the same key the first to come stays, as before.
    EventInstanceDataContainer sorted = instances;
    std::stable_sort(sorted.begin(), sorted.end());
    auto hint = m_instances.begin();
    for (const EventInstanceData& instance : sorted)
        hint = std::next(m_instances.insert(hint, instance));
}

void EventInstanceDataCache::finished()
{
    if (!isPending())
        return;
    const TimeSinceEpoch start = m_pendingStart;
    const TimeSinceEpoch end = m_pendingEnd;
    m_pendingStart = m_pendingEnd = 0;
    emit instanceDataReady(start, end);
}

EventInstanceDataContainer EventInstanceDataCache::instancesBetween(TimeSinceEpoch from, TimeSinceEpoch to) const
{
    EventInstanceDataContainer result;
    if (from > to)
        return result;
    const auto first = m_instances.lower_bound(EventInstanceData{from, 0, std::numeric_limits<std::int32_t>::min()});
    for (auto it = first; it != m_instances.end() && it->start <= to; ++it)
        result.push_back(*it);
    return result;
}

void EventInstanceDataCache::clearAll()
{
    m_instances.clear();
    m_pendingStart = m_pendingEnd = 0;
}

void EventInstanceDataCache::removeBefore(TimeSinceEpoch time)
{
    m_instances.erase(m_instances.begin(),
                      m_instances.lower_bound(EventInstanceData{time, 0, std::numeric_limits<std::int32_t>::min()}));
}

void EventInstanceDataCache::removeAfter(TimeSinceEpoch time)
{
    if (time == std::numeric_limits<TimeSinceEpoch>::max())
        return;
    m_instances.erase(m_instances.lower_bound(EventInstanceData{time + 1, 0, std::numeric_limits<std::int32_t>::min()}),
                      m_instances.end());
}

TimeSinceEpoch EventInstanceDataCache::earliestStart() const
{
    return m_instances.empty() ? LatestTime : m_instances.begin()->start;
}

} // namespace Touch
