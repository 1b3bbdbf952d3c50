/*
 * Converts between QString and UTF-8 bytes in fields of limited size. The writers never go past
 * the given room, and the two that fill a fixed width zero the rest of it.
 */
#include "playback/text_fields.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

std::size_t utf8PrefixLength(const char* utf8, std::size_t size, std::size_t room)
{
    // Returning here also guarantees that utf8[room] exists for the loop below. For "aé", three
    // bytes with room for 2, the byte at 2 is a continuation, so the length drops to 1 and only
    // "a" is kept.
    if (size <= room)
        return size;
    std::size_t length = room;
    // A continuation byte right after the cut means the cut is inside a character.
    while (length > 0 && (static_cast<std::uint8_t>(utf8[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

QString readFixedText(const std::uint8_t* source, std::size_t width)
{
    if (width == 0)
        return {};
    const char* text = reinterpret_cast<const char*>(source);
    std::size_t length = width;
    // A text that fills the field has no terminator, so a zero is searched for only when the last
    // byte is one.
    if (source[width - 1] == 0)
        length = static_cast<std::size_t>(std::find(source, source + width, 0) - source);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

std::size_t writeCountedText(const QString& text, std::uint8_t* destination, std::size_t room)
{
    const QByteArray utf8 = text.toUtf8();
    const std::size_t length = utf8PrefixLength(utf8.constData(), static_cast<std::size_t>(utf8.size()), room);
    if (length > 0)
        std::memcpy(destination, utf8.constData(), length);
    return length;
}

void writeFixedText(const QString& text, std::uint8_t* destination, std::size_t width)
{
    const std::size_t written = writeCountedText(text, destination, width);
    std::fill(destination + written, destination + width, std::uint8_t(0));
}

void writeTerminatedText(const QString& text, std::uint8_t* destination, std::size_t width)
{
    if (width == 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    // One byte is held back, so at least one zero always follows the text.
    const std::size_t length = std::min(static_cast<std::size_t>(utf8.size()), width - 1);
    if (length > 0)
        std::memcpy(destination, utf8.constData(), length);
    std::fill(destination + length, destination + width, std::uint8_t(0));
}
