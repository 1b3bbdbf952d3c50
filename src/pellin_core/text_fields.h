#pragma once

// Text fields of fixed-layout binary records (controller messages, output
// records): UTF-8 cut to a byte width without leaving half a character, and
// read back without ever looking past the field.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The text of a field of `width` bytes: up to the first zero byte when the
// field's last byte is zero, otherwise all `width` bytes; decoded as UTF-8.
QString readUtf8Field(const std::uint8_t* source, std::size_t width);

// The UTF-8 form of the text cut to at most `room` bytes at a character
// boundary, copied without terminator; returns the number of bytes written.
std::size_t writeUtf8Bytes(const QString& text, std::uint8_t* destination, std::size_t room);

// As writeUtf8Bytes, then the rest of the `width` bytes zero-filled: a text of
// exactly `width` bytes has no terminator.
void writeUtf8Field(const QString& text, std::uint8_t* destination, std::size_t width);

// At most width - 1 bytes of the UTF-8 form, up to its first zero byte and
// cut at a character boundary, the rest of the field zero-filled (position
// width - 1 always zero); a width of 0 writes nothing.
void copyToCString(const QString& text, std::uint8_t* destination, std::size_t width);

// The UTF-8 form cut to at most `limit` bytes without splitting a character.
QByteArray utf8Truncated(const QString& text, std::size_t limit);

// The number of bytes of `utf8` (of `size` bytes) that fit in `room` without
// ending inside a multi-byte character.
std::size_t utf8PrefixLength(const char* utf8, std::size_t size, std::size_t room);
