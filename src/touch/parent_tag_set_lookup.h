#pragma once

// Which tag set holds a tag, for the tags a touch panel shows. Shared by the
// active-tag lookup and the tag model.

#include "touch/touch_ids.h"

#include <map>

namespace Touch {

class ParentTagSetLookup
{
public:
    // Replaces an earlier entry of the tag; nothing when either id is none.
    void setTagSet(TagSetId tagSetId, TagId tagId);
    // None when the tag is unknown.
    TagSetId tagSetOf(TagId tagId) const;
    bool holdsTag(TagSetId tagSetId, TagId tagId) const;
    void clear() { m_tagSets.clear(); }

private:
    std::map<TagId, TagSetId> m_tagSets;
};

} // namespace Touch
