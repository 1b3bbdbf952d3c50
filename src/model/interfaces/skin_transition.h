#pragma once

// The two transition values every skin carries. Stream form: two int32.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class SkinTransition
{
public:
    ARCHIVE_RECORD_CODE(SkinTransition, 147)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const SkinTransition&) const = default;

    std::int32_t first = 300;
    std::int32_t second = 3;
};
