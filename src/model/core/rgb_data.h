#pragma once

// A six-byte colour with its component mask.

#include "archive/record_code.h"

// Qt's moc cannot parse the standard library's concepts, which <compare>
// brings in; it needs none of it.
#ifndef Q_MOC_RUN
#include <compare>
#endif
#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Five colour components and a mask with one bit per component (bit 0 for
// red). Owners embed it without a tag of its own, as six uint8 values. Equal
// and ordered by the six bytes, red first.
class RGBData
{
public:
    ARCHIVE_RECORD_CODE(RGBData, 186)

    static constexpr std::uint8_t MaskRed = 1;
    static constexpr std::uint8_t MaskGreen = 2;
    static constexpr std::uint8_t MaskBlue = 4;
    static constexpr std::uint8_t MaskAlpha = 8;
    static constexpr std::uint8_t MaskTemperature = 16;
    static constexpr std::uint8_t MaskAll = 31;

    bool isComplete() const { return (mask & MaskAll) == MaskAll; }

    bool operator==(const RGBData&) const = default;
    auto operator<=>(const RGBData&) const = default;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    std::uint8_t temperature = 128;
    std::uint8_t mask = 0x18;
};

static_assert(sizeof(RGBData) == 6, "a colour is six bytes");

Archive::OutStream& operator<<(Archive::OutStream& out, const RGBData& colour);
// Up to archive version 102 the sixth byte is a flag: 1 means all five
// components (mask 31), anything else none.
Archive::InStream& operator>>(Archive::InStream& in, RGBData& colour);
