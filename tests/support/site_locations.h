#pragma once

// Sites as project locations, each with its daylight-saving rule, for the
// tests of what a site's clock reads.
//
// Sydney: UTC+10, summer time from the first Sunday of October to the first
// Sunday of April, both at 02:00 standard time. In 2027 the clock goes from
// 02:00 to 03:00 on 3 October and from 03:00 back to 02:00 on 4 April, which
// the tests of clock changes step through.
//
// London: Greenwich time, summer time from 01:00 UTC on the last Sunday of
// March to 01:00 UTC on the last Sunday of October (28 March and 31 October
// in 2027).

#include "scheduling/astro/location_data.h"

namespace TestSupport {

inline LocationData siteLocation(GeoCoord latitude, GeoCoord longitude, std::int16_t gmtOffset, const QString& zone,
                                 DaylightSavingRule summerStarts, DaylightSavingRule summerEnds)
{
    LocationData l;
    l.latitude = latitude;
    l.longitude = longitude;
    l.gmtOffset = gmtOffset;
    l.timeZoneName = zone;
    l.daylightSavingStart = summerStarts;
    l.daylightSavingEnd = summerEnds;
    l.flag = true;
    return l;
}

inline LocationData sydneyLocation()
{
    return siteLocation(GeoCoord{1, 33, 52, 0}, GeoCoord{0, 151, 12, 0}, 600, QStringLiteral("Australia"),
                        DaylightSavingRule{10, 7, 1, DaylightSavingRule::LocalStandardTime, 120},
                        DaylightSavingRule{4, 7, 1, DaylightSavingRule::LocalStandardTime, 120});
}

inline LocationData londonLocation()
{
    return siteLocation(GeoCoord{0, 51, 30, 0}, GeoCoord{1, 0, 7, 0}, 0, QStringLiteral("Europe/London"),
                        DaylightSavingRule{3, 7, 0, DaylightSavingRule::Utc, 60},
                        DaylightSavingRule{10, 7, 0, DaylightSavingRule::Utc, 60});
}

} // namespace TestSupport
