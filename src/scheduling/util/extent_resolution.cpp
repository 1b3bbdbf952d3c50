#include "scheduling/util/extent_resolution.h"

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/event/extent.h"

namespace Scheduling {

namespace {

// An occurrence with an Auto end lasts half an hour when resolved on its own.
constexpr std::int64_t AutoEndSeconds = 1800;
// A limit that no event of a whole year passes will not be passed later either.
constexpr int MaxLimitDays = 366;

QDateTime eventOn(AstronomicalEventCalculator& calculator, AstroType type, const QDateTime& probe)
{
    switch (type) {
    case AstroType::NauticalDawn:
        return calculator.getNauticalDawn(probe);
    case AstroType::CivilDawn:
        return calculator.getCivilDawn(probe);
    case AstroType::Sunrise:
        return calculator.getSunrise(probe);
    case AstroType::Sunset:
        return calculator.getSunset(probe);
    case AstroType::CivilDusk:
        return calculator.getCivilDusk(probe);
    case AstroType::NauticalDusk:
        return calculator.getNauticalDusk(probe);
    default:
        return QDateTime();
    }
}

// A clock time on a date, on the site's wall clock. A time the clock skips
// that night (02:30 when it goes from 02:00 to 03:00) is moved past the
// change by the hour skipped, as the site's clock then reads: the occurrence
// runs its whole length, once. A time the clock shows twice runs once, at the
// first reading (the schedule engine does not replay the repeated hour).
QDateTime clockTime(const AstronomicalEventCalculator& calculator, const QDate& date, const QTime& time)
{
    const QDateTime wall(date, time, Qt::UTC);
    const std::optional<TimeZoneRule>& rule = calculator.getTimeZoneRule();
    return rule ? rule->pastSkippedHour(wall) : wall;
}

} // namespace

bool isMovedPastClockChange(const AstronomicalEventCalculator& calculator, const QDate& date, const QTime& time)
{
    const std::optional<TimeZoneRule>& rule = calculator.getTimeZoneRule();
    return rule && rule->isSkipped(QDateTime(date, time, Qt::UTC));
}

bool isStartMovedPastClockChange(const Extent& extent, const AstronomicalEventCalculator& calculator)
{
    return extent.getStartType() != TimeType::Astronomical
           && isMovedPastClockChange(calculator, extent.getStartDate(), extent.getStartTime());
}

bool isEndMovedPastClockChange(const Extent& extent, const AstronomicalEventCalculator& calculator)
{
    return extent.getEndType() == EventEndType::DateTime
           && isMovedPastClockChange(calculator, extent.getEndDate(), extent.getEndTime());
}

QDateTime resolveDateTime(AstronomicalEventCalculator& calculator, const AstroTime& time, const QDate& date,
                          const QTime& limit, int dayOffset)
{
    if (!date.isValid())
        return QDateTime();
    const QDateTime bound = limit.isValid() ? QDateTime(date, limit, Qt::UTC) : QDateTime();
    // The recursion of "the same question for the next day", as a bounded loop.
    for (int day = dayOffset; day <= dayOffset + MaxLimitDays; ++day) {
        const QDateTime probe(date.addDays(day), QTime(12, 0), Qt::LocalTime);
        const QDateTime event = eventOn(calculator, time.type, probe);
        if (!event.isValid())
            return QDateTime();
        if (bound.isValid() && event <= bound)
            continue;
        return event.addSecs(time.offsetSeconds);
    }
    return QDateTime();
}

QDateTime resolveStart(const Extent& extent, AstronomicalEventCalculator& calculator)
{
    if (extent.getStartType() == TimeType::Astronomical)
        return resolveDateTime(calculator, extent.getStartAstroTime(), extent.getStartDate(), QTime(), 0);
    return clockTime(calculator, extent.getStartDate(), extent.getStartTime());
}

QDateTime resolveEndFrom(const Extent& extent, const QDateTime& start, AstronomicalEventCalculator& calculator)
{
    switch (extent.getEndType()) {
    case EventEndType::Duration:
        return start.addSecs(extent.getDuration());
    case EventEndType::DateTime:
        return clockTime(calculator, extent.getEndDate(), extent.getEndTime());
    case EventEndType::Astronomical:
        return resolveDateTime(calculator, extent.getEndAstroTime(), extent.getEndDate(), QTime(), 0);
    case EventEndType::Auto:
        return start.addSecs(AutoEndSeconds);
    }
    return QDateTime();
}

QDateTime resolveEnd(const Extent& extent, AstronomicalEventCalculator& calculator)
{
    return resolveEndFrom(extent, resolveStart(extent, calculator), calculator);
}

std::int64_t getExtentSeconds(const Extent& extent, AstronomicalEventCalculator& calculator)
{
    const QDateTime start = resolveStart(extent, calculator);
    return start.secsTo(resolveEndFrom(extent, start, calculator));
}

bool isExtentValid(const Extent& extent, AstronomicalEventCalculator& calculator)
{
    const QDateTime start = resolveStart(extent, calculator);
    if (!start.isValid())
        return false;
    if (extent.getEndType() == EventEndType::Auto)
        return true;
    const QDateTime end = resolveEndFrom(extent, start, calculator);
    return end.isValid() && start < end;
}

DateTime toDateTimeRecord(const QDate& date, const QTime& time)
{
    DateTime record;
    if (time.isValid()) {
        record.seconds_ = static_cast<std::uint8_t>(time.second());
        record.minutes_ = static_cast<std::uint8_t>(time.minute());
        record.hours_ = static_cast<std::uint8_t>(time.hour());
    }
    if (date.isValid()) {
        record.dayOfWeek_ = static_cast<std::uint8_t>(date.dayOfWeek() % 7);
        record.day_ = static_cast<std::uint8_t>(date.day() - 1);
        record.month_ = static_cast<std::uint8_t>(date.month() - 1);
        record.year_ = static_cast<std::uint8_t>((date.year() + 48) % 256);
    }
    return record;
}

} // namespace Scheduling
