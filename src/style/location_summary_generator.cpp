#include "style/location_summary_generator.h"

#include "pellin_core/geo_coord.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/geo/city_model.h"

#include <QLocale>

namespace {

// A coordinate in the locale's digits (۵۱° ۳۰′ ۲۶″ N), as the rest of the
// page writes its numbers.
QString written(const GeoCoord& coordinate, GeoCoord::Axis axis)
{
    QString text = coordinate.toString(axis);
    const QString zero = QLocale().zeroDigit();
    if (zero.size() != 1 || zero == QLatin1String("0"))
        return text;
    for (QChar& c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(zero.front().unicode() + (c.unicode() - u'0'));
    return text;
}

} // namespace

QString LocationSummaryGenerator::summary(const GeoCoord& latitude, const GeoCoord& longitude,
                                          const Scheduling::Geo::CityModel& cities)
{
    if (latitude.negative == GeoCoord::UnsetHemisphere || longitude.negative == GeoCoord::UnsetHemisphere)
        return tr("The location is not set");
    const QModelIndex city = cities.indexOfLocation(latitude, longitude);
    if (city.isValid())
        return city.data(Qt::DisplayRole).toString();
    return written(latitude, GeoCoord::Latitude) + QStringLiteral(", ") + written(longitude, GeoCoord::Longitude);
}

QString LocationSummaryGenerator::summary(const LocationData& location, const Scheduling::Geo::CityModel& cities)
{
    return summary(location.latitude, location.longitude, cities);
}
