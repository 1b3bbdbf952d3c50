#include "model/core/taggable_object.h"

#include "archive/stream.h"

void TaggableObject::load(Archive::InStream& in)
{
    in >> tags;
}

void TaggableObject::save(Archive::OutStream& out) const
{
    out << tags;
}

void TaggableObject::setTagged(std::uint32_t tagId, bool on)
{
    if (on && tagId != Pellin::NoId)
        Pellin::safeBitvectorSet(tags, tagId, true);
    else
        Pellin::safeBitvectorReset(tags, tagId);
}

void TaggableObject::toggleTag(std::uint32_t tagId)
{
    if (tagId != Pellin::NoId)
        Pellin::safeBitvectorFlip(tags, tagId, true);
}

std::unique_ptr<Archive::ObjectBase> TaggableObject::clone() const
{
    return std::make_unique<TaggableObject>(*this);
}
