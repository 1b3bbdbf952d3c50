#pragma once

// What a schedule view may ask of a running schedule: run it to a date and
// time, make it take the project's schedule changes, and whether its window
// holds occurrences of an event. The playback engine hands one out per view;
// the view never sees the schedule's own classes.

#include <QDateTime>

#include <cstdint>
#include <utility>

class QDate;
class QTime;

namespace Scheduling {

class ScheduleRefreshInterface
{
public:
    virtual ~ScheduleRefreshInterface() = default;

    // Runs the schedule up to that UTC date and time.
    virtual void refresh(const QDate& date, const QTime& time) = 0;
    virtual int processScheduleChanges() = 0;
    // The window of occurrences (start, end).
    virtual std::pair<QDateTime, QDateTime> getWindow() const = 0;
    virtual bool hasOccurrenceOn(std::uint32_t eventId, const QDate& date) const = 0;
    virtual bool hasOccurrences(std::uint32_t eventId) const = 0;
    virtual bool canRefresh() const = 0;
    virtual bool isLive() const = 0;

protected:
    ScheduleRefreshInterface() = default;
    ScheduleRefreshInterface(const ScheduleRefreshInterface&) = default;
    ScheduleRefreshInterface& operator=(const ScheduleRefreshInterface&) = default;
};

} // namespace Scheduling
