#pragma once

// One part of a dynamic text: a literal text, the name of a text slot, or the
// mixed marker of a multi-selection.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DynamicTextPart
{
public:
    ARCHIVE_RECORD_CODE(DynamicTextPart, 198)

    enum Kind : std::uint8_t {
        // A text that differs across a multi-selection; the part's text is empty.
        Mixed = 0,
        Literal = 1,
        SlotName = 2,
    };

    // uint8 kind, string text.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DynamicTextPart&) const = default;

    std::uint8_t kind = Literal;
    QString text;
};
