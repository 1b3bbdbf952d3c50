#pragma once

// One occurrence of a scheduled event in a schedule model's window: the
// event, its series date, its start (a UTC wall time) and its length.

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <tuple>

class QTime;

namespace Scheduling {

struct EventInstance
{
    EventInstance() = default;
    // A local or zoned start is re-read as UTC wall time, not converted; an
    // invalid series date becomes the start's date.
    EventInstance(const QDateTime& start, std::int64_t durationSeconds, std::uint32_t eventId,
                  const QDate& seriesDate);

    QDateTime getEnd() const { return start.addSecs(durationSeconds); }
    // Days from the start's date to the end's date; an end at exactly
    // midnight does not reach into that day.
    int spanExtraDays() const;

    // The flag is not compared.
    bool operator==(const EventInstance& other) const;
    // By start, then the shorter first, then event id as an unsigned number.
    bool operator<(const EventInstance& other) const
    {
        return std::tie(start, durationSeconds, eventId)
            < std::tie(other.start, other.durationSeconds, other.eventId);
    }

    std::uint32_t eventId = 0xFFFFFFFFu;
    QDate seriesDate;
    QDateTime start;
    std::int64_t durationSeconds = 0;
    // 1 for occurrences; derived models may keep entries of their own with 0.
    std::uint8_t flag = 1;
    // Whether the calendar lets the user change the occurrence; not compared.
    bool editable = true;
    // Its clock start falls in the hour the site's clock skips that night, so
    // it starts an hour later than it reads; not compared.
    bool movedPastClockChange = false;
    // The same for its clock end (an end date and time): it ends an hour
    // later than it reads; not compared.
    bool endMovedPastClockChange = false;
};

// Hour x 60 + minute; -1 for an invalid time.
int minutesOfDay(const QTime& time);

} // namespace Scheduling
