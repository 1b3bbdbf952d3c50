#pragma once

// One cue of a cuelist: a look, its macros and its time on the timeline.

#include "archive/record_code.h"
#include "model/programming/cue_macro.h"
#include "model/programming/look.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class Cue
{
public:
    ARCHIVE_RECORD_CODE(Cue, 174)

    static constexpr std::int32_t NoTime = std::numeric_limits<std::int32_t>::max();

    // A default look with a fade time of 2 s.
    Cue();

    // The look (tag 173), the macros (tag 6 of tagged macros), the time.
    // Archives up to version 90 hold a dropped word, a uint16 count of
    // kind and word pairs, then the time.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    Look look;
    // Hundredths of a second of timeline time.
    std::int32_t time = NoTime;
    std::vector<CueMacro> macros;
};
