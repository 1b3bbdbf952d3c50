#pragma once

// Keeps only the enabled tag sets (and their tags): the tag sets a simulation
// can switch and the pickers offer.

#include "models/tag_set_filter_model.h"

class EnabledTagSetFilterModel : public TagSetFilterModel
{
    Q_OBJECT

public:
    using TagSetFilterModel::TagSetFilterModel;
    ~EnabledTagSetFilterModel() override;

    bool acceptsTagSet(const TagSet& tagSet) const override;
};
