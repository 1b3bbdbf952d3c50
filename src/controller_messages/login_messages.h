#pragma once

// The AUTH family (type 10: session key, login, login result, security
// initialisation) and USER_DATABASE_EDIT (type 62), with the device-key field
// of the messages addressed to one device by model and serial number.

#include "controller_messages/login_digest.h"

#include <QFlags>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

class NetMessage;
class NetMessageView;
class NetMessageWriter;
class NodeKey;

// A controller user's name on the wire: a fixed field of 28 bytes.
constexpr std::size_t ControllerUserNameWidth = 28;

// Permission bits of a controller user or session, 32 bits on the wire.
enum class SecurityGroup : std::uint32_t {
    Status = 1,
    Control = 2,
    Administration = 4,
};
Q_DECLARE_FLAGS(SecurityGroups, SecurityGroup)
Q_DECLARE_OPERATORS_FOR_FLAGS(SecurityGroups)

// The text the user sees for one permission: "Status", "Control", "Admin".
QString securityGroupText(SecurityGroup group);
// The texts of the set bits joined by ", ", or "No permissions" for none.
QString securityGroupsText(SecurityGroups groups);

enum class AuthKind : std::uint8_t {
    Authentication = 0,
    Login = 1,
    LoginResult = 2,
    Initialise = 3,
};

// The model (16-bit field, 0x00 0xFF for a key without a known model) and the
// serial number (16-byte terminated text) of an addressed device.
void writeDeviceKey(NetMessageWriter& writer, const NodeKey& key);
NodeKey readDeviceKey(const NetMessageView& message, std::size_t offset);

// AUTHENTICATION (21 bytes), sent by a controller to open every session.
void buildAuthentication(NetMessage& message, SecurityGroups groups, std::uint32_t sessionKey);
// AUTH_LOGIN_RESULT (17 bytes): the groups granted.
void buildAuthLoginResult(NetMessage& message, SecurityGroups groups);
// AUTH_LOGIN: 73 bytes with a user name, 45 without (the controller takes "admin").
void buildAuthLogin(NetMessage& message, const std::optional<QString>& userName, const LoginDigest& answer);
// The UDP forms for one device: 91 bytes with a user name, 63 without.
void buildAddressedAuthLogin(NetMessage& message, const NodeKey& device, const std::optional<QString>& userName,
                             const LoginDigest& answer);
// AUTH_INITIALISE (91 bytes): the first user of an uninitialised controller.
// Without a digest (an empty password) the name and the digest are all zero.
void buildAuthInitialise(NetMessage& message, const NodeKey& device, const QString& userName,
                         const std::optional<LoginDigest>& digest);
// The digest AUTH_INITIALISE carries for a password: none for an empty one.
std::optional<LoginDigest> initialiseDigest(const LoginConstants& constants, const QString& password);

// The sub-kind of a type 10 message; 0xFF for another type.
std::uint8_t readAuthKind(const NetMessageView& message);
// The groups at offset 13 of a type 10 message (0 for another type).
SecurityGroups readAuthGroups(const NetMessageView& message);
// The session key of AUTHENTICATION; 0 for another message.
std::uint32_t readSessionKey(const NetMessageView& message);
// The user of a login or credential block: "admin" for the forms without a
// name, empty for any other message.
QString readCredentialUserName(const NetMessageView& message);
// The answer or digest of the same messages; false (and `digest` untouched)
// for any other message.
bool readCredentialDigest(const NetMessageView& message, LoginDigest& digest);
// The addressed device of the UDP login forms and AUTH_INITIALISE.
bool readCredentialDevice(const NetMessageView& message, NodeKey& device);

// USER_DATABASE_EDIT.
enum class UserEditKind : std::uint8_t { Add = 0, Delete = 1, Change = 2, GuestPermissions = 3 };
void buildUserAdd(NetMessage& message, const QString& userName, SecurityGroups groups, const LoginDigest& digest);
void buildUserDelete(NetMessage& message, const QString& userName);
void buildUserChange(NetMessage& message, const QString& userName, const std::optional<QString>& newName,
                     std::optional<SecurityGroups> groups, const std::optional<LoginDigest>& digest);
void buildGuestPermissions(NetMessage& message, SecurityGroups groups);

struct UserEdit
{
    UserEditKind kind = UserEditKind::Add;
    QString userName;
    std::optional<QString> newName;
    std::optional<SecurityGroups> groups;
    std::optional<LoginDigest> digest;
};
// False (and `edit` untouched) for another type or an unknown sub-kind.
bool readUserEdit(const NetMessageView& message, UserEdit& edit);
