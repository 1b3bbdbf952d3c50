/*
 * Finds the runs of days on which a sun event does not happen at the calculator's location, and
 * words such schedule problems for the user. The spans found by the search are handed to the text
 * function, which adds the reason recorded with each span. The other checks word an unset location
 * and a series whose occurrences are all excluded. The text functions give an empty string when
 * there is nothing to report, so callers can test for that.
 */
#include "scheduling/util/sun_event_gaps.h"

#include "pellin_core/calendar_names.h"

#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/event/event_series.h"
#include "scheduling/event/scheduling_names.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace Scheduling {

namespace {

// A year covers every kind of day a place has.
constexpr int MaxDays = 366;

bool isSunEvent(AstroType type)
{
    switch (type) {
    case AstroType::NauticalDawn:
    case AstroType::CivilDawn:
    case AstroType::Sunrise:
    case AstroType::Sunset:
    case AstroType::CivilDusk:
    case AstroType::NauticalDusk:
        return true;
    default:
        return false;
    }
}

// Dawn and dusk of a kind share one depth; sunrise and sunset fall under the default.
AstronomicalEventCalculator::Depth depthOf(AstroType type)
{
    switch (type) {
    case AstroType::CivilDawn:
    case AstroType::CivilDusk:
        return AstronomicalEventCalculator::Depth::Civil;
    case AstroType::NauticalDawn:
    case AstroType::NauticalDusk:
        return AstronomicalEventCalculator::Depth::Nautical;
    default:
        return AstronomicalEventCalculator::Depth::Horizon;
    }
}

// Why the event is missing, in words: the sun up all day and night or down.
QString sideText(AstroType type, AstronomicalEventCalculator::Side side)
{
    using Side = AstronomicalEventCalculator::Side;
    // A day on which the sun does cross the depth offers no reason, and the caller then leaves
    // that part of the sentence out.
    if (side == Side::Crosses)
        return QString();
    switch (depthOf(type)) {
    case AstronomicalEventCalculator::Depth::Horizon:
        return side == Side::Above ? QCoreApplication::translate("Scheduling", "the sun stays up all day")
                                   : QCoreApplication::translate("Scheduling", "the sun does not rise");
    case AstronomicalEventCalculator::Depth::Civil:
        return side == Side::Above
                   ? QCoreApplication::translate("Scheduling", "the sun does not go %1 degrees below the horizon")
                         .arg(6)
                   : QCoreApplication::translate("Scheduling", "the sun does not come within %1 degrees of the horizon")
                         .arg(6);
    case AstronomicalEventCalculator::Depth::Nautical:
        return side == Side::Above
                   ? QCoreApplication::translate("Scheduling", "the sun does not go %1 degrees below the horizon")
                         .arg(12)
                   : QCoreApplication::translate("Scheduling", "the sun does not come within %1 degrees of the horizon")
                         .arg(12);
    }
    return QString();
}

QString dayText(const QDate& date, bool withYear)
{
    return Pellin::dateWithNames(date, withYear ? QStringLiteral("d MMM yyyy") : QStringLiteral("d MMM"));
}

} // namespace

std::vector<DateSpan> daysWithoutSunEvent(AstronomicalEventCalculator& calculator, AstroType type, const QDate& from,
                                          const QDate& to)
{
    std::vector<DateSpan> spans;
    // Other types resolve to no event on any day and would make the whole range look like a gap.
    if (!isSunEvent(type) || !from.isValid() || !to.isValid() || to < from)
        return spans;
    // Both ends are included, hence the minus 1: from 1 Jan 2023 the search runs at most to 1 Jan
    // 2024, which is 366 days.
    const QDate last = std::min(to, from.addDays(MaxDays - 1));
    for (QDate day = from; day <= last; day = day.addDays(1)) {
        // Only the existence of the event matters, so the offset is 0; without a limit just this
        // one day is asked.
        if (resolveDateTime(calculator, AstroTime{type, 0}, day, QTime(), 0).isValid())
            continue;
        const AstronomicalEventCalculator::Side side = calculator.sideAllDay(day, depthOf(type));
        // A day extends the last span only if it follows directly and has the same side. Three
        // days of sun above the line followed by one below it make two spans, since each needs its
        // own reason.
        if (!spans.empty() && spans.back().last.addDays(1) == day && spans.back().side == side)
            spans.back().last = day;
        else
            spans.push_back({day, day, side});
    }
    return spans;
}

QString daysWithoutSunEventText(AstroType type, const std::vector<DateSpan>& spans, const QString& place)
{
    if (spans.empty())
        return QString();
    const QString event = astroTypeName(type).toLower();
    // Spans in more than one year all carry their years: "from 20 May to
    // 31 May" after "from 1 Jun to 23 Jul" would read as the same year.
    const bool years = spans.front().first.year() != spans.back().last.year();
    QStringList sentences;
    for (const DateSpan& span : spans) {
        // All the strings go in through one arg call, so a place name that itself contains %1 or
        // %2 is not filled in again.
        QString sentence = span.first == span.last
                               ? QCoreApplication::translate("Scheduling", "No %1 at %2 on %3")
                                     .arg(event, place, dayText(span.first, years))
                               : QCoreApplication::translate("Scheduling", "No %1 at %2 from %3 to %4")
                                     .arg(event, place, dayText(span.first, years), dayText(span.last, years));
        // Lights kept on and lights kept off read alike without it.
        if (const QString why = sideText(type, span.side); !why.isEmpty())
            sentence = QCoreApplication::translate("Scheduling", "%1: %2").arg(sentence, why);
        sentences << sentence;
    }
    return sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
}

bool isLocationSet(const LocationData& location)
{
    // Only the hemisphere markers are read, so a latitude and longitude of 0 count as a location
    // once both markers are set.
    return location.latitude.negative != LocationData::UnsetHemisphere &&
           location.longitude.negative != LocationData::UnsetHemisphere;
}

QString locationShortfallText(const LocationData& location)
{
    if (!isLocationSet(location))
        return QCoreApplication::translate("Scheduling",
                                           "The project's location is not set: its sun events are not the "
                                           "site's, and its times follow this computer's clock, not the site's. "
                                           "Set it with \"Set Location...\".");
    return QString();
}

QString everyOccurrenceExceptedText(const EventSeries& series, AstronomicalEventCalculator& calculator)
{
    if (series.getExclusions().empty())
        return QString();
    // A rule that does not recur has no expansion to count, so its only date is tested directly.
    if (!series.getRule().isRecurring()) {
        if (!series.isExcluded(series.getStartDate()))
            return QString();
    } else {
        // An endless series cannot be counted without a bound, so nothing is reported for it.
        if (series.getRecurrenceEnd().getType() == RecurrenceEndType::Forever)
            return QString();
        // The exclusions are cleared on a copy; the caller's series stays as it is.
        EventSeries unexcepted = series;
        unexcepted.clearExclusions();
        // The first count makes sure that the exclusions are the cause: a series that resolves to
        // nothing even without them is not reported. Three daily occurrences, all excluded, count
        // 3 and then 0 and give the text; with two excluded the second count is 1 and the result
        // is empty.
        if (countAllOccurrences(unexcepted, calculator) == 0 || countAllOccurrences(series, calculator) != 0)
            return QString();
    }
    return QCoreApplication::translate("Scheduling",
                                       "Every occurrence of the event falls on an exception: it never takes place.");
}

} // namespace Scheduling
