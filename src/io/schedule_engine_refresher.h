#pragma once

// A schedule view's handle on the running schedule engine: it runs the
// schedule to a time and hands it the schedule's changes, each at the
// playback engine's current time stamp, and answers what the engine's window
// holds. Handed out by the playback engine, which outlives it; its calls are
// made under the engine's own rule for direct calls. It reads the engine's
// time through the clock the engine hands it, so the schedule's side never
// needs the engine that owns it.

#include "scheduling/views/schedule_refresh_interface.h"

#include <cstdint>
#include <functional>

class ScheduleEngine;

class ScheduleEngineRefresher : public Scheduling::ScheduleRefreshInterface
{
public:
    // The engine's current time stamp.
    using Clock = std::function<std::int64_t()>;
    ScheduleEngineRefresher(ScheduleEngine& schedule, Clock engineTime);
    ~ScheduleEngineRefresher() override;

    void refresh(const QDate& date, const QTime& time) override;
    int processScheduleChanges() override;
    // Both ends are the start of the engine's day.
    std::pair<QDateTime, QDateTime> getWindow() const override;
    bool hasOccurrenceOn(std::uint32_t eventId, const QDate& date) const override;
    bool hasOccurrences(std::uint32_t eventId) const override;
    bool canRefresh() const override { return true; }
    bool isLive() const override { return true; }

private:
    ScheduleEngine* m_schedule;
    Clock m_engineTime;
};
