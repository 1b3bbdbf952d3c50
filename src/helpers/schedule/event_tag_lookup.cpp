/*
 * Looks up tags and opening periods for schedule events among committed objects, keeping no state
 * between calls; a failed lookup comes back as -1 or an empty optional.
 */
#include "helpers/schedule/event_tag_lookup.h"

#include "archive/typed_access.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "operations/schedule_builder.h"

namespace EventTagLookup {

std::int64_t scheduledTag(Archive::ObjectId eventId)
{
    const auto event = Archive::findCommittedObject<Vesko::SchedulingEvent>(eventId);
    // The id counts only together with its array: id 7 from another array gives -1, not tag 7.
    if (!event || event->getDataObjectArray() != Tag::_getArrayId())
        return -1;
    return event->getDataObjectId();
}

std::int64_t nextTag(std::uint32_t tagSetId, std::uint32_t tagId)
{
    const auto tagSet = Archive::findCommittedObject<TagSet>(tagSetId);
    if (!tagSet)
        return -1;
    const VeskoOperations::ScheduleBuilder builder(0);
    std::uint32_t next = std::uint32_t(-1);
    switch (tagSet->getType()) {
    case TagSet::DayNight:
    case TagSet::TwentyFourHourRhythm: next = builder.findNextAstroOrActualTag(*tagSet, tagId); break;
    case TagSet::Season: next = builder.findNextAnnualEventTag(*tagSet, tagId); break;
    default: break;
    }
    // The no-tag value is the largest 32-bit number; merely widened, it would come out as
    // 4294967295 instead of -1.
    return next == std::uint32_t(-1) ? -1 : std::int64_t(next);
}

std::optional<OpenPeriod> openPeriod(std::uint32_t tagSetId, std::uint32_t eventId)
{
    const auto tagSet = Archive::findCommittedObject<TagSet>(tagSetId);
    // Casting null gives null, so the one test below covers both a missing set and one of another
    // type.
    const auto* openingTimes = dynamic_cast<const OpeningTimesTagSet*>(tagSet.get());
    if (!openingTimes)
        return std::nullopt;
    if (const OpenPeriod* period = openingTimes->findOpenPeriod(eventId))
        return *period;
    return std::nullopt;
}

} // namespace EventTagLookup
