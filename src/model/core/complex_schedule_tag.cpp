#include "model/core/complex_schedule_tag.h"

#include "archive/collection_io.h"
#include "archive/stream.h"

#include <algorithm>

void ComplexScheduleTag::load(Archive::InStream& in)
{
    Tag::load(in);
    Archive::readVector(in, eventIds);
}

void ComplexScheduleTag::save(Archive::OutStream& out) const
{
    Tag::save(out);
    Archive::writeVector(out, eventIds);
}

std::unique_ptr<Archive::ObjectBase> ComplexScheduleTag::clone() const
{
    return std::make_unique<ComplexScheduleTag>(*this);
}

bool ComplexScheduleTag::hasEventId(std::uint32_t id) const
{
    return std::find(eventIds.begin(), eventIds.end(), id) != eventIds.end();
}

void ComplexScheduleTag::removeEventId(std::uint32_t id)
{
    eventIds.erase(std::remove(eventIds.begin(), eventIds.end(), id), eventIds.end());
}
