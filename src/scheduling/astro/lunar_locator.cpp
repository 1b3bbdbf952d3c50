/*
 * Turns a project's coordinates into either a place for the event cache or the clearing of it.
 * `follow` first drops a location equal to the last one handed in, then the coordinate checks
 * choose between `locate` and `unlocate`. Those two change the cache and `m_place` together.
 */
#include "scheduling/astro/lunar_locator.h"

#include "pellin_core/log_message.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/lunar_event_cache.h"

namespace Lunar {

bool isCoordinateSet(const GeoCoord& coordinate)
{
    return coordinate.negative != GeoCoord::UnsetHemisphere;
}

bool isCoordinateInRange(const GeoCoord& coordinate, GeoCoord::Axis axis)
{
    const int limit = axis == GeoCoord::Latitude ? 90 : 180;
    if (coordinate.minutes > 59 || coordinate.seconds > 59 || coordinate.degrees > limit)
        return false;
    // At the limit itself nothing may be added: latitude 90° 0' 0" passes, 90° 0' 1" does not.
    return coordinate.degrees < limit || (coordinate.minutes == 0 && coordinate.seconds == 0);
}

QString locationProblem(const GeoCoord& latitude, const GeoCoord& longitude)
{
    // An unset coordinate ends the check before any range test, so an empty answer alone does not
    // prove there is a place; `follow` therefore tests for unset coordinates again.
    if (!isCoordinateSet(latitude) || !isCoordinateSet(longitude))
        return {};
    if (!isCoordinateInRange(latitude, GeoCoord::Latitude))
        return QStringLiteral("the latitude %1 is beyond 90 degrees").arg(latitude.toString(GeoCoord::Latitude));
    if (!isCoordinateInRange(longitude, GeoCoord::Longitude))
        return QStringLiteral("the longitude %1 is beyond 180 degrees").arg(longitude.toString(GeoCoord::Longitude));
    return {};
}

Locator::Locator(EventCache& cache)
    : m_cache(cache)
{
}

void Locator::follow(const LocationData* location)
{
    if (!location) {
        // Forgetting the last location makes the next project's coordinates count as new, even
        // when they equal the previous project's.
        m_following = false;
        m_handed.reset();
        unlocate();
        return;
    }
    const std::pair<GeoCoord, GeoCoord> handed{location->latitude, location->longitude};
    if (m_following && m_handed == handed)
        return;
    m_following = true;
    // Remembered before the checks, so that a rejected location handed in again returns early and
    // is not logged twice.
    m_handed = handed;
    const QString problem = locationProblem(handed.first, handed.second);
    if (!problem.isEmpty()) {
        logMessage(LogCategory::Project, LogLevel::Terse,
                   "[lunar] The project's location is out of range (%s); moonrise and moonset stay unknown\n",
                   problem.toUtf8().constData());
        unlocate();
        return;
    }
    if (!isCoordinateSet(handed.first) || !isCoordinateSet(handed.second)) {
        unlocate();
        return;
    }
    locate(handed.first, handed.second);
}

void Locator::locate(const GeoCoord& latitude, const GeoCoord& longitude)
{
    m_cache.setObserverLocation(latitude, longitude);
    m_place = std::make_pair(latitude, longitude);
}

void Locator::unlocate()
{
    m_cache.clearObserver();
    m_place.reset();
}

} // namespace Lunar
