#pragma once

// The tag-set side of the object lookups the schedule page uses: a tag set's name and colour, and the largest tag-set id (for sizing the tag-set filter).

#include "touch/touch_ids.h"

#include <QColor>
#include <QString>

namespace Touch {

class TagSetPropertyLookup
{
public:
    virtual ~TagSetPropertyLookup() = default;

    // Empty for an unknown tag set.
    virtual QString getTagSetName(TagSetId tagSetId) const = 0;
    // Invalid for an unknown tag set.
    virtual QColor getTagSetColour(TagSetId tagSetId) const = 0;
    // NoId when there are no tag sets.
    virtual TagSetId getMaxTagSetId() const = 0;
};

} // namespace Touch
