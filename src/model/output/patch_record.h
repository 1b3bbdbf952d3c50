#pragma once

// One fixture patch entry of a universe: the patched object, its channels and
// a value carried with it.

#include "archive/record_code.h"

#include <compare>
#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class PatchRecord
{
public:
    ARCHIVE_RECORD_CODE(PatchRecord, 510)

    // Stream form: object id and value as uint32, start channel and channel count as uint16.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PatchRecord&) const = default;
    // By object id, then start channel, then value, then channel count.
    std::strong_ordering operator<=>(const PatchRecord& other) const;

    std::uint32_t objectId = 0xFFFFFFFFu;
    std::uint32_t value = 256;
    std::uint16_t startChannel = 0; // 0-based
    std::uint16_t channelCount = 1;
};
