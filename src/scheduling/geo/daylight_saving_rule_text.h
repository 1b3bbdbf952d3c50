#pragma once

// The daylight-saving rule texts of the location lists, as the time-zone
// database writes them: a month ("Mar"), a day ("lastSun", "Sun>=8") and a
// time ("2:00", "1:00u" for UTC, "2:00s" for local standard time).

#include "pellin_core/daylight_saving_rule.h"

class QString;

namespace Scheduling::Geo {

// An unknown month gives month 0, which turns daylight saving off for the
// whole rule; an unknown day gives the last Sunday; a time without ":" gives
// minute 0.
DaylightSavingRule parseDaylightSavingRule(const QString& month, const QString& day, const QString& time);

} // namespace Scheduling::Geo
