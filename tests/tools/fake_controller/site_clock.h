#pragma once

// The played controller's time zone. A controller configures its zone from
// the location of the project it runs, so the offset its status reports (and
// by which it reads a time it is sent) is the site's at each instant, with
// the site's daylight saving, however this computer's zone is set. Until a
// project with a location arrives it keeps this computer's zone.

#include "scheduling/astro/time_zone_rule.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

class LocationData;

class SiteClock
{
public:
    // The zone of the location (none when it has no zone: the last one
    // stays); the line that says which zone it keeps.
    QString take(const std::optional<LocationData>& location);
    // Minutes east of UTC at the instant.
    std::int32_t offsetMinutesAt(const QDateTime& utc) const;
    // "GMT+11", "GMT-5.5", "GMT", as the desktop names a controller's zone.
    static QString zoneText(std::int32_t offsetMinutes);

private:
    std::optional<TimeZoneRule> m_rule;
};
