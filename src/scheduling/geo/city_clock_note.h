#pragma once

// The words that say where a city's clocks, as the system's zone database
// keeps them, and the offset and rule the program works with differ, for the
// pages that show the project's place and its days (the location page, the
// calendar).

#include "scheduling/geo/time_zone_key.h"

#include <QDate>
#include <QString>

struct GeoCoord;
class TimeZoneRule;

namespace Scheduling::Geo {

struct City;
class CityModel;

// The city at these coordinates when the time zone is the one the list gives
// it and the list names the city's zone; null for a place of no city and for
// a time zone the user chose instead (the clock is then theirs).
const City* cityOnListedClock(const CityModel& cities, const GeoCoord& latitude, const GeoCoord& longitude,
                              const TimeZoneKey& timeZone);

// One sentence for each stretch of time that touches the site's days from
// `first` to `last` and in which the city's zone and `rule` read differently,
// told with its own dates as far as a year either side of those days. Empty
// when the clocks agree there or the system does not know the zone.
QString cityClockDifferenceText(const City& city, const TimeZoneRule& rule, const QDate& first, const QDate& last);

} // namespace Scheduling::Geo
