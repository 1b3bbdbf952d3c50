#pragma once

// A channel of an element that repeats another of its channels. Stream form: uint16, uint16.

#include "archive/record_code.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/range_mode.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DuplicateChanInfo
{
public:
    ARCHIVE_RECORD_CODE(DuplicateChanInfo, 299)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DuplicateChanInfo&) const = default;

    std::uint16_t offset = 0;
    std::uint16_t source = 0;
};
