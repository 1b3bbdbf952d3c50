/*
 * Splits a typed text into literal runs and slot names, and reads and writes the result. The text
 * is held twice, as typed in source and split in parts. setText and markMixed rewrite both
 * together, while load takes both from the stream without splitting again, so a change made to
 * source alone leaves parts behind.
 */
#include "model/programming/dynamic_text.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/dynamic_text_part.h"

#include <cstdint>

namespace {

// A stored part: tag 198, the kind and an empty string.
constexpr quint64 MinPartSize = 2 + 1 + 4;

} // namespace

void DynamicTextPart::load(Archive::InStream& in)
{
    in >> kind >> text;
}

void DynamicTextPart::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(kind) << text;
}

void DynamicText::setText(const QString& text)
{
    // Splitting drops brackets and backslashes, so the typed form cannot be rebuilt from the
    // parts.
    source = text;
    parts.clear();
    QString buffer;
    bool escaped = false;
    bool inSlotName = false;
    // Empty runs add no part: "<>" leaves nothing, and "Hi <name>!" gives literal "Hi ", slot
    // "name" and literal "!".
    auto flush = [this, &buffer](std::uint8_t kind) {
        if (!buffer.isEmpty())
            parts.push_back(DynamicTextPart{kind, buffer});
        buffer.clear();
    };
    for (const QChar c : text) {
        if (c == u'\\' && !escaped) {
            escaped = true;
        } else if (c == u'<' && !escaped) {
            if (!inSlotName) {
                flush(DynamicTextPart::Literal);
                inSlotName = true;
            }
            escaped = false;
        } else if (c != u'>') {
            buffer.append(c);
            escaped = false;
        } else if (inSlotName) {
            // An escape before ">" is kept for the next character.
            flush(DynamicTextPart::SlotName);
            inSlotName = false;
        }
    }
    if (!inSlotName)
        flush(DynamicTextPart::Literal);
}

void DynamicText::markMixed()
{
    source.clear();
    parts.assign(1, DynamicTextPart{DynamicTextPart::Mixed, QString()});
}

bool DynamicText::isMixed() const
{
    // Looking at the first part is enough, since markMixed leaves exactly one and setText never
    // creates this kind.
    return !parts.empty() && parts.front().kind == DynamicTextPart::Mixed;
}

void DynamicText::load(Archive::InStream& in)
{
    in >> source;
    parts.clear();
    in.beginTag(Archive::TagList);
    const quint32 count = in.readCount(MinPartSize);
    parts.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        DynamicTextPart part;
        Archive::readRecord(in, part);
        parts.push_back(std::move(part));
    }
    in.endTag(Archive::TagList);
}

void DynamicText::save(Archive::OutStream& out) const
{
    out << source;
    out.beginTag(Archive::TagList, true);
    out << static_cast<quint32>(parts.size());
    for (const DynamicTextPart& part : parts)
        Archive::writeRecord(out, part);
    out.endTag(Archive::TagList);
}
