/*
 * Moves text between QString and byte fields of fixed width. The writing functions encode to UTF-8
 * first and let utf8PrefixLength choose the cut, so the rule about whole characters lives in one
 * place; they differ in terminator and padding.
 */
#include "pellin_core/text_fields.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

std::size_t utf8PrefixLength(const char* utf8, std::size_t size, std::size_t room)
{
    if (size <= room)
        return size;
    // Since size > room, utf8[room] is still inside the text. For the bytes 61 C3 A9 and room 2,
    // A9 is a continuation byte, so the length drops to 1, where C3 starts a character.
    std::size_t length = room;
    // A continuation byte right after the cut means the cut is inside a character.
    while (length > 0 && (static_cast<std::uint8_t>(utf8[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

QString readUtf8Field(const std::uint8_t* source, std::size_t width)
{
    if (width == 0)
        return {};
    const char* text = reinterpret_cast<const char*>(source);
    std::size_t length = width;
    // A zero last byte guarantees that the search finds an end. Otherwise the field counts as
    // full, and zero bytes inside it are kept as text.
    if (source[width - 1] == 0)
        length = static_cast<std::size_t>(std::find(source, source + width, 0) - source);
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

std::size_t writeUtf8Bytes(const QString& text, std::uint8_t* destination, std::size_t room)
{
    const QByteArray utf8 = text.toUtf8();
    const std::size_t length = utf8PrefixLength(utf8.constData(), static_cast<std::size_t>(utf8.size()), room);
    if (length > 0)
        std::memcpy(destination, utf8.constData(), length);
    return length;
}

void writeUtf8Field(const QString& text, std::uint8_t* destination, std::size_t width)
{
    const std::size_t written = writeUtf8Bytes(text, destination, width);
    std::fill(destination + written, destination + width, std::uint8_t(0));
}

void copyToCString(const QString& text, std::uint8_t* destination, std::size_t width)
{
    if (width == 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    // Up to the first zero byte; a cut inside a character would hand the
    // receiver half of it.
    const std::size_t untilZero = static_cast<std::size_t>(
        std::find(utf8.constData(), utf8.constData() + utf8.size(), '\0') - utf8.constData());
    // One byte is reserved for the terminator. With width 4, the bytes 61 62 C3 A9 are cut to 61
    // 62 and followed by two zeros.
    const std::size_t length = utf8PrefixLength(utf8.constData(), untilZero, width - 1);
    if (length > 0)
        std::memcpy(destination, utf8.constData(), length);
    std::fill(destination + length, destination + width, std::uint8_t(0));
}

QByteArray utf8Truncated(const QString& text, std::size_t limit)
{
    QByteArray utf8 = text.toUtf8();
    utf8.truncate(static_cast<qsizetype>(utf8PrefixLength(utf8.constData(), static_cast<std::size_t>(utf8.size()), limit)));
    return utf8;
}
