#pragma once

// A 16.16 fixed-point product (a time times a 16.16 rate) rounded to whole
// units, halves up: what the playbacks keep their position offsets in when
// their rate changes.

#include <cstdint>

inline std::int32_t roundFixed(std::int64_t x)
{
    return static_cast<std::int32_t>((x + 0x8000) >> 16);
}
