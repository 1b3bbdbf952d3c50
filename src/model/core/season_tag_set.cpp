/*
 * Copies the set as its own type, so the kind survives.
 */
#include "model/core/season_tag_set.h"

std::unique_ptr<Archive::ObjectBase> SeasonTagSet::clone() const
{
    return std::make_unique<SeasonTagSet>(*this);
}
