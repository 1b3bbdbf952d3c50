/*
 * Streams the common tag-set fields first and the spare number last, and both directions must keep
 * that order.
 */
#include "model/core/hardware_input_tag_set.h"

#include "archive/stream.h"

void HardwareInputTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    quint32 unused = 0;
    in >> unused;
}

void HardwareInputTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << quint32(0);
}

std::unique_ptr<Archive::ObjectBase> HardwareInputTagSet::clone() const
{
    return std::make_unique<HardwareInputTagSet>(*this);
}
