/*
 * Reads and writes the two settings and then a tagged, counted run of entry bytes; both methods
 * must keep the same order and widths.
 */
#include "model/interfaces/navigation_buttons.h"

#include "archive/member_io.h"
#include "archive/stream.h"

// ---- NavigationButtons ----

void NavigationButtons::load(Archive::InStream& in)
{
    quint8 first = 0;
    quint8 second = 0;
    in >> first >> second;
    // The settings are 32 bits wide in memory but one byte in the stream, so only 0 to 255
    // survives a round trip.
    firstSetting = first;
    secondSetting = second;
    entries.clear();
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(1);
    entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint8 entry = 0;
        in >> entry;
        entries.push_back(entry);
    }
    in.endTag(Archive::TagVector);
}

void NavigationButtons::save(Archive::OutStream& out) const
{
    out << quint8(firstSetting) << quint8(secondSetting);
    out.beginTag(Archive::TagVector, true);
    out << quint32(entries.size());
    for (std::uint8_t entry : entries)
        out << quint8(entry);
    out.endTag(Archive::TagVector);
}
