#pragma once

// The space side of the object lookups the schedule page uses: a space's name and colour, and the largest space id (for sizing the space filter).

#include "touch/touch_ids.h"

#include <QColor>
#include <QString>

namespace Touch {

class SpacePropertyLookup
{
public:
    virtual ~SpacePropertyLookup() = default;

    // Empty for an unknown space.
    virtual QString getSpaceName(SpaceId spaceId) const = 0;
    // Invalid for an unknown space.
    virtual QColor getSpaceColour(SpaceId spaceId) const = 0;
    // NoId when there are no spaces.
    virtual SpaceId getMaxSpaceId() const = 0;
};

} // namespace Touch
