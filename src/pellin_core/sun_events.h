#pragma once

// Times of the six daily sun events at one process-wide location: sunrise and
// sunset (the sun's centre 0.833 degrees below the horizon), civil dawn and
// dusk (6 degrees) and nautical dawn and dusk (12 degrees). They are worked
// out in 16.16 fixed point to whole minutes and returned as local-time
// records; an event that does not happen on that day (polar day or night) is
// an invalid record.
//
// The location and the cache of the last day's six events are shared and not
// synchronised: callers must not use them from two threads at once.

#include <cstdint>

class DateTime;
struct GeoCoord;

// Sets the location, clears the cache and computes the events of `now`'s date.
void setSolarLocation(const GeoCoord& latitude, const GeoCoord& longitude, const DateTime& now);
// Clears the cache and computes the events of `date`'s date.
void recalculateSolarEvents(const DateTime& date);
// Makes all six cached events invalid.
void clearSolarEvents();

// The event of `date`'s calendar date, computing the day's six events first
// when the cache holds another date.
DateTime getSunriseTime(const DateTime& date);
DateTime getSunsetTime(const DateTime& date);
DateTime getCivilDawnTime(const DateTime& date);
DateTime getCivilDuskTime(const DateTime& date);
DateTime getNauticalDawnTime(const DateTime& date);
DateTime getNauticalDuskTime(const DateTime& date);

// The arc cosine of a 16.16 value in [-1, 1], in degrees as 16.16. Values
// outside the range are taken as the nearest end.
std::int32_t solarArccos(std::int32_t x);

// One row of the per-day solar table, each value 16.16: the equation of time
// in minutes (apparent minus mean solar time) and the cosine and tangent of
// the sun's declination. `month` is 0-11, `dayOfMonth` 1-31; days past the
// end of a short month are the following month's first days.
struct SolarTableRow
{
    std::int32_t equationOfTime = 0;
    std::int32_t declinationCosine = 0;
    std::int32_t declinationTangent = 0;
};
SolarTableRow solarTableRow(int month, int dayOfMonth);
