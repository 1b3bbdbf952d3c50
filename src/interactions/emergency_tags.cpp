/*
 * Reads the two tags of a committed emergency set by position; the count test comes first because
 * both indexes rely on it.
 */
#include "interactions/emergency_tags.h"

#include "archive/committed_objects.h"
#include "model/core/tag_set.h"

std::pair<std::uint32_t, std::uint32_t> findEmergencyTags(std::uint32_t tagSetId)
{
    const auto set = findCommittedObject<TagSet>(tagSetId);
    if (!set || set->getType() != TagSet::Emergency || set->getTagCount() != 2)
        return {0xFFFFFFFFu, 0xFFFFFFFFu};
    return {set->getTagIds()[0], set->getTagIds()[1]};
}
