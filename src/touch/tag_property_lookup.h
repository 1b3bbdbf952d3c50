#pragma once

// The tag side of the object lookups the schedule page uses: a tag's tag set and name.

#include "touch/touch_ids.h"

#include <QColor>
#include <QString>

namespace Touch {

class TagPropertyLookup
{
public:
    virtual ~TagPropertyLookup() = default;

    // NoId for an unknown tag.
    virtual TagSetId getParentTagSetId(TagId tagId) const = 0;
    // Empty for an unknown tag.
    virtual QString getTagName(TagId tagId) const = 0;
};

} // namespace Touch
