#pragma once

// A set switched by a hardware input. Its stored form carries one more
// uint32 after the common fields, which nothing uses: it is read and dropped,
// and written as 0 so that the set reads back.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

class HardwareInputTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(519)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return HardwareInput; }
};
