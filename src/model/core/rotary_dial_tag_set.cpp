#include "model/core/rotary_dial_tag_set.h"

RotaryDialTagSet::RotaryDialTagSet()
    : TagSet(0, 100, SceneRecallType::ResetLevels, false, false, false)
{
}

std::unique_ptr<Archive::ObjectBase> RotaryDialTagSet::clone() const
{
    return std::make_unique<RotaryDialTagSet>(*this);
}
