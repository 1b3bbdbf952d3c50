#pragma once

// The bitmap fonts texts are drawn with on fixtures: one 8-bit coverage bitmap
// per character, storing a value only for the pixels a glyph covers.

#include "archive/record_code.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class BitmapFont
{
public:
    ARCHIVE_RECORD_CODE(BitmapFont, 204)

    // One character. Pixel (x, y) is bit y * width + x of the mask; a set bit
    // takes the next unread coverage value (1-255), a clear bit means 0.
    class Glyph
    {
    public:
        ARCHIVE_RECORD_CODE(Glyph, 335)

        // int32 width, x offset, end correction and advance; the values (tag
        // 6, uint32 count, uint8 each); the mask as a bit vector.
        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const Glyph&) const = default;

        // True when the mask has width times line height bits and there is
        // one value for each set bit, so that drawing never runs out of values.
        bool fits(std::int32_t lineHeight) const;

        std::int32_t width = 0;
        // A negative offset at the start of a line moves the line right by its amount.
        std::int32_t xOffset = 0;
        std::int32_t endCorrection = 0;
        std::int32_t advance = 0;
        Pellin::Bitvector pixelMask;
        std::vector<std::uint8_t> pixelValues;
    };

    // The glyph of a character, else the glyph of the fallback character,
    // else null.
    const Glyph* findGlyph(std::uint16_t character) const;

    // The glyphs (tag 8, uint32 count, per glyph the character code and the
    // glyph between tags 335), then int32 vertical offset, line height and
    // first metric. Data of archive version 136 and older hold every glyph of
    // the codes 32 to 255 in one pixel strip instead, which is converted.
    // Glyphs that do not fit the line height, or strip positions beyond the
    // strip, are load errors.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const BitmapFont&) const = default;

    // Kept and stored; the text layout does not read it.
    std::int32_t firstMetric = 0;
    // Pixel rows of every glyph, and the distance between lines.
    std::int32_t lineHeight = 0;
    std::int32_t verticalOffset = 0;
    // Not stored.
    std::uint16_t fallbackCharacter = 0xFFFD;
    std::map<std::uint16_t, Glyph> glyphs;
};
