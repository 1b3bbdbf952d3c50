#pragma once

// Message types the codec provides by their layouts although no part of the
// desktop sends or reads them: controller-side records (3, 16, 40, 44 to 47,
// 53 to 57, 61), texts (39) and short signals (13, 60, 70 to 72). Kept so the
// fake controllers of the tests, and tools, speak the whole protocol.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class NetMessage;
class NetMessageView;
enum class MessageType : std::uint16_t;

// Types 3, 44, 45, 46, 55, 56 and 61 start with a project UUID and, all but
// 56, an object number.
struct ProjectRecordMessage
{
    QUuid project;
    std::uint32_t objectNumber = 0;
    std::uint16_t word5 = 0;                  // 61
    std::array<std::uint64_t, 3> values{};     // 3: three 64-bit values; 46, 55, 56: values[0]
    std::uint8_t byte = 0;                     // 44, 45, 55
    QByteArray data;                           // 44: 4 bytes, 45: 124 bytes, 61: n bytes
    std::uint16_t value16 = 0;                 // 61
};
void buildProjectRecordMessage(NetMessage& message, MessageType type, const ProjectRecordMessage& record);
bool readProjectRecordMessage(const NetMessageView& message, ProjectRecordMessage& record);
// The byte at 32 of types 44 and 45; -1 for other types.
int readProjectRecordByte(const NetMessageView& message);

// Type 16: up to 21 entries of a 32-byte fixed text and a 16-byte terminated
// text; or the short form (14 bytes) with one byte.
void buildNameList(NetMessage& message, const std::vector<std::pair<QString, QString>>& entries);
void buildNameListShort(NetMessage& message, std::uint8_t value);
bool readNameList(const NetMessageView& message, std::vector<std::pair<QString, QString>>& entries);

// Type 39: two texts after the project UUID and object number.
void buildTextPair(NetMessage& message, std::uint16_t word5, const QUuid& project, std::uint32_t objectNumber,
                   const QString& text1, const QString& text2);
bool readTextPair(const NetMessageView& message, QString& text1, QString& text2);

// Type 40: a 176-byte device configuration record whose first byte is the
// device's model id; the message length follows the model.
constexpr std::size_t DeviceConfigRecordSize = 176;
std::size_t deviceConfigLength(std::uint8_t model);
void buildDeviceConfig(NetMessage& message, const std::array<std::uint8_t, DeviceConfigRecordSize>& record);
std::optional<QByteArray> readDeviceConfig(const NetMessageView& message);

// Type 47: a 32-byte block.
void buildBlock47(NetMessage& message, const std::array<std::uint8_t, 32>& block);
std::optional<QByteArray> readBlock47(const NetMessageView& message);

// Type 53: sub-kind 0 carries a 16-bit value and two texts; 1 and 2 nothing.
void buildTextsWithValue(NetMessage& message, std::uint8_t subKind, std::uint16_t value, const QString& text1,
                         const QString& text2);
bool readTextsWithValue(const NetMessageView& message, std::uint16_t& value, QString& text1, QString& text2);

// Type 54 (29 bytes): sub-kind 0 four values, 1 two values at 21 and 25, 2 none.
void buildValues54(NetMessage& message, std::uint8_t subKind, const std::array<std::uint32_t, 4>& values);
bool readValues54(const NetMessageView& message, std::uint8_t& subKind, std::array<std::uint32_t, 4>& values);

// Type 57: items of 8 bytes; a length of 12 to 19 gives none.
void buildItems57(NetMessage& message, const std::vector<std::array<std::uint8_t, 8>>& items);
std::vector<std::array<std::uint8_t, 8>> readItems57(const NetMessageView& message);

// Type 71 (14 bytes): two flags.
void buildFlags71(NetMessage& message, bool first, bool second);
bool readFlags71(const NetMessageView& message, bool& first, bool& second);
