/*
 * Keeps the slot texts in a map and streams them as string pairs in key order; a slot without an
 * entry reads as an empty text.
 */
#include "model/programming/text_slot_values.h"

#include "archive/stream.h"

namespace {

// Two stored strings.
constexpr quint64 MinEntrySize = 4 + 4;

} // namespace

void TextSlotValues::load(Archive::InStream& in)
{
    values.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        QString slot;
        QString text;
        in >> slot >> text;
        // A slot stored twice keeps the later text. An empty stored text stays as an entry here,
        // whereas setValue would erase it.
        values[slot] = text;
    }
    in.endTag(Archive::TagMap);
}

void TextSlotValues::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(values.size());
    for (const auto& [slot, text] : values)
        out << slot << text;
    out.endTag(Archive::TagMap);
}

QString TextSlotValues::value(const QString& slot) const
{
    const auto entry = values.find(slot);
    return entry == values.end() ? QString() : entry->second;
}

void TextSlotValues::setValue(const QString& slot, const QString& text)
{
    if (text.isEmpty())
        values.erase(slot);
    else
        values[slot] = text;
}
