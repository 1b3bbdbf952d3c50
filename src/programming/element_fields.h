#pragma once

// The element settings the compilers read from a timeline element's general
// words: value1 packs the crossfade path id (bits 0-3) that every look
// element of the element carries, the effect table id (bits 4-8) and the
// 16-bit frame value (bits 16-31) of frame-array look elements.

#include "model/programming/timeline_el.h"

#include <cstdint>

namespace ElementFields {

inline std::uint8_t crossfadePath(const TimelineEl& element)
{
    return static_cast<std::uint8_t>(element.value1 & 0xF);
}
inline std::uint8_t effectTable(const TimelineEl& element)
{
    return static_cast<std::uint8_t>((element.value1 >> 4) & 0x1F);
}
inline std::uint16_t frameValue(const TimelineEl& element)
{
    return static_cast<std::uint16_t>(element.value1 >> 16);
}

} // namespace ElementFields
