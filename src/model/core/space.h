#pragma once

// Spaces: rooms or areas of the site.

#include "archive/object_base.h"

// A room or area of the site, object array 45.
class Space : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(442)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Space>(*this); }
};
