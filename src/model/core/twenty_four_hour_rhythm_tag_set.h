#pragma once

// The 24-hour rhythm tag set, which has no default tag.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

class TwentyFourHourRhythmTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(463)
    TwentyFourHourRhythmTagSet();

    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return TwentyFourHourRhythm; }
    bool isCalendarEditable() const override { return true; }
    bool hasDefaultTag() const override { return false; }
};
