#pragma once

// Video-controller compositions and adjustments: content targets with a size, rotation, position
// and output mask.

#include "archive/object_base.h"
#include "archive/record_code.h"

// The content targets of one controller, object array 36.
class Composition : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(250)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<Composition>(*this);
    }
};

// One content target of a composition.
class ContentTarget
{
public:
    ARCHIVE_RECORD_CODE(ContentTarget, 253)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One placement of a content target.
class ContentTargetInstance
{
public:
    ARCHIVE_RECORD_CODE(ContentTargetInstance, 257)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// An output adjustment of a video controller, object array 43.
class Adjustment : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(401)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<Adjustment>(*this);
    }
};

// The output mask of a target or an adjustment.
class OutputMask
{
public:
    ARCHIVE_RECORD_CODE(OutputMask, 402)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
