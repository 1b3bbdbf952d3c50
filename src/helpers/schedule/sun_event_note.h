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

// The non-empty sentences, one space apart.
QString joinedNote(const QStringList& sentences);
