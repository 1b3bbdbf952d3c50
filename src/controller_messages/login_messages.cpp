#include "controller_messages/login_messages.h"

#include "controller_messages/net_message.h"
#include "model/output/node_key.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>

namespace {

constexpr std::size_t SerialWidth = 16;
const QString DefaultUser = QStringLiteral("admin");

void writeDigest(NetMessageWriter& writer, const LoginDigest& digest)
{
    writer.block(digest.data(), digest.size());
}

bool readDigestAt(const NetMessageView& message, std::size_t offset, LoginDigest& digest)
{
    const std::uint8_t* bytes = message.bytes(offset, digest.size());
    if (!bytes)
        return false;
    std::memcpy(digest.data(), bytes, digest.size());
    return true;
}

// Where the forms of a credential block keep their parts.
struct CredentialLayout
{
    int nameAt = -1; // -1: the default user
    std::size_t digestAt = 0;
    int deviceAt = -1;
};

std::optional<CredentialLayout> credentialLayout(const NetMessageView& message)
{
    if (message.is(MessageType::ADDRESSED_NETWORK_SETTINGS)) {
        if (message.length() == 106)
            return CredentialLayout{78, 46, 12};
        return std::nullopt;
    }
    if (message.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Login))) {
        switch (message.length()) {
        case 45: return CredentialLayout{-1, 13, -1};
        case 63: return CredentialLayout{-1, 13, 45};
        case 73: return CredentialLayout{13, 41, -1};
        case 91: return CredentialLayout{13, 41, 73};
        default: return std::nullopt;
        }
    }
    if (message.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Initialise)) && message.length() >= 91)
        return CredentialLayout{13, 41, 73};
    return std::nullopt;
}

} // namespace

void writeDeviceKey(NetMessageWriter& writer, const NodeKey& key)
{
    std::uint8_t model = NodeKey::NoHardwareType;
    if (const auto* hardware = std::get_if<0>(&key.getType()))
        model = *hardware;
    writer.u8(0);
    writer.u8(model);
    writer.terminatedText(key.getSerialNumber(), SerialWidth);
}

NodeKey readDeviceKey(const NetMessageView& message, std::size_t offset)
{
    if (!message.has(offset, 2 + SerialWidth))
        return {};
    const std::uint16_t model = message.u16(offset);
    const std::uint8_t type = model > 0xFF ? NodeKey::NoHardwareType : static_cast<std::uint8_t>(model);
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), message.fixedText(offset + 2, SerialWidth));
}

void buildAuthentication(NetMessage& message, SecurityGroups groups, std::uint32_t sessionKey)
{
    NetMessageWriter writer(message, MessageType::AUTH);
    writer.u8(static_cast<std::uint8_t>(AuthKind::Authentication));
    writer.u32(groups.toInt());
    writer.u32(sessionKey);
    writer.finish();
}

void buildAuthLoginResult(NetMessage& message, SecurityGroups groups)
{
    NetMessageWriter writer(message, MessageType::AUTH);
    writer.u8(static_cast<std::uint8_t>(AuthKind::LoginResult));
    writer.u32(groups.toInt());
    writer.finish();
}

void buildAuthLogin(NetMessage& message, const std::optional<QString>& userName, const LoginDigest& answer)
{
    NetMessageWriter writer(message, MessageType::AUTH);
    writer.u8(static_cast<std::uint8_t>(AuthKind::Login));
    if (userName)
        writer.fixedText(*userName, ControllerUserNameWidth);
    writeDigest(writer, answer);
    writer.finish();
}

void buildAddressedAuthLogin(NetMessage& message, const NodeKey& device, const std::optional<QString>& userName,
                             const LoginDigest& answer)
{
    NetMessageWriter writer(message, MessageType::AUTH);
    writer.u8(static_cast<std::uint8_t>(AuthKind::Login));
    if (userName)
        writer.fixedText(*userName, ControllerUserNameWidth);
    writeDigest(writer, answer);
    writeDeviceKey(writer, device);
    writer.finish();
}

void buildAuthInitialise(NetMessage& message, const NodeKey& device, const QString& userName,
                         const std::optional<LoginDigest>& digest)
{
    NetMessageWriter writer(message, MessageType::AUTH);
    writer.u8(static_cast<std::uint8_t>(AuthKind::Initialise));
    if (digest) {
        writer.fixedText(userName, ControllerUserNameWidth);
        writeDigest(writer, *digest);
    } else {
        writer.zeros(ControllerUserNameWidth + sizeof(LoginDigest));
    }
    writeDeviceKey(writer, device);
    writer.finish();
}

std::optional<LoginDigest> initialiseDigest(const LoginConstants& constants, const QString& password)
{
    if (password.isEmpty())
        return std::nullopt;
    return passwordDigest(constants, password);
}

std::uint8_t readAuthKind(const NetMessageView& message)
{
    return message.is(MessageType::AUTH) && message.has(12, 1) ? message.u8(12) : 0xFF;
}

SecurityGroups readAuthGroups(const NetMessageView& message)
{
    if (!message.is(MessageType::AUTH))
        return {};
    return SecurityGroups::fromInt(message.u32(13));
}

std::uint32_t readSessionKey(const NetMessageView& message)
{
    if (!message.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Authentication)))
        return 0;
    return message.u32(17);
}

QString readCredentialUserName(const NetMessageView& message)
{
    if (message.is(MessageType::ADDRESSED_NETWORK_SETTINGS) && message.length() != 106)
        return DefaultUser;
    const std::optional<CredentialLayout> layout = credentialLayout(message);
    if (!layout)
        return {};
    if (layout->nameAt < 0)
        return DefaultUser;
    return message.fixedText(static_cast<std::size_t>(layout->nameAt), ControllerUserNameWidth);
}

bool readCredentialDigest(const NetMessageView& message, LoginDigest& digest)
{
    const std::optional<CredentialLayout> layout = credentialLayout(message);
    return layout && readDigestAt(message, layout->digestAt, digest);
}

bool readCredentialDevice(const NetMessageView& message, NodeKey& device)
{
    const std::optional<CredentialLayout> layout = credentialLayout(message);
    if (!layout || layout->deviceAt < 0 || !message.has(static_cast<std::size_t>(layout->deviceAt), 2 + SerialWidth))
        return false;
    device = readDeviceKey(message, static_cast<std::size_t>(layout->deviceAt));
    return true;
}

namespace {

enum UserEditFlag : std::uint8_t { NewNameFlag = 1, GroupsFlag = 2, DigestFlag = 4 };

void buildUserEdit(NetMessage& message, UserEditKind kind, const QString& userName,
                   const std::optional<QString>& newName, std::optional<SecurityGroups> groups,
                   const std::optional<LoginDigest>& digest)
{
    NetMessageWriter writer(message, MessageType::USER_DATABASE_EDIT);
    writer.u8(static_cast<std::uint8_t>(kind));
    writer.u8((newName ? NewNameFlag : 0) | (groups ? GroupsFlag : 0) | (digest ? DigestFlag : 0));
    writer.fixedText(userName, ControllerUserNameWidth);
    if (kind == UserEditKind::Delete) {
        writer.finish();
        return;
    }
    writer.fixedText(newName.value_or(QString()), ControllerUserNameWidth);
    writer.u32(groups ? groups->toInt() : 0);
    if (digest)
        writeDigest(writer, *digest);
    else
        writer.zeros(sizeof(LoginDigest));
    writer.finish();
}

} // namespace

void buildUserAdd(NetMessage& message, const QString& userName, SecurityGroups groups, const LoginDigest& digest)
{
    buildUserEdit(message, UserEditKind::Add, userName, userName, groups, digest);
}

void buildUserDelete(NetMessage& message, const QString& userName)
{
    buildUserEdit(message, UserEditKind::Delete, userName, std::nullopt, std::nullopt, std::nullopt);
}

void buildUserChange(NetMessage& message, const QString& userName, const std::optional<QString>& newName,
                     std::optional<SecurityGroups> groups, const std::optional<LoginDigest>& digest)
{
    buildUserEdit(message, UserEditKind::Change, userName, newName, groups, digest);
}

void buildGuestPermissions(NetMessage& message, SecurityGroups groups)
{
    // Name fields zero: the guest has no name.
    NetMessageWriter writer(message, MessageType::USER_DATABASE_EDIT);
    writer.u8(static_cast<std::uint8_t>(UserEditKind::GuestPermissions));
    writer.u8(GroupsFlag);
    writer.zeros(2 * ControllerUserNameWidth);
    writer.u32(groups.toInt());
    writer.zeros(sizeof(LoginDigest));
    writer.finish();
}

bool readUserEdit(const NetMessageView& message, UserEdit& edit)
{
    if (!message.is(MessageType::USER_DATABASE_EDIT) || !message.has(12, 30))
        return false;
    const std::uint8_t kind = message.u8(12);
    if (kind > static_cast<std::uint8_t>(UserEditKind::GuestPermissions))
        return false;
    UserEdit read;
    read.kind = static_cast<UserEditKind>(kind);
    read.userName = message.fixedText(14, ControllerUserNameWidth);
    const std::uint8_t flags = message.u8(13);
    if ((flags & NewNameFlag) && message.has(42, ControllerUserNameWidth))
        read.newName = message.fixedText(42, ControllerUserNameWidth);
    if ((flags & GroupsFlag) && message.has(70, 4))
        read.groups = SecurityGroups::fromInt(message.u32(70));
    LoginDigest digest{};
    if ((flags & DigestFlag) && readDigestAt(message, 74, digest))
        read.digest = digest;
    edit = std::move(read);
    return true;
}

QString securityGroupText(SecurityGroup group)
{
    switch (group) {
    case SecurityGroup::Status:
        return QCoreApplication::translate("SecurityGroup", "Status");
    case SecurityGroup::Control:
        return QCoreApplication::translate("SecurityGroup", "Control");
    case SecurityGroup::Administration:
        return QCoreApplication::translate("SecurityGroup", "Admin");
    }
    return {};
}

QString securityGroupsText(SecurityGroups groups)
{
    QStringList texts;
    for (const SecurityGroup group : {SecurityGroup::Status, SecurityGroup::Control, SecurityGroup::Administration}) {
        if (groups.testFlag(group))
            texts << securityGroupText(group);
    }
    if (texts.isEmpty())
        return QCoreApplication::translate("SecurityGroup", "No permissions");
    return texts.join(QStringLiteral(", "));
}
