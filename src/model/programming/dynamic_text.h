#pragma once

// A text as the user wrote it, split into literal runs and the names of text
// slots whose values are filled in when the text is shown.

#include "archive/record_code.h"
#include "model/programming/dynamic_text_part.h"

#include <QString>

#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DynamicText
{
public:
    ARCHIVE_RECORD_CODE(DynamicText, 197)

    // Stores the text and splits it: a slot name stands between "<" and ">";
    // a backslash makes the next "<" or backslash literal. A ">" outside a
    // slot name and an unterminated slot name are dropped.
    void setText(const QString& text);
    // The text of a multi-selection whose elements disagree.
    void markMixed();
    bool isMixed() const;

    // String source; tag 7, uint32 count, each part between tags 198.
    // Loading replaces the parts.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DynamicText&) const = default;

    QString source;
    std::vector<DynamicTextPart> parts;
};
