/*
 * Renders a byte pattern with its wildcards as one line of text, re-encodes its bytes and stores
 * it in an archive. Rendering walks two cursors, one over the bytes and one over the wildcards,
 * and hands each plain byte to a helper that knows the notations. The walk counts on the wildcards
 * being in ascending position. Loading and saving must keep the same order: bytes first, then
 * wildcards.
 */
#include "model/core/serial_string.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_wildcard.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

namespace {

// A stored wildcard: its tag and the fields without the limit.
constexpr quint64 MinWildcardSize = 2 + 1 + 2 + 2 + 2;

// The two number notations return from the first switch; only the text notations reach the second
// one, which handles control characters and escapes.
void appendByte(std::string& text, std::uint8_t byte, int notation, bool escaping)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    switch (notation) {
    case SerialString::Text:
    case SerialString::Utf8Text:
        break;
    case SerialString::Hexadecimal:
        // High nibble first: 0x4B gives "4", then "B".
        text.push_back(hexDigits[byte >> 4]);
        text.push_back(hexDigits[byte & 0xF]);
        return;
    case SerialString::DecimalNotation: {
        // Four characters are enough, since a byte has at most three digits. std::to_chars writes
        // no NUL, so the length comes from its end pointer.
        char digits[4];
        const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), byte);
        text.append(digits, end - digits);
        return;
    }
    default:
        return; // an unknown notation shows no data
    }
    switch (byte) {
    case '\t':
        text += "\\t";
        return;
    case '\n':
        text += "\\n";
        return;
    case '\r':
        text += "\\r";
        return;
    case '<':
    case '>':
    case '\\':
        if (escaping)
            text += '\\';
        break;
    default:
        break;
    }
    text += static_cast<char>(byte);
}

} // namespace

QString SerialString::toText(int notation, bool spacing, bool escaping) const
{
    // Built as bytes and decoded once: a UTF-8 character spans several data
    // bytes, a Latin-1 one is one byte, everything else is ASCII.
    char separator = '\0';
    if (notation == DecimalNotation)
        separator = '.';
    else if (spacing)
        separator = ' ';

    std::string text;
    text.reserve(bytes.size() * 4 + wildcards.size() * 8);
    bool first = true;
    auto separate = [&] {
        if (!first && separator != '\0')
            text += separator;
        first = false;
    };

    std::size_t next = 0;
    std::size_t index = 0;
    while (index < bytes.size() || next < wildcards.size()) {
        // A wildcard shows where it stands; one standing behind an earlier
        // one or past the data (only in damaged patterns) shows as soon as
        // it is reached, so that none is hidden.
        if (next < wildcards.size() && (wildcards[next].position <= index || index >= bytes.size())) {
            const TriggerWildcard& wildcard = wildcards[next++];
            separate();
            wildcard.appendText(text);
            // The data bytes a wildcard occupies are not shown: at position 2 with 3 bytes
            // occupied, index goes from 2 to 5. The maximum keeps index from moving back, which
            // would show bytes twice; at index 5, a wildcard at 2 occupying 1 byte leaves it at 5.
            index = std::max(index, static_cast<std::size_t>(wildcard.position)
                                        + static_cast<std::size_t>(wildcard.occupiedBytes()));
            continue;
        }
        separate();
        appendByte(text, bytes[index], notation, escaping);
        ++index;
    }
    const auto size = static_cast<qsizetype>(text.size());
    // Bytes C3 A9 become two characters in Text but the single character U+00E9 in Utf8Text.
    return notation == Text ? QString::fromLatin1(text.data(), size) : QString::fromUtf8(text.data(), size);
}

// Not repeatable: E9 becomes C3 A9, and a second call would turn that into C3 83 C2 A9. ASCII
// bytes stay unchanged.
void SerialString::convertLatin1ToUtf8()
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<qsizetype>(bytes.size()));
    const QByteArray utf8 = text.toUtf8();
    bytes.assign(utf8.begin(), utf8.end());
}

void SerialString::load(Archive::InStream& in)
{
    in.beginTag(Archive::TagVector);
    const quint32 byteCount = in.readCount(1);
    bytes.assign(byteCount, 0);
    for (std::uint8_t& byte : bytes)
        in >> byte;
    in.endTag(Archive::TagVector);

    in.beginTag(Archive::TagVector);
    const quint32 wildcardCount = in.readCount(MinWildcardSize);
    wildcards.clear();
    wildcards.reserve(wildcardCount);
    for (quint32 i = 0; i < wildcardCount; ++i) {
        TriggerWildcard wildcard;
        Archive::readRecord(in, wildcard);
        wildcards.push_back(wildcard);
    }
    in.endTag(Archive::TagVector);
}

void SerialString::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    // The count is cast to 32 bits because load reads a quint32.
    out << static_cast<quint32>(bytes.size());
    for (std::uint8_t byte : bytes)
        out << static_cast<quint8>(byte);
    out.endTag(Archive::TagVector);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(wildcards.size());
    for (const TriggerWildcard& wildcard : wildcards)
        Archive::writeRecord(out, wildcard);
    out.endTag(Archive::TagVector);
}
