#pragma once

// How a text element draws its text: the font and the settings of the text
// renderer. Several elements edited at once merge into one record in which
// every field they disagree on holds its mixed marker.

#include "archive/record_code.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class TextProperties
{
public:
    ARCHIVE_RECORD_CODE(TextProperties, 195)

    static constexpr std::uint32_t NoFont = 0xFFFFFFFFu;

    // The mixed markers of the fields, in field order.
    static constexpr std::uint32_t MixedFont = 0xFFFFFFF8u;
    static constexpr int MixedSetting1 = 5;
    static constexpr std::uint8_t MixedFlag = 2;
    static constexpr int MixedSetting3 = 3;
    static constexpr int MixedSetting4 = 2;
    static constexpr std::int32_t MixedSetting7 = 2147483647;
    static constexpr int MixedSetting8 = 3;
    static constexpr std::uint16_t MixedSetting9 = 0xFFFF;

    // uint32 font, uint8 settings 1 to 6, int32 setting 7, uint8 setting 8,
    // uint16 setting 9.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TextProperties&) const = default;

    // Every field that differs from the other's becomes its mixed marker.
    void mergeSelection(const TextProperties& other);
    // Copies every field of the edited record that is not its mixed marker.
    void applySelection(const TextProperties& edited);

    // A font object (array 11).
    std::uint32_t fontId = NoFont;
    int setting1 = 0; // 0-4
    // Flags: 0 or 1, or the mixed marker 2.
    std::uint8_t setting2 = 0;
    int setting3 = 0; // 0-2
    int setting4 = 0; // 0-1
    std::uint8_t setting5 = 0;
    std::uint8_t setting6 = 0;
    std::int32_t setting7 = 0;
    int setting8 = 0; // 0-2
    std::uint16_t setting9 = 4;
};
