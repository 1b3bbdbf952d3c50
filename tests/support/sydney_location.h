#pragma once

// Sydney as a project location with its daylight-saving rule: UTC+10, summer
// time from the first Sunday of October to the first Sunday of April, both at
// 02:00 standard time. In 2027 the clock goes from 02:00 to 03:00 on
// 3 October and from 03:00 back to 02:00 on 4 April, which the tests of clock
// changes step through.

#include "scheduling/astro/location_data.h"

namespace TestSupport {

inline LocationData sydneyLocation()
{
    LocationData l;
    l.latitude = GeoCoord{1, 33, 52, 0};
    l.longitude = GeoCoord{0, 151, 12, 0};
    l.gmtOffset = 600;
    l.timeZoneName = QStringLiteral("Australia");
    l.daylightSavingStart = DaylightSavingRule{10, 7, 1, DaylightSavingRule::LocalStandardTime, 120};
    l.daylightSavingEnd = DaylightSavingRule{4, 7, 1, DaylightSavingRule::LocalStandardTime, 120};
    l.flag = true;
    return l;
}

} // namespace TestSupport
