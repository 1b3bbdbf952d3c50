#pragma once

// A controller message: the 12-byte header (magic, layout version, length,
// type, word 5) and a big-endian body, at most 1056 bytes in all. NetMessage is
// the fixed buffer builders fill; NetMessageView reads a received buffer and
// never looks past the smaller of its length field and the bytes received.

#include "controller_messages/message_type.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <array>
#include <cstddef>
#include <cstdint>

class SoftwareVersion;

class NetMessage
{
public:
    static constexpr std::size_t MaxSize = 1056;
    static constexpr std::size_t HeaderSize = 12;
    // Stored little-endian: 0x93 0x81 0x7F 0x5D on the wire.
    static constexpr std::uint32_t Magic = 0x5D7F8193;

    std::uint8_t* data() { return m_bytes.data(); }
    const std::uint8_t* data() const { return m_bytes.data(); }
    // The header's length field, never more than the buffer.
    std::size_t size() const;
    QByteArray toByteArray() const;

private:
    std::array<std::uint8_t, MaxSize> m_bytes{};
};

// Writes the magic and the four header words.
void buildHeader(NetMessage& message, MessageType type, std::size_t length, std::uint16_t layoutVersion,
                 std::uint16_t word5 = 0);

// Fills a message field by field from offset 12. Construction zeroes the whole
// buffer; every write is clipped to the 1056-byte limit, and finish() writes
// the header with the length written so far.
class NetMessageWriter
{
public:
    NetMessageWriter(NetMessage& message, MessageType type);
    NetMessageWriter(NetMessage& message, MessageType type, std::uint16_t layoutVersion, std::uint16_t word5);

    std::size_t position() const { return m_position; }
    std::size_t room() const { return NetMessage::MaxSize - m_position; }

    void u8(std::uint8_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void u64(std::uint64_t value);
    void uuid(const QUuid& value);
    // Copies up to `size` bytes, fewer when the room runs out; returns the count.
    std::size_t block(const void* bytes, std::size_t size);
    void zeros(std::size_t count);
    void fixedText(const QString& text, std::size_t width);
    void terminatedText(const QString& text, std::size_t width);
    // The text cut to min(room, maxBytes) at a character boundary; returns the bytes written.
    std::size_t countedText(const QString& text, std::size_t maxBytes);
    // Writes into an earlier position (a count known only after the list).
    void u32At(std::size_t offset, std::uint32_t value);

    // Writes the header; returns the message length.
    std::size_t finish();

private:
    std::uint8_t* reserve(std::size_t size);

    NetMessage& m_message;
    MessageType m_type;
    std::uint16_t m_layoutVersion;
    std::uint16_t m_word5;
    std::size_t m_position = NetMessage::HeaderSize;
};

// A received buffer, read in place. The bytes must outlive the view.
class NetMessageView
{
public:
    NetMessageView(const std::uint8_t* data, std::size_t received);
    explicit NetMessageView(const QByteArray& bytes);
    NetMessageView(const QByteArray&& bytes) = delete;
    NetMessageView(const NetMessage& message);

    // The type is not 0 and the first four bytes hold the magic.
    bool isMessage() const;
    // A datagram is a message only when its length field also equals the bytes received.
    bool isDatagram() const;
    bool is(MessageType type) const { return isMessage() && this->type() == static_cast<std::uint16_t>(type); }
    // The sub-kind byte at offset 12, for the families.
    bool is(MessageType type, std::uint8_t subKind) const { return is(type) && length() > 12 && m_data[12] == subKind; }

    std::uint16_t type() const;
    std::uint16_t layoutVersion() const;
    std::uint16_t lengthField() const;
    std::uint16_t word5() const;
    // What may be read: the length field, but never more than was received.
    std::size_t length() const { return m_length; }
    bool has(std::size_t offset, std::size_t size) const { return offset <= m_length && size <= m_length - offset; }

    // Field readers: 0, the null UUID, empty text or null outside the length.
    std::uint8_t u8(std::size_t offset) const;
    std::uint16_t u16(std::size_t offset) const;
    std::uint32_t u32(std::size_t offset) const;
    std::uint64_t u64(std::size_t offset) const;
    std::uint16_t u16LittleEndian(std::size_t offset) const;
    QUuid uuid(std::size_t offset) const;
    QString fixedText(std::size_t offset, std::size_t width) const;
    // Up to `size` bytes as UTF-8, ending early at a zero byte.
    QString countedText(std::size_t offset, std::size_t size) const;
    const std::uint8_t* bytes(std::size_t offset, std::size_t size) const;

private:
    const std::uint8_t* m_data;
    std::size_t m_received;
    std::size_t m_length;
};

// The 32-bit number of a 4-byte firmware version: major in the low byte, kind in
// the top; kind bytes 1 to 63 count as a release (0), 64 and above are kept.
std::uint32_t firmwareVersionNumber(const std::uint8_t* bytes);
SoftwareVersion firmwareVersion(const std::uint8_t* bytes);
void writeFirmwareVersion(NetMessageWriter& writer, const SoftwareVersion& version);

// The project UUID a message carries: at 12 for types 3, 36, 38, 39, 44, 45, 46,
// 55, 56 and 61, at 44 for a type-12 message of at least 62 bytes; else null.
QUuid projectUuidOf(const NetMessageView& message);
// The object number: at 28 for types 3, 38, 39, 44, 45, 46 and 61, at 36 for
// type 55; else 0xFFFFFFFF.
std::uint32_t objectNumberOf(const NetMessageView& message);
