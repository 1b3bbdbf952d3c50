#pragma once

// Scenes and static scenes.

#include "archive/object_base.h"
#include "model/core/taggable_object.h"

// A scene, object array 48; it applies for its tags.
class Scene : public TaggableObject
{
public:
    ARCHIVE_TYPE_CODE(446)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Scene>(*this); }
};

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
