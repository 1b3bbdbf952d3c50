#pragma once

// Keeps only the tag sets (and their tags) the control panel may edit.

#include "models/tag_set_filter_model.h"

class EditableTagSetFilterModel : public TagSetFilterModel
{
    Q_OBJECT

public:
    using TagSetFilterModel::TagSetFilterModel;
    ~EditableTagSetFilterModel() override;

    bool acceptsTagSet(const TagSet& tagSet) const override;
};
