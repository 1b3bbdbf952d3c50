/*
 * Carries the location record to and from its archive stream through helpers shared by both
 * coordinates and both rules, and derives the project's time zone from the stored values.
 */
#include "scheduling/astro/location_data.h"

#include "archive/stream.h"

namespace {

void readCoord(Archive::InStream& in, GeoCoord& coord)
{
    in >> coord.negative >> coord.degrees >> coord.minutes >> coord.seconds;
}

void writeCoord(Archive::OutStream& out, const GeoCoord& coord)
{
    // The order must match readCoord, because load takes the values back by position.
    out << coord.negative << coord.degrees << coord.minutes << coord.seconds;
}

void readRule(Archive::InStream& in, DaylightSavingRule& rule)
{
    in >> rule.month >> rule.weekday >> rule.day >> rule.timeReference >> rule.minutes;
}

void writeRule(Archive::OutStream& out, const DaylightSavingRule& rule)
{
    out << rule.month << rule.weekday << rule.day << rule.timeReference << rule.minutes;
}

} // namespace

TimeZoneData LocationData::getTimeZoneData() const
{
    TimeZoneData data;
    // One unset coordinate is enough to withhold the zone: a stored gmtOffset of 60 is then
    // ignored.
    if (latitude.negative == UnsetHemisphere || longitude.negative == UnsetHemisphere)
        return data;
    // Widening from int16 keeps the value, so no stored offset can equal the 0x7FFFFFFF marker.
    data.offset = gmtOffset;
    data.daylightSavingStart = daylightSavingStart;
    data.daylightSavingEnd = daylightSavingEnd;
    return data;
}

void LocationData::load(Archive::InStream& in)
{
    readCoord(in, latitude);
    readCoord(in, longitude);
    in >> gmtOffset >> timeZoneName;
    readRule(in, daylightSavingStart);
    readRule(in, daylightSavingEnd);
    in >> flag;
}

void LocationData::save(Archive::OutStream& out) const
{
    writeCoord(out, latitude);
    writeCoord(out, longitude);
    out << gmtOffset << timeZoneName;
    writeRule(out, daylightSavingStart);
    writeRule(out, daylightSavingEnd);
    out << flag;
}
