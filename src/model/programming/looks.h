#pragma once

// Looks and their elements, look sequences and fragments, frame arrays, cuelists and cues.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/lkel.h"
#include "model/programming/packed_time.h"

// The value lists that sequence elements step through.
class LookSequence
{
public:
    ARCHIVE_RECORD_CODE(LookSequence, 172)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The look record of static scenes, timelines and cues.
class Look
{
public:
    // One entry of a look's release table.
    class ReleaseEntry
    {
    public:
        ARCHIVE_RECORD_CODE(ReleaseEntry, 298)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_RECORD_CODE(Look, 173)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A look fragment of a timeline element.
class LookFragment
{
public:
    ARCHIVE_RECORD_CODE(LookFragment, 251)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A rendered frame array, object array 9.
class FrameArray : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(167)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<FrameArray>(*this);
    }
};

// One cue of a cuelist.
class Cue
{
public:
    ARCHIVE_RECORD_CODE(Cue, 174)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A cuelist, object array 15.
class Cuelist : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(176)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Cuelist>(*this); }
};

// A macro run with a cue.
class CueMacro
{
public:
    ARCHIVE_RECORD_CODE(CueMacro, 274)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
