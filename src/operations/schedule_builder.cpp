/*
 * Creates or updates the scheduling events that activate the tags of a tag set: one for a
 * day/night pair, one for each opening period, and one per usable tag in the other three kinds.
 * addTagSet looks the set up and dispatches on its type. The build methods read the set and its
 * tags, get a writable event from eventOf or newEvent, and write its first extent and rule. The
 * event's id is kept in the tag or the period, so a later run updates that event instead of adding
 * another. Two ordering helpers sort tags by time of day or date; buildSeason relies on the
 * latter.
 */
#include "operations/schedule_builder.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/project_arrays.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set.h"
#include "model/core/update_time_tag_set.h"
#include "operations/project_ids.h"
#include "operations/scheduling_event_creation.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"

#include <algorithm>
#include <iterator>

namespace VeskoOperations {

namespace {

using TarnelOperations::NoId;
using TarnelOperations::TagCapacity;

constexpr std::int32_t SecondsPerDay = 86400;

// Weekdays count 0 Sunday to 6 Saturday; DayFlags have bit 0 Monday to bit 6 Sunday.
Scheduling::DayFlag dayFlagOf(std::uint8_t weekday)
{
    // Sunday is 0 here but the highest bit there, so the number is shifted by six: Monday 1 gives
    // (1 + 6) % 7 = 0 and flag 0x01, Sunday 0 gives bit 6 and flag 0x40.
    return static_cast<Scheduling::DayFlag>(1u << ((weekday + 6) % 7));
}

Scheduling::DayFlags allDays()
{
    return Scheduling::DayFlags::fromInt(0x7F);
}

// The weekday of a date, 0 Sunday to 6 Saturday.
std::uint8_t weekdayOf(const QDate& date)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder turns Sunday into 0 and leaves the other
    // days alone.
    return static_cast<std::uint8_t>(date.dayOfWeek() % 7);
}

// The first date on or after `from` that falls on the weekday.
QDate nextWeekday(const QDate& from, std::uint8_t weekday)
{
    // Adding 7 keeps the difference from going negative. 1 January 2000 is a Saturday (6), so
    // Monday gives (1 + 7 - 6) % 7 = 2 and 3 January, while Saturday gives 0 and the date itself.
    return from.addDays((weekday + 7 - weekdayOf(from)) % 7);
}

template <class T>
Archive::ConstObjectPtr<T> currentObject(std::uint32_t id, Archive::DatabaseId databaseId)
{
    return Archive::findCommittedObject<T>(id, databaseId);
}

// The tag as the transaction sees it, when it is of class T.
template <class T>
const T* tagAs(const Archive::ConstObjectPtr<Tag>& tag)
{
    return tag ? dynamic_cast<const T*>(tag.get()) : nullptr;
}

// The start of an astronomical-or-clock-time tag.
void setStartOf(Scheduling::Extent& extent, const AstroOrActualTimeTag& tag)
{
    if (tag.isAstronomical())
        extent.setStartAstroTime(tag.getAstroTime());
    else
        extent.setStartTime(tag.getActualTime());
}

Scheduling::RecurrenceEnd never()
{
    Scheduling::RecurrenceEnd end;
    end.setForever();
    return end;
}

// The nominal time of day of a sun event and its rank (-128 for none).
std::pair<std::int32_t, std::int8_t> nominalTime(Scheduling::AstroType type)
{
    using A = Scheduling::AstroType;
    // These fixed hours serve to sort tags and are not used as event times; buildDayNight asks the
    // calculator for a real one. A type not listed starts from midnight with the lowest rank,
    // behind the others at the same second.
    switch (type) {
    case A::NauticalDawn: return {5 * 3600, 3};
    case A::CivilDawn: return {5 * 3600 + 1800, 2};
    case A::Sunrise: return {6 * 3600, 1};
    case A::Sunset: return {18 * 3600, -1};
    case A::CivilDusk: return {18 * 3600 + 1800, -2};
    case A::NauticalDusk: return {19 * 3600, -3};
    default: return {0, -128};
    }
}

TimeId timeIdOf(const AstroOrActualTimeTag& tag)
{
    if (!tag.isAstronomical()) {
        const QTime time = tag.getActualTime();
        return {time.hour() * 3600 + time.minute() * 60 + time.second(), 0};
    }
    const auto [seconds, rank] = nominalTime(tag.getAstroType());
    // An offset may reach a day either side: the time wraps around midnight.
    const std::int64_t shifted = (seconds + tag.getAstroOffset() * 60) % SecondsPerDay;
    // The remainder keeps the sign of a negative sum. Sunrise with an offset of -400 minutes is
    // 21600 - 24000 = -2400, which becomes 84000, or 23:20; the rank stays 1.
    return {static_cast<std::int32_t>(shifted < 0 ? shifted + SecondsPerDay : shifted), rank};
}

template <class Key>
std::uint32_t nextInOrder(const std::multimap<Key, std::uint32_t>& order, std::uint32_t tagId)
{
    const auto found = std::find_if(order.begin(), order.end(), [&](const auto& entry) { return entry.second == tagId; });
    if (found == order.end())
        return NoId;
    // Past the last entry the order starts over, so a tag that is alone in the order is followed
    // by itself.
    const auto next = std::next(found);
    return next == order.end() ? order.begin()->second : next->second;
}

} // namespace

ScheduleBuilder::ScheduleBuilder(Archive::DatabaseId databaseId)
    : m_databaseId(databaseId)
    , m_createdEvents(EventCapacity)
{
}

void ScheduleBuilder::addTagSet(std::uint32_t tagSetId)
{
    const auto tagSet = currentObject<TagSet>(tagSetId, m_databaseId);
    if (!tagSet)
        return;
    switch (tagSet->getType()) {
    case TagSet::DayNight: buildDayNight(tagSetId); break;
    case TagSet::TwentyFourHourRhythm: buildTwentyFourHourRhythm(tagSetId); break;
    case TagSet::TypeOfDay: buildTypeOfDay(tagSetId); break;
    case TagSet::OpeningTimes: buildOpeningTimes(tagSetId); break;
    case TagSet::Season: buildSeason(tagSetId); break;
    default: break;
    }
}

void ScheduleBuilder::recordTagUse(std::uint32_t tagId, std::uint32_t eventId)
{
    if (m_databaseId != 0 || tagId >= TagCapacity)
        return;
    UsageTracker::addEventToTags(Pellin::makeBitvector(TagCapacity, tagId), eventId);
}

// Points the event at the tag but does not store the event's id in the tag. Callers do that:
// eventOf through setEventId, buildOpeningTimes through the tag's eventIds and the period.
Archive::ObjectPtr<Vesko::SchedulingEvent> ScheduleBuilder::newEvent(std::uint32_t tagId)
{
    auto event = VeskoOperations::createSchedulingEvent(m_databaseId);
    const auto eventId = static_cast<std::uint32_t>(event->getObjectId());
    Pellin::safeBitvectorSet(m_createdEvents, eventId, false);
    event->setDataObjectArray(ProjectArrays::ProjectValue);
    event->setDataObjectId(tagId);
    recordTagUse(tagId, eventId);
    return event;
}

Archive::ObjectPtr<Vesko::SchedulingEvent> ScheduleBuilder::eventOf(std::uint32_t tagId, const AutoScheduledObject& tag,
                                                                    bool& created)
{
    created = false;
    if (tag.getEventId() != AutoScheduledObject::NoEvent) {
        // A stored id does not prove that the event exists: when the lookup yields null, control
        // falls through and the link is overwritten.
        if (auto existing = Archive::editObject<Vesko::SchedulingEvent>(tag.getEventId(), m_databaseId))
            return existing;
    }
    // No event yet, or its event was deleted behind its back: a new one.
    created = true;
    auto event = newEvent(tagId);
    const auto editable = Archive::editObject<Tag>(tagId, m_databaseId);
    if (auto* scheduled = dynamic_cast<AutoScheduledObject*>(editable.get()))
        scheduled->setEventId(static_cast<std::uint32_t>(event->getObjectId()));
    return event;
}

void ScheduleBuilder::buildDayNight(std::uint32_t tagSetId)
{
    const auto tagSet = currentObject<TagSet>(tagSetId, m_databaseId);
    if (!tagSet)
        return;
    // The builder of standard sets lists Night-time first and Daytime second:
    // the event activates the day tag from its time to the night tag's.
    const std::uint32_t dayId = tagSet->getTagId(1);
    const std::uint32_t nightId = tagSet->getTagId(0);
    const auto dayObject = currentObject<Tag>(dayId, m_databaseId);
    const auto nightObject = currentObject<Tag>(nightId, m_databaseId);
    const auto* day = tagAs<AstroOrActualTimeTag>(dayObject);
    const auto* night = tagAs<AstroOrActualTimeTag>(nightObject);
    if (day == nullptr || night == nullptr)
        return;

    bool created = false;
    auto event = eventOf(dayId, *day, created);
    event->setDataObjectArray(ProjectArrays::ProjectValue);
    event->setDataObjectId(dayId);

    Scheduling::Extent extent = event->getFirstExtent();
    extent.setAutoEnd();
    extent.setStartDate(firstDate());
    setStartOf(extent, *day);
    if (night->isAstronomical()) {
        AstronomicalEventCalculator calculator;
        configureAstronomicalCalculator(calculator, m_databaseId);
        // The end date is the UTC date of the resolved night event, which need not be the first
        // date: a sunset at 02:00 UTC on 2 January ends the extent on 2 January. If no valid time
        // results, the first date is used.
        const QDateTime end =
            Scheduling::resolveDateTime(calculator, night->getAstroTime(), firstDate(), QTime(), 0);
        extent.setEndDate(end.isValid() ? end.toUTC().date() : firstDate());
        extent.setEndAstroTime(night->getAstroTime());
    } else {
        extent.setEndDate(firstDate());
        extent.setEndTime(night->getActualTime());
    }
    event->setFirstExtent(extent);
    // An event that already existed keeps its recurrence rule and end; its target, dates and times
    // have been refreshed above.
    if (created) {
        event->setRule(Scheduling::RecurrenceRule::daily(1));
        event->setRecurrenceEnd(never());
    }
}

void ScheduleBuilder::buildTwentyFourHourRhythm(std::uint32_t tagSetId)
{
    const auto tagSet = currentObject<TagSet>(tagSetId, m_databaseId);
    if (!tagSet)
        return;
    // Each usable tag gets its own event with a start and an automatic end, so the order of the
    // tags does not matter here.
    for (const std::uint32_t tagId : tagSet->getTagIds()) {
        const auto object = currentObject<Tag>(tagId, m_databaseId);
        const auto* tag = tagAs<AstroOrActualTimeTag>(object);
        if (tag == nullptr)
            continue;
        bool created = false;
        auto event = eventOf(tagId, *tag, created);
        event->setDataObjectArray(ProjectArrays::ProjectValue);
        event->setDataObjectId(tagId);
        Scheduling::Extent extent = event->getFirstExtent();
        extent.setStartDate(firstDate());
        setStartOf(extent, *tag);
        extent.setAutoEnd();
        event->setFirstExtent(extent);
        if (created) {
            event->setRule(Scheduling::RecurrenceRule::daily(1));
            event->setRecurrenceEnd(never());
        }
    }
}

void ScheduleBuilder::buildTypeOfDay(std::uint32_t tagSetId)
{
    const auto tagSet = currentObject<TagSet>(tagSetId, m_databaseId);
    const auto* timed = tagSet ? dynamic_cast<const UpdateTimeTagSet*>(tagSet.get()) : nullptr;
    if (timed == nullptr)
        return;
    const QTime updateTime = timed->getUpdateTime();
    for (const std::uint32_t tagId : timed->getTagIds()) {
        const auto object = currentObject<Tag>(tagId, m_databaseId);
        const auto* tag = tagAs<DaysOfWeekTag>(object);
        if (tag == nullptr)
            continue;
        Scheduling::DayFlags days;
        // A tag set for days 1 to 5 collects bits 0 to 4, which is 0x1F, Monday to Friday. A tag
        // without days yields a weekly rule with no day flags.
        for (std::uint8_t day = 0; day < 7; ++day) {
            if (tag->isDaySet(day))
                days |= dayFlagOf(day);
        }
        const Scheduling::RecurrenceRule rule = Scheduling::RecurrenceRule::weekly(days);
        bool created = false;
        auto event = eventOf(tagId, *tag, created);
        event->setDataObjectArray(ProjectArrays::ProjectValue);
        event->setDataObjectId(tagId);
        // A new event lasts 86400 seconds from the update time. An existing one gets its rule and
        // start time changed where they differ, while its start date and recurrence end are left
        // alone.
        if (created) {
            Scheduling::Extent extent;
            extent.setStartDate(firstDate());
            extent.setStartTime(updateTime);
            extent.setDuration(SecondsPerDay);
            event->setFirstExtent(extent);
            event->setRule(rule);
            event->setRecurrenceEnd(never());
            continue;
        }
        if (!(event->getRule() == rule))
            event->setRule(rule);
        if (event->getFirstExtent().getStartTime() != updateTime)
            event->getFirstExtent().setStartTime(updateTime);
    }
}

void ScheduleBuilder::buildOpeningTimes(std::uint32_t tagSetId)
{
    const auto current = currentObject<TagSet>(tagSetId, m_databaseId);
    const auto* periods = current ? dynamic_cast<const OpeningTimesTagSet*>(current.get()) : nullptr;
    if (periods == nullptr)
        return;
    const std::uint32_t openTagId = periods->getTagId(1);
    Archive::ObjectPtr<TagSet> editableSet;
    Archive::ObjectPtr<Tag> editableTag;

    const std::size_t count = periods->getOpenPeriods().size();
    for (std::size_t index = 0; index < count; ++index) {
        // Re-read each time: linking a new event edits the set.
        const auto setNow = currentObject<TagSet>(tagSetId, m_databaseId);
        const OpenPeriod period = dynamic_cast<const OpeningTimesTagSet&>(*setNow).getOpenPeriods()[index];

        Archive::ObjectPtr<Vesko::SchedulingEvent> event;
        if (period.eventId == OpenPeriod::NoEvent) {
            const auto openTag = currentObject<Tag>(openTagId, m_databaseId);
            if (!tagAs<ComplexScheduleTag>(openTag))
                continue;
            event = newEvent(openTagId);
            const auto eventId = static_cast<std::uint32_t>(event->getObjectId());
            // The writable tag and set are fetched for the first new event and reused, so several
            // new ids collect in the same copies. The reference casts throw on another class,
            // which is why the read objects are tested first.
            if (!editableTag)
                editableTag = Archive::editObject<Tag>(openTagId, m_databaseId);
            dynamic_cast<ComplexScheduleTag&>(*editableTag).eventIds.push_back(eventId);
            if (!editableSet)
                editableSet = Archive::editObject<TagSet>(tagSetId, m_databaseId);
            // The period walked is the first without an event.
            if (OpenPeriod* free = dynamic_cast<OpeningTimesTagSet&>(*editableSet).findOpenPeriod(OpenPeriod::NoEvent))
                free->eventId = eventId;
        } else {
            event = Archive::editObject<Vesko::SchedulingEvent>(period.eventId, m_databaseId);
            if (!event)
                continue;
        }

        Scheduling::Extent extent = event->getFirstExtent();
        extent.setAutoEnd();
        QDate start;
        QDate end;
        Scheduling::DayFlags days;
        if (period.openDay >= 7) {
            // Every day: from the first date, closing the same day, or the
            // next when the closing time is not after the opening time.
            start = firstDate();
            // 18:00 to 02:00 therefore ends on 2 January 2000, and so does 09:00 to 09:00, which
            // makes a full 24 hours.
            end = period.closeTime > period.openTime ? start : start.addDays(1);
            days = allDays();
        } else {
            // The closing day is searched from the opening date on. Friday 22:00 to Saturday 03:00
            // runs from 7 to 8 January 2000; through the remainder a closing day of 7 counts as
            // Sunday.
            start = nextWeekday(firstDate(), period.openDay);
            end = nextWeekday(start, static_cast<std::uint8_t>(period.closeDay % 7));
            // For the same weekday nextWeekday returns the start itself, which would leave no time
            // between opening and closing. Monday 09:00 to Monday 08:00 thus ends on 10 January
            // instead of 3 January.
            if (period.closeDay == period.openDay && !(period.closeTime > period.openTime))
                end = start.addDays(7);
            days = dayFlagOf(period.openDay);
        }
        extent.setStartDate(start);
        extent.setStartTime(period.openTime);
        extent.setEndDate(end);
        extent.setEndTime(period.closeTime);
        event->setFirstExtent(extent);
        // The rule is written to existing events as well, so a changed opening day takes effect.
        // The recurrence end is not touched here, while the other build methods set it on new
        // events.
        event->setRule(Scheduling::RecurrenceRule::weekly(days));
    }
}

void ScheduleBuilder::buildSeason(std::uint32_t tagSetId)
{
    const auto tagSet = currentObject<TagSet>(tagSetId, m_databaseId);
    const auto* timed = tagSet ? dynamic_cast<const UpdateTimeTagSet*>(tagSet.get()) : nullptr;
    if (timed == nullptr)
        return;
    const QTime updateTime = timed->getUpdateTime();
    // Each season lasts until the next one begins, so the tags must be walked in date order. Tags
    // without a valid date are not in the map and get no event.
    const std::multimap<QDate, std::uint32_t> order = orderAnnualEventTags(timed->getTagIds());
    for (auto it = order.begin(); it != order.end(); ++it) {
        const auto next = std::next(it);
        const QDate start = it->first;
        // The last season runs into the following year: with starts on 1 March and 1 October 2000,
        // the second ends on 1 March 2001. A lone tag spans a year; for one on 29 February,
        // addYears gives 28 February 2001.
        const QDate end = next == order.end() ? order.begin()->first.addYears(1) : next->first;
        const std::uint32_t tagId = it->second;
        const auto object = currentObject<Tag>(tagId, m_databaseId);
        // The pointer needs no test, because orderAnnualEventTags kept just the tags that pass
        // this same cast.
        const auto* tag = tagAs<AnnualEventTag>(object);
        bool created = false;
        auto event = eventOf(tagId, *tag, created);
        event->setDataObjectArray(ProjectArrays::ProjectValue);
        event->setDataObjectId(tagId);
        Scheduling::Extent extent = event->getFirstExtent();
        extent.setStartDate(start);
        extent.setEndDate(end);
        // The same clock time at both ends makes one season end at the moment the next starts. An
        // existing event whose start time already matches keeps its end time as it is.
        if (created || extent.getStartTime() != updateTime) {
            extent.setStartTime(updateTime);
            extent.setEndTime(updateTime);
        }
        event->setFirstExtent(extent);
        if (created) {
            event->setRule(Scheduling::RecurrenceRule::yearly());
            event->setRecurrenceEnd(never());
        }
    }
}

std::multimap<TimeId, std::uint32_t>
ScheduleBuilder::orderAstroOrActualTimeTags(const std::vector<std::uint32_t>& tagIds) const
{
    // Tags with equal keys stay in the order of the given list, since a multimap inserts behind
    // its equals.
    std::multimap<TimeId, std::uint32_t> order;
    for (const std::uint32_t tagId : tagIds) {
        const auto object = currentObject<Tag>(tagId, m_databaseId);
        if (const auto* tag = tagAs<AstroOrActualTimeTag>(object))
            order.emplace(timeIdOf(*tag), tagId);
    }
    return order;
}

std::multimap<QDate, std::uint32_t>
ScheduleBuilder::orderAnnualEventTags(const std::vector<std::uint32_t>& tagIds) const
{
    std::multimap<QDate, std::uint32_t> order;
    for (const std::uint32_t tagId : tagIds) {
        const auto object = currentObject<Tag>(tagId, m_databaseId);
        const auto* tag = tagAs<AnnualEventTag>(object);
        if (tag == nullptr)
            continue;
        // 2000 is a leap year: 29 February has its place.
        const QDate date(2000, tag->getMonth() + 1, tag->getDay());
        // Months are stored from 0 and days from 1, so month 1 with day 30 becomes 30 February and
        // is dropped.
        if (date.isValid())
            order.emplace(date, tagId);
    }
    return order;
}

std::uint32_t ScheduleBuilder::findNextAstroOrActualTag(const TagSet& tagSet, std::uint32_t tagId) const
{
    return nextInOrder(orderAstroOrActualTimeTags(tagSet.getTagIds()), tagId);
}

std::uint32_t ScheduleBuilder::findNextAnnualEventTag(const TagSet& tagSet, std::uint32_t tagId) const
{
    return nextInOrder(orderAnnualEventTags(tagSet.getTagIds()), tagId);
}

} // namespace VeskoOperations
