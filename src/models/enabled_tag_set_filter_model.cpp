/*
 * Narrows the base tag set filter by asking each set whether it is enabled.
 */
#include "models/enabled_tag_set_filter_model.h"

#include "model/core/tag_set.h"

EnabledTagSetFilterModel::~EnabledTagSetFilterModel() = default;

bool EnabledTagSetFilterModel::acceptsTagSet(const TagSet& tagSet) const
{
    return tagSet.isEnabled();
}
