/*
 * Works out a project's wall time from its standard offset and two yearly rules. `daylightStart`
 * and `daylightEnd` bring both changes to one scale, local standard time held in the UTC spec.
 * `toLocal`, `isSkipped` and `isRepeated` then compare readings on that scale without consulting a
 * system time zone.
 */
#include "scheduling/astro/time_zone_rule.h"

#include "scheduling/astro/location_data.h"

namespace {

// Daylight saving moves the clock one hour on.
constexpr int DaylightShiftSeconds = 3600;

QDateTime transition(const DaylightSavingRule& rule, int year, std::int64_t minutes)
{
    const QDate date = rule.dateInYear(year);
    if (!date.isValid())
        return QDateTime();
    // The minutes are added to midnight as seconds, so a negative count lands on the day before:
    // -60 gives 23:00.
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(minutes * 60);
}

} // namespace

TimeZoneRule::TimeZoneRule(std::int32_t offsetMinutes, const DaylightSavingRule& start, const DaylightSavingRule& end)
    : m_offsetMinutes(offsetMinutes), m_rules{start, end}
{
}

std::optional<TimeZoneRule> TimeZoneRule::fromLocation(const LocationData& location)
{
    if (location.latitude.negative == LocationData::UnsetHemisphere
        || location.longitude.negative == LocationData::UnsetHemisphere)
        return std::nullopt;
    return TimeZoneRule(location.gmtOffset, location.daylightSavingStart, location.daylightSavingEnd);
}

bool TimeZoneRule::hasDaylightSaving() const
{
    // A single rule is not enough; with either month 0, `toLocal` keeps standard time all year.
    return m_rules.start.month != 0 && m_rules.end.month != 0;
}

QDateTime TimeZoneRule::daylightStart(int year) const
{
    const DaylightSavingRule& rule = m_rules.start;
    std::int64_t minutes = rule.minutes;
    // A UTC time needs the offset to read as standard time: minute 60 with an offset of 60 becomes
    // 120, or 02:00.
    if (rule.timeReference == DaylightSavingRule::Utc)
        minutes += m_offsetMinutes;
    // Before the change wall clock and standard time agree.
    return transition(rule, year, minutes);
}

QDateTime TimeZoneRule::daylightEnd(int year) const
{
    const DaylightSavingRule& rule = m_rules.end;
    std::int64_t minutes = rule.minutes;
    if (rule.timeReference == DaylightSavingRule::Utc)
        minutes += m_offsetMinutes;
    else if (rule.timeReference == DaylightSavingRule::WallClock)
        minutes -= DaylightShiftSeconds / 60;
    return transition(rule, year, minutes);
}

QDateTime TimeZoneRule::toLocal(const QDateTime& utc) const
{
    if (!utc.isValid())
        return QDateTime();
    const QDateTime asUtc = utc.toUTC();
    const QDateTime standard = asUtc.addSecs(std::int64_t(m_offsetMinutes) * 60);
    if (!hasDaylightSaving())
        return standard;

    const int year = asUtc.date().year();
    const QDateTime start = daylightStart(year);
    const QDateTime end = daylightEnd(year);
    if (!start.isValid() || !end.isValid())
        return standard;
    // When the start falls later in the year than the end, daylight saving spans the new year.
    // With a start in October and an end in April, January and December are both in force, July is
    // not.
    const bool inForce = start < end ? (start < standard && standard < end) : (standard <= end || standard >= start);
    return inForce ? standard.addSecs(DaylightShiftSeconds) : standard;
}

bool TimeZoneRule::isSkipped(const QDateTime& wall) const
{
    if (!wall.isValid() || !hasDaylightSaving())
        return false;
    const QDateTime start = daylightStart(wall.date().year());
    return start.isValid() && start < wall && wall < start.addSecs(DaylightShiftSeconds);
}

bool TimeZoneRule::isRepeated(const QDateTime& wall) const
{
    if (!wall.isValid() || !hasDaylightSaving())
        return false;
    const QDateTime end = daylightEnd(wall.date().year());
    return end.isValid() && end <= wall && wall < end.addSecs(DaylightShiftSeconds);
}

QDateTime TimeZoneRule::pastSkippedHour(const QDateTime& wall) const
{
    // With a start reading of 02:00, 02:30 becomes 03:30.
    return isSkipped(wall) ? wall.addSecs(DaylightShiftSeconds) : wall;
}
