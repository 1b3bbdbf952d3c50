/*
 * Edits the periods of an opening-times tag set and keeps the scheduled events in line with them.
 * An edit opens the set through editableSet; the start, end and move setters share changePeriod,
 * which applies the change and then runs ScheduleBuilder. Adding comes in two forms, with the
 * builder run left to the caller or done at once. Deletion does not use the builder and removes
 * the event and its entry in the open tag itself.
 */
#include "commands/operations/open_period_operations.h"

#include "archive/typed_access.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/open_period.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/tag.h"
#include "operations/schedule_builder.h"
#include "operations/scheduling_event_operations.h"

#include <functional>

namespace VeskoOperations {

namespace {

constexpr std::uint8_t EveryDay = 7;

bool isWeekday(std::uint8_t weekday)
{
    // Values 0 to 7 pass, 7 being EveryDay; 8 and above are refused.
    return weekday <= EveryDay;
}

// The set for writing; null when it is no opening-times set.
OpeningTimesTagSet* editableSet(std::uint32_t tagSetId, Archive::ObjectPtr<TagSet>& holder)
{
    // The type is checked on a read-only object first, so a tag set of another kind is not opened
    // for editing just to be refused. The raw pointer returned points into the object `holder`
    // keeps and must not be used after `holder` lets go.
    const auto current = Archive::findCommittedObject<TagSet>(tagSetId);
    if (!current || !dynamic_cast<const OpeningTimesTagSet*>(current.get()))
        return nullptr;
    holder = Archive::editObject<TagSet>(tagSetId);
    return holder ? dynamic_cast<OpeningTimesTagSet*>(holder.get()) : nullptr;
}

bool changePeriod(std::uint32_t eventId, std::uint32_t tagSetId, const std::function<void(OpenPeriod&)>& change)
{
    // Refuses an unknown event before anything is opened for writing.
    if (!hasOpenPeriod(eventId, tagSetId))
        return false;
    Archive::ObjectPtr<TagSet> holder;
    OpeningTimesTagSet* set = editableSet(tagSetId, holder);
    // Searched again in the writable set, because the period found by the check above belongs to a
    // read-only object.
    OpenPeriod* period = set ? set->findOpenPeriod(eventId) : nullptr;
    if (!period)
        return false;
    change(*period);
    // Lets go of the writable set before the builder runs. `set` and `period` must not be used
    // past this point.
    holder = Archive::ObjectPtr<TagSet>();
    ScheduleBuilder().buildOpeningTimes(tagSetId);
    return true;
}

} // namespace

bool isOpeningTimesSet(std::uint32_t tagSetId)
{
    const auto current = Archive::findCommittedObject<TagSet>(tagSetId);
    return current && dynamic_cast<const OpeningTimesTagSet*>(current.get()) != nullptr;
}

bool hasOpenPeriod(std::uint32_t eventId, std::uint32_t tagSetId)
{
    const auto current = Archive::findCommittedObject<TagSet>(tagSetId);
    const auto* set = current ? dynamic_cast<const OpeningTimesTagSet*>(current.get()) : nullptr;
    // NoEvent is shared by the periods still waiting for their event, so it identifies none of
    // them and is refused as an id.
    return set && eventId != OpenPeriod::NoEvent && set->findOpenPeriod(eventId) != nullptr;
}

bool addOpenPeriod(const OpenPeriod& period, std::uint32_t tagSetId)
{
    // Checked before the set is opened, so bad input leaves no edit behind. A default-constructed
    // QTime is invalid and ends here too.
    if (!isWeekday(period.openDay) || !isWeekday(period.closeDay) || !period.openTime.isValid()
        || !period.closeTime.isValid())
        return false;
    Archive::ObjectPtr<TagSet> holder;
    OpeningTimesTagSet* set = editableSet(tagSetId, holder);
    if (!set)
        return false;
    set->addOpenPeriod(period.openDay, period.openTime, period.closeDay, period.closeTime);
    return true;
}

std::int64_t addOpenPeriodWithEvent(const OpenPeriod& period, std::uint32_t tagSetId)
{
    if (!addOpenPeriod(period, tagSetId))
        return -1;
    // The builder also makes the events of other periods still without one:
    // the answer is the event of the period just appended (the last), read
    // from this transaction's copy of the set.
    ScheduleBuilder().buildOpeningTimes(tagSetId);
    Archive::ObjectPtr<TagSet> holder;
    const OpeningTimesTagSet* set = editableSet(tagSetId, holder);
    if (!set || set->getOpenPeriods().empty())
        return -1;
    const std::uint32_t made = set->getOpenPeriods().back().eventId;
    // The answer has 64 bits so that any 32-bit event id fits beside -1.
    return made == OpenPeriod::NoEvent ? -1 : std::int64_t(made);
}

bool deleteOpenPeriod(std::uint32_t eventId, std::uint32_t tagSetId)
{
    if (!hasOpenPeriod(eventId, tagSetId))
        return false;
    Archive::ObjectPtr<TagSet> holder;
    OpeningTimesTagSet* set = editableSet(tagSetId, holder);
    if (!set)
        return false;
    // Index 1 counts from zero. The id is noted here so that the tag can be looked up after the
    // event is gone.
    const std::uint32_t openTagId = set->getTagId(1);
    set->removeOpenPeriod(eventId);
    TarnelOperations::deleteSchedulingEvent(eventId);
    const auto openTag = Archive::findCommittedObject<Tag>(openTagId);
    // The list entry is removed only when the open tag is a ComplexScheduleTag. With an absent tag
    // or one of another type the deletion ends here and still answers true.
    if (openTag && dynamic_cast<const ComplexScheduleTag*>(openTag.get())) {
        const auto editable = Archive::editObject<Tag>(openTagId);
        dynamic_cast<ComplexScheduleTag&>(*editable).removeEventId(eventId);
    }
    return true;
}

// Writes the opening side only: the closing day and time stay, so the period's length changes,
// unlike in moveOpenPeriod.
bool setOpenPeriodStart(std::uint32_t eventId, std::uint8_t weekday, const QTime& time, std::uint32_t tagSetId)
{
    if (!isWeekday(weekday) || !time.isValid())
        return false;
    // The arguments can be captured by reference because changePeriod runs the change before it
    // returns.
    return changePeriod(eventId, tagSetId, [&](OpenPeriod& period) {
        period.openDay = weekday;
        period.openTime = time;
    });
}

bool setOpenPeriodEnd(std::uint32_t eventId, std::uint8_t weekday, const QTime& time, std::uint32_t tagSetId)
{
    if (!isWeekday(weekday) || !time.isValid())
        return false;
    return changePeriod(eventId, tagSetId, [&](OpenPeriod& period) {
        period.closeDay = weekday;
        period.closeTime = time;
    });
}

bool moveOpenPeriod(std::uint32_t eventId, std::uint8_t weekday, const QTime& start, std::uint32_t tagSetId)
{
    if (!isWeekday(weekday) || !start.isValid())
        return false;
    // The new closing side is worked out by the period itself, so no closing day or time is
    // passed.
    return changePeriod(eventId, tagSetId, [&](OpenPeriod& period) { period.moveOpening(weekday, start); });
}

} // namespace VeskoOperations
