#pragma once

// The season tag set, which changes its tag at its update time of day.

#include "archive/object_base.h"
#include "model/core/update_time_tag_set.h"

class SeasonTagSet : public UpdateTimeTagSet
{
public:
    ARCHIVE_TYPE_CODE(508)

    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return Season; }
};
