#include "controller_messages/interface_messages.h"

#include "controller_messages/net_message.h"
#include "model/core/dali_command.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr std::size_t RecordAt = 14; // after the header and the routing bytes
constexpr std::size_t MaxTextSize = 128;

QString textAt(const NetMessageView& message, std::size_t offset, std::size_t length)
{
    if (!message.has(offset, length))
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(message.bytes(offset, length)),
                             static_cast<qsizetype>(length));
}

} // namespace

std::size_t interfaceBodyLength(const InterfaceRecord& record)
{
    switch (record[0]) {
    case 0:
        return std::size_t(record[1]) + 4;
    case 1:
    case 18:
    case 20:
        return 5;
    case 3:
        return 519;
    case 4:
    case 16:
    case 23:
    case 25:
        return 4;
    case 5:
    case 11:
    case 14:
        return 9;
    case 6:
        return 16;
    case 7:
        return 182;
    case 8:
        return 53;
    case 9:
        return ((std::size_t(record[5]) & 3) * 256 + record[6]) + 9;
    case 10:
        return ((std::size_t(record[5]) << 8) | record[6]) + 10;
    case 12:
        return 12;
    case 13:
        return 7;
    case 15:
        return 14;
    case 17:
        return 67;
    case 19:
        return 10;
    case 21:
    case 22:
    case 24:
        return 6;
    default:
        return 3; // 2 and 26 upward
    }
}

bool buildInterfaceCommand(NetMessage& message, const InterfaceRouting& routing, const InterfaceRecord& record)
{
    const std::size_t body = interfaceBodyLength(record);
    // The record holds 519 bytes after the two routing bytes: a length the
    // kind computes beyond that, or beyond a message, is clipped.
    const bool fits = body <= InterfaceRecordSize + 2 && NetMessage::HeaderSize + body <= NetMessage::MaxSize;
    const std::size_t length = std::min({body, InterfaceRecordSize + 2, NetMessage::MaxSize - NetMessage::HeaderSize});
    NetMessageWriter writer(message, MessageType::INTERFACE_COMMAND);
    writer.u8(routing.model);
    writer.u8(routing.number);
    writer.block(record.data(), length - 2);
    writer.finish();
    return fits;
}

void buildInterfaceRouting(NetMessage& message, const InterfaceRouting& routing)
{
    NetMessageWriter writer(message, MessageType::INTERFACE_COMMAND);
    writer.u8(routing.model);
    writer.u8(routing.number);
    writer.finish();
}

void buildDaliFrameCommand(NetMessage& message, const InterfaceRouting& routing, const Dali::Frame& frame,
                           std::uint8_t firstOption, std::uint8_t secondOption)
{
    NetMessageWriter writer(message, MessageType::INTERFACE_COMMAND);
    writer.u8(routing.model);
    writer.u8(routing.number);
    writer.u8(5);
    writer.u32(Dali::packFrame(frame));
    writer.u8(firstOption);
    writer.u8(secondOption);
    writer.finish();
}

std::array<std::uint8_t, 8> daliCommandWireData(const Dali::Command& command)
{
    // The stored record keeps host order; the wire takes big-endian fields.
    std::array<std::uint8_t, 8> data{};
    std::memcpy(data.data(), command.bytes.data() + 5, data.size());
    if (command.kind() == Dali::Command::XyColour) {
        qToBigEndian(command.x(), data.data());
        qToBigEndian(command.y(), data.data() + 2);
    } else if (command.kind() == Dali::Command::ColourTemperature && command.temperatureForm() == 1) {
        qToBigEndian(command.temperature32(), data.data() + 2);
    }
    return data;
}

void buildDaliQueuedCommand(NetMessage& message, const InterfaceRouting& routing, std::uint8_t mode,
                            std::uint8_t address, std::uint8_t commandByte, std::uint8_t parameter,
                            const std::array<std::uint8_t, 8>& data, std::uint8_t line)
{
    NetMessageWriter writer(message, MessageType::INTERFACE_COMMAND);
    writer.u8(routing.model);
    writer.u8(routing.number);
    writer.u8(6);
    writer.u8(mode);
    writer.u8(address);
    writer.u8(commandByte);
    writer.u8(parameter);
    writer.block(data.data(), data.size());
    writer.u8(line);
    writer.finish();
}

void buildDaliOutputCommand(NetMessage& message, const InterfaceRouting& routing, const Dali::Command& command,
                            std::uint8_t line)
{
    buildDaliQueuedCommand(message, routing, static_cast<std::uint8_t>(command.addressByte() >> 6),
                           static_cast<std::uint8_t>(command.addressByte() & 0x3F), command.kind(),
                           command.fadeTimeCode(), daliCommandWireData(command), line);
}

bool buildInterfaceTextCommand(NetMessage& message, const InterfaceRouting& routing, std::uint8_t kind,
                               const InterfaceTextFields& fields)
{
    if (kind < 18 || kind > 25)
        return false;
    const QByteArray text1 = fields.text1.toUtf8();
    const QByteArray text2 = fields.text2.toUtf8();
    NetMessageWriter writer(message, MessageType::INTERFACE_COMMAND);
    writer.u8(routing.model);
    writer.u8(routing.number);
    writer.u8(kind);
    switch (kind) {
    case 18: {
        const std::size_t at = writer.position();
        writer.u8(0);
        writer.u8(fields.byteA);
        message.data()[at] = static_cast<std::uint8_t>(writer.countedText(fields.text1, MaxTextSize));
        break;
    }
    case 19: {
        const std::size_t at = writer.position();
        writer.u8(0);
        writer.u8(fields.byteA);
        writer.u32(fields.value32);
        writer.u8(fields.byteB);
        message.data()[at] = static_cast<std::uint8_t>(writer.countedText(fields.text1, MaxTextSize));
        break;
    }
    case 20: {
        const std::size_t at = writer.position();
        writer.zeros(2);
        message.data()[at] = static_cast<std::uint8_t>(writer.countedText(fields.text1, MaxTextSize));
        message.data()[at + 1] = static_cast<std::uint8_t>(writer.countedText(fields.text2, MaxTextSize));
        break;
    }
    case 21: {
        const std::size_t at = writer.position();
        writer.zeros(3);
        const std::size_t p = writer.countedText(fields.text1, MaxTextSize);
        const std::size_t q = writer.countedText(fields.text2, NetMessage::MaxSize);
        message.data()[at] = static_cast<std::uint8_t>(p);
        qToBigEndian(static_cast<std::uint16_t>(q), message.data() + at + 1);
        break;
    }
    case 22: {
        const std::uint8_t little[2] = {static_cast<std::uint8_t>(fields.value16 & 0xFF),
                                        static_cast<std::uint8_t>(fields.value16 >> 8)};
        writer.block(little, 2);
        writer.u8(fields.byteA);
        break;
    }
    case 24:
        writer.u8(fields.byteA);
        writer.u16(fields.value16);
        break;
    default: // 23, 25
        writer.u8(fields.byteA);
        break;
    }
    writer.finish();
    return true;
}

bool readInterfaceCommand(const NetMessageView& message, InterfaceCommand& command)
{
    if (!message.is(MessageType::INTERFACE_COMMAND) || message.length() < 14)
        return false;
    InterfaceCommand read;
    read.routing = {message.u8(12), message.u8(13)};
    read.recordLength = message.length() - RecordAt;
    if (read.recordLength == 0) {
        command = read;
        return true;
    }
    if (read.recordLength > InterfaceRecordSize)
        return false;
    InterfaceRecord record{};
    std::memcpy(record.data(), message.bytes(RecordAt, read.recordLength), read.recordLength);
    read.kind = record[0];
    const std::size_t body = interfaceBodyLength(record);
    // Kinds 18 to 21 carry their texts beyond the fixed part.
    const bool textKind = read.kind >= 18 && read.kind <= 21;
    if (!textKind && body != read.recordLength + 2)
        return false;
    read.record = message.bytes(RecordAt, read.recordLength);
    command = read;
    return true;
}

std::optional<QString> readInterfaceText1(const NetMessageView& message)
{
    if (!message.is(MessageType::INTERFACE_COMMAND) || !message.has(14, 2))
        return std::nullopt;
    switch (message.u8(14)) {
    case 18:
    case 20:
        return message.has(17, message.u8(15)) ? std::optional(textAt(message, 17, message.u8(15))) : std::nullopt;
    case 19:
        return message.has(22, message.u8(15)) ? std::optional(textAt(message, 22, message.u8(15))) : std::nullopt;
    case 21:
        return message.has(18, message.u8(15)) ? std::optional(textAt(message, 18, message.u8(15))) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<QString> readInterfaceText2(const NetMessageView& message)
{
    if (!message.is(MessageType::INTERFACE_COMMAND) || !message.has(14, 4))
        return std::nullopt;
    const std::size_t p = message.u8(15);
    if (message.u8(14) == 20) {
        const std::size_t q = message.u8(16);
        return message.has(17 + p, q) ? std::optional(textAt(message, 17 + p, q)) : std::nullopt;
    }
    if (message.u8(14) == 21) {
        const std::size_t q = message.u16(16);
        return message.has(18 + p, q) ? std::optional(textAt(message, 18 + p, q)) : std::nullopt;
    }
    return std::nullopt;
}

std::uint8_t readInterfaceReplyKind(const NetMessageView& message)
{
    return message.is(MessageType::INTERFACE_REPLY) && message.has(12, 1) ? message.u8(12) : 0xFF;
}

std::optional<DaliFrameReply> readDaliFrameReply(const NetMessageView& message)
{
    if (readInterfaceReplyKind(message) != 6 || !message.has(12, 9) || message.u8(20) != 0)
        return std::nullopt;
    DaliFrameReply reply;
    reply.frame = Dali::unpackFrame(message.u32(14));
    reply.value = message.u8(18);
    reply.flag = message.u8(19) != 0;
    return reply;
}

std::optional<Dali::Frame> readCutShortDaliFrameReply(const NetMessageView& message)
{
    if (readInterfaceReplyKind(message) != 6 || !message.has(12, 6) || message.has(12, 9))
        return std::nullopt;
    return Dali::unpackFrame(message.u32(14));
}

void buildCutShortDaliFrameReply(NetMessage& message, const Dali::Frame& frame)
{
    NetMessageWriter writer(message, MessageType::INTERFACE_REPLY);
    writer.u8(6);
    writer.u8(0);
    writer.u32(Dali::packFrame(frame));
    writer.finish();
}

void buildDaliFrameReply(NetMessage& message, const DaliFrameReply& reply)
{
    NetMessageWriter writer(message, MessageType::INTERFACE_REPLY);
    writer.u8(6);
    writer.u8(0);
    writer.u32(Dali::packFrame(reply.frame));
    writer.u8(reply.value);
    writer.u8(reply.flag ? 1 : 0);
    writer.u8(0);
    writer.finish();
}

std::optional<QString> readInterfaceReplyText1(const NetMessageView& message)
{
    if (!message.is(MessageType::INTERFACE_REPLY) || !message.has(12, 12))
        return std::nullopt;
    const std::size_t p = message.u8(13);
    return message.has(24, p) ? std::optional(textAt(message, 24, p)) : std::nullopt;
}

std::optional<QString> readInterfaceReplyText2(const NetMessageView& message)
{
    if (!message.is(MessageType::INTERFACE_REPLY) || !message.has(12, 12))
        return std::nullopt;
    const std::size_t p = message.u8(13);
    const std::size_t q = message.u8(14);
    return message.has(24 + p, q) ? std::optional(textAt(message, 24 + p, q)) : std::nullopt;
}
