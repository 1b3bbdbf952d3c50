#pragma once

// INTERFACE_COMMAND (type 42) and INTERFACE_REPLY (type 41): records for the
// interfaces of a controller or of one of its units, among them the DALI
// frames that ballast discovery and addressing send and the DALI commands of
// the controller's DALI output queue. Multi-byte command fields travel
// big-endian whatever the stored record's order.

#include "dali/dali_frame.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class NetMessage;
class NetMessageView;

namespace Dali {
class Command;
}

// The unit whose interface is meant: its model id (100, "Local", is the
// controller itself) and its number. 255 and 0 for an interface that cannot
// be resolved.
struct InterfaceRouting
{
    std::uint8_t model = 255;
    std::uint8_t number = 0;
};

// The caller's record: the kind byte first, then its data.
constexpr std::size_t InterfaceRecordSize = 519;
using InterfaceRecord = std::array<std::uint8_t, InterfaceRecordSize>;

// The body length a record's kind gives, routing bytes included (kinds 9 and
// 10 take it from the record).
std::size_t interfaceBodyLength(const InterfaceRecord& record);
// Copies the record after the routing bytes; the length follows the kind.
// False (and nothing sent can be trusted) when that length would pass the
// record or the 1056-byte limit: the message is then clipped to the record.
bool buildInterfaceCommand(NetMessage& message, const InterfaceRouting& routing, const InterfaceRecord& record);
// The routing bytes alone (14 bytes).
void buildInterfaceRouting(NetMessage& message, const InterfaceRouting& routing);
// Kind 5 (21 bytes): the packed frame word and two option bytes (the first
// is the unit's DALI line for discovery and addressing).
void buildDaliFrameCommand(NetMessage& message, const InterfaceRouting& routing, const Dali::Frame& frame,
                           std::uint8_t firstOption, std::uint8_t secondOption = 0);
// Kind 6 (28 bytes): addressing mode, address, command byte, parameter byte,
// the eight data bytes as they go on the wire, the bus index's low byte.
void buildDaliQueuedCommand(NetMessage& message, const InterfaceRouting& routing, std::uint8_t mode,
                            std::uint8_t address, std::uint8_t commandByte, std::uint8_t parameter,
                            const std::array<std::uint8_t, 8>& data, std::uint8_t line);
// The eight data bytes of a stored command in wire order: its 16- and 32-bit
// fields big-endian whatever the record's host order.
std::array<std::uint8_t, 8> daliCommandWireData(const Dali::Command& command);
// Kind 6 from a stored command: its address, kind, fade-time code and data.
void buildDaliOutputCommand(NetMessage& message, const InterfaceRouting& routing, const Dali::Command& command,
                            std::uint8_t line);

// The text-carrying kinds 18 to 25, with the fields each uses.
struct InterfaceTextFields
{
    std::uint8_t byteA = 0;
    std::uint8_t byteB = 0;
    std::uint16_t value16 = 0;
    std::uint32_t value32 = 0;
    QString text1;
    QString text2;
};
// False for a kind outside 18-25.
bool buildInterfaceTextCommand(NetMessage& message, const InterfaceRouting& routing, std::uint8_t kind,
                               const InterfaceTextFields& fields);

// Reading a command (the controller's side, and tests): the routing, the
// kind and the record bytes the length carries. Refused when the length
// field disagrees with what the kind gives or passes the record.
struct InterfaceCommand
{
    InterfaceRouting routing;
    std::uint8_t kind = 0;
    std::size_t recordLength = 0;
    const std::uint8_t* record = nullptr; // valid while the message is
};
bool readInterfaceCommand(const NetMessageView& message, InterfaceCommand& command);
std::optional<QString> readInterfaceText1(const NetMessageView& message);
std::optional<QString> readInterfaceText2(const NetMessageView& message);

// INTERFACE_REPLY kind 6: a DALI frame received on a bus; taken only from a
// message of at least 21 bytes whose byte 20 is 0.
struct DaliFrameReply
{
    Dali::Frame frame;
    std::uint8_t value = 0;
    bool flag = false;
};
std::optional<DaliFrameReply> readDaliFrameReply(const NetMessageView& message);
// A kind-6 reply that ends after its frame word, before the answer: the
// frame it was for, so that the sender can tell that frame's answer was lost.
std::optional<Dali::Frame> readCutShortDaliFrameReply(const NetMessageView& message);
std::uint8_t readInterfaceReplyKind(const NetMessageView& message); // 0xFF for another type
// Text replies: text 1 at 24 (length byte at 13), text 2 after it (length at 14).
std::optional<QString> readInterfaceReplyText1(const NetMessageView& message);
std::optional<QString> readInterfaceReplyText2(const NetMessageView& message);
void buildDaliFrameReply(NetMessage& message, const DaliFrameReply& reply); // 21 bytes, for fakes
void buildCutShortDaliFrameReply(NetMessage& message, const Dali::Frame& frame); // 18 bytes, for fakes
