#pragma once

// A channel of an element held at a fixed value. Stream form: uint16, uint8.

#include "archive/record_code.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/range_mode.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ConstChanInfo
{
public:
    ARCHIVE_RECORD_CODE(ConstChanInfo, 115)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const ConstChanInfo&) const = default;

    std::uint16_t offset = 0;
    std::uint8_t value = 0;
};
