#pragma once

// The days on which a sun event does not happen at the project's place (civil
// dusk in a Reykjavik summer, every event in a polar day or night), and the
// words that say so. A schedule against such an event has no occurrence on
// those days; the event pages name them so that nobody looks for the missing
// occurrences in vain.

#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QString>

#include <vector>

class AstronomicalEventCalculator;

namespace Scheduling {

struct DateSpan
{
    QDate first;
    QDate last;

    bool operator==(const DateSpan&) const = default;
};

// The runs of days from `from` to `to` (both included, a year at most) on
// which the calculator has no such event; none for a type that is no sun event.
std::vector<DateSpan> daysWithoutSunEvent(AstronomicalEventCalculator& calculator, AstroType type, const QDate& from,
                                          const QDate& to);

// "No civil dusk at Reykjavik from 21 May to 30 Jun" for each span, joined;
// empty without spans. `place` names the location as the user knows it.
QString daysWithoutSunEventText(AstroType type, const std::vector<DateSpan>& spans, const QString& place);

} // namespace Scheduling
