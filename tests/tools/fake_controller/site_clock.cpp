#include "site_clock.h"

#include "scheduling/astro/location_data.h"

QString SiteClock::take(const std::optional<LocationData>& location)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::optional<TimeZoneRule> rule = location ? TimeZoneRule::fromLocation(*location) : std::nullopt;
    if (!rule)
        return QStringLiteral("time zone kept: %1 (the project names none)").arg(zoneText(offsetMinutesAt(now)));
    m_rule = std::move(rule);
    return QStringLiteral("time zone set from the project: %1 now, %2")
        .arg(zoneText(offsetMinutesAt(now)), m_rule->hasDaylightSaving() ? QStringLiteral("with daylight saving")
                                                                         : QStringLiteral("no daylight saving"));
}

std::int32_t SiteClock::offsetMinutesAt(const QDateTime& utc) const
{
    const QDateTime instant = utc.toUTC();
    if (!m_rule)
        return std::int32_t(instant.toLocalTime().offsetFromUtc() / 60);
    // The rule's wall time is in the UTC spec: its distance from the instant
    // is the site's offset then.
    return std::int32_t(instant.secsTo(m_rule->toLocal(instant)) / 60);
}

QString SiteClock::zoneText(std::int32_t offsetMinutes)
{
    QString zone = QStringLiteral("GMT");
    if (offsetMinutes > 0)
        zone += QLatin1Char('+');
    if (offsetMinutes != 0)
        zone += QString::number(offsetMinutes / 60.0, 'g', 6);
    return zone;
}
