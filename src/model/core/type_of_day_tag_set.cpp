/*
 * Clones the set by copy construction, update time included.
 */
#include "model/core/type_of_day_tag_set.h"

std::unique_ptr<Archive::ObjectBase> TypeOfDayTagSet::clone() const
{
    return std::make_unique<TypeOfDayTagSet>(*this);
}
