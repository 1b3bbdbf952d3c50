#pragma once

// Pixture containers, pixtures and pixture groups.

#include "archive/object_base.h"
#include "archive/record_code.h"

// A pixture container, object array 38.
class PixtureContainer : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(255)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PixtureContainer>(*this);
    }
};

// One pixture of a container.
class Pixture
{
public:
    ARCHIVE_RECORD_CODE(Pixture, 256)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A pixture group, object array 44.
class PixtureGroup : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(406)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<PixtureGroup>(*this);
    }
};
