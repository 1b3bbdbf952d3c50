#pragma once

// A taggable object of a type of its own and no data of its own: stored, it
// differs from a plain taggable object only by its code.

#include "archive/object_base.h"
#include "model/core/taggable_object.h"

class CorvaneScene : public TaggableObject
{
public:
    ARCHIVE_TYPE_CODE(690)

    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
