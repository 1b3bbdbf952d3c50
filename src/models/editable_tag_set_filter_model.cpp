/*
 * Narrows the base tag set filter by asking each set whether the control panel may edit it.
 */
#include "models/editable_tag_set_filter_model.h"

#include "model/core/tag_set.h"

EditableTagSetFilterModel::~EditableTagSetFilterModel() = default;

bool EditableTagSetFilterModel::acceptsTagSet(const TagSet& tagSet) const
{
    return tagSet.canControlPanelEdit();
}
