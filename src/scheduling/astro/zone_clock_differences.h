#pragma once

// Where the project's own clock (its standard offset and daylight-saving
// rule, which the sun events and the schedule follow) reads otherwise than the
// zone database's clock of the site's zone, and the words that say so. A
// city whose clocks no rule of the city list keeps (a country that stays on
// summer time through a winter, a zone that moves its clocks half an hour)
// gets the list's nearest offset and rule, and on some dates the site's
// clock is not the one the program works with.

#include <QDateTime>
#include <QString>

#include <vector>

class QTimeZone;
class TimeZoneRule;

namespace Scheduling {

// One stretch of time in which the two clocks differ by the same amount.
struct ClockDifference
{
    // UTC instants, the end excluded; a stretch that began before the
    // compared range starts at its start, one that lasts beyond it ends at
    // its end.
    QDateTime start;
    QDateTime end;
    // The zone database's offset from UTC minus the rule's: positive when
    // the site's clock is ahead of the rule's.
    int minutes = 0;
    bool beganBefore = false;
    bool lastsBeyond = false;

    bool operator==(const ClockDifference&) const = default;
};

// The stretches from `from` to `to` (instants, ten years at most) in which
// the zone's clock and the rule's differ, in time order; none for a zone the
// system does not know. Exact to the instant of each change.
std::vector<ClockDifference> zoneClockDifferences(const QTimeZone& zone, const TimeZoneRule& rule,
                                                  const QDateTime& from, const QDateTime& to);

// One sentence for each stretch, "From 1/11/26 until 14/3/27 the zone
// database keeps Havana one hour ahead of the rule used here.", joined; the
// dates are the site's days in the default locale's short format, `place`
// names the site. A stretch cut by the range has no date on that side:
// "Until ...", "From ...", "At least until ..." (the range's last day).
QString zoneClockDifferencesText(const std::vector<ClockDifference>& differences, const QTimeZone& zone,
                                 const QString& place);

// The UTC instant a day of the site begins at, near enough to bound a range
// of days (a day whose midnight the zone skips begins an hour off).
QDateTime startOfSiteDay(const QTimeZone& zone, const QDate& day);

} // namespace Scheduling
