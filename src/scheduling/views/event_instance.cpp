/*
 * Builds occurrences and derives their day span and equality. Starts are held in UTC, so adding a
 * duration never meets a clock change and a day is always 86,400 seconds.
 */
#include "scheduling/views/event_instance.h"

#include <QTime>
#include <QTimeZone>

namespace Scheduling {

EventInstance::EventInstance(const QDateTime& start, std::int64_t durationSeconds, std::uint32_t eventId,
                             const QDate& seriesDate)
    : eventId(eventId)
    , seriesDate(seriesDate.isValid() ? seriesDate : start.date())
    , start(start.date(), start.time(), Qt::UTC)
    , durationSeconds(durationSeconds)
{
}

int EventInstance::spanExtraDays() const
{
    const QDateTime end = getEnd();
    int days = int(start.date().daysTo(end.date()));
    // 22:00 plus two hours ends at midnight and gives 0. The test for days above 0 keeps an empty
    // occurrence at midnight from giving -1.
    if (days > 0 && end.time() == QTime(0, 0))
        --days;
    return days;
}

bool EventInstance::operator==(const EventInstance& other) const
{
    return start == other.start && durationSeconds == other.durationSeconds && eventId == other.eventId
        && seriesDate == other.seriesDate;
}

int minutesOfDay(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : -1;
}

} // namespace Scheduling
