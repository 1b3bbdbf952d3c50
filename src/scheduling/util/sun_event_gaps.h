#pragma once

// The days on which a sun event does not happen at the project's place (civil
// dusk in a Reykjavik summer, every event in a polar day or night), and the
// words that say so. A schedule against such an event has no occurrence on
// those days; the event pages name them so that nobody looks for the missing
// occurrences in vain.

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QString>

#include <vector>

class LocationData;

namespace Scheduling {

class EventSeries;

struct DateSpan
{
    QDate first;
    QDate last;
    // Where the sun stays on those days: above the event's altitude (the
    // midnight sun) or below it (the polar night); Crosses when the
    // calculator cannot tell (no place set).
    AstronomicalEventCalculator::Side side = AstronomicalEventCalculator::Side::Crosses;

    bool operator==(const DateSpan&) const = default;
};

// The runs of days from `from` to `to` (both included, a year at most) on
// which the calculator has no such event, a run for each side the sun stays
// on; none for a type that is no sun event.
std::vector<DateSpan> daysWithoutSunEvent(AstronomicalEventCalculator& calculator, AstroType type, const QDate& from,
                                          const QDate& to);

// "No civil dusk at Reykjavik from 21 May to 30 Jun: the sun does not go 6
// degrees below the horizon." for each span, joined, saying which days they
// are ("No sunrise ...: the sun stays up all day." is not "...: the sun does
// not rise."); empty without spans; with the years when the spans lie in
// more than one. `place` names the location as the user knows it.
QString daysWithoutSunEventText(AstroType type, const std::vector<DateSpan>& spans, const QString& place);

// What a location leaves the schedule without, in words: with no place set
// there is no zone either, so the sun events are worked out for coordinates
// nobody chose and the times follow the computer's clock (and days without an
// event are not worth listing). Empty for a place: its zone is its offset
// with or without a daylight-saving rule, never missing.
QString locationShortfallText(const LocationData& location);
// Whether the location names a place at all (both coordinates set).
bool isLocationSet(const LocationData& location);

// "Every occurrence of the event falls on an exception: it never takes
// place." for a series that ends and whose exceptions take every occurrence
// it has; empty otherwise (a series without end always has days ahead).
QString everyOccurrenceExceptedText(const EventSeries& series, AstronomicalEventCalculator& calculator);

} // namespace Scheduling
