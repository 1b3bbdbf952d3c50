#include "operations/tag_owned_event.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/auto_scheduled_object.h"
#include "model/core/complex_auto_scheduled_object.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "scheduling/scheduling_event.h"

#include <algorithm>

namespace {

bool isClockDrivenSet(TagSet::Type type)
{
    switch (type) {
    case TagSet::DayNight:
    case TagSet::TwentyFourHourRhythm:
    case TagSet::TypeOfDay:
    case TagSet::OpeningTimes:
    case TagSet::Season:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isTagOwnedEvent(const Vesko::SchedulingEvent& event)
{
    if (event.getDataObjectArray() != Tag::_getArrayId())
        return false;
    const std::uint32_t tagId = event.getDataObjectId();
    const std::uint32_t tagSetId = UsageTracker::getTagSetOfTag(tagId);
    if (tagSetId == UsageRecords::NoId)
        return false;
    const auto tagSet = Archive::findCommittedObject<TagSet>(tagSetId);
    if (!tagSet || !isClockDrivenSet(tagSet->getType()))
        return false;
    const auto tag = Archive::findCommittedObject<Tag>(tagId);
    if (!tag)
        return false;
    const auto eventId = static_cast<std::uint32_t>(event.getObjectId());
    if (const auto* single = dynamic_cast<const AutoScheduledObject*>(tag.get()))
        return single->getEventId() == eventId;
    if (const auto* list = dynamic_cast<const ComplexAutoScheduledObject*>(tag.get()))
        return std::find(list->eventIds.begin(), list->eventIds.end(), eventId) != list->eventIds.end();
    return false;
}
