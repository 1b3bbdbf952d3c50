#pragma once

// The status a controller reports (STATUS): storage, clock, time zone, project
// summary, guest permissions and user database, with the values the desktop
// carries and compares without interpreting. Kept per controller by the node
// connection and its watchers.

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <vector>

class NetMessage;
class NetMessageView;

class ControllerStatus
{
public:
    static constexpr std::size_t MaxValues = 100;

    std::uint32_t statusValue1 = 0;
    std::uint32_t statusValue2 = 0;
    std::uint64_t storageCapacity = 0;
    // 0 usable, 1 storage media missing, 2 read-only, 3 corrupt.
    std::uint8_t storageState = 0;
    std::uint8_t statusByte2 = 0;
    std::uint8_t statusByte3 = 0;
    std::int16_t utcOffsetMinutes = 0;
    // Seconds since 1970-01-01 00:00:00 UTC when the message was sent.
    std::uint64_t clockSeconds = 0;
    std::uint32_t statusValue3 = 0;
    std::uint8_t statusByte4 = 2; // 2 until a message fills the record
    std::uint32_t statusValue4 = 0;
    std::uint32_t statusValue5 = 0;
    std::uint32_t statusValue6 = 0;
    std::uint32_t statusValue7 = 0;
    std::uint32_t statusValue8 = 0;
    // SecurityGroup bits.
    std::uint32_t guestGroups = 0;
    // User name to SecurityGroup bits, in name order.
    std::map<QString, std::uint32_t> users;
    std::uint64_t statusValue9 = 0; // 32 bits on the wire
    QUuid projectUuid;
    QString projectText;
    std::uint32_t statusValue10 = 0;
    std::vector<std::uint16_t> valueList;
    std::uint64_t statusValue11 = 0;

    // Every field equal, the list and the map element by element.
    bool operator==(const ControllerStatus&) const = default;
};

// STATUS: 232 bytes, then up to 100 16-bit values and the users in name order,
// as many as fit in 1056 bytes (the values and the users' groups little-endian).
void buildStatus(NetMessage& message, const ControllerStatus& status);
// Fills the record from a STATUS message; false (the record untouched) for
// another type or a message shorter than its fixed part. Lists are read only as
// far as the length holds them.
bool readStatus(const NetMessageView& message, ControllerStatus& status);
