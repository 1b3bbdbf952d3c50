/*
 * Copies a tag-set record into a plain value, with an opaque colour and any nonzero editable flag
 * as true.
 */
#include "touch/touch_tag_set.h"

namespace Touch {

TagSet::TagSet(const ProjectData::TagSet& record)
    : id(record.id)
    , name(record.name)
    , userNumber(record.userNumber)
    , colour(QColor::fromRgb(record.colour))
    , controlPanelEditable(record.editableByControlPanel != 0)
{
    colour.setAlpha(255);
}

} // namespace Touch
