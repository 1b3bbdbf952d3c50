#pragma once

// Colour records: a six-byte colour with its component mask, colour
// gradients and the contours of two-dimensional effects.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Five colour components and a mask with one bit per component (bit 0 for
// red). Owners embed it without a tag of its own, as six uint8 values.
class RGBData
{
public:
    ARCHIVE_RECORD_CODE(RGBData, 186)

    bool operator==(const RGBData&) const = default;
    auto operator<=>(const RGBData&) const = default;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    std::uint8_t temperature = 128;
    std::uint8_t mask = 0x18;
};

Archive::OutStream& operator<<(Archive::OutStream& out, const RGBData& colour);
// Up to archive version 102 the sixth byte is a flag: 1 means all five
// components (mask 31), anything else none.
Archive::InStream& operator>>(Archive::InStream& in, RGBData& colour);

class ColourGradient
{
public:
    ARCHIVE_RECORD_CODE(ColourGradient, 185)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The contour of a two-dimensional effect.
class ContourParameters
{
public:
    ARCHIVE_RECORD_CODE(ContourParameters, 194)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
