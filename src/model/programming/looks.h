#pragma once

// Looks and their elements, look sequences and fragments, frame arrays, cuelists and cues.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/frame_array.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "model/programming/look_fragment.h"
#include "model/programming/look_sequence.h"
#include "model/programming/packed_time.h"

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
