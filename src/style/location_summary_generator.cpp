/*
 * Turns a pair of coordinates into display text by trying three answers in order: unset, known
 * city, plain coordinates.
 */
#include "style/location_summary_generator.h"

#include "pellin_core/geo_coord.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/geo/city_model.h"

#include <QLocale>

QString LocationSummaryGenerator::summary(const GeoCoord& latitude, const GeoCoord& longitude,
                                          const Scheduling::Geo::CityModel& cities)
{
    // Checked before the city lookup, so an unset coordinate is neither searched for nor printed;
    // one unset half is enough.
    if (latitude.negative == GeoCoord::UnsetHemisphere || longitude.negative == GeoCoord::UnsetHemisphere)
        return tr("The location is not set");
    const QModelIndex city = cities.indexOfLocation(latitude, longitude);
    // An invalid index means no city matched, and the coordinates are written out instead.
    if (city.isValid())
        return city.data(Qt::DisplayRole).toString();
    // In the locale's digits (۵۱° ۳۰′ ۲۶″ N), as the rest of the page
    // writes its numbers.
    const QLocale here;
    return latitude.toString(GeoCoord::Latitude, here) + QStringLiteral(", ")
           + longitude.toString(GeoCoord::Longitude, here);
}

QString LocationSummaryGenerator::summary(const LocationData& location, const Scheduling::Geo::CityModel& cities)
{
    return summary(location.latitude, location.longitude, cities);
}
