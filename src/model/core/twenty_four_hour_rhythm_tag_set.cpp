/*
 * Fixes the TagSet settings of the 24-hour rhythm kind and clones a set by copy construction.
 */
#include "model/core/twenty_four_hour_rhythm_tag_set.h"

TwentyFourHourRhythmTagSet::TwentyFourHourRhythmTagSet()
    : TagSet(0, FiveMinuteFade, SceneRecallType::KeepLevels, true, false, false)
{
}

std::unique_ptr<Archive::ObjectBase> TwentyFourHourRhythmTagSet::clone() const
{
    return std::make_unique<TwentyFourHourRhythmTagSet>(*this);
}
