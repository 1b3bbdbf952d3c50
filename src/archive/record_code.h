#pragma once

// Type-code accessors of a plain archived record: a value without virtual
// operations that owners nest between begin and end tags of its code. A record
// is a family of its own, so a stored code can only ever create the record
// the reader expects.

#include <cstdint>

#define ARCHIVE_RECORD_CODE(Self, code)                                              \
    using ArchiveRoot = Self;                                                        \
    static constexpr std::uint32_t _getClassTag() { return (code); }                 \
    std::uint32_t getInstanceTag() const { return (code); }
