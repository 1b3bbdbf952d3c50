#include "model/core/emergency_tag_set.h"

#include "archive/stream.h"

EmergencyTagSet::EmergencyTagSet()
    : TagSet(0, 100, SceneRecallType::Emergency, true, false, false)
{
}

void EmergencyTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    in >> exitFadeTime;
}

void EmergencyTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << exitFadeTime;
}

std::unique_ptr<Archive::ObjectBase> EmergencyTagSet::clone() const
{
    return std::make_unique<EmergencyTagSet>(*this);
}

std::chrono::seconds EmergencyTagSet::getEnterFadeTime() const
{
    return std::chrono::seconds(std::int64_t(fadeTime) * 10 / 1000);
}

void EmergencyTagSet::setEnterFadeTime(std::chrono::seconds seconds)
{
    setFadeTime(seconds);
}
