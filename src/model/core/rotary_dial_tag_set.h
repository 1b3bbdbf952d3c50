#pragma once

// The rotary-dial tag set, switched by a rotary dial on a panel.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

class RotaryDialTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(503)
    RotaryDialTagSet();

    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return RotaryDial; }
    bool showsDefaultTag() const override { return false; }
    bool isDialDriven() const override { return true; }
};
