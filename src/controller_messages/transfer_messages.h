#pragma once

// The messages that change a controller or move data to and from it: the
// request answer, file transfers, the resource list, controller settings,
// live output, log streaming, storage formatting, the watch flag and the
// remote-site device key. Builders fill the message completely; readers give
// the neutral value for a message of another type.

#include <QByteArray>
#include <QSet>
#include <QUuid>

#include <cstddef>
#include <cstdint>

class NetMessage;
class NetMessageView;
enum class MessageType : std::uint16_t;

// A message of header only (types 11, 14, 32, 48, 50, 51, 64 and the empty
// codec-only ones), with its type's layout version.
void buildEmptyMessage(NetMessage& message, MessageType type);

// REQUEST_RESULT (20 bytes): the request type and the result, 0 for success.
void buildRequestResult(NetMessage& message, std::uint32_t requestType, std::uint32_t result);
std::uint32_t readRequestResultType(const NetMessageView& message);
std::uint32_t readRequestResult(const NetMessageView& message);

// WATCH (13 bytes): 1 while the application watches the controller.
void buildWatch(NetMessage& message, bool watching);
bool readWatch(const NetMessageView& message);

enum class TransferKind : std::uint8_t { Project = 2, Firmware = 3 };

// TRANSFER_FIRST_CHUNK / TRANSFER_CHUNK (24 + n, n at most 1032): the kind, the
// total size (first) or this chunk's offset, and the data. Returns the number
// of data bytes taken.
constexpr std::size_t MaxTransferChunkData = 1032;
std::size_t buildTransferFirstChunk(NetMessage& message, std::uint8_t kind, std::uint64_t totalSize,
                                    const void* data, std::size_t size);
std::size_t buildTransferChunk(NetMessage& message, std::uint8_t kind, std::uint64_t offset, const void* data,
                               std::size_t size);
// The total size a firmware upload announces: the file and, for devices that
// check it, its 16-byte MD5 digest sent after it.
std::uint64_t transferTotalSize(std::uint64_t fileSize, bool withDigest);

// A received chunk of either type.
struct TransferChunk
{
    bool first = false;
    std::uint8_t kind = 0;
    std::uint64_t sizeOrOffset = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
};
bool readTransferChunk(const NetMessageView& message, TransferChunk& chunk);

// TRANSFER_ACK (24 bytes): bytes received so far or, from 2^63 - 101 upward, a
// failure code.
void buildTransferAck(NetMessage& message, std::uint8_t kind, std::uint64_t value);
struct TransferAck
{
    enum class Outcome : std::uint8_t { NoProgress, Progress, FailureA, FailureB, FailureC, GeneralFailure };
    Outcome outcome = Outcome::NoProgress;
    std::uint8_t kind = 0;
    std::uint64_t count = 0; // for Progress
};
bool readTransferAck(const NetMessageView& message, TransferAck& ack);
constexpr std::uint64_t FirstTransferFailureCode = 0x7FFFFFFFFFFFFF9BULL;

// PROJECT_DOWNLOAD_REQUEST (13 bytes): the resource-kind flags of the download.
void buildProjectDownloadRequest(NetMessage& message, std::uint8_t resourceFlags);
std::uint8_t readProjectDownloadFlags(const NetMessageView& message);

// RESOURCE_LIST (always 1038 bytes): up to 64 UUIDs and whether more lists follow.
constexpr std::size_t MaxResourceListCount = 64;
// Takes at most 64 of the UUIDs; returns how many it took.
std::size_t buildResourceList(NetMessage& message, const QUuid* uuids, std::size_t count, bool moreFollow);
// Adds the listed UUIDs to the set; returns the more-lists flag (false for another type).
bool readResourceList(const NetMessageView& message, QSet<QUuid>& uuids);

// LIVE_OUTPUT: the 587-byte live-output record of the open project (615 bytes),
// or the end of live output (30 bytes).
constexpr std::size_t LiveOutputRecordSize = 587;
void buildLiveOutput(NetMessage& message, const QUuid& project, const std::uint8_t (&record)[LiveOutputRecordSize]);
void buildLiveOutputEnd(NetMessage& message, const QUuid& project);
// The record of a 615-byte message; null for the end form or another type.
const std::uint8_t* readLiveOutputRecord(const NetMessageView& message);
// Where the channel values of a record of output `kind` (its bytes 0-1)
// start: the bytes from 66 up to them are the kind's header, which names its
// universe. -1 for a kind without values (DALI, none).
int liveOutputValuesOffset(std::uint16_t kind);
// How many channel values a record of output `kind` holds from there: 0
// for a kind without values.
int liveOutputValueCount(std::uint16_t kind);

// LOG: sub-kinds 5 start, 2 stop, 8 clear (13 bytes); 16 a log text from the
// controller (at most 1043 bytes).
enum class LogKind : std::uint8_t { Stop = 2, Start = 5, Clear = 8, Text = 16 };
void buildLogRequest(NetMessage& message, LogKind kind);
void buildLogText(NetMessage& message, const QByteArray& text);
std::uint8_t readLogKind(const NetMessageView& message);
// A log text whose length field runs past the bytes received is not read.
bool readLogText(const NetMessageView& message, QByteArray& text);
// Why a LOG message from a controller holds no log text: none for a text
// and for an echo of the desktop's own requests (start, stop, clear); a
// message too short for its kind byte, of another kind, or whose length
// field runs past the bytes received.
enum class LogFault : std::uint8_t { None = 0, NoKind = 1, UnknownKind = 2, LengthPastEnd = 3 };
LogFault logFaultOf(const NetMessageView& message);

// CLOUD_DEVICE_KEY (16 + n, n at most 1040): the device key for the remote-site
// service. The key is a secret: callers never log it.
constexpr std::size_t MaxCloudDeviceKeySize = 1040;
void buildCloudDeviceKey(NetMessage& message, const QByteArray& key);
QByteArray readCloudDeviceKey(const NetMessageView& message);
