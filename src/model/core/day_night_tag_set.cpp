#include "model/core/day_night_tag_set.h"

#include "archive/stream.h"

DayNightTagSet::DayNightTagSet()
    : TagSet(0, FiveMinuteFade, SceneRecallType::ResetLevels, true, true, true)
{
}

void DayNightTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    if (in.version <= FirstDefaultTagVisibleVersion)
        defaultTagVisibleOnSchedule = true;
}

std::unique_ptr<Archive::ObjectBase> DayNightTagSet::clone() const
{
    return std::make_unique<DayNightTagSet>(*this);
}
