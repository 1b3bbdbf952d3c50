#pragma once

// A byte pattern with wildcards: what serial and Ethernet input triggers match
// received data against, what output actions send (the wildcards filled from
// captured variables), and the control, page and message names of the
// touch-panel and log payloads.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// One wildcard of a serial string. Stream form: uint8 kind, uint16 position,
// uint16 length, uint32 limit (archive version 87 on), uint16 variable; owners
// frame it with tag 168.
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
    // kind letter (c d x s X), ":" and the limit when not 0, ">".
    QString toText() const;

    bool operator==(const TriggerWildcard&) const = default;

    std::uint8_t kind = Character;
    std::uint16_t position = 0;
    std::uint16_t length = 1;
    std::uint32_t limit = 0;
    std::uint16_t variable = NoVariable;
};

class SerialString
{
public:
    ARCHIVE_RECORD_CODE(SerialString, 164)

    enum Notation : int {
        Text = 0,
        Hexadecimal = 1,
        DecimalNotation = 2,
    };

    bool isEmpty() const { return bytes.empty(); }

    // The pattern item by item (a byte or a wildcard). Hexadecimal: two
    // upper-case digits a byte; decimal: the byte in decimal, items separated
    // by "."; anything else: the byte as a Latin-1 character, tab, line feed
    // and carriage return as \t, \n and \r. `spacing` puts a blank between
    // items (hexadecimal and text); `escaping` puts a backslash before "<",
    // ">" and "\" in the text notation.
    QString toText(int notation, bool spacing, bool escaping) const;

    // The bytes read as Latin-1 text, replaced by its UTF-8 form; the
    // wildcards stay as they are.
    void convertLatin1ToUtf8();

    // Section 6 of the bytes, then section 6 of the wildcards, each framed
    // with tag 168; both vectors are replaced.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const SerialString&) const = default;

    std::vector<std::uint8_t> bytes;
    // In ascending position.
    std::vector<TriggerWildcard> wildcards;
};
