#include "helpers/schedule/sun_event_note.h"

#include "archive/typed_access.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/project_properties.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/event/extent.h"
#include "scheduling/geo/city_clock_note.h"
#include "scheduling/util/sun_event_gaps.h"
#include "style/location_summary_generator.h"

#include <QStringList>

#include <algorithm>
#include <set>

void appendSunEventTypes(const Scheduling::Extent& extent, std::vector<Scheduling::AstroType>& types)
{
    if (extent.getStartType() == Scheduling::TimeType::Astronomical)
        types.push_back(extent.getStartAstroTime().type);
    if (extent.getEndType() == Scheduling::EventEndType::Astronomical)
        types.push_back(extent.getEndAstroTime().type);
}

SunEventGapsNote daysWithoutSunEventsNote(std::vector<Scheduling::AstroType> types, const QDate& from, const QDate& to,
                                 const Scheduling::Geo::CityModel& cities)
{
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    const auto properties = Archive::findCommittedObject<ProjectProperties>(0);
    // Without a place the days without an event are those of no site: the
    // location's own sentence (scheduleLocationNote) says so instead.
    if (types.empty() || !properties || !Scheduling::isLocationSet(properties->getLocationData()))
        return {};
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    const QString place = LocationSummaryGenerator::summary(properties->getLocationData(), cities);
    QStringList sentences;
    // Days that lack both the start's and the end's event count once.
    std::set<QDate> days;
    for (const Scheduling::AstroType type : types) {
        const std::vector<Scheduling::DateSpan> spans = Scheduling::daysWithoutSunEvent(calculator, type, from, to);
        for (const Scheduling::DateSpan& span : spans)
            for (QDate day = span.first; day <= span.last; day = day.addDays(1))
                days.insert(day);
        sentences << Scheduling::daysWithoutSunEventText(type, spans, place);
    }
    sentences.removeAll(QString());
    return {sentences.join(QLatin1Char(' ')), int(days.size())};
}

QString scheduleLocationNote()
{
    const auto properties = Archive::findCommittedObject<ProjectProperties>(0);
    return properties ? Scheduling::locationShortfallText(properties->getLocationData()) : QString();
}

QString scheduleClockNote(const QDate& from, const QDate& to, const Scheduling::Geo::CityModel& cities)
{
    const auto properties = Archive::findCommittedObject<ProjectProperties>(0);
    if (!properties)
        return QString();
    const LocationData& location = properties->getLocationData();
    const std::optional<TimeZoneRule> rule = TimeZoneRule::fromLocation(location);
    if (!rule)
        return QString();
    const Scheduling::Geo::City* city = Scheduling::Geo::cityOnListedClock(
        cities, location.latitude, location.longitude,
        Scheduling::Geo::TimeZoneKey{location.gmtOffset, location.timeZoneName});
    return city ? Scheduling::Geo::cityClockDifferenceText(*city, *rule, from, to) : QString();
}

QString joinedNote(const QStringList& sentences)
{
    QStringList kept = sentences;
    kept.removeAll(QString());
    return kept.join(QLatin1Char(' '));
}
