#pragma once

// Keeps only the enabled tag sets (and their tags): the tag sets a simulation
// can switch.

#include "models/tag_set_filter_model.h"

class EnabledTagSetFilterModel : public TagSetFilterModel
{
    Q_OBJECT

public:
    using TagSetFilterModel::TagSetFilterModel;
    ~EnabledTagSetFilterModel() override;
};
