// NodeController: the requests on a controller's accounts and storage, each
// answered later with the controller's result.

#include "node_network/node_controller.h"

#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/node_entry.h"

namespace {

constexpr std::uint32_t OwnLoginsKeptBit = 0x10000;

SecurityGroups accountGroups(std::uint32_t groups)
{
    return SecurityGroups::fromInt(static_cast<int>(groups));
}

} // namespace

void NodeController::sendAndWaitAsync(const NodeKey& key, const NetMessage& message, const QPointer<QObject>& context,
                                      std::function<void(int)> done)
{
    NodeEntry* node = entry(key);
    if (!node || (node->info().flags & DatagramOnly) || !isNodeConnected(node->info()) || m_pendingRequests.count(node)
        || !node->send(message)) {
        deliverResult(context, std::move(done), 1);
        return;
    }
    queuePendingRequest(node, NetMessageView(message).type(), context, std::move(done));
}

void NodeController::addUserAsync(const NodeKey& key, const QString& userName, std::uint32_t groups,
                                  const LoginDigest& digest, QObject* context, std::function<void(int)> done)
{
    const QPointer<QObject> guard(context);
    if (!entry(key)) {
        deliverResult(guard, std::move(done), UnknownNode);
        return;
    }
    NetMessage message;
    buildUserAdd(message, userName, accountGroups(groups), digest);
    sendAndWaitAsync(key, message, guard, [this, key, userName, digest, done = std::move(done)](int result) {
        NodeEntry* node = entry(key);
        // A controller that keeps its own accounts' logins needs none from us.
        // The new account is the login to use only where none is remembered
        // (the first account of a controller that ran without security):
        // otherwise the account the user logged in with stays the one a new
        // session logs in as.
        if (result == 0 && node && !hasRememberedLogin(key)
            && !((node->info().statusWord | node->info().status.statusValue1) & OwnLoginsKeptBit)) {
            const auto [host, port] = nodeAddress(node);
            rememberLogin(key, userName, digest, host, port);
        }
        done(result);
    });
}

void NodeController::modifyUserAsync(const NodeKey& key, const QString& userName, const std::optional<QString>& newName,
                                     std::optional<std::uint32_t> groups, const std::optional<LoginDigest>& digest,
                                     QObject* context, std::function<void(int)> done)
{
    NetMessage message;
    std::optional<SecurityGroups> flags;
    if (groups)
        flags = accountGroups(*groups);
    buildUserChange(message, userName, newName, flags, digest);
    sendAndWaitAsync(key, message, QPointer<QObject>(context),
                     [this, key, userName, newName, digest, done = std::move(done)](int result) {
                         // The account logged in with, renamed or given a new
                         // password: the next session logs in as it still.
                         const auto remembered = m_logins.find(key);
                         if (result == 0 && remembered != m_logins.end() && remembered->second.userName == userName
                             && (newName || digest)) {
                             const RememberedLogin login = remembered->second;
                             rememberLogin(key, newName.value_or(login.userName), digest.value_or(login.digest),
                                           login.host, login.port);
                         }
                         done(result);
                     });
}

void NodeController::deleteUserAsync(const NodeKey& key, const QString& userName, QObject* context,
                                     std::function<void(int)> done)
{
    NetMessage message;
    buildUserDelete(message, userName);
    sendAndWaitAsync(key, message, QPointer<QObject>(context), std::move(done));
}

void NodeController::setAccountGroupsAsync(const NodeKey& key, std::uint32_t groups, QObject* context,
                                           std::function<void(int)> done)
{
    NetMessage message;
    buildGuestPermissions(message, accountGroups(groups));
    sendAndWaitAsync(key, message, QPointer<QObject>(context), std::move(done));
}

void NodeController::formatStorageAsync(const NodeKey& key, QObject* context, std::function<void(int)> done)
{
    NetMessage message;
    buildEmptyMessage(message, MessageType::FORMAT_STORAGE);
    sendAndWaitAsync(key, message, QPointer<QObject>(context), std::move(done));
}
