#pragma once

// Scenes and static scenes.

#include "archive/object_base.h"
#include "model/programming/scene.h"

// A static scene, object array 6.
class StaticScene : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(191)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<StaticScene>(*this);
    }
};
