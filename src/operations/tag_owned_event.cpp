/*
 * Decides whether an event is a tag's own schedule, starting from the object the event points to.
 * The usage tracker leads from the tag to its set, the set's type picks the class the tag is
 * looked up as, and the tag itself must then name the event. A step that fails gives
 * OrdinaryScheduleKind.
 */
#include "operations/tag_owned_event.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/annual_event_tag.h"
#include "model/core/astro_or_actual_time_tag.h"
#include "model/core/complex_schedule_tag.h"
#include "model/core/days_of_week_tag.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set.h"

namespace {

// The kind when the tag, looked up as the class its set's kind uses, names
// the event as its one automatic-schedule event.
template <class OwnTag>
std::uint8_t kindIfOwnEvent(std::uint32_t tagId, std::uint32_t eventId, TagSet::Type type)
{
    const auto tag = Archive::findCommittedObject<OwnTag>(tagId);
    return tag && tag->getEventId() == eventId ? std::uint8_t(type) : OrdinaryScheduleKind;
}

} // namespace

std::uint8_t scheduledTagSetType(const Vesko::SchedulingEvent& event)
{
    // The object id names a tag only together with the tag array; in another array the same number
    // is a different object.
    if (event.getDataObjectArray() != Tag::_getArrayId())
        return OrdinaryScheduleKind;
    const std::uint32_t tagId = event.getDataObjectId();
    const std::uint32_t tagSetId = UsageTracker::getTagSetOfTag(tagId);
    if (tagSetId == UsageRecords::NoId)
        return OrdinaryScheduleKind;
    const auto tagSet = Archive::findCommittedObject<TagSet>(tagSetId);
    if (!tagSet)
        return OrdinaryScheduleKind;
    const auto eventId = static_cast<std::uint32_t>(event.getObjectId());
    const TagSet::Type type = tagSet->getType();
    // Event 12 on a tag of a Season set gives 6 when the tag's getEventId() is 12, and 255
    // otherwise.
    switch (type) {
    case TagSet::DayNight:
    case TagSet::TwentyFourHourRhythm:
        return kindIfOwnEvent<AstroOrActualTimeTag>(tagId, eventId, type);
    case TagSet::TypeOfDay:
        return kindIfOwnEvent<DaysOfWeekTag>(tagId, eventId, type);
    case TagSet::Season:
        return kindIfOwnEvent<AnnualEventTag>(tagId, eventId, type);
    case TagSet::OpeningTimes: {
        // This tag can own several events, so a membership test replaces the single comparison.
        const auto tag = Archive::findCommittedObject<ComplexScheduleTag>(tagId);
        return tag && tag->hasEventId(eventId) ? std::uint8_t(type) : OrdinaryScheduleKind;
    }
    default:
        return OrdinaryScheduleKind;
    }
}

bool isTagScheduleEvent(const Vesko::SchedulingEvent& event)
{
    return scheduledTagSetType(event) != OrdinaryScheduleKind;
}
