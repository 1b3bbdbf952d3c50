#pragma once

// An RDM identity: ESTA manufacturer id, RDM model id and personality.
// Stream form: uint16, uint16, uint8; owners frame it with tag 297.

#include "archive/record_code.h"
#include "model/core/fixture_model_key.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class RdmKey
{
public:
    ARCHIVE_RECORD_CODE(RdmKey, 297)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    auto operator<=>(const RdmKey&) const = default;
    bool operator==(const RdmKey&) const = default;

    std::uint16_t manufacturerId = 0xFFFF;
    std::uint16_t modelId = 0xFFFF;
    std::uint8_t personality = 255;
};
