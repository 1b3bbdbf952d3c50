#pragma once

// A controller's network, time-server, watchdog, log-level, web and DNS
// settings: CONTROLLER_SETTINGS to a connected controller, and
// ADDRESSED_NETWORK_SETTINGS by UDP to a device found by discovery.

#include "controller_messages/login_digest.h"

#include <QString>

#include <cstdint>
#include <optional>

class NetMessage;
class NetMessageView;
class NodeKey;

// IPv4 addresses are host-order numbers whose top byte is the first dotted
// number; they travel big-endian.
struct ControllerSettings
{
    static constexpr std::uint32_t UseDhcp = 1u << 0;
    static constexpr std::uint32_t HardwareWatchdog = 1u << 1;
    static constexpr std::uint32_t TimeServer = 1u << 3;
    // Cleared by every edit of the record in the application.
    static constexpr std::uint32_t Unedited = 1u << 18;

    std::uint32_t flags = 0;
    std::uint32_t ipAddress = 0;
    std::uint32_t subnetMask = 0;
    std::uint32_t defaultGateway = 0;
    // 0 "Critical" to 5 "Debug"; 2 when unknown.
    std::uint8_t logLevel = 2;
    std::uint32_t settingsValue1 = 0;
    std::uint32_t sntpServer = 0;
    // Seconds; 0 automatic.
    std::uint32_t sntpInterval = 0;
    std::uint16_t httpPort = 80;
    std::uint16_t httpsPort = 443;
    std::uint32_t dnsServer1 = 0;
    std::uint32_t dnsServer2 = 0;
    std::uint32_t settingsValue2 = 0;

    bool operator==(const ControllerSettings&) const = default;
};

// CONTROLLER_SETTINGS (57 bytes).
void buildControllerSettings(NetMessage& message, const ControllerSettings& settings);
// Fills the record from a message of at least 49 bytes; the DNS servers only
// when it is at least 57 bytes long, 0 otherwise. False (the record untouched)
// for another message.
bool readControllerSettings(const NetMessageView& message, ControllerSettings& settings);

// The credentials a security-enabled device needs with ADDRESSED_NETWORK_SETTINGS.
struct AddressedCredentials
{
    QString userName;
    LoginDigest answer{};
};

// ADDRESSED_NETWORK_SETTINGS: 46 bytes, or 106 with credentials.
void buildAddressedNetworkSettings(NetMessage& message, const NodeKey& device, const ControllerSettings& settings,
                                   const std::optional<AddressedCredentials>& credentials);
// The flags, address, mask and gateway of a type 2 message into the record;
// false (the record untouched) for another message.
bool readAddressedNetworkSettings(const NetMessageView& message, ControllerSettings& settings);
