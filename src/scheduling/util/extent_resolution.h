#pragma once

// Turns the start and end of an Extent into date-times. Clock times live on
// the UTC time scale, whatever the computer's zone (a time the site's clock
// skips at the start of daylight saving moved past the change by the hour
// skipped, when the calculator has the site's rule); sun events come from the
// caller's calculator (set to the project's location) plus their offset.
// Nothing throws: what cannot be resolved (no location, an invalid date, a
// polar day or night) is a null date-time, and an end not after its start an
// invalid extent.

#include "pellin_core/date_time.h"
#include "scheduling/event/astro_time.h"

#include <QDateTime>

#include <cstdint>

class AstronomicalEventCalculator;
class QDate;
class QTime;

namespace Scheduling {

class Extent;

QDateTime resolveStart(const Extent& extent, AstronomicalEventCalculator& calculator);
QDateTime resolveEndFrom(const Extent& extent, const QDateTime& start, AstronomicalEventCalculator& calculator);
QDateTime resolveEnd(const Extent& extent, AstronomicalEventCalculator& calculator);
// Whether the site's clock skips this clock time on that date, so that it is
// resolved an hour later.
bool isMovedPastClockChange(const AstronomicalEventCalculator& calculator, const QDate& date, const QTime& time);
// The same for the clock start of an extent (never for a sun event).
bool isStartMovedPastClockChange(const Extent& extent, const AstronomicalEventCalculator& calculator);
// The same for an end at a date and clock time (never a length or a sun event).
bool isEndMovedPastClockChange(const Extent& extent, const AstronomicalEventCalculator& calculator);

// The sun event of the type on the date plus `dayOffset` days, plus the
// offset. With a valid limit, the first such event from that day on that lies
// after the date at the limit (UTC time scale); the search gives up after a
// year without one (a polar day or night).
QDateTime resolveDateTime(AstronomicalEventCalculator& calculator, const AstroTime& time, const QDate& date,
                          const QTime& limit, int dayOffset);

// Start to end in seconds; 0 when either side cannot be resolved.
std::int64_t getExtentSeconds(const Extent& extent, AstronomicalEventCalculator& calculator);
// The start resolves and, unless the end is Auto, the end resolves after it.
bool isExtentValid(const Extent& extent, AstronomicalEventCalculator& calculator);

// The core date-time record of a date and a time; the year byte is the year
// plus 48 modulo 256 (the year minus 2000 for 2000-2255).
DateTime toDateTimeRecord(const QDate& date, const QTime& time);

} // namespace Scheduling
