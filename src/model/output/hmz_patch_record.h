#pragma once

// One patch entry of the Hmz family, kept beside the ordinary patch records.
// Stream form: uint32 object id, uint32 value (the low 32 bits), uint16 start
// channel, uint16 channel count.

#include "archive/record_code.h"
#include "model/output/patch_record.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class HmzPatchRecord
{
public:
    ARCHIVE_RECORD_CODE(HmzPatchRecord, 252)

    // Archives up to 71 counted object ids from 1.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // By object id, start channel and value, all unsigned: the channel count
    // takes no part, so records differing only in it are the same set element.
    bool operator<(const HmzPatchRecord& other) const;

    std::int32_t objectId = -1;
    std::uint64_t value = 256;
    std::uint16_t startChannel = 0;
    std::uint16_t channelCount = 1;
};
