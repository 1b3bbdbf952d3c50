#pragma once

// Identity of a media resource: three numbers, none set by default.

#include "archive/record_code.h"

#include <array>
#include <compare>
#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Wyx {

class MediaResourceKey
{
public:
    ARCHIVE_RECORD_CODE(MediaResourceKey, 376)

    MediaResourceKey() = default;
    MediaResourceKey(std::uint32_t a, std::uint32_t b, std::uint32_t c) : values{a, b, c} {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    auto operator<=>(const MediaResourceKey&) const = default;

    std::array<std::uint32_t, 3> values{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};

} // namespace Wyx
