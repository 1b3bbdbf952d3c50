#pragma once

// Keeps the lunar event cache at the open project's place. Activation and
// every change of the project's properties hand the project's location here:
// coordinates that are both set and in range locate the cache there (which
// refreshes it); a location with a coordinate unset, out of range, or no
// project at all leaves the cache without a place, so that moonrise and
// moonset answer invalid. A location out of range is reported in the log
// once, when it arrives. Handing the place the cache is at already costs
// nothing: the properties change for many other reasons.

#include "pellin_core/geo_coord.h"

#include <QString>

#include <optional>
#include <utility>

class LocationData;

namespace Lunar {

class EventCache;

// What keeps the coordinates from naming a place: empty when they name one.
// An unset coordinate (hemisphere byte 255) names none but is no error.
QString locationProblem(const GeoCoord& latitude, const GeoCoord& longitude);
bool isCoordinateInRange(const GeoCoord& coordinate, GeoCoord::Axis axis);
bool isCoordinateSet(const GeoCoord& coordinate);

class Locator
{
public:
    explicit Locator(EventCache& cache);

    // The project's location; null when no project is open.
    void follow(const LocationData* location);
    // The coordinates the cache is at; none without a place.
    const std::optional<std::pair<GeoCoord, GeoCoord>>& place() const { return m_place; }

private:
    void locate(const GeoCoord& latitude, const GeoCoord& longitude);
    void unlocate();

    EventCache& m_cache;
    std::optional<std::pair<GeoCoord, GeoCoord>> m_place;
    // What was handed last, so that the same location is not worked on twice.
    std::optional<std::pair<GeoCoord, GeoCoord>> m_handed;
    bool m_following = false;
};

} // namespace Lunar
