/*
 * Moves network settings between ControllerSettings and two message layouts: the full settings,
 * and a shorter set addressed to one device with optional credentials. Both directions work by
 * position, so the order of the writes fixes the offsets that the readers use. The readers check
 * the length once up front and leave the settings untouched if they refuse.
 */
#include "controller_messages/controller_settings.h"

#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "model/output/node_key.h"

void buildControllerSettings(NetMessage& message, const ControllerSettings& settings)
{
    NetMessageWriter writer(message, MessageType::CONTROLLER_SETTINGS);
    writer.u32(settings.flags);
    writer.u32(settings.ipAddress);
    writer.u32(settings.subnetMask);
    writer.u32(settings.defaultGateway);
    writer.u32(settings.settingsValue1);
    writer.u32(settings.sntpServer);
    writer.u32(settings.sntpInterval);
    writer.u16(settings.httpPort);
    writer.u16(settings.httpsPort);
    writer.u32(settings.settingsValue2);
    // This single byte at 48 puts the DNS addresses at the odd offsets 49 and 53.
    writer.u8(settings.logLevel);
    writer.u32(settings.dnsServer1);
    writer.u32(settings.dnsServer2);
    writer.finish();
}

bool readControllerSettings(const NetMessageView& message, ControllerSettings& settings)
{
    // 49 bytes reach through the log level, so a message without the DNS servers is still
    // accepted.
    if (!message.is(MessageType::CONTROLLER_SETTINGS) || message.length() < 49)
        return false;
    settings.flags = message.u32(12);
    settings.ipAddress = message.u32(16);
    settings.subnetMask = message.u32(20);
    settings.defaultGateway = message.u32(24);
    settings.settingsValue1 = message.u32(28);
    settings.sntpServer = message.u32(32);
    settings.sntpInterval = message.u32(36);
    settings.httpPort = message.u16(40);
    settings.httpsPort = message.u16(42);
    settings.settingsValue2 = message.u32(44);
    settings.logLevel = message.u8(48);
    // Both addresses must be present to count. Otherwise they are set to 0, so values from an
    // earlier read do not linger.
    const bool withDns = message.length() >= 57;
    settings.dnsServer1 = withDns ? message.u32(49) : 0;
    settings.dnsServer2 = withDns ? message.u32(53) : 0;
    return true;
}

void buildAddressedNetworkSettings(NetMessage& message, const NodeKey& device, const ControllerSettings& settings,
                                   const std::optional<AddressedCredentials>& credentials)
{
    NetMessageWriter writer(message, MessageType::ADDRESSED_NETWORK_SETTINGS);
    writeDeviceKey(writer, device);
    writer.u32(settings.flags);
    writer.u32(settings.ipAddress);
    writer.u32(settings.subnetMask);
    writer.u32(settings.defaultGateway);
    // Without credentials the message ends after the gateway, at 46 bytes.
    if (credentials) {
        writer.block(credentials->answer.data(), credentials->answer.size());
        writer.fixedText(credentials->userName, 28);
    }
    writer.finish();
}

bool readAddressedNetworkSettings(const NetMessageView& message, ControllerSettings& settings)
{
    // The device key occupies 12 to 29, so the four values run from 30 to 46. Key and credentials
    // are not returned, and the other fields of settings keep their values.
    if (!message.is(MessageType::ADDRESSED_NETWORK_SETTINGS) || message.length() < 46)
        return false;
    settings.flags = message.u32(30);
    settings.ipAddress = message.u32(34);
    settings.subnetMask = message.u32(38);
    settings.defaultGateway = message.u32(42);
    return true;
}
