#pragma once

// Partner building-control outputs and scenes.

#include "archive/object_base.h"
#include "archive/record_code.h"

// The outputs of the partner building-control system.
class CorvaneOutputs : public Archive::ObjectBase
{
public:
    // What one output drives.
    class Target
    {
    public:
        ARCHIVE_RECORD_CODE(Target, 651)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_TYPE_CODE(650)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<CorvaneOutputs>(*this);
    }
};

// The scenes of the partner building-control system.
class CorvaneScenes : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(655)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<CorvaneScenes>(*this);
    }
};
