#pragma once

// Pixel matrices: fixture pixels arranged on a grid of cells.

#include "archive/object_base.h"
#include "archive/record_code.h"

// A pixel matrix, object array 8.
class PixelMatrix : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(128)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PixelMatrix>(*this);
    }
};

// One content of a pixel matrix.
class PixmatFixtureInfo
{
public:
    ARCHIVE_RECORD_CODE(PixmatFixtureInfo, 178)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
