/*
 * Loads, saves and looks up the glyphs of bitmap fonts. BitmapFont::load takes one of two routes
 * by archive version: older data hold a metrics table and a shared pixel strip, which is cut into
 * glyphs, while newer data hold the glyphs as save writes them. Either route ends with glyphs
 * whose mask fits the line height and whose values match the set bits, or throws.
 */
#include "model/programming/bitmap_font.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/legacy_bitmap_font_metrics.h"

#include <stdexcept>

namespace {

constexpr quint16 LastStripVersion = 136;
// A stored glyph: code, tag 335, four int32, an empty value list and an empty mask.
constexpr quint64 MinStoredGlyphSize = 2 + 2 + 16 + 2 + 4 + 2 + 4;

[[noreturn]] void loadError()
{
    throw std::runtime_error("Error reading from file");
}

} // namespace

// ---- BitmapFont::Glyph ----

void BitmapFont::Glyph::load(Archive::InStream& in)
{
    in >> width >> xOffset >> endCorrection >> advance;
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(1);
    pixelValues.assign(count, 0);
    for (std::uint8_t& value : pixelValues)
        in >> value;
    in.endTag(Archive::TagVector);
    in >> pixelMask;
}

void BitmapFont::Glyph::save(Archive::OutStream& out) const
{
    // The casts pin the stored type of each field, and the order must remain that of load.
    out << static_cast<qint32>(width) << static_cast<qint32>(xOffset) << static_cast<qint32>(endCorrection)
        << static_cast<qint32>(advance);
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(pixelValues.size());
    for (std::uint8_t value : pixelValues)
        out << static_cast<quint8>(value);
    out.endTag(Archive::TagVector);
    out << pixelMask;
}

bool BitmapFont::Glyph::fits(std::int32_t height) const
{
    // Negative sizes must go before the casts below, which would turn them into huge unsigned
    // numbers. A glyph 5 wide and 8 high needs 40 mask bits, and 12 values if 12 of them are set.
    if (width < 0 || height < 0)
        return false;
    return pixelMask.size() == std::uint64_t(width) * std::uint64_t(height) && pixelValues.size() == pixelMask.count();
}

// ---- BitmapFont ----

const BitmapFont::Glyph* BitmapFont::findGlyph(std::uint16_t character) const
{
    auto glyph = glyphs.find(character);
    if (glyph == glyphs.end())
        glyph = glyphs.find(fallbackCharacter);
    // The pointer leads into the map, so it must not be kept across a load, which clears the
    // glyphs.
    return glyph == glyphs.end() ? nullptr : &glyph->second;
}

void BitmapFont::load(Archive::InStream& in)
{
    // Cleared before anything is read: a load that throws leaves the font partly replaced, not as
    // it was.
    glyphs.clear();
    if (in.version <= LastStripVersion) {
        LegacyBitmapFontMetrics metrics;
        Archive::readRecord(in, metrics);
        in.beginTag(Archive::TagVector);
        const quint32 size = in.readCount(1);
        std::vector<std::uint8_t> strip(size);
        for (std::uint8_t& value : strip)
            in >> value;
        in.endTag(Archive::TagVector);
        // Two stored numbers are read and dropped to reach firstMetric behind them.
        qint32 unused = 0;
        in >> unused >> unused >> firstMetric;
        lineHeight = metrics.lineHeight;
        verticalOffset = metrics.verticalOffset;

        // Sizes are widened to 64 bits because products of the stored 32-bit values could
        // overflow.
        const std::int64_t height = lineHeight;
        for (std::size_t k = 0; k < LegacyBitmapFontMetrics::CharacterCount; ++k) {
            const LegacyBitmapFontMetrics::Row& row = metrics.rows[k];
            const std::int64_t width = row.width;
            const std::int64_t column = row.stripColumn;
            // Each glyph takes its pixels from its own stretch of the strip,
            // which must lie inside it; an empty glyph takes nothing.
            if (height < 0 || width < 0)
                loadError();
            // Comes after the sign check, since two negative sizes would give a positive product.
            // Height 10, column 3 and width 4 take bytes 30 to 69, so the strip must hold at least
            // 70.
            if (height * width > 0 && (column < 0 || height * (column + width) > std::int64_t(strip.size())))
                loadError();
            Glyph glyph;
            glyph.width = row.width;
            glyph.xOffset = row.xOffset;
            glyph.endCorrection = row.endCorrection;
            glyph.advance = row.advance;
            const std::size_t count = static_cast<std::size_t>(height * width);
            // The range check lets an empty glyph pass with any column, even a negative one, so
            // that column is not used.
            const std::size_t first = count == 0 ? 0 : static_cast<std::size_t>(height * column);
            glyph.pixelMask.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t value = strip[first + i];
                // Bytes 0, 90, 0, 255 set mask bits 1 and 3 and store 90 and 255, which keeps one
                // value per set bit, in mask order.
                if (value != 0) {
                    glyph.pixelMask.set(i);
                    glyph.pixelValues.push_back(value);
                }
            }
            glyphs[static_cast<std::uint16_t>(LegacyBitmapFontMetrics::FirstCharacter + k)] = std::move(glyph);
        }
        // Glyphs cut from a strip fit by construction, so they skip the check at the end.
        return;
    }

    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinStoredGlyphSize);
    for (quint32 i = 0; i < count; ++i) {
        quint16 character = 0;
        in >> character;
        Glyph glyph;
        Archive::readRecord(in, glyph);
        // If a character code occurs twice, the later glyph replaces the earlier.
        glyphs[character] = std::move(glyph);
    }
    in.endTag(Archive::TagMap);
    in >> verticalOffset >> lineHeight >> firstMetric;
    // Waits until here because the line height is stored after the glyphs.
    for (const auto& entry : glyphs) {
        if (!entry.second.fits(lineHeight))
            loadError();
    }
}

// Writes the newer layout only, so a font converted from a strip is saved as separate glyphs. The
// map yields them in ascending order of character code.
void BitmapFont::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(glyphs.size());
    for (const auto& [character, glyph] : glyphs) {
        out << static_cast<quint16>(character);
        Archive::writeRecord(out, glyph);
    }
    out.endTag(Archive::TagMap);
    out << static_cast<qint32>(verticalOffset) << static_cast<qint32>(lineHeight) << static_cast<qint32>(firstMetric);
}

// ---- LegacyBitmapFontMetrics ----

void LegacyBitmapFontMetrics::load(Archive::InStream& in)
{
    in >> lineHeight >> verticalOffset;
    // No count is stored ahead of the rows, so load and save must agree on their number and field
    // order.
    for (Row& row : rows)
        in >> row.stripColumn >> row.width >> row.xOffset >> row.endCorrection >> row.advance;
}

void LegacyBitmapFontMetrics::save(Archive::OutStream& out) const
{
    out << static_cast<qint32>(lineHeight) << static_cast<qint32>(verticalOffset);
    for (const Row& row : rows)
        out << static_cast<qint32>(row.stripColumn) << static_cast<qint32>(row.width) << static_cast<qint32>(row.xOffset)
            << static_cast<qint32>(row.endCorrection) << static_cast<qint32>(row.advance);
}
