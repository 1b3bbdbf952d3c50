/*
 * Stores a tag set followed by its description.
 */
#include "model/core/custom_tag_set.h"

#include "archive/stream.h"

void CustomTagSet::load(Archive::InStream& in)
{
    // The base part is first in the stream, so it must be read before the description.
    TagSet::load(in);
    in >> description;
}

void CustomTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << description;
}

std::unique_ptr<Archive::ObjectBase> CustomTagSet::clone() const
{
    return std::make_unique<CustomTagSet>(*this);
}
