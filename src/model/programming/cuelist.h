#pragma once

// Cuelists, object array 15: the cues of a timeline in ascending time, each a
// complete look with the time it applies at and the macros run with it. The
// cuelist of a timeline has the timeline's object id; the timeline builder
// keeps it in step with the timeline.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/programming/cue.h"
#include "model/programming/look.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Cuelist : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(176)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Cuelist; }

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
