#pragma once

// A timeline element carried by a look, with two placement values that the
// play engine and the timeline renderer give their meaning.

#include "archive/record_code.h"
#include "model/programming/timeline_el.h"

#include <cstdint>

class LookFragment
{
public:
    ARCHIVE_RECORD_CODE(LookFragment, 251)

    // int32 first, int32 second, the element between tags 193.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    std::int32_t first = 0;
    std::int32_t second = 0;
    TimelineEl element;
};
