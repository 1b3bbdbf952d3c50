#pragma once

// Cuelists, object array 15: the cues of a timeline in ascending time, each a
// complete look with the time it applies at and the macros run with it. The
// cuelist of a timeline has the timeline's object id; the timeline builder
// keeps it in step with the timeline.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/cue_macro.h"
#include "model/programming/look.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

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

class Cuelist : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(176)
    static constexpr Archive::ArrayId _getArrayId() { return 15; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Cuelist>(*this); }

    // A default cue at the index (-1 or beyond the end: after the last); the index used.
    std::int32_t insertCue(std::int32_t index);
    // A default cue of that time before the position; the new cue's position.
    std::size_t insertCueAt(std::size_t position, std::int32_t time);
    // The index must name a cue.
    void removeCue(std::uint32_t cueIdx);
    void removeCueAt(std::size_t position);
    // The first cue whose time is not less than the time; cues.size() when none.
    std::size_t lowerBound(std::int32_t time) const;
    // The last cue whose time is not above the time; -1 when none.
    std::int32_t indexAtTime(std::int32_t time) const;

    std::vector<Cue> cues;
};
