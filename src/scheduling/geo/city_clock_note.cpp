/*
 * Picks the listed city whose clock a project keeps and words where that city's real zone departs
 * from a given rule. The lookup returns only cities that name a zone, which the text needs to
 * build its QTimeZone.
 */
#include "scheduling/geo/city_clock_note.h"

#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/astro/zone_clock_differences.h"
#include "scheduling/geo/city_model.h"

#include <QTimeZone>

#include <vector>

namespace Scheduling::Geo {

const City* cityOnListedClock(const CityModel& cities, const GeoCoord& latitude, const GeoCoord& longitude,
                              const TimeZoneKey& timeZone)
{
    const QModelIndex index = cities.indexOfLocation(latitude, longitude);
    if (!index.isValid())
        return nullptr;
    const City& city = cities.cities()[static_cast<std::size_t>(index.row())];
    if (city.zone.isEmpty() || timeZone != TimeZoneKey{city.offsetMinutes, city.ruleName})
        return nullptr;
    // Points into the model's own list, so it must not outlive the model.
    return &city;
}

QString cityClockDifferenceText(const City& city, const TimeZoneRule& rule, const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return QString();
    const QTimeZone zone(city.zone.toUtf8());
    if (!zone.isValid())
        return QString();
    const QDateTime shownStart = startOfSiteDay(zone, first);
    // The start of the day after the last one, so that day counts whole.
    const QDateTime shownEnd = startOfSiteDay(zone, last.addDays(1));
    std::vector<ClockDifference> differences =
        zoneClockDifferences(zone, rule, startOfSiteDay(zone, first.addYears(-1)),
                             startOfSiteDay(zone, last.addDays(1).addYears(1)));
    // Both ranges exclude their end: a stretch ending exactly at shownStart is dropped.
    std::erase_if(differences, [&](const ClockDifference& difference) {
        return !(shownStart < difference.end && difference.start < shownEnd);
    });
    return zoneClockDifferencesText(differences, zone, city.name);
}

} // namespace Scheduling::Geo
