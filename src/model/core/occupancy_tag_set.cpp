#include "model/core/occupancy_tag_set.h"

#include "archive/stream.h"

OccupancyTagSet::OccupancyTagSet()
    : TagSet(900, 200, SceneRecallType::ResetLevels, true, false, false)
{
}

void OccupancyTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    in >> blinkWarningOn;
}

void OccupancyTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << blinkWarningOn;
}

std::unique_ptr<Archive::ObjectBase> OccupancyTagSet::clone() const
{
    return std::make_unique<OccupancyTagSet>(*this);
}
