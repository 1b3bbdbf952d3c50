#pragma once

// The occurrences the controller sent for the schedule page, kept across
// range changes. At most one range is pending: what arrives while none is
// pending is ignored, and the end of an answer announces the pending range.
// The controller is outside input: the set is bounded.

#include "touch/abstract_event_instance_data_cache.h"

#include <QMetaObject>

#include <memory>
#include <set>
#include <vector>

namespace Touch {

class ScheduleCommsInterface;

class EventInstanceDataCache : public AbstractEventInstanceDataCache
{
    Q_OBJECT

public:
    // A week of a busy site holds a few thousand; far more is a flood.
    static constexpr std::size_t MaxInstances = 200000;

    explicit EventInstanceDataCache(QObject* parent = nullptr);
    ~EventInstanceDataCache() override;

    void setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms);

    // 2 when from is not before to (nothing sent); else 1 when the interface
    // took the request, 3 when it refused or there is none.
    int requestRange(TimeSinceEpoch from, TimeSinceEpoch to) override;
    EventInstanceDataContainer instancesBetween(TimeSinceEpoch from, TimeSinceEpoch to) const override;
    void clearAll() override;
    void removeBefore(TimeSinceEpoch time) override;
    void removeAfter(TimeSinceEpoch time) override;
    // The largest representable date-time for an empty set.
    TimeSinceEpoch earliestStart() const override;
    std::size_t size() const { return m_instances.size(); }
    bool isPending() const { return m_pendingStart != m_pendingEnd; }

private:
    void received(const EventInstanceDataContainer& instances);
    void finished();

    TimeSinceEpoch m_pendingStart = 0;
    TimeSinceEpoch m_pendingEnd = 0;
    std::shared_ptr<ScheduleCommsInterface> m_comms;
    std::vector<QMetaObject::Connection> m_connections;
    std::set<EventInstanceData> m_instances;
};

} // namespace Touch
