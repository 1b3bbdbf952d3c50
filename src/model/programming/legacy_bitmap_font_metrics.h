#pragma once

// Where the glyphs of an old font lie in its pixel strip: the line height,
// the vertical offset, then for each character code 32 to 255 its strip
// column, width, x offset, end correction and advance (int32 each).

#include "archive/record_code.h"

#include <array>
#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class LegacyBitmapFontMetrics
{
public:
    ARCHIVE_RECORD_CODE(LegacyBitmapFontMetrics, 205)

    static constexpr std::size_t FirstCharacter = 32;
    static constexpr std::size_t CharacterCount = 224;

    struct Row
    {
        std::int32_t stripColumn = 0;
        std::int32_t width = 0;
        std::int32_t xOffset = 0;
        std::int32_t endCorrection = 0;
        std::int32_t advance = 0;

        bool operator==(const Row&) const = default;
    };

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const LegacyBitmapFontMetrics&) const = default;

    std::int32_t lineHeight = 0;
    std::int32_t verticalOffset = 0;
    std::array<Row, CharacterCount> rows{};
};
