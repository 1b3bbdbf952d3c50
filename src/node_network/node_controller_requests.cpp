// NodeController: the requests the application makes of a node (login and
// credentials, user accounts, network, clock and settings, device key, logs,
// live output) and the file transfers.

#include "node_network/node_controller.h"

#include "controller_messages/controller_settings.h"
#include "controller_messages/display_settings.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/set_clock_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/node_entry.h"
#include "output/live_output.h"
#include "pellin_core/log_message.h"

#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <QUdpSocket>

namespace {

constexpr std::uint32_t RefusalBits = 0xFFC00007;

// Firmware before 2.14.0 knows the touch panels 116 to 118 by older numbers.
bool predatesPanelNumbers(const std::array<std::uint8_t, 4>& version)
{
    return version[0] < 2 || (version[0] == 2 && version[1] < 14)
           || (version[0] == 2 && version[1] == 14 && version[2] == 0 && version[3] > 63);
}

NodeKey addressedKey(const NodeKey& key, const std::array<std::uint8_t, 4>& firmware)
{
    const auto* type = std::get_if<0>(&key.getType());
    if (!type || !predatesPanelNumbers(firmware))
        return key;
    const std::uint8_t older = *type == 116 ? 6 : *type == 117 ? 8 : *type == 118 ? 9 : *type;
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, older), key.getSerialNumber());
}

} // namespace

std::pair<QHostAddress, std::uint16_t> NodeController::nodeAddress(const NodeEntry* node) const
{
    const QTcpSocket* socket = node->socket();
    if (socket->state() == QAbstractSocket::ConnectedState)
        return {socket->peerAddress(), socket->peerPort()};
    return {node->info().discoveredAddress.ip(), node->info().port};
}

bool NodeController::sendCommand(NodeEntry* node, const QByteArray& message, bool broadcast)
{
    const auto it = m_sockets.find(node->info().interfaceIndex);
    if (it == m_sockets.end())
        return false;
    const QHostAddress target = broadcast ? QHostAddress(QHostAddress::Broadcast) : m_context.endpoints.messageGroup;
    return it->second->writeDatagram(message, target, node->info().port) == message.size();
}

int NodeController::sendLogin(NodeEntry* node, const NodeKey& key, const QString& userName, const LoginDigest& digest)
{
    const bool early = isEarlyLoginFirmware(node->info().firmwareVersion);
    const std::optional<QString> name = early ? std::nullopt : std::optional<QString>(userName);
    NetMessage message;
    // A unit on other firmware reached by its typed address holds a session
    // (its identity came over it) though it counts as not connected: its
    // log-in, which its firmware reload needs, goes over that session.
    const bool sessionOnOtherFirmware =
        !isNodeConnected(node->info()) && !node->info().discoveredAddress.ip().isNull()
        && (node->info().flags & (OutsideSubnet | FirmwareMismatch | SessionUp)) == (FirmwareMismatch | SessionUp);
    if (!isNodeConnected(node->info()) && !sessionOnOtherFirmware) {
        if (node->multicastKey() == 0)
            return LoginNotAttempted;
        buildAddressedAuthLogin(message, key, name, loginAnswer(m_context.loginConstants, digest, node->multicastKey()));
        if (!m_sockets.count(node->info().interfaceIndex))
            return LoginNotAttempted;
        sendCommand(node, message.toByteArray(), false);
        logMessage(LogCategory::System, LogLevel::Normal, "%s %s doing multicast login", nodeTypeLogText(key).constData(),
                   nodeSerialLogText(key).constData());
        return -1;
    }
    if (node->groups() & AdminGroup)
        return LoginNotAttempted;
    if (!(node->info().flags & SessionUp))
        return LoginNotAttempted;
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s doing login, groups: %x -> 0",
               nodeTypeLogText(key).constData(), nodeSerialLogText(key).constData(), node->groups());
    node->setGroups(0);
    buildAuthLogin(message, name, loginAnswer(m_context.loginConstants, digest, node->sessionKey()));
    node->send(message);
    return -1;
}

QString NodeController::loginResultText(int result)
{
    switch (result) {
    case LoginNotAttempted:
        return tr("There was a communication error. The log-in could not be sent: check that the controller is "
                  "online and that no other log-in to it is under way, then try again.");
    case LoginNoAnswer:
        return tr("The login attempt timed out. The controller did not answer in time: check that it is switched on "
                  "and connected to the network, then try again.");
    case LoginFailed:
        return tr("Invalid credentials. The controller refused the user name or the password: check both (they are "
                  "the controller's own accounts), then try again.");
    case LoginConnectionLost:
        return tr("The connection to the controller was lost during the log-in: it closed, or stopped answering as a "
                  "cut network does. Check the network cable and that the controller is switched on; once it is "
                  "connected again, try again.");
    case LoginRefused:
        return tr("This user has insufficient privileges. The controller took the log-in, but only an administrator's "
                  "account may do this: log in as an administrator.");
    default:
        return {};
    }
}

int NodeController::loginResultOf(std::uint32_t groups) const
{
    if (groups & AdminGroup)
        return LoginOk;
    return (groups & RefusalBits) ? LoginRefused : LoginFailed;
}

void NodeController::deliverResult(const QPointer<QObject>& context, std::function<void(int)> done, int result)
{
    if (!context || !done)
        return;
    QMetaObject::invokeMethod(
        context.data(), [done = std::move(done), result] { done(result); }, Qt::QueuedConnection);
}

void NodeController::loginAsync(const NodeKey& key, const QString& userName, const QString& password, QObject* context,
                                std::function<void(int)> done)
{
    const QPointer<QObject> guard(context);
    NodeEntry* node = entry(key);
    if (!node || m_pendingLogins.count(node)) {
        deliverResult(guard, std::move(done), LoginNotAttempted);
        return;
    }
    PendingLogin pending;
    pending.key = key;
    pending.userName = userName;
    pending.digest = passwordDigest(m_context.loginConstants, password);
    std::tie(pending.host, pending.port) = nodeAddress(node);
    pending.context = guard;
    pending.done = std::move(done);
    pending.serial = ++m_loginSerial;
    if (const int immediate = sendLogin(node, key, userName, pending.digest); immediate >= 0) {
        deliverResult(guard, std::move(pending.done), immediate);
        return;
    }
    const std::uint64_t serial = pending.serial;
    m_pendingLogins[node] = std::move(pending);
    awaitAnswer(NodeAnswerTimeouts::Wait::Login, m_context.answerTimeouts.loginMs, [this, node, serial] {
        const auto it = m_pendingLogins.find(node);
        if (it != m_pendingLogins.end() && it->second.serial == serial)
            finishPendingLogin(node, std::nullopt);
    });
}

bool NodeController::isLoginPending(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    return node && m_pendingLogins.count(node) != 0;
}

void NodeController::finishPendingLogin(const NodeEntry* node, std::optional<std::uint32_t> groups, int unanswered)
{
    const auto it = m_pendingLogins.find(node);
    if (it == m_pendingLogins.end())
        return;
    PendingLogin pending = std::move(it->second);
    m_pendingLogins.erase(it);
    const int result = groups ? loginResultOf(*groups) : unanswered;
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s login result %d", nodeTypeLogText(pending.key).constData(),
               nodeSerialLogText(pending.key).constData(), result);
    if (result == LoginOk) {
        rememberLogin(pending.key, pending.userName, pending.digest, pending.host, pending.port);
        emit nodeAuthenticated(pending.key);
    }
    deliverResult(pending.context, std::move(pending.done), result);
}

bool NodeController::logout(const NodeKey& key)
{
    NodeEntry* node = entry(key);
    if (!node || (!isNodeConnected(node->info()) && node->multicastKey() == 0) || node->groups() == 0)
        return false;
    forgetLogin(key);
    node->resetConnection();
    node->setGroups(0);
    emit nodeUnauthenticated(key);
    return true;
}

int NodeController::sendNetworkSettings(NodeEntry* node, const NodeKey& key, const ControllerSettings& settings)
{
    const NodeInfo& record = node->info();
    if (!(record.flags & DatagramOnly)) {
        if (isNodeConnected(record)) {
            NetMessage message;
            buildControllerSettings(message, settings);
            return node->send(message) ? -1 : 1;
        }
        if (!record.discoveredAddress.ip().isNull() && !(record.flags & (OutsideSubnet | FirmwareMismatch)))
            return 1;
    }
    if (settings.flags & ControllerSettings::Unedited)
        return 2;
    std::optional<AddressedCredentials> credentials;
    if (!(record.flags & DatagramOnly) && node->multicastKey() != 0) {
        const auto remembered = m_logins.find(key);
        if (remembered == m_logins.end())
            return 3;
        credentials = AddressedCredentials{remembered->second.userName,
                                           loginAnswer(m_context.loginConstants, remembered->second.digest,
                                                       node->multicastKey())};
    }
    NetMessage message;
    buildAddressedNetworkSettings(message, addressedKey(key, record.firmwareVersion), settings, credentials);
    sendCommand(node, message.toByteArray(), record.flags & DatagramOnly);
    return -1;
}

void NodeController::configureNetworkAsync(const NodeKey& key, const ControllerSettings& settings, QObject* context,
                                           std::function<void(int)> done)
{
    const QPointer<QObject> guard(context);
    NodeEntry* node = entry(key);
    if (!node || m_pendingRequests.count(node)) {
        deliverResult(guard, std::move(done), 1);
        return;
    }
    if (const int immediate = sendNetworkSettings(node, key, settings); immediate >= 0) {
        deliverResult(guard, std::move(done), immediate);
        return;
    }
    queuePendingRequest(node, static_cast<std::uint32_t>(MessageType::CONTROLLER_SETTINGS), guard, std::move(done));
}

void NodeController::awaitAnswer(NodeAnswerTimeouts::Wait wait, int ms, std::function<void()> expired)
{
    if (m_context.answerTimeouts.start)
        m_context.answerTimeouts.start(wait, ms, this, std::move(expired));
    else
        QTimer::singleShot(ms, this, std::move(expired));
}

void NodeController::queuePendingRequest(const NodeEntry* node, std::uint32_t code, const QPointer<QObject>& context,
                                         std::function<void(int)> done)
{
    PendingRequest pending;
    pending.code = code;
    pending.context = context;
    pending.done = std::move(done);
    pending.serial = ++m_loginSerial;
    const std::uint64_t serial = pending.serial;
    m_pendingRequests[node] = std::move(pending);
    awaitAnswer(NodeAnswerTimeouts::Wait::Request, m_context.answerTimeouts.requestMs, [this, node, serial] {
        const auto it = m_pendingRequests.find(node);
        if (it != m_pendingRequests.end() && it->second.serial == serial)
            finishPendingRequest(node, 1);
    });
}

void NodeController::initialiseSecurityAsync(const NodeKey& key, const QString& userName, const QString& password,
                                             QObject* context, std::function<void(int)> done)
{
    const QPointer<QObject> guard(context);
    NodeEntry* node = entry(key);
    if (!node || !key.hasControllerType() || m_pendingRequests.count(node)) {
        deliverResult(guard, std::move(done), 1);
        return;
    }
    // No security is only ever both fields empty; a named account without a
    // real password would be open to anyone on the network.
    const bool withoutSecurity = userName.isEmpty() && password.isEmpty();
    if (!withoutSecurity && (userName.isEmpty() || password.size() < MinimumPasswordLength)) {
        deliverResult(guard, std::move(done), WeakPassword);
        return;
    }
    NetMessage message;
    buildAuthInitialise(message, key, userName, initialiseDigest(m_context.loginConstants, password));
    if (node->info().flags & SessionUp) {
        node->send(message);
    } else if (!sendCommand(node, message.toByteArray(), false)) {
        deliverResult(guard, std::move(done), 1);
        return;
    }
    std::optional<LoginDigest> remembered;
    if (!withoutSecurity)
        remembered = passwordDigest(m_context.loginConstants, password);
    const auto [host, port] = nodeAddress(node);
    queuePendingRequest(node, static_cast<std::uint32_t>(MessageType::AUTH), guard,
                        [this, key, userName, remembered, host = host, port = port, done = std::move(done)](int result) {
                            if (result == 0 && remembered)
                                rememberLogin(key, userName, *remembered, host, port);
                            done(result);
                        });
}

void NodeController::finishPendingRequest(const NodeEntry* node, int result)
{
    const auto it = m_pendingRequests.find(node);
    if (it == m_pendingRequests.end())
        return;
    PendingRequest pending = std::move(it->second);
    m_pendingRequests.erase(it);
    deliverResult(pending.context, std::move(pending.done), result);
}

void NodeController::setClockAsync(const NodeKey& key, const QDateTime& localTime, QObject* context,
                                   std::function<void(bool)> done)
{
    setClockWithResult(key, localTime, context, [done = std::move(done)](int result) { done(result == 0); });
}

void NodeController::setClockWithResult(const NodeKey& key, const QDateTime& localTime, QObject* context,
                                        std::function<void(int)> answered)
{
    const QPointer<QObject> guard(context);
    NodeEntry* node = entry(key);
    // A controller's clock is set only by a user logged in to it.
    if (!node || !isNodeConnected(node->info()) || !isAuthenticated(key)) {
        deliverResult(guard, std::move(answered), 1);
        return;
    }
    // The wall-clock reading as given, whatever its time spec.
    const QDateTime reading(localTime.date(), localTime.time(), QTimeZone::utc());
    NetMessage message;
    buildSetClock(message, controllerClockValue(reading.toSecsSinceEpoch(), 0));
    sendAndWaitAsync(key, message, guard, std::move(answered));
}

void NodeController::setDisplaySettingsAsync(const NodeKey& key, const DisplaySettings& settings, QObject* context,
                                             std::function<void(int)> done)
{
    const QPointer<QObject> guard(context);
    NodeEntry* node = entry(key);
    // Refused before sending: a message on its way whose answer nobody
    // awaits would change the device while the user is told it failed.
    if (!node || !(node->info().flags & DatagramOnly) || m_pendingRequests.count(node)) {
        deliverResult(guard, std::move(done), 1);
        return;
    }
    if (!isValidDisplaySettings(settings)) {
        deliverResult(guard, std::move(done), InvalidDisplaySettings);
        return;
    }
    const auto* type = std::get_if<0>(&key.getType());
    NetMessage message;
    buildDisplaySettings(message, type ? *type : NodeKey::NoHardwareType, settings);
    if (!sendDatagram(node, message)) {
        deliverResult(guard, std::move(done), 1);
        return;
    }
    // The table keeps what the device took even when the asker is gone.
    queuePendingRequest(node, static_cast<std::uint32_t>(MessageType::DISPLAY_SETTINGS), QPointer<QObject>(this),
                        [this, key, settings, guard, done = std::move(done)](int result) {
                            if (result == 0) {
                                if (NodeEntry* taken = entry(key)) {
                                    taken->info().settingsBlock = settings;
                                    emit nodeConfigChanged(key);
                                }
                            }
                            if (guard && done)
                                done(result);
                        });
}

void NodeController::sendDeviceKeyAsync(const NodeKey& key, const QByteArray& deviceKey, QObject* context,
                                        std::function<void(int)> done)
{
    const QPointer<QObject> guard(context);
    // A key the message cannot carry whole is refused, never cut; the secret
    // goes only to a controller whose session was logged in as Admin.
    const NodeEntry* node = entry(key);
    if (deviceKey.isEmpty() || std::size_t(deviceKey.size()) > MaxCloudDeviceKeySize || deviceKey.contains('\0')
        || !node || !(node->info().flags & SessionUp) || !isAuthenticated(key)) {
        deliverResult(guard, std::move(done), 1);
        return;
    }
    NetMessage message;
    buildCloudDeviceKey(message, deviceKey);
    sendAndWaitAsync(key, message, guard, std::move(done));
}

bool NodeController::requestResourceList(const NodeKey& key, QSet<QUuid>* uuids, std::function<void()> done)
{
    NodeEntry* node = entry(key);
    return node && node->startResourceQuery(uuids, std::move(done));
}

bool NodeController::formatStorage(const NodeKey& key)
{
    NodeEntry* node = entry(key);
    if (!node || !isNodeConnected(node->info()))
        return false;
    NetMessage message;
    buildEmptyMessage(message, MessageType::FORMAT_STORAGE);
    node->send(message);
    return true;
}

void NodeController::endLiveOutput(const QUuid& projectUuid)
{
    // DALI commands still waiting for their bus are the last the desktop
    // showed (a discarded edit's level put back): they go ahead of the end,
    // in their order, instead of being dropped. DALI gear holds the last
    // level it was sent, and the controller's own playback sends only the
    // levels that change, so a dropped one would stay wrong on the bus.
    for (auto& [target, queue] : m_daliQueues)
        sendPendingDali(target, queue);
    NetMessage message;
    buildLiveOutputEnd(message, projectUuid);
    for (const auto& [key, node] : m_nodes) {
        // Written out at once: the end may be the last thing a program that
        // quits sends, and a session torn down with it unsent would leave
        // the controller to time out.
        if (isNodeConnected(node->info()) && node->send(message))
            node->socket()->flush();
    }
    // The end lets go of every universe held: nothing is left to release.
    m_liveHeld.clear();
    // Told the end, each controller plays its own levels again: the next
    // live output (the next Play) sends every DALI level it plays anew.
    m_takingLiveOutput.clear();
    OutputLive::renewDaliOutput();
}

void NodeController::followLog(const NodeKey& key, bool on)
{
    NetMessage message;
    if ((!on || !(key == m_followedLog)) && !m_followedLog.isNull()) {
        if (NodeEntry* followed = entry(m_followedLog)) {
            buildLogRequest(message, LogKind::Stop);
            followed->send(message);
        }
        if (!on) {
            m_followedLog = NodeKey();
            return;
        }
    }
    if (!on)
        return;
    NodeEntry* node = entry(key);
    if (node && isNodeConnected(node->info())) {
        buildLogRequest(message, LogKind::Start);
        node->send(message);
        m_followedLog = key;
    }
}

void NodeController::clearLog(const NodeKey& key)
{
    if (NodeEntry* node = entry(key)) {
        NetMessage message;
        buildLogRequest(message, LogKind::Clear);
        node->send(message);
    }
}

bool NodeController::hasUser(const NodeKey& key, const QString& userName) const
{
    const NodeEntry* node = entry(key);
    return node && node->info().status.users.count(userName) != 0;
}

bool NodeController::isLoggedInAs(const NodeKey& key, const QString& userName) const
{
    const auto remembered = m_logins.find(key);
    return isAuthenticated(key) && remembered != m_logins.end() && remembered->second.userName == userName;
}

void NodeController::markOverridesApplied(const NodeKey& key)
{
    if (!entry(key))
        return;
    m_appliedOverrides.insert(key);
    emit nodeConfigChanged(key);
}

bool NodeController::hasAppliedOverrides(const NodeKey& key) const
{
    return entry(key) && m_appliedOverrides.count(key) != 0;
}

// ---- file transfers

bool NodeController::downloadProject(const NodeKey& key, std::uint8_t resourceFlags, std::shared_ptr<QIODevice> device)
{
    NodeEntry* node = entry(key);
    if (!node || !key.hasControllerType() || !std::holds_alternative<std::uint8_t>(key.getType())
        || !isNodeConnected(node->info()) || node->isTransferring())
        return false;
    NetMessage request;
    buildProjectDownloadRequest(request, resourceFlags);
    return node->startDownload(request, std::move(device));
}

bool NodeController::downloadOverrideDatabase(const NodeKey& key, std::shared_ptr<QIODevice> device)
{
    NodeEntry* node = entry(key);
    if (!node || !key.hasControllerType() || !std::holds_alternative<std::uint8_t>(key.getType())
        || !isNodeConnected(node->info()) || node->isTransferring())
        return false;
    NetMessage request;
    buildEmptyMessage(request, MessageType::OVERRIDE_DATABASE_DOWNLOAD_REQUEST);
    return node->startDownload(request, std::move(device));
}

bool NodeController::cancelDownload(const NodeKey& key)
{
    NodeEntry* node = entry(key);
    if (!node || !(node->info().flags & Downloading))
        return false;
    // Ending it tells the node.
    node->finishTransfer(NodeEntry::TransferCancelled);
    return true;
}

bool NodeController::uploadProject(const NodeKey& key, std::shared_ptr<QIODevice> device, std::uint8_t kind,
                                   std::optional<CompletedUploads::Upload> project)
{
    NodeEntry* node = entry(key);
    if (!node || !isNodeConnected(node->info()) || node->isTransferring())
        return false;
    if (!node->startUpload(std::move(device), kind))
        return false;
    m_context.unfinishedUploads->started(key);
    if (project)
        m_uploading[key] = std::move(*project);
    else
        m_uploading.erase(key);
    return true;
}

bool NodeController::isLastUploadUnfinished(const NodeKey& key) const
{
    return m_context.unfinishedUploads->isUnfinished(key);
}

std::optional<CompletedUploads::Upload> NodeController::lastCompletedUpload(const NodeKey& key) const
{
    return m_context.completedUploads->lastOf(key);
}

bool NodeController::uploadFirmware(const NodeKey& key, std::shared_ptr<QIODevice> device)
{
    NodeEntry* node = entry(key);
    // startFirmwareUpload refuses a node outside the subnet: nothing would start.
    return node && node->startFirmwareUpload(std::move(device));
}

bool NodeController::cancelUpload(const NodeKey& key)
{
    NodeEntry* node = entry(key);
    if (!node || !(node->info().flags & Uploading))
        return false;
    // Ending it tells the node.
    node->finishTransfer(NodeEntry::TransferCancelled);
    return true;
}

void NodeController::onUploadFinished(NodeEntry* node, std::uint32_t kind, int result)
{
    const auto key = findByEntry(node);
    if (!key)
        return;
    if (kind == static_cast<std::uint32_t>(TransferKind::Project)) {
        const auto uploading = m_uploading.find(*key);
        if (result == NodeEntry::TransferSucceeded) {
            m_context.unfinishedUploads->completed(*key);
            if (uploading != m_uploading.end()) {
                uploading->second.completed = QDateTime::currentDateTimeUtc();
                m_context.completedUploads->record(*key, uploading->second);
            }
        }
        if (uploading != m_uploading.end())
            m_uploading.erase(uploading);
    }
    emit nodeUploadResult(*key, result);
    if (result != NodeEntry::TransferSucceeded || kind != static_cast<std::uint32_t>(TransferKind::Firmware))
        return;
    // The node now reloads its firmware and comes back as a new node.
    if (entry(*key) != node)
        return;
    removeNode(node);
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s lost (firmware reload)", nodeTypeLogText(*key).constData(),
               nodeSerialLogText(*key).constData());
    if (m_beaconNode == *key)
        m_beaconNode = NodeKey();
    if (m_selectedNode == *key)
        setSelectedNode(NodeKey());
    emit nodeLost(*key);
}
