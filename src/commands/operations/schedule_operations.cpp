/*
 * Moves, resizes, removes and splits off occurrences by editing extents inside a scheduled event:
 * the first extent that the series runs from, or the extent belonging to one date. The move
 * functions share moveExtent, while the edge functions change one side of the extent. Detaching
 * checks the committed event, keeps a copy of the event, takes the date out of the series and then
 * builds a one-off event from that copy. Arguments are checked before an extent is touched, so a
 * false result leaves the extents as they were. Pruning has to run while the series still carries
 * its old rule.
 */
#include "commands/operations/schedule_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"
#include "operations/scheduling_event_creation.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"

#include <vector>

namespace VeskoOperations {

namespace {

using Scheduling::EventEndType;
using Scheduling::Extent;

// The length has to be measured before the start moves, because it is counted from the old start.
// An extent from 09:00 to 10:30 moved to 14:00 the next day gets a duration of 5400 seconds and so
// ends at 15:30. An Auto end has no length to preserve, so only its start changes.
void moveExtent(Extent& extent, const QDateTime& start, AstronomicalEventCalculator& calculator)
{
    if (extent.getEndType() != EventEndType::Auto)
        extent.setDuration(Scheduling::getExtentSeconds(extent, calculator));
    extent.setStartDate(start.date());
    extent.setStartTime(start.time());
}

// Tells the usage tracker which tag or scene the event with this id acts on; a target in another
// array is not recorded.
void recordTarget(const Vesko::SchedulingEvent& event, std::uint32_t eventId)
{
    const std::uint32_t target = event.getDataObjectId();
    if (event.getDataObjectArray() == Tag::_getArrayId()) {
        Pellin::Bitvector tags(static_cast<std::size_t>(Archive::getArrayCapacity(Tag::_getArrayId())));
        // The set has one bit per slot of the tag array, so a target id beyond the capacity has no
        // bit to set and is skipped.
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

// The series moves on to its next occurrence, a dated end keeping its
// distance from the start; a counted series counts one fewer.
bool startAtSecondOccurrence(Vesko::SchedulingEvent& event, const QList<QDate>& dates)
{
    if (dates.size() < 2)
        return false;
    // The stored start date need not be an occurrence itself. With a start of 3 March and
    // occurrences on 5 and 10 March, the series moves to the 5th; with occurrences on 3 and 10
    // March, it moves to the 10th.
    const QDate next = dates.at(0) != event.getStartDate() ? dates.at(0) : dates.at(1);
    event.getFirstExtent().moveToDate(next);
    Scheduling::RecurrenceEnd& end = event.getRecurrenceEnd();
    // A count of 5 becomes 4, while a count of 1 stays, so the count is not lowered to zero here.
    if (end.getType() == Scheduling::RecurrenceEndType::Count && end.getCount() > 1)
        end.setCount(end.getCount() - 1);
    return true;
}

// Whether the change of the date stays under the new rule of the same type.
bool keepsChange(const QDate& date, const Scheduling::EventSeries& series, const Scheduling::RecurrenceRule& rule)
{
    using Scheduling::RecurrenceType;
    const QDate start = series.getStartDate();
    switch (rule.getType()) {
    case RecurrenceType::Daily: {
        // An interval of 0 counts as 1, which also keeps the remainder below from dividing by
        // zero. With interval 3 and a start of 1 May, a change on 7 May stays (6 % 3 = 0) and one
        // on 8 May goes (7 % 3 = 1).
        const qint64 interval = rule.getInterval() == 0 ? 1 : rule.getInterval();
        return start.isValid() && start.daysTo(date) % interval == 0;
    }
    case RecurrenceType::Weekly: {
        // Qt numbers weekdays from Monday = 1, so Monday is bit 0 and Wednesday gives 4. A change
        // goes only if the old rule names its weekday and the new one does not; a change on a
        // weekday neither rule names stays.
        const auto bit = static_cast<unsigned char>(1u << (date.dayOfWeek() - 1));
        const bool dropped =
            (series.getRule().getWeekDays().toInt() & bit) != 0 && (rule.getWeekDays().toInt() & bit) == 0;
        return !dropped;
    }
    case RecurrenceType::MonthlyByDay: {
        if (date == start)
            return true;
        const unsigned dayBit = 1u << (date.dayOfWeek() - 1);
        const unsigned weeks = rule.getWeekFlags().toInt();
        const int day = date.day();
        // Days 1 to 7 test bit 0, 8 to 14 bit 1, up to 22 to 28 with bit 3; later days can match
        // only through Last. Last covers the final seven days, so in a 30-day month the 24th
        // matches both as fourth week and as last.
        const bool inWeek = ((weeks & (1u << ((day - 1) / 7))) != 0 && day <= 28)
                            || ((weeks & unsigned(Scheduling::WeekFlag::Last)) != 0 && day > date.daysInMonth() - 7);
        return (rule.getDayFlags().toInt() & dayBit) != 0 && inWeek;
    }
    default:
        return date <= start;
    }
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
    // The date names the occurrence by its place in the series, and the start says where it goes,
    // so the two may be different days.
    moveExtent(event->changeFor(date), start, calculator);
    return true;
}

bool setEventInstanceStart(std::uint32_t eventId, const QDate& date, const QDateTime& start,
                           AstronomicalEventCalculator& calculator)
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(eventId);
    if (!event || !start.isValid() || !date.isValid())
        return false;
    Extent& extent = event->getEditableExtent(date);
    // Only a duration end depends on the start, so it is resolved before the start changes. For
    // 09:00 plus 3600 seconds, a new start of 09:30 stores 1800 and the end stays at 10:00.
    if (extent.getEndType() == EventEndType::Duration) {
        const QDateTime end = Scheduling::resolveEnd(extent, calculator);
        // Clock times live on the UTC time scale, as the resolved end does.
        const QDateTime from(start.date(), start.time(), Qt::UTC);
        // If the end can't be resolved, the old duration stays and the end shifts with the start.
        if (end.isValid())
            extent.setDuration(from.secsTo(end));
    }
    extent.setStartDate(start.date());
    extent.setStartTime(start.time());
    return true;
}

bool setEventInstanceEnd(std::uint32_t eventId, const QDate& date, const QDateTime& end)
{
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(eventId);
    if (!event || !end.isValid() || !date.isValid())
        return false;
    Extent& extent = event->getEditableExtent(date);
    extent.setEndDate(end.date());
    extent.setEndTime(end.time());
    return true;
}

bool deleteFirstInstance(std::uint32_t eventId, AstronomicalEventCalculator& calculator)
{
    const auto committed = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    if (!committed)
        return false;
    // Counted on the committed event, so a series that is too short is never opened for editing.
    const QList<QDate> dates = Scheduling::firstOccurrenceDates(*committed, calculator, 2);
    if (dates.size() < 2)
        return false;
    const auto event = Archive::editObject<Vesko::SchedulingEvent>(eventId);
    return event && startAtSecondOccurrence(*event, dates);
}

bool isEventOccurrence(const Scheduling::EventSeries& series, const QDate& date,
                       AstronomicalEventCalculator& calculator)
{
    if (!date.isValid())
        return false;
    // A change counts as an occurrence even if its date is also excluded, so this test comes
    // before the exclusion test.
    if (series.hasChange(date))
        return true;
    if (series.isExcluded(date))
        return false;
    // The expansion's upper bound is exclusive.
    return Scheduling::occurrenceDates(series, calculator, date, date.addDays(1), false).contains(date);
}

void pruneChangesForRule(Scheduling::EventSeries& series, const Scheduling::RecurrenceRule& rule)
{
    const bool sameType = rule.getType() == series.getRule().getType();
    // Dates are gathered first, since removing a change inside the loop would alter the container
    // being iterated.
    std::vector<QDate> dropped;
    for (const auto& [date, extent] : series.getChanges()) {
        if (!sameType || !keepsChange(date, series, rule))
            dropped.push_back(date);
    }
    for (const QDate& date : dropped)
        series.removeChange(date);
}

bool isScheduleDate(const QDate& date)
{
    return date.isValid() && date >= QDate(1900, 1, 1) && date <= QDate(2100, 12, 31);
}

bool canDetachOccurrence(std::uint32_t eventId, const QDate& date)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    // This does not test whether the date is an occurrence of the series; isEventOccurrence
    // answers that.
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
    // For a daily series of 5 from 1 May, detaching 1 May leaves a series of 4 from 2 May.
    // Detaching 3 May keeps the start and count and excludes that date.
    if (date == event->getStartDate()) {
        startAtSecondOccurrence(*event, firstTwoDates(*event));
    } else {
        event->addExcludedDate(date);
    }
    return copyOccurrenceToEvent(before, date);
}

std::int64_t copyEventOccurrence(std::uint32_t eventId, const QDate& date)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    // The signed 64-bit result leaves room for -1 beside every 32-bit id.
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
    // An astronomical start is carried over as such, not as a clock time worked out for the old
    // date.
    if (first.getStartType() == Scheduling::TimeType::Astronomical)
        extent.setStartAstroTime(first.getStartAstroTime());
    else
        extent.setStartTime(first.getStartTime());
    // Days the first occurrence spans, used for dated ends. One running from 22:00 on 1 May to
    // 02:00 on 2 May gives 1, so its copy for 10 May ends on 11 May.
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
