/*
 * Holds a single map from tag to tag set, so a tag has at most one set.
 */
#include "touch/parent_tag_set_lookup.h"

namespace Touch {

void ParentTagSetLookup::setTagSet(TagSetId tagSetId, TagId tagId)
{
    if (tagSetId == NoId || tagId == NoId)
        return;
    m_tagSets[tagId] = tagSetId;
}

TagSetId ParentTagSetLookup::tagSetOf(TagId tagId) const
{
    const auto found = m_tagSets.find(tagId);
    return found == m_tagSets.end() ? NoId : found->second;
}

bool ParentTagSetLookup::holdsTag(TagSetId tagSetId, TagId tagId) const
{
    const auto found = m_tagSets.find(tagId);
    // An unknown tag gives false even when asked about NoId, which tagSetOf would return for it.
    return found != m_tagSets.end() && found->second == tagSetId;
}

} // namespace Touch
