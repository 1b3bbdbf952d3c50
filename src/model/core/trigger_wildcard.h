#pragma once

// One wildcard of a serial string. Stream form: uint8 kind, uint16 position,
// uint16 length, uint32 limit (archive version 87 on), uint16 variable; owners
// frame it with tag 168.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>
#include <string>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class TriggerWildcard
{
public:
    ARCHIVE_RECORD_CODE(TriggerWildcard, 168)

    enum Kind : std::uint8_t {
        Character = 0,
        Decimal = 1,
        HexLower = 2,
        String = 3,
        HexUpper = 4,
    };
    static constexpr std::uint16_t VariableLength = 0xFFFF;
    static constexpr std::uint16_t NoVariable = 0xFFFF;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // The bytes it occupies in the pattern: its length, or one when variable.
    int occupiedBytes() const { return length == VariableLength ? 1 : length; }
    // "<", the variable number plus one and "," when set, the length (not
    // for one byte, except strings; never for a variable-length string), the
    // kind letter (c d x s X; none for an unknown kind), ":" and the limit
    // when not 0, ">".
    QString toText() const;
    // The same text appended as ASCII.
    void appendText(std::string& text) const;

    bool operator==(const TriggerWildcard&) const = default;

    std::uint8_t kind = Character;
    std::uint16_t position = 0;
    std::uint16_t length = 1;
    std::uint32_t limit = 0;
    std::uint16_t variable = NoVariable;
};
