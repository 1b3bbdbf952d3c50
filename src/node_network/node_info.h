#pragma once

// The node table's record of one controller or remote device, handed out by
// copy, with its connection flags and the texts derived from it.

#include "controller_messages/controller_status.h"
#include "controller_messages/display_settings.h"
#include "model/output/node_key.h"

#include <QAbstractSocket>
#include <QNetworkAddressEntry>
#include <QString>
#include <QUrl>

#include <array>
#include <cstdint>

enum NodeFlag : std::uint32_t {
    OutsideSubnet = 0x1,
    FirmwareMismatch = 0x2,
    Connecting = 0x4,
    SessionUp = 0x8,
    Uploading = 0x10,
    Downloading = 0x20,
    BeaconPending = 0x40,
    DatagramOnly = 0x80,
    DirectConnect = 0x100,
    Uninitialised = 0x200,
    BeaconSuppressed = 0x400,
    Busy = Uploading | Downloading,
};

struct NodeInfo
{
    std::uint32_t flags = 0;
    // Major, minor, patch, release byte.
    std::array<std::uint8_t, 4> firmwareVersion{};
    NodeKey::TypeVariant type{std::in_place_index<0>, NodeKey::NoHardwareType};
    std::uint8_t variant = 0;
    std::uint32_t revision = 0;
    // The configured address ("ipv4" when reported, else the sender).
    QNetworkAddressEntry address;
    // The sender of the last accepted record; a null IP means the node is not
    // on a local network.
    QNetworkAddressEntry discoveredAddress;
    QString directHost;
    std::uint16_t wheel = 0;
    std::uint16_t port = 0;
    std::uint16_t webPort = 0;
    std::uint16_t secureWebPort = 0;
    std::int32_t interfaceIndex = -1;
    std::int64_t lastSeen = 0;
    // Why the node's session last failed (refused, timed out, closed by the
    // node...); UnknownSocketError while none failed since it last connected.
    QAbstractSocket::SocketError connectionError = QAbstractSocket::UnknownSocketError;
    // Whether the last transfer ended because its session was lost while it
    // ran (a cut, not a connection that never came up), and the error of
    // that moment: the reconnections after it fail for reasons of their own
    // (refused while the node restarts), which are not why the transfer ended.
    bool transferCut = false;
    QAbstractSocket::SocketError transferCutError = QAbstractSocket::UnknownSocketError;
    std::int64_t clockReceivedAt = 0;

    // Status block. Bits of the status word: 0 DHCP on, 1 watchdog on, 20 a
    // project runs.
    static constexpr std::uint32_t DhcpBit = 0x1;
    static constexpr std::uint32_t WatchdogBit = 0x2;
    std::uint32_t statusWord = 0;
    std::int32_t patchCapacity = 0;
    std::uint8_t testMode = 0;
    std::uint32_t gateway = 0;
    std::uint8_t logLevel = 2;
    // The service settings the node reports with its status, sent back by
    // the network settings.
    std::uint32_t reserved1 = 0;
    std::uint32_t sntpServer = 0;
    std::uint32_t sntpInterval = 0;
    std::uint32_t dns1 = 0;
    std::uint32_t dns2 = 0;
    std::uint32_t reserved2 = 0;
    // The last STATUS, as the codec reads it (clock, offset, users, project).
    ControllerStatus status;

    // Takes the status block's values from a STATUS: the status word from
    // value 1, patch capacity 2, gateway 3, reserved 4 and 10, time server 5
    // and interval 8, DNS servers 6 and 7, log level from byte 2, test mode
    // from byte 3.
    void takeStatus(const ControllerStatus& received);
    // Bit 20 of the status word.
    static constexpr std::uint32_t ProjectRunningBit = 1u << 20;
    // Bit 21: the controller holds overrides that users made on site for the
    // project it runs (an upload would lose them). Read only together with
    // the running project's identity.
    static constexpr std::uint32_t OverridesHeldBit = 1u << 21;
    // Bit 22: the controller's outputs follow the desktop's live output. A
    // controller that never sets it is not taken to have ended live output.
    static constexpr std::uint32_t LiveOutputBit = 1u << 22;
    // Every bit of the status word the desktop reads (DHCP, watchdog, the
    // network settings' flags, accounts remembered, project running,
    // overrides held, live output followed); the others are ignored.
    static constexpr std::uint32_t KnownStatusBits =
        0x1Fu | 0x10000u | ProjectRunningBit | OverridesHeldBit | LiveOutputBit;

    QString cloudSiteId;
    QString cloudDeviceId;
    QString cloudText;
    std::uint8_t cloudOnline = 0;
    std::uint32_t cloudLinkState = 0;
    std::int64_t cloudSeen = 0;
    std::uint32_t cloudPermissions = 0;
    // The display settings a datagram-only touch device last confirmed.
    DisplaySettings settingsBlock;

    // The status block's values of an empty record.
    void resetStatusBlock();
};

// The one firmware version the system drives on discovered controllers.
inline constexpr std::array<std::uint8_t, 4> ControllerFirmware = {2, 1, 1, 0};

// Firmware that takes only the short login form (no user name): major 0 and
// either minor 0, or 0.1.0 as a debug build or a beta numbered below 13.
bool isEarlyLoginFirmware(const std::array<std::uint8_t, 4>& version);

// The type's name and the serial number of a node for log lines, in the local
// 8-bit encoding, with "%" doubled in the name.
QByteArray nodeTypeLogText(const NodeKey& key);
QByteArray nodeSerialLogText(const NodeKey& key);

// Discovered on a local network, reachable and with its session up.
bool isNodeConnected(const NodeInfo& info);
// The node reported its status, is initialised and holds no user accounts:
// it runs with security off, anyone on its network may use it unasked.
bool runsWithoutSecurity(const NodeInfo& info);
// The node's web pages: the secure port when the node has one, else the plain
// port; empty when it has neither. The host is the direct-connect host for
// direct entries, else the discovered address.
QUrl nodeWebAddress(const NodeInfo& info);
// Bit 0 a cloud device, bit 1 online in the cloud, 0xC when the node reports
// its cloud link up (state 3), 0x4 for any other link state but 0.
std::uint32_t nodeCloudSummary(const NodeInfo& info);
