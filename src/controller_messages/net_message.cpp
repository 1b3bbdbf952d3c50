#include "controller_messages/net_message.h"

#include "pellin_core/software_version.h"
#include "pellin_core/text_fields.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

std::size_t NetMessage::size() const
{
    const std::size_t length = qFromBigEndian<std::uint16_t>(m_bytes.data() + 6);
    return std::min(length, MaxSize);
}

QByteArray NetMessage::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), static_cast<qsizetype>(size()));
}

void buildHeader(NetMessage& message, MessageType type, std::size_t length, std::uint16_t layoutVersion,
                 std::uint16_t word5)
{
    std::uint8_t* bytes = message.data();
    qToLittleEndian<std::uint32_t>(NetMessage::Magic, bytes);
    qToBigEndian<std::uint16_t>(layoutVersion, bytes + 4);
    qToBigEndian<std::uint16_t>(static_cast<std::uint16_t>(std::min(length, NetMessage::MaxSize)), bytes + 6);
    qToBigEndian<std::uint16_t>(static_cast<std::uint16_t>(type), bytes + 8);
    qToBigEndian<std::uint16_t>(word5, bytes + 10);
}

NetMessageWriter::NetMessageWriter(NetMessage& message, MessageType type)
    : NetMessageWriter(message, type, defaultLayoutVersion(type), 0)
{
}

NetMessageWriter::NetMessageWriter(NetMessage& message, MessageType type, std::uint16_t layoutVersion,
                                   std::uint16_t word5)
    : m_message(message), m_type(type), m_layoutVersion(layoutVersion), m_word5(word5)
{
    std::memset(message.data(), 0, NetMessage::MaxSize);
}

std::uint8_t* NetMessageWriter::reserve(std::size_t size)
{
    if (size > room())
        return nullptr;
    std::uint8_t* at = m_message.data() + m_position;
    m_position += size;
    return at;
}

void NetMessageWriter::u8(std::uint8_t value)
{
    if (std::uint8_t* at = reserve(1))
        *at = value;
}

void NetMessageWriter::u16(std::uint16_t value)
{
    if (std::uint8_t* at = reserve(2))
        qToBigEndian(value, at);
}

void NetMessageWriter::u32(std::uint32_t value)
{
    if (std::uint8_t* at = reserve(4))
        qToBigEndian(value, at);
}

void NetMessageWriter::u64(std::uint64_t value)
{
    if (std::uint8_t* at = reserve(8))
        qToBigEndian(value, at);
}

void NetMessageWriter::uuid(const QUuid& value)
{
    const QByteArray rfc = value.toRfc4122();
    block(rfc.constData(), static_cast<std::size_t>(rfc.size()));
}

std::size_t NetMessageWriter::block(const void* bytes, std::size_t size)
{
    const std::size_t count = std::min(size, room());
    if (count > 0 && bytes)
        std::memcpy(m_message.data() + m_position, bytes, count);
    m_position += count;
    return count;
}

void NetMessageWriter::zeros(std::size_t count)
{
    // The buffer was zeroed at construction.
    m_position += std::min(count, room());
}

void NetMessageWriter::fixedText(const QString& text, std::size_t width)
{
    if (std::uint8_t* at = reserve(width))
        writeUtf8Field(text, at, width);
}

void NetMessageWriter::terminatedText(const QString& text, std::size_t width)
{
    if (std::uint8_t* at = reserve(width))
        copyToCString(text, at, width);
}

std::size_t NetMessageWriter::countedText(const QString& text, std::size_t maxBytes)
{
    const std::size_t written = writeUtf8Bytes(text, m_message.data() + m_position, std::min(maxBytes, room()));
    m_position += written;
    return written;
}

void NetMessageWriter::u32At(std::size_t offset, std::uint32_t value)
{
    if (offset >= NetMessage::HeaderSize && offset + 4 <= m_position)
        qToBigEndian(value, m_message.data() + offset);
}

std::size_t NetMessageWriter::finish()
{
    buildHeader(m_message, m_type, m_position, m_layoutVersion, m_word5);
    return m_position;
}

NetMessageView::NetMessageView(const std::uint8_t* data, std::size_t received)
    : m_data(data), m_received(data ? received : 0), m_length(0)
{
    if (m_received >= NetMessage::HeaderSize)
        m_length = std::min<std::size_t>(qFromBigEndian<std::uint16_t>(m_data + 6), m_received);
}

NetMessageView::NetMessageView(const QByteArray& bytes)
    : NetMessageView(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()))
{
}

NetMessageView::NetMessageView(const NetMessage& message) : NetMessageView(message.data(), message.size())
{
}

bool NetMessageView::isMessage() const
{
    return m_received >= NetMessage::HeaderSize && qFromLittleEndian<std::uint32_t>(m_data) == NetMessage::Magic
           && type() != 0;
}

bool NetMessageView::isDatagram() const
{
    return isMessage() && lengthField() == m_received;
}

std::uint16_t NetMessageView::type() const
{
    return m_received >= NetMessage::HeaderSize ? qFromBigEndian<std::uint16_t>(m_data + 8) : 0;
}

std::uint16_t NetMessageView::layoutVersion() const
{
    return m_received >= NetMessage::HeaderSize ? qFromBigEndian<std::uint16_t>(m_data + 4) : 0;
}

std::uint16_t NetMessageView::lengthField() const
{
    return m_received >= NetMessage::HeaderSize ? qFromBigEndian<std::uint16_t>(m_data + 6) : 0;
}

std::uint16_t NetMessageView::word5() const
{
    return m_received >= NetMessage::HeaderSize ? qFromBigEndian<std::uint16_t>(m_data + 10) : 0;
}

std::uint8_t NetMessageView::u8(std::size_t offset) const
{
    return has(offset, 1) ? m_data[offset] : 0;
}

std::uint16_t NetMessageView::u16(std::size_t offset) const
{
    return has(offset, 2) ? qFromBigEndian<std::uint16_t>(m_data + offset) : 0;
}

std::uint32_t NetMessageView::u32(std::size_t offset) const
{
    return has(offset, 4) ? qFromBigEndian<std::uint32_t>(m_data + offset) : 0;
}

std::uint64_t NetMessageView::u64(std::size_t offset) const
{
    return has(offset, 8) ? qFromBigEndian<std::uint64_t>(m_data + offset) : 0;
}

std::uint16_t NetMessageView::u16LittleEndian(std::size_t offset) const
{
    return has(offset, 2) ? qFromLittleEndian<std::uint16_t>(m_data + offset) : 0;
}

QUuid NetMessageView::uuid(std::size_t offset) const
{
    if (!has(offset, 16))
        return {};
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(m_data + offset), 16));
}

QString NetMessageView::fixedText(std::size_t offset, std::size_t width) const
{
    return has(offset, width) ? readUtf8Field(m_data + offset, width) : QString();
}

QString NetMessageView::countedText(std::size_t offset, std::size_t size) const
{
    if (offset >= m_length)
        return {};
    const std::size_t available = std::min(size, m_length - offset);
    const std::uint8_t* start = m_data + offset;
    const std::size_t length = static_cast<std::size_t>(std::find(start, start + available, 0) - start);
    return QString::fromUtf8(reinterpret_cast<const char*>(start), static_cast<qsizetype>(length));
}

const std::uint8_t* NetMessageView::bytes(std::size_t offset, std::size_t size) const
{
    return has(offset, size) ? m_data + offset : nullptr;
}

namespace {

std::uint8_t firmwareKindByte(std::uint8_t kind)
{
    return (kind >= 1 && kind <= 63) ? 0 : kind;
}

} // namespace

std::uint32_t firmwareVersionNumber(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16)
           | (std::uint32_t(firmwareKindByte(bytes[3])) << 24);
}

SoftwareVersion firmwareVersion(const std::uint8_t* bytes)
{
    const char four[4] = {char(bytes[0]), char(bytes[1]), char(bytes[2]), char(firmwareKindByte(bytes[3]))};
    return SoftwareVersion::fromByteArray(QByteArray(four, 4));
}

void writeFirmwareVersion(NetMessageWriter& writer, const SoftwareVersion& version)
{
    const QByteArray bytes = version.toByteArray();
    writer.block(bytes.constData(), 4);
}

QUuid projectUuidOf(const NetMessageView& message)
{
    if (!message.isMessage())
        return {};
    switch (static_cast<MessageType>(message.type())) {
    case MessageType::Type3:
    case MessageType::LIVE_OUTPUT:
    case MessageType::TRIGGER:
    case MessageType::Type39:
    case MessageType::Type44:
    case MessageType::Type45:
    case MessageType::Type46:
    case MessageType::Type55:
    case MessageType::Type56:
    case MessageType::Type61:
        return message.uuid(12);
    case MessageType::IDENTITY:
        return message.length() >= 62 ? message.uuid(44) : QUuid();
    default:
        return {};
    }
}

std::uint32_t objectNumberOf(const NetMessageView& message)
{
    constexpr std::uint32_t None = 0xFFFFFFFF;
    if (!message.isMessage())
        return None;
    switch (static_cast<MessageType>(message.type())) {
    case MessageType::Type3:
    case MessageType::TRIGGER:
    case MessageType::Type39:
    case MessageType::Type44:
    case MessageType::Type45:
    case MessageType::Type46:
    case MessageType::Type61:
        return message.has(28, 4) ? message.u32(28) : None;
    case MessageType::Type55:
        return message.has(36, 4) ? message.u32(36) : None;
    default:
        return None;
    }
}
