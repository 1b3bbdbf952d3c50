#pragma once

// The one-line text of where the project is: the name of the known city at
// its coordinates, or the coordinates themselves.

#include <QCoreApplication>
#include <QString>

struct GeoCoord;
class LocationData;
namespace Scheduling::Geo {
class CityModel;
} // namespace Scheduling::Geo

class LocationSummaryGenerator
{
    Q_DECLARE_TR_FUNCTIONS(LocationSummaryGenerator)

public:
    // "The location is not set" while either coordinate is unset (hemisphere
    // byte 255); the display text of the first city with exactly these
    // coordinates; else "<latitude>, <longitude>".
    static QString summary(const GeoCoord& latitude, const GeoCoord& longitude, const Scheduling::Geo::CityModel& cities);
    // The same for a stored location.
    static QString summary(const LocationData& location, const Scheduling::Geo::CityModel& cities);
};
