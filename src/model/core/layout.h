#pragma once

// Plan layouts: named drawing areas with a size, colours, a grid and background images.

#include "archive/object_base.h"
#include "archive/record_code.h"

// One sheet of the plan, object array 23.
class Layout : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(131)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Layout>(*this); }
};

// The size, colours, grid and image list of a layout.
class LayoutProperties
{
public:
    ARCHIVE_RECORD_CODE(LayoutProperties, 169)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A background image placed on a layout, object array 51.
class BackgroundElement : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(460)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<BackgroundElement>(*this);
    }
};
