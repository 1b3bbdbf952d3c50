#include "controller_messages/identity_fields.h"

#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"

namespace {

constexpr std::size_t SerialTextSize = 15;
constexpr std::size_t AddressedSerialSize = 16;

bool isIdentity(const NetMessageView& message)
{
    return message.is(MessageType::IDENTITY);
}

bool isAddressedLogin(const NetMessageView& message)
{
    return message.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Login))
        && (message.length() == 91 || message.length() == 63);
}

bool isInitialise(const NetMessageView& message)
{
    return message.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Initialise));
}

// A field read only when all of it arrived; 0 otherwise.
std::uint8_t byteAt(const NetMessageView& message, std::size_t offset)
{
    return message.has(offset, 1) ? message.u8(offset) : 0;
}

} // namespace

std::uint8_t identityModel(const NetMessageView& message)
{
    if (!message.isMessage())
        return 255;
    if (message.is(MessageType::ADDRESSED_NETWORK_SETTINGS) || isIdentity(message))
        return message.has(13, 1) ? message.u8(13) : 255;
    if (isAddressedLogin(message)) {
        const std::size_t field = message.length() == 91 ? 73 : 45;
        return message.u8(field + 1);
    }
    if (isInitialise(message))
        return message.has(74, 1) ? message.u8(74) : 255;
    if (message.is(MessageType::Type15))
        return message.has(12, 1) ? message.u8(12) : 255;
    return 255;
}

std::uint8_t identityVariant(const NetMessageView& message)
{
    if (message.is(MessageType::Type15))
        return byteAt(message, 13);
    if (isIdentity(message))
        return byteAt(message, 15);
    return 0;
}

std::uint8_t identityRevision(const NetMessageView& message)
{
    if (message.is(MessageType::Type15))
        return byteAt(message, 34);
    if (isIdentity(message))
        return message.length() > 43 ? message.u8(42) : 1;
    return 0;
}

QString identitySerialNumber(const NetMessageView& message)
{
    if (!message.isMessage())
        return {};
    if (isIdentity(message))
        return message.countedText(16, SerialTextSize);
    if (message.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Login))) {
        if (message.length() == 91)
            return message.countedText(75, AddressedSerialSize);
        if (message.length() == 63)
            return message.countedText(47, AddressedSerialSize);
        return {};
    }
    if (isInitialise(message))
        return message.countedText(75, AddressedSerialSize);
    return message.countedText(14, SerialTextSize);
}

std::uint32_t identityFirmware(const NetMessageView& message)
{
    if (isIdentity(message) && message.has(32, 4))
        return firmwareVersionNumber(message.bytes(32, 4));
    if (message.is(MessageType::Type15) && message.has(30, 4))
        return firmwareVersionNumber(message.bytes(30, 4));
    return 0;
}

std::uint16_t identitySubnet(const NetMessageView& message)
{
    return isIdentity(message) ? message.u16(36) : 0;
}

std::uint16_t identityHttpPort(const NetMessageView& message)
{
    return isIdentity(message) ? message.u16(38) : 0;
}

std::uint16_t identityHttpsPort(const NetMessageView& message)
{
    return isIdentity(message) ? message.u16(40) : 0;
}

std::uint16_t identityValue(const NetMessageView& message)
{
    return isIdentity(message) && message.length() > 61 ? message.u16(60) : 0;
}

bool identityInitialised(const NetMessageView& message)
{
    return isIdentity(message) && byteAt(message, 43) != 0;
}
