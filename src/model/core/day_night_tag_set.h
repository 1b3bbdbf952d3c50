#pragma once

// The day/night tag set: its tag follows the astronomical day and night; its calendar can be edited.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

class DayNightTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(458)
    DayNightTagSet();

    // Older sets always showed their default tag on schedules.
    void load(Archive::InStream& in) override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return DayNight; }
    bool isCalendarEditable() const override { return true; }
};
