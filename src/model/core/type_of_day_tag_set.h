#pragma once

// The type-of-day tag set, which changes its tag at its update time of day.

#include "archive/object_base.h"
#include "model/core/update_time_tag_set.h"

class TypeOfDayTagSet : public UpdateTimeTagSet
{
public:
    ARCHIVE_TYPE_CODE(506)

    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return TypeOfDay; }
};
