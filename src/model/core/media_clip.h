#pragma once

// Media clips and the folders of the browser.

#include "archive/object_base.h"

// A video or image clip the project uses, object array 7.
class MediaClip : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(180)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<MediaClip>(*this); }
};

// A folder of the browser, object array 28.
class ObjectFolder : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(179)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ObjectFolder>(*this);
    }
};
