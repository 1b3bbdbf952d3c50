#pragma once

// The patch point and patch order of one element. Stream form: uint8, uint16.

#include "archive/record_code.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/range_mode.h"
#include "model/programming/patch_point_data.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class PatchMapEntry
{
public:
    ARCHIVE_RECORD_CODE(PatchMapEntry, 124)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const PatchMapEntry&) const = default;

    std::uint64_t patchPoint = NoPatchPoint;
    std::uint16_t order = 0xFFFF;
};
