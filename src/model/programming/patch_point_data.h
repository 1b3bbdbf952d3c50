#pragma once

// A block of an element's channels belonging to one patch point. Stream form:
// uint8 patch point, uint16 channel count (archives up to version 119 hold a
// retired int16 between them).

#include "archive/record_code.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/range_mode.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Patch points: 0 to 255 name one, 256 none, and all ones every patch point in queries.
constexpr std::uint64_t NoPatchPoint = 256;
constexpr std::uint64_t AllPatchPoints = ~std::uint64_t(0);

class PatchPointData
{
public:
    ARCHIVE_RECORD_CODE(PatchPointData, 116)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const PatchPointData&) const = default;

    std::uint64_t patchPoint = NoPatchPoint;
    std::uint16_t channelCount = 0;
};
