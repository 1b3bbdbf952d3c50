#include "controller_messages/identity_messages.h"

#include "controller_messages/net_message.h"

namespace {

constexpr std::size_t EntrySize = 6;
constexpr std::size_t Version1EntriesAt = 198;

} // namespace

void buildIdentity(NetMessage& message, std::uint16_t layout, const DeviceIdentity& identity,
                   const std::uint8_t (&firmwareBytes)[4])
{
    NetMessageWriter writer(message, MessageType::IDENTITY, layout, 0);
    writer.u16(identity.model);
    writer.u16(identity.variant);
    writer.terminatedText(identity.serialNumber, 16);
    writer.block(firmwareBytes, 4);
    writer.u16(identity.subnet);
    writer.u16(identity.httpPort);
    writer.u16(identity.httpsPort);
    writer.u8(identity.revision);
    writer.u8(identity.initialised ? 1 : 0);
    writer.uuid(identity.projectUuid);
    writer.u16(identity.value);
    const std::size_t room = layout == 1 ? (NetMessage::MaxSize - Version1EntriesAt) / EntrySize
                                         : (NetMessage::MaxSize - 62 - 4) / EntrySize;
    const std::size_t count = std::min(identity.entries.size(), room);
    if (layout == 1) {
        writer.u16(static_cast<std::uint16_t>(count));
        writer.u16(Version1EntriesAt);
        writer.u32(identity.time);
        writer.fixedText(identity.text, 128);
    }
    std::size_t written = 0;
    for (const auto& [key, value] : identity.entries) {
        if (written++ == count)
            break;
        writer.u8(key.first);
        writer.u8(key.second);
        writer.u32(value);
    }
    if (layout != 1)
        writer.u32(identity.time);
    writer.finish();
}

bool readIdentity(const NetMessageView& message, DeviceIdentity& identity)
{
    if (!message.is(MessageType::IDENTITY) || message.length() < 44)
        return false;
    DeviceIdentity read;
    read.model = message.u8(13);
    read.variant = message.u16(14);
    read.serialNumber = message.countedText(16, 15);
    read.firmware = firmwareVersionNumber(message.bytes(32, 4));
    read.subnet = message.u16(36);
    read.httpPort = message.u16(38);
    read.httpsPort = message.u16(40);
    read.revision = message.length() > 43 ? message.u8(42) : 1;
    read.initialised = message.u8(43) != 0;
    read.projectUuid = message.uuid(44);
    read.value = message.length() > 61 ? message.u16(60) : 0;
    const std::size_t length = message.length();
    if (message.layoutVersion() == 1) {
        read.time = message.u32(66);
        read.text = message.fixedText(70, 128);
        const std::size_t count = message.u16(62);
        const std::size_t offset = message.u16(64);
        for (std::size_t i = 0; i < count && message.has(offset + i * EntrySize, EntrySize); ++i) {
            const std::size_t at = offset + i * EntrySize;
            read.entries[{message.u8(at), message.u8(at + 1)}] = message.u32(at + 2);
        }
    } else {
        if (length > 67) {
            const std::size_t count = (length - 62) / EntrySize;
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t at = 62 + i * EntrySize;
                read.entries[{message.u8(at), message.u8(at + 1)}] = message.u32(at + 2);
            }
        }
        if (length >= 66 && (length - 66) % EntrySize == 0)
            read.time = message.u32(length - 4);
    }
    identity = std::move(read);
    return true;
}

bool readLegacyIdentity(const NetMessageView& message, LegacyIdentity& identity)
{
    if ((!message.is(MessageType::LEGACY_IDENTITY) && !message.is(MessageType::Type15)) || message.length() < 34)
        return false;
    LegacyIdentity read;
    read.model = message.u8(12);
    read.variant = message.u8(13);
    read.serialNumber = message.countedText(14, 15);
    read.firmware = firmwareVersionNumber(message.bytes(30, 4));
    if (message.length() > 34)
        read.revision = message.u8(34);
    if (message.length() > 36)
        read.tcpPort = message.u16(35);
    if (message.length() == 53)
        read.name = message.countedText(37, 15);
    identity = std::move(read);
    return true;
}

void buildLegacyIdentity(NetMessage& message, const LegacyIdentity& identity, const std::uint8_t (&firmwareBytes)[4])
{
    NetMessageWriter writer(message, MessageType::LEGACY_IDENTITY);
    writer.u8(identity.model);
    writer.u8(identity.variant);
    writer.terminatedText(identity.serialNumber, 16);
    writer.block(firmwareBytes, 4);
    writer.u8(static_cast<std::uint8_t>(identity.revision));
    writer.u16(identity.tcpPort);
    if (!identity.name.isEmpty())
        writer.terminatedText(identity.name, 16);
    writer.finish();
}
