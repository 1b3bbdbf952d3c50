#pragma once

// Hardware type and device number. Owners frame it with tag 162.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class RDKey
{
public:
    ARCHIVE_RECORD_CODE(RDKey, 162)

    RDKey() = default;
    RDKey(std::uint8_t type, std::uint8_t number)
        : type(type)
        , number(number)
    {
    }

    // A type wrapped in section 730 (a byte before it is ignored) or a plain byte.
    void load(Archive::InStream& in);
    // Always the plain byte.
    void save(Archive::OutStream& out) const;

    bool operator==(const RDKey&) const = default;

    // 255 for an unset device.
    std::uint8_t type = 255;
    std::uint8_t number = 0;
};
