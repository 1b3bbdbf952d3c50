#include "appengine/usage_tracker/space_records.h"

namespace UsageRecords {

void TagUsage::recordTag(std::uint32_t tagId, std::uint32_t tagSetId)
{
    tagSetOfTag[tagId] = tagSetId;
    objectsUsingTag.try_emplace(tagId);
    stationsWithSkinTag.try_emplace(tagId);
    eventsForTagLookup.try_emplace(tagId);
}

void TagUsage::setDaysOfWeekTag(std::uint32_t tagId, std::uint32_t weekdayMask)
{
    for (std::size_t day = 0; day < daysOfWeekTags.size(); ++day) {
        if ((weekdayMask >> day) & 1u)
            daysOfWeekTags[day] = static_cast<std::int32_t>(tagId);
    }
}

void TagUsage::removeDaysOfWeekTag(std::uint32_t tagId, const std::map<std::uint32_t, std::uint32_t>& remainingMasks)
{
    for (std::size_t day = 0; day < daysOfWeekTags.size(); ++day) {
        if (daysOfWeekTags[day] != static_cast<std::int32_t>(tagId))
            continue;
        daysOfWeekTags[day] = -1;
        for (const auto& [other, mask] : remainingMasks) {
            if (other != tagId && ((mask >> day) & 1u))
                daysOfWeekTags[day] = static_cast<std::int32_t>(other);
        }
    }
}

} // namespace UsageRecords
