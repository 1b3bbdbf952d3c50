#pragma once

// The words the schedule pages show for sun events that some days lack at
// the project's place ("No civil dusk at Reykjavik, Iceland from 21 May to
// 30 Jun."): the time page for its event's first year, the calendar for the
// days it shows. Empty when every day has them.

#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace Scheduling {
class Extent;
namespace Geo {
class CityModel;
} // namespace Geo
} // namespace Scheduling

// Appends the sun events the extent starts and ends at (none for clock times).
void appendSunEventTypes(const Scheduling::Extent& extent, std::vector<Scheduling::AstroType>& types);

// The sentences for each type (each once), from `from` to `to` (a year at
// most), the place named as the location summary names it, and how many
// days they name (a page's closing sentence speaks of "that day" or "those
// days"). None when the project's location is not set (scheduleLocationNote
// says so).
struct SunEventGapsNote
{
    QString text;
    int days = 0;
};
SunEventGapsNote daysWithoutSunEventsNote(std::vector<Scheduling::AstroType> types, const QDate& from, const QDate& to,
                                 const Scheduling::Geo::CityModel& cities);

// What the project's location leaves the schedule without (no place, and so
// no zone); empty for a place.
QString scheduleLocationNote();

// Where, on the site's days from `from` to `to`, the zone database keeps the
// project's city's clocks otherwise than the project's offset and rule (a
// city whose clocks no rule of the list keeps); empty for a place of no city,
// a zone the user chose, or clocks that agree.
QString scheduleClockNote(const QDate& from, const QDate& to, const Scheduling::Geo::CityModel& cities);

// The non-empty sentences, one space apart.
QString joinedNote(const QStringList& sentences);
