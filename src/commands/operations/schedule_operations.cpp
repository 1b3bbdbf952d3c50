#include "commands/operations/schedule_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "operations/scheduling_event_creation.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"

namespace VeskoOperations {

namespace {

using Scheduling::EventEndType;
using Scheduling::Extent;

void moveExtent(Extent& extent, const QDateTime& start, AstronomicalEventCalculator& calculator)
{
    if (extent.getEndType() != EventEndType::Auto)
        extent.setDuration(Scheduling::getExtentSeconds(extent, calculator));
    extent.setStartDate(start.date());
    extent.setStartTime(start.time());
}

void recordTarget(const Vesko::SchedulingEvent& event, std::uint32_t eventId)
{
    const std::uint32_t target = event.getDataObjectId();
    if (event.getDataObjectArray() == Tag::_getArrayId()) {
        Pellin::Bitvector tags(static_cast<std::size_t>(Archive::getArrayCapacity(Tag::_getArrayId())));
        if (target >= tags.size())
            return;
        tags.set(target);
        UsageTracker::addEventToTags(tags, eventId);
    } else if (event.getDataObjectArray() == Scene::_getArrayId()) {
        UsageTracker::addEventToScene(eventId, target);
    }
}

// The series' first two occurrence dates, with the project's calculator.
QList<QDate> firstTwoDates(const Vesko::SchedulingEvent& event)
{
    AstronomicalEventCalculator calculator;
    configureAstronomicalCalculator(calculator, 0);
    return Scheduling::firstOccurrenceDates(event, calculator, 2);
}

} // namespace

bool moveEventStart(std::uint32_t eventId, const QDateTime& start, AstronomicalEventCalculator& calculator)
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(eventId);
    if (!event || !start.isValid())
        return false;
    moveExtent(event->getFirstExtent(), start, calculator);
    return true;
}

bool moveEventOccurrence(std::uint32_t eventId, const QDate& date, const QDateTime& start,
                         AstronomicalEventCalculator& calculator)
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(eventId);
    if (!event || !start.isValid() || !date.isValid())
        return false;
    moveExtent(event->changeFor(date), start, calculator);
    return true;
}

bool canDetachOccurrence(std::uint32_t eventId, const QDate& date)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    if (!event || !date.isValid() || event->getRule().getType() == Scheduling::RecurrenceType::Once)
        return false;
    return firstTwoDates(*event).size() >= 2;
}

std::uint32_t detachOccurrence(std::uint32_t eventId, const QDate& date)
{
    if (!canDetachOccurrence(eventId, date))
        return eventId;
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(eventId);
    // The occurrence as the series gave it, before the series changes.
    const Vesko::SchedulingEvent before = *event;
    if (date == event->getStartDate()) {
        const QList<QDate> dates = firstTwoDates(*event);
        const QDate next = dates.at(0) != event->getStartDate() ? dates.at(0) : dates.at(1);
        // A dated end keeps its distance from the start.
        event->getFirstExtent().moveToDate(next);
        Scheduling::RecurrenceEnd& end = event->getRecurrenceEnd();
        if (end.getType() == Scheduling::RecurrenceEndType::Count && end.getCount() > 1)
            end.setCount(end.getCount() - 1);
    } else {
        event->addExcludedDate(date);
    }
    return copyOccurrenceToEvent(before, date);
}

std::int64_t copyEventOccurrence(std::uint32_t eventId, const QDate& date)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    if (!event || !date.isValid())
        return -1;
    return copyOccurrenceToEvent(*event, date);
}

std::uint32_t copyOccurrenceToEvent(const Vesko::SchedulingEvent& series, const QDate& date)
{
    const auto copy = createSchedulingEvent();
    const auto copyId = static_cast<std::uint32_t>(copy->getObjectId());
    copy->setDataObjectArray(series.getDataObjectArray());
    copy->setDataObjectId(series.getDataObjectId());
    recordTarget(series, copyId);

    const Extent& first = series.getFirstExtent();
    Extent extent;
    extent.setStartDate(date);
    if (first.getStartType() == Scheduling::TimeType::Astronomical)
        extent.setStartAstroTime(first.getStartAstroTime());
    else
        extent.setStartTime(first.getStartTime());
    const qint64 days = first.getStartDate().daysTo(first.getEndDate());
    switch (first.getEndType()) {
    case EventEndType::Duration:
        extent.setDuration(first.getDuration());
        break;
    case EventEndType::DateTime:
        // The same time of day, without a daylight-saving adjustment.
        extent.setEndDate(date.addDays(days));
        extent.setEndTime(first.getEndTime());
        break;
    case EventEndType::Astronomical:
        extent.setEndAstroTime(first.getEndAstroTime());
        extent.setEndDate(date.addDays(days));
        break;
    case EventEndType::Auto:
        break;
    }
    copy->setFirstExtent(extent);
    return copyId;
}

} // namespace VeskoOperations
