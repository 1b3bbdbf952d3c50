#include "controller_messages/transfer_messages.h"

#include "controller_messages/net_message.h"
#include "model/output/universe.h"

#include <algorithm>
#include <cstring>

void buildEmptyMessage(NetMessage& message, MessageType type)
{
    NetMessageWriter(message, type).finish();
}

void buildRequestResult(NetMessage& message, std::uint32_t requestType, std::uint32_t result)
{
    NetMessageWriter writer(message, MessageType::REQUEST_RESULT);
    writer.u32(requestType);
    writer.u32(result);
    writer.finish();
}

std::uint32_t readRequestResultType(const NetMessageView& message)
{
    return message.is(MessageType::REQUEST_RESULT) ? message.u32(12) : 0;
}

std::uint32_t readRequestResult(const NetMessageView& message)
{
    return message.is(MessageType::REQUEST_RESULT) ? message.u32(16) : 0;
}

void buildWatch(NetMessage& message, bool watching)
{
    NetMessageWriter writer(message, MessageType::WATCH);
    writer.u8(watching ? 1 : 0);
    writer.finish();
}

bool readWatch(const NetMessageView& message)
{
    return message.is(MessageType::WATCH) && message.u8(12) != 0;
}

namespace {

std::size_t buildChunk(NetMessage& message, MessageType type, std::uint8_t kind, std::uint64_t value,
                       const void* data, std::size_t size)
{
    NetMessageWriter writer(message, type);
    writer.u8(kind);
    writer.zeros(3);
    writer.u64(value);
    const std::size_t taken = writer.block(data, std::min(size, MaxTransferChunkData));
    writer.finish();
    return taken;
}

} // namespace

std::size_t buildTransferFirstChunk(NetMessage& message, std::uint8_t kind, std::uint64_t totalSize,
                                    const void* data, std::size_t size)
{
    return buildChunk(message, MessageType::TRANSFER_FIRST_CHUNK, kind, totalSize, data, size);
}

std::size_t buildTransferChunk(NetMessage& message, std::uint8_t kind, std::uint64_t offset, const void* data,
                               std::size_t size)
{
    return buildChunk(message, MessageType::TRANSFER_CHUNK, kind, offset, data, size);
}

std::uint64_t transferTotalSize(std::uint64_t fileSize, bool withDigest)
{
    return fileSize + (withDigest ? 16 : 0);
}

bool readTransferChunk(const NetMessageView& message, TransferChunk& chunk)
{
    const bool first = message.is(MessageType::TRANSFER_FIRST_CHUNK);
    if ((!first && !message.is(MessageType::TRANSFER_CHUNK)) || !message.has(12, 12))
        return false;
    chunk.first = first;
    chunk.kind = message.u8(12);
    chunk.sizeOrOffset = message.u64(16);
    chunk.dataSize = message.length() - 24;
    chunk.data = chunk.dataSize > 0 ? message.bytes(24, chunk.dataSize) : nullptr;
    return true;
}

void buildTransferAck(NetMessage& message, std::uint8_t kind, std::uint64_t value)
{
    NetMessageWriter writer(message, MessageType::TRANSFER_ACK);
    writer.u8(kind);
    writer.zeros(3);
    writer.u64(value);
    writer.finish();
}

bool readTransferAck(const NetMessageView& message, TransferAck& ack)
{
    if (!message.is(MessageType::TRANSFER_ACK) || !message.has(12, 12))
        return false;
    constexpr std::uint64_t Top = 0x8000000000000000ULL;
    const std::uint64_t value = message.u64(16);
    ack.kind = message.u8(12);
    ack.count = 0;
    if (value == Top - 4)
        ack.outcome = TransferAck::Outcome::FailureA;
    else if (value == Top - 3)
        ack.outcome = TransferAck::Outcome::FailureB;
    else if (value == Top - 2)
        ack.outcome = TransferAck::Outcome::FailureC;
    else if (value >= FirstTransferFailureCode)
        ack.outcome = TransferAck::Outcome::GeneralFailure;
    else if (value == 0)
        ack.outcome = TransferAck::Outcome::NoProgress;
    else {
        ack.outcome = TransferAck::Outcome::Progress;
        ack.count = value;
    }
    return true;
}

void buildProjectDownloadRequest(NetMessage& message, std::uint8_t resourceFlags)
{
    NetMessageWriter writer(message, MessageType::PROJECT_DOWNLOAD_REQUEST);
    writer.u8(resourceFlags);
    writer.finish();
}

std::uint8_t readProjectDownloadFlags(const NetMessageView& message)
{
    return message.is(MessageType::PROJECT_DOWNLOAD_REQUEST) ? message.u8(12) : 0;
}

std::size_t buildResourceList(NetMessage& message, const QUuid* uuids, std::size_t count, bool moreFollow)
{
    const std::size_t taken = uuids ? std::min(count, MaxResourceListCount) : 0;
    NetMessageWriter writer(message, MessageType::RESOURCE_LIST);
    writer.u8(static_cast<std::uint8_t>(taken));
    writer.u8(moreFollow ? 1 : 0);
    for (std::size_t i = 0; i < taken; ++i)
        writer.uuid(uuids[i]);
    writer.zeros((MaxResourceListCount - taken) * 16);
    writer.finish();
    return taken;
}

bool readResourceList(const NetMessageView& message, QSet<QUuid>& uuids)
{
    if (!message.is(MessageType::RESOURCE_LIST) || !message.has(12, 2))
        return false;
    const std::size_t count = std::min<std::size_t>(message.u8(12), MaxResourceListCount);
    for (std::size_t i = 0; i < count && message.has(14 + i * 16, 16); ++i)
        uuids.insert(message.uuid(14 + i * 16));
    return message.u8(13) != 0;
}

void buildLiveOutput(NetMessage& message, const QUuid& project, const std::uint8_t (&record)[LiveOutputRecordSize])
{
    NetMessageWriter writer(message, MessageType::LIVE_OUTPUT);
    writer.uuid(project);
    writer.block(record, LiveOutputRecordSize);
    writer.finish();
}

void buildLiveOutputEnd(NetMessage& message, const QUuid& project)
{
    NetMessageWriter writer(message, MessageType::LIVE_OUTPUT);
    writer.uuid(project);
    writer.u16(0xFFFF);
    writer.finish();
}

const std::uint8_t* readLiveOutputRecord(const NetMessageView& message)
{
    if (!message.is(MessageType::LIVE_OUTPUT))
        return nullptr;
    return message.bytes(28, LiveOutputRecordSize);
}

namespace {

// Where a record's channel values start and how many there are, by output
// kind: one table, so that the two can never disagree.
struct LiveOutputValues
{
    int offset = -1;
    int count = 0;
};

LiveOutputValues liveOutputValues(std::uint16_t kind)
{
    switch (static_cast<OutputProtocol>(kind)) {
    case OutputProtocol::Dmx:
    case OutputProtocol::Wendlorn:
    case OutputProtocol::ArtNet:
    case OutputProtocol::Sacn:
    case OutputProtocol::QvnDmx:
        return {68, 512};
    case OutputProtocol::CorvaneBrevlox:
        return {68, 16};
    case OutputProtocol::Kinet:
        return {75, 512};
    case OutputProtocol::Dvi:
        return {71, 450};
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return {72, 512};
    default:
        return {};
    }
}

} // namespace

int liveOutputValuesOffset(std::uint16_t kind)
{
    return liveOutputValues(kind).offset;
}

int liveOutputValueCount(std::uint16_t kind)
{
    return liveOutputValues(kind).count;
}

void buildLogRequest(NetMessage& message, LogKind kind)
{
    NetMessageWriter writer(message, MessageType::LOG);
    writer.u8(static_cast<std::uint8_t>(kind));
    writer.finish();
}

void buildLogText(NetMessage& message, const QByteArray& text)
{
    NetMessageWriter writer(message, MessageType::LOG);
    writer.u8(static_cast<std::uint8_t>(LogKind::Text));
    const qsizetype zero = text.indexOf('\0');
    const std::size_t size = static_cast<std::size_t>(zero >= 0 ? zero : text.size());
    writer.block(text.constData(), std::min<std::size_t>(size, 1043));
    writer.finish();
}

std::uint8_t readLogKind(const NetMessageView& message)
{
    return message.is(MessageType::LOG) ? message.u8(12) : 0;
}

bool readLogText(const NetMessageView& message, QByteArray& text)
{
    if (!message.is(MessageType::LOG, static_cast<std::uint8_t>(LogKind::Text))
        || message.lengthField() > message.length())
        return false;
    const std::size_t size = message.length() - 13;
    text = QByteArray(reinterpret_cast<const char*>(message.bytes(13, size)), static_cast<qsizetype>(size));
    return true;
}

LogFault logFaultOf(const NetMessageView& message)
{
    if (!message.is(MessageType::LOG))
        return LogFault::None;
    if (message.length() <= 12)
        return LogFault::NoKind;
    switch (static_cast<LogKind>(message.u8(12))) {
    case LogKind::Text:
        return message.lengthField() > message.length() ? LogFault::LengthPastEnd : LogFault::None;
    case LogKind::Start:
    case LogKind::Stop:
    case LogKind::Clear:
        return LogFault::None;
    }
    return LogFault::UnknownKind;
}

void buildCloudDeviceKey(NetMessage& message, const QByteArray& key)
{
    NetMessageWriter writer(message, MessageType::CLOUD_DEVICE_KEY);
    const qsizetype zero = key.indexOf('\0');
    const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(zero >= 0 ? zero : key.size()), 1040);
    writer.u32(static_cast<std::uint32_t>(size));
    writer.block(key.constData(), size);
    writer.finish();
}

QByteArray readCloudDeviceKey(const NetMessageView& message)
{
    if (!message.is(MessageType::CLOUD_DEVICE_KEY) || !message.has(12, 4))
        return {};
    const std::size_t size = std::min<std::size_t>(message.u32(12), message.length() - 16);
    return QByteArray(reinterpret_cast<const char*>(message.bytes(16, size)), static_cast<qsizetype>(size));
}
