#pragma once

// IDENTITY (type 12), what a directly connected device says of itself, and
// the older identity layout of types 4 and 15 (type 15 is read only).

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <utility>

class NetMessage;
class NetMessageView;

struct DeviceIdentity
{
    std::uint8_t model = 255;
    std::uint16_t variant = 0;
    QString serialNumber;
    std::uint32_t firmware = 0; // the packed number of the firmware version
    std::uint16_t subnet = 0;
    std::uint16_t httpPort = 0;
    std::uint16_t httpsPort = 0;
    std::uint8_t revision = 1;
    bool initialised = false;
    QUuid projectUuid;
    std::uint16_t value = 0;
    // Seconds since 2010-01-01 00:00:00 UTC; 0 when absent.
    std::uint32_t time = 0;
    QString text; // layout 1 only
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t> entries;
};

// Layout 0 or 1 (the header's layout version); entries as many as fit.
// `firmwareBytes` are major, minor, revision, kind.
void buildIdentity(NetMessage& message, std::uint16_t layout, const DeviceIdentity& identity,
                   const std::uint8_t (&firmwareBytes)[4]);
// False (the record untouched) for another type or a message shorter than 44
// bytes; counts, offsets and tails are read only within the length.
bool readIdentity(const NetMessageView& message, DeviceIdentity& identity);

struct LegacyIdentity
{
    std::uint8_t model = 255;
    std::uint8_t variant = 0;
    QString serialNumber;
    std::uint32_t firmware = 0;
    int revision = -1;
    std::uint16_t tcpPort = 38008;
    QString name;
};
// LEGACY_IDENTITY (type 4): 37 bytes, or 53 when the record has a name. A
// revision of -1 is sent as 0xFF; names and serial numbers are cut to 15 bytes.
void buildLegacyIdentity(NetMessage& message, const LegacyIdentity& identity, const std::uint8_t (&firmwareBytes)[4]);
// Types 4 and 15 of at least 34 bytes; false (the record untouched) otherwise.
bool readLegacyIdentity(const NetMessageView& message, LegacyIdentity& identity);
