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

std::unique_ptr<Archive::ObjectBase> TaggableObject::clone() const
{
    return std::make_unique<TaggableObject>(*this);
}

std::unique_ptr<Archive::ObjectBase> CorvaneScene::clone() const
{
    return std::make_unique<CorvaneScene>(*this);
}
