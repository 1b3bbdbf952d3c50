#pragma once

// A byte pattern with wildcards: what serial and Ethernet input triggers match
// received data against, what output actions send (the wildcards filled from
// captured variables), and the control, page and message names of the
// touch-panel and log payloads.

#include "archive/record_code.h"
#include "model/core/trigger_wildcard.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class SerialString
{
public:
    ARCHIVE_RECORD_CODE(SerialString, 164)

    enum Notation : int {
        Text = 0,
        Hexadecimal = 1,
        DecimalNotation = 2,
        Utf8Text = 3,
    };

    bool isEmpty() const { return bytes.empty(); }

    // The pattern item by item (a byte or a wildcard). Hexadecimal: two
    // upper-case digits a byte; decimal: the byte in decimal, items separated
    // by "."; text: the byte as a Latin-1 character; UTF-8 text: the bytes
    // decoded as UTF-8; in both text notations tab, line feed and carriage
    // return as \t, \n and \r. A notation above 3 shows the wildcards only.
    // `spacing` puts a blank between items (all but decimal); `escaping` puts
    // a backslash before "<", ">" and "\" in the text notations, so that the
    // text reads back as the same pattern.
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
