/*
 * Keeps the table of nodes heard on the network and drives their discovery, logins and loss from
 * one periodic timer. Decoded discovery records create an entry or update a known one; messages,
 * UDP datagrams among them, meet in handleMessage(), which hands them to the handler of their
 * type, and results leave as signals. m_nodes and m_keysByEntry are two views of one table, which
 * nodeDiscovered() and eraseEntry() change together under m_tableMutex. start() opens the sockets
 * and the timer, and stop() undoes both. Signal receivers may remove nodes, so several methods
 * check the entry again after an emit.
 */
#include "node_network/node_controller.h"

#include "controller_messages/controller_input_message.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/display_settings.h"
#include "controller_messages/interface_messages.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/model_tables.h"
#include "controller_messages/net_message.h"
#include "controller_messages/rdm_messages.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_controller.h"
#include "node_network/discovery_info.h"
#include "node_network/node_entry.h"
#include "output/live_output.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/log_message.h"
#include "pellin_core/uptime.h"

#include <QNetworkInterface>
#include <QPointer>
#include <QTcpSocket>
#include <QTimeZone>
#include <QTimer>
#include <QTimerEvent>
#include <QUdpSocket>

#include <array>

namespace {

// The most that is read of one datagram: readDatagram() discards whatever does not fit the buffer.
constexpr std::size_t DatagramBufferSize = 1056;
constexpr int MulticastTtl = 16;

bool isControllerKey(const NodeKey& key)
{
    return key.hasControllerType();
}

QNetworkAddressEntry addressEntry(const QHostAddress& address, int prefixLength)
{
    QNetworkAddressEntry entry;
    entry.setIp(address);
    entry.setPrefixLength(prefixLength);
    return entry;
}

// Compares the address and prefix alone, the two parts addressEntry() fills in, so no other field
// of an entry can make a node count as moved.
bool sameEntry(const QNetworkAddressEntry& a, const QNetworkAddressEntry& b)
{
    return a.ip() == b.ip() && a.prefixLength() == b.prefixLength();
}

} // namespace

// m_interfaceMonitor and m_discovery are built from m_context, because the parameter has been
// moved from by then. Members are initialised in the order the class declares them, not in the
// order of this list, so m_context has to stay declared ahead of both.
NodeController::NodeController(NodeControllerContext context, QObject* parent)
    : NodeEntryOwner(parent)
    , m_context(std::move(context))
    , m_interfaceMonitor(m_context.interfaces)
    , m_discovery(new DiscoveryController(m_context.endpoints, this))
{
    if (!m_context.uptime)
        m_context.uptime = getUptimeMilliseconds;
    if (!m_context.unfinishedUploads)
        m_context.unfinishedUploads = std::make_shared<UnfinishedUploads>();
    if (!m_context.completedUploads)
        m_context.completedUploads = std::make_shared<CompletedUploads>();
    loadKeptLogins();
    // A controller on a new session (after a drop too) or logged in anew
    // holds none of the DALI levels live output sent it before.
    for (const auto signal : {&NodeController::nodeConnected, &NodeController::nodeAuthenticated})
        connect(this, signal, this, [this](const NodeKey& key) { followLiveOutputTaking(key, true); });
}

NodeController::~NodeController()
{
    // Called while the members still exist: switching the beacon off needs the node table, and
    // wiping the login digests needs m_logins. Both are gone by the time the base class destructor
    // runs.
    stop();
}

std::int64_t NodeController::uptime() const
{
    return m_context.uptime();
}

bool NodeController::bindDiscoveryPort(QUdpSocket* socket, const QHostAddress& address)
{
    // The counter is wider than a port number, so a range that ends at 65535 still ends; a 16-bit
    // counter would wrap to 0 and go round again.
    for (std::uint32_t port = m_context.endpoints.firstMessagePort; port <= m_context.endpoints.lastMessagePort;
         ++port) {
        // DontShareAddress makes the bind fail on a port another socket holds, and the loop then
        // moves on to the next one. The first port that binds is kept.
        if (socket->bind(address, static_cast<quint16>(port), QAbstractSocket::DontShareAddress))
            return true;
    }
    return false;
}

void NodeController::start()
{
    // A running timer is the mark of a started controller, so a second call leaves the sockets and
    // callbacks as they are. stop() resets m_timerId to 0, which allows a new start.
    if (m_timerId != 0)
        return;
    auto* socket = new QUdpSocket(this);
    connect(socket, &QUdpSocket::readyRead, this, [this, socket] { onUdpReadyRead(socket); });
    if (!bindDiscoveryPort(socket, m_context.endpoints.messageGroup))
        _gDebugPrint("failed to bind pUdpSocket");
    // Index -1 is the default socket, bound to the message group, beside the sockets of the real
    // interfaces under their own indexes. It is entered even when the bind failed; datagramPort()
    // then gives 0, the local port of an unbound socket.
    m_sockets[-1] = socket;
    // Both callbacks are set before the timer starts, because the first tick already polls the
    // interfaces and sends a discovery request.
    m_interfaceMonitor.setCallback(
        [this](NetworkInterfaceMonitor::InterfaceState state, std::int32_t index, const QHostAddress& address,
               int prefixLength) { return onInterfaceChanged(state, index, address, prefixLength); });
    m_discovery->setRecordHandler([this](const std::map<QString, QString>& records, const QHostAddress& sender,
                                         std::uint16_t port, std::int32_t index) {
        onDiscoveryRecord(records, sender, port, index);
    });
    m_timerId = startTimer(TickMs, Qt::CoarseTimer);
}

std::uint16_t NodeController::datagramPort() const
{
    const auto it = m_sockets.find(-1);
    return it == m_sockets.end() ? 0 : it->second->localPort();
}

// Keeps one socket per interface, bound to that interface's address. Removed only tears down,
// Added only builds, and Changed does both, since a bound socket cannot follow its interface to
// another address. The result tells the monitor whether the change was carried out; it is false
// when no port of the range could be bound.
bool NodeController::onInterfaceChanged(NetworkInterfaceMonitor::InterfaceState state, std::int32_t index,
                                        const QHostAddress& address, int)
{
    if (state == NetworkInterfaceMonitor::Removed || state == NetworkInterfaceMonitor::Changed) {
        const auto it = m_sockets.find(index);
        if (it != m_sockets.end()) {
            delete it->second;
            m_sockets.erase(it);
            m_discovery->removeInterface(index);
        }
        if (state == NetworkInterfaceMonitor::Removed) {
            emit discoveryInterfacesChanged();
            return true;
        }
    }
    auto* socket = new QUdpSocket(this);
    connect(socket, &QUdpSocket::readyRead, this, [this, socket] { onUdpReadyRead(socket); });
    if (!bindDiscoveryPort(socket, address)) {
        _gDebugPrint("failed to bind pUdpSocket to %s", address.toString().toLocal8Bit().constData());
        delete socket;
        return false;
    }
    // The interface's own socket is bound to the interface's address, so the group is joined on
    // the default socket instead, once for each interface added. An endpoint that is not a group
    // needs no joining.
    if (state == NetworkInterfaceMonitor::Added && DiscoveryEndpoints::isGroup(m_context.endpoints.messageGroup)) {
        const auto defaultSocket = m_sockets.find(-1);
        if (defaultSocket != m_sockets.end())
            defaultSocket->second->joinMulticastGroup(m_context.endpoints.messageGroup,
                                                      QNetworkInterface::interfaceFromIndex(index));
    }
    // Options are set after the bind, as there is no native socket to take them before it. What
    // this socket multicasts is not looped back to this computer, and a TTL above the usual 1 lets
    // it pass routers that forward multicast.
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    socket->setSocketOption(QAbstractSocket::MulticastTtlOption, MulticastTtl);
    m_sockets[index] = socket;
    m_discovery->addInterface(index, address);
    emit discoveryInterfacesChanged();
    return true;
}

bool NodeController::canDiscover() const
{
    return m_context.interfaces && carriesDiscovery(m_context.interfaces());
}

// Ends sending, listening and the remembered logins, but leaves the entries of m_nodes in place.
// The beacon goes first, while its node can still be looked up and written to; the discovery and
// the monitor are cleared before the sockets are deleted.
void NodeController::stop()
{
    if (!m_beaconNode.isNull()) {
        sendBeaconOff(m_beaconNode);
        m_beaconNode = NodeKey();
    }
    m_discovery->clear();
    m_interfaceMonitor.clear();
    forgetAllLogins();
    for (auto& [index, socket] : m_sockets)
        delete socket;
    m_sockets.clear();
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void NodeController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    tick();
}

void NodeController::tick()
{
    // Polled before the request goes out, so that an interface the poll reports is known to the
    // discovery within the same tick. One reading of the clock then serves both the loss check and
    // the probe pass.
    m_interfaceMonitor.poll();
    m_discovery->sendRequest();
    const std::int64_t now = uptime();
    checkNodes(now);
    runProbePass(now);
}

// ---- queries

NodeInfo NodeController::nodeInfo(const NodeKey& key) const
{
    if (NodeEntry* found = entry(key))
        return found->info();
    // An unknown key gives a default record, which looks like any other NodeInfo; hasNode() tells
    // the two cases apart.
    return NodeInfo();
}

bool NodeController::hasNode(const NodeKey& key) const
{
    return m_nodes.count(key) != 0;
}

QList<NodeKey> NodeController::nodeKeys() const
{
    QList<NodeKey> keys;
    for (const auto& [key, node] : m_nodes)
        keys.append(key);
    return keys;
}

QList<QPair<QString, NodeInfo>> NodeController::nodesOfType(std::uint8_t hardwareType,
                                                            std::uint16_t deviceNumber) const
{
    QList<QPair<QString, NodeInfo>> nodes;
    for (const auto& [key, node] : m_nodes) {
        // A key whose type holds another alternative of the variant gives null here and is passed
        // over. The device number is compared with the record's wheel field.
        const auto* type = std::get_if<0>(&key.getType());
        if (type && *type == hardwareType && node->info().wheel == deviceNumber)
            nodes.append({key.getSerialNumber(), node->info()});
    }
    return nodes;
}

bool NodeController::isConnected(const NodeKey& key) const
{
    const NodeEntry* found = entry(key);
    // A session that is up is not enough for a node reached by its address: until it has named
    // itself, it is not certain which unit answers there.
    return found && isNodeConnected(found->info()) && !awaitsIdentity(key);
}

// True between the session coming up and the node naming itself in it, and only for a node marked
// DirectConnect. A node without that flag gives false, since its key came with its discovery
// record.
bool NodeController::awaitsIdentity(const NodeKey& key) const
{
    const NodeEntry* found = entry(key);
    if (!found)
        return false;
    const std::uint32_t flags = found->info().flags;
    return (flags & DirectConnect) && (flags & SessionUp) && !found->identifiedInSession();
}

bool NodeController::hasAttachedDevice(const NodeKey& key, std::uint8_t hardwareType,
                                       std::uint8_t deviceNumber) const
{
    const NodeEntry* found = entry(key);
    if (!found)
        return false;
    // The status lists attached devices as 16-bit values with the type in the low byte and the
    // device number in the high byte: type 7 with number 2 is 7 + 2 * 256 = 519.
    const std::uint16_t pair = static_cast<std::uint16_t>(hardwareType | (deviceNumber << 8));
    for (const std::uint16_t value : found->info().status.valueList) {
        if (value == pair)
            return true;
    }
    return false;
}

bool NodeController::isAuthenticated(const NodeKey& key) const
{
    // Nodes of any other type count as authenticated, even when they are not in the table. Callers
    // that also need the node to be there ask hasNode() or isConnected().
    if (!isControllerKey(key))
        return true;
    // A controller counts as logged in only when its session was granted the
    // Admin group: guest groups, an unknown node or a session not up are not.
    const NodeEntry* found = entry(key);
    return found && (found->info().flags & SessionUp) && (found->groups() & AdminGroup) && !awaitsIdentity(key);
}

NodeEntry* NodeController::entry(const NodeKey& key) const
{
    const auto it = m_nodes.find(key);
    return it == m_nodes.end() ? nullptr : it->second;
}

// Compares the pointer without reading through it, so it can be asked about an entry that has
// already left the table, and answers nullopt. The same answer comes for a node that was never
// entered under a key.
std::optional<NodeKey> NodeController::findByEntry(const NodeEntry* node) const
{
    const auto it = m_keysByEntry.find(node);
    if (it == m_keysByEntry.end())
        return std::nullopt;
    return it->second;
}

void NodeController::announceConnected(const NodeKey& key)
{
    // Entered before the signal, and read by connectionState(): from now on a node without a
    // session reads Lost instead of Connecting or Offline.
    m_everConnected.insert(key);
    // A session just up is the node's answer: the loss check must not drop
    // it for the silence before.
    if (NodeEntry* node = entry(key))
        node->info().lastSeen = uptime();
    emit nodeConnected(key);
}

// The first match wins, so the order of the tests carries meaning. A node that was connected here
// and then taken by another computer meets both the HeldElsewhere and the Lost condition, and has
// to read HeldElsewhere, the one the user can act on.
NodeController::ConnectionState NodeController::connectionState(const NodeKey& key) const
{
    const NodeEntry* found = entry(key);
    if (found && isNodeConnected(found->info()))
        return awaitsIdentity(key) ? ConnectionState::Identifying : ConnectionState::Connected;
    // Reached at its address before the table knows which unit answers
    // there: it is no longer sought, only waited for.
    if (probeAwaitsIdentity(key))
        return ConnectionState::Identifying;
    if (found && found->isSessionTakenElsewhere())
        return ConnectionState::HeldElsewhere;
    // Stands ahead of Connecting, so a node that was connected once keeps reading Lost while it is
    // being reached again.
    if (m_everConnected.count(key))
        return ConnectionState::Lost;
    // Judged by a known address, the right subnet and matching firmware, the same conditions under
    // which nodeDiscovered() connects to a controller. The Connecting flag of the record is not
    // looked at.
    if (found && !found->info().discoveredAddress.ip().isNull()
        && !(found->info().flags & (OutsideSubnet | FirmwareMismatch)))
        return ConnectionState::Connecting;
    return ConnectionState::Offline;
}

QString NodeController::connectionText(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Connected: return tr("\u25CF Connected");
    case ConnectionState::Identifying: return tr("\u25CC Connected, waiting for it to say which controller it is\u2026");
    case ConnectionState::Connecting: return tr("\u25CC Connecting\u2026");
    case ConnectionState::Lost: return tr("\u2715 Connection lost");
    case ConnectionState::HeldElsewhere:
        return tr("\u2715 Another computer is connected to it: this computer leaves it that computer's session and "
                  "connects again when you ask (Change controller...)");
    // Offline leaves the switch for the text at the end. With no default case, a compiler can warn
    // when a new state is added without its text.
    case ConnectionState::Offline: break;
    }
    return tr("\u25CB Offline");
}

void NodeController::announceConfigChanged(const NodeKey& key)
{
    emit nodeConfigChanged(key);
}

void NodeController::announceSessionLost(const NodeKey& key, NodeEntry* node)
{
    // A log-in awaiting its answer on the broken session gets none: the
    // user hears why at once rather than when its wait runs out.
    finishPendingLogin(node, std::nullopt, LoginConnectionLost);
    if (node && node->isSessionTakenElsewhere())
        m_context.completedUploads->otherComputerConnected(key);
    emit nodeConfigChanged(key);
}

void NodeController::announceUploadProgress(const NodeKey& key, int progress, int total)
{
    emit nodeUploadProgress(key, progress, total);
}

void NodeController::announceDownloadProgress(const NodeKey& key, int progress, int total)
{
    emit nodeDownloadProgress(key, progress, total);
}

void NodeController::announceDownloadResult(const NodeKey& key, int result)
{
    emit nodeDownloadResult(key, result);
}

// ---- selection and beacon

void NodeController::setSelectedNode(const NodeKey& key)
{
    if (key == m_selectedNode)
        return;
    m_selectedNode = key;
    emit nodeSelectionChanged(key);
}

// Works on the node selected at this moment. Selecting another node does not move the beacon by
// itself: switching on then moves it, and switching off still reaches the earlier node, which
// m_beaconNode remembers. Without a selection the call does nothing.
void NodeController::setBeacon(bool on)
{
    if (m_selectedNode.isNull())
        return;
    setBeaconNode(on ? m_selectedNode : NodeKey());
}

void NodeController::sendBeaconOff(const NodeKey& key)
{
    NodeEntry* found = entry(key);
    // One comparison asks three things: the masked flags equal SessionUp only when the session is
    // up and neither OutsideSubnet nor BeaconSuppressed is set.
    if (found && (found->info().flags & (OutsideSubnet | SessionUp | BeaconSuppressed)) == SessionUp) {
        NetMessage message;
        buildWatch(message, false);
        found->send(message);
    }
}

void NodeController::setBeaconNode(const NodeKey& key)
{
    if (key == m_beaconNode)
        return;
    // The earlier node is switched off before the new one is switched on, so this controller asks
    // one node at a time to show the beacon. A null key only switches off.
    if (!m_beaconNode.isNull())
        sendBeaconOff(m_beaconNode);
    m_beaconNode = key;
    if (!key.isNull()) {
        if (NodeEntry* found = entry(key))
            found->setBeacon(true);
    }
}

// ---- remembered logins

void NodeController::rememberLogin(const NodeKey& key, const QString& userName, const LoginDigest& digest,
                                   const QHostAddress& host, std::uint16_t port)
{
    // Creates the login or overwrites the earlier one, so there is one per node. The host and port
    // are stored with it because authenticateWithStoredPassword() answers only a node at that very
    // address.
    RememberedLogin& login = m_logins[key];
    login.userName = userName;
    login.digest = digest;
    login.host = host;
    login.port = port;
    // A fresh login settles an earlier refusal, which refusedAutomaticLogin() would otherwise go
    // on reporting.
    m_refusedLogins.erase(key);
    saveKeptLogins();
}

void NodeController::forgetLogin(const NodeKey& key)
{
    const auto it = m_logins.find(key);
    if (it == m_logins.end())
        return;
    // Wiped before the erase, which releases the memory without clearing it.
    wipeDigest(it->second.digest);
    m_logins.erase(it);
    saveKeptLogins();
}

void NodeController::loadKeptLogins()
{
    if (!m_context.keptLogins)
        return;
    for (KeptLogin& kept : m_context.keptLogins->load()) {
        // Should the store hold the same key twice, the later login replaces the earlier one.
        RememberedLogin& login = m_logins[kept.key];
        login.userName = kept.userName;
        login.digest = kept.digest;
        login.host = kept.host;
        login.port = kept.port;
        // m_logins has its own copy by now, so the digest in the loaded list is no longer needed.
        wipeDigest(kept.digest);
    }
}

void NodeController::saveKeptLogins()
{
    if (!m_context.keptLogins)
        return;
    // The store is handed the whole list each time, not the single change, so a forgotten login
    // shows there by its absence.
    std::vector<KeptLogin> kept;
    for (const auto& [key, login] : m_logins)
        kept.push_back({key, login.userName, login.digest, login.host, login.port});
    m_context.keptLogins->save(kept);
    for (KeptLogin& each : kept)
        wipeDigest(each.digest);
}

bool NodeController::hasRememberedLogin(const NodeKey& key) const
{
    return m_logins.count(key) != 0;
}

// A login is under way in two cases: it has been sent and its result has not arrived, or it is
// remembered but held back until a node reached by its address has named itself. Without a
// session, or once authenticated, nothing is under way.
bool NodeController::isRememberedLoginUnderWay(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    if (!node || !(node->info().flags & SessionUp) || isAuthenticated(key))
        return false;
    if (m_automaticLogins.count(key) != 0)
        return true;
    return m_logins.count(key) != 0 && (node->info().flags & DirectConnect) && node->awaitsIdentity();
}

QString NodeController::rememberedUserName(const NodeKey& key) const
{
    const auto found = m_logins.find(key);
    return found == m_logins.end() ? QString() : found->second.userName;
}

QString NodeController::refusedAutomaticLogin(const NodeKey& key) const
{
    const auto found = m_refusedLogins.find(key);
    return found == m_refusedLogins.end() ? QString() : found->second;
}

void NodeController::finishAutomaticLogin(const NodeKey& key, std::uint32_t groups)
{
    const auto sent = m_automaticLogins.find(key);
    // A login result reaches this method whoever asked for the login; a key with no automatic
    // login outstanding leaves here.
    if (sent == m_automaticLogins.end())
        return;
    // Copied out, because the erase on the next line destroys the string it comes from, and the
    // name is still needed for the log, the refusal and the signal.
    const QString userName = sent->second;
    m_automaticLogins.erase(sent);
    // Any answer without the Admin group counts as a refusal, even one that grants other groups.
    // After a success the login stays remembered, ready for the node's next session.
    if (groups & AdminGroup)
        return;
    // Not tried again at every new session: the remembered password no
    // longer opens the account. Said, so that "Log in..." is not all the
    // user sees of it.
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s refused the automatic login as %s",
               nodeTypeLogText(key).constData(), nodeSerialLogText(key).constData(), qPrintable(userName));
    forgetLogin(key);
    // Recorded before the signal goes out, so that a receiver asking refusedAutomaticLogin()
    // already finds the name.
    m_refusedLogins[key] = userName;
    emit automaticLoginRefused(key, userName);
}

// Clears the copies in memory only. Unlike forgetLogin() it does not save, so the kept logins stay
// in their store and are loaded again by the next controller constructed.
void NodeController::forgetAllLogins()
{
    for (auto& [key, login] : m_logins)
        wipeDigest(login.digest);
    m_logins.clear();
}

// Runs after a node with a known key has sent its session key and groups. If it already grants the
// Admin group, any remembered login is dropped and the node announced as authenticated. If not, a
// remembered login is answered and the outcome comes later, through finishAutomaticLogin(). With
// neither, nothing happens and the user has to log in.
void NodeController::authenticateWithStoredPassword(const NodeKey& key, NodeEntry* node)
{
    // A unit reached by its address logs in only once it has named itself
    // in this session: another unit now at the controller's address (another
    // serial after a restart) is sent no log-in meant for the controller.
    if ((node->info().flags & DirectConnect) && !node->identifiedInSession())
        return;
    const auto remembered = m_logins.find(key);
    const bool admin = node->groups() & AdminGroup;
    if (remembered != m_logins.end() && admin) {
        logMessage(LogCategory::System, LogLevel::Normal, "%s %s clear previous password, now authenticated",
                   nodeTypeLogText(key).constData(), nodeSerialLogText(key).constData());
        forgetLogin(key);
        emit nodeAuthenticated(key);
        return;
    }
    if (remembered != m_logins.end()) {
        // The credential goes only to the address it was given to: another
        // device claiming the same type and serial number (and choosing the
        // challenge) gets nothing.
        const RememberedLogin& login = remembered->second;
        if (node->socket()->peerAddress() != login.host || node->socket()->peerPort() != login.port)
            return;
        logMessage(LogCategory::System, LogLevel::Normal, "%s %s attempting auth with old password",
                   nodeTypeLogText(key).constData(), nodeSerialLogText(key).constData());
        // The answer is worked out from the digest and the key of this session, so handleAuth()
        // has to store the new session key before it calls here; an answer made with the previous
        // key would not fit.
        const LoginDigest answer = loginAnswer(m_context.loginConstants, login.digest, node->sessionKey());
        NetMessage message;
        const bool early = isEarlyLoginFirmware(node->info().firmwareVersion);
        buildAuthLogin(message, early ? std::nullopt : std::optional<QString>(login.userName), answer);
        // Noted only when the message was sent. The note is what lets finishAutomaticLogin()
        // recognise the result; after a failed send there is no result to wait for.
        if (node->send(message))
            m_automaticLogins[key] = login.userName;
        return;
    }
    if (admin) {
        logMessage(LogCategory::System, LogLevel::Normal, "%s %s no previous password, now authenticated",
                   nodeTypeLogText(key).constData(), nodeSerialLogText(key).constData());
        emit nodeAuthenticated(key);
    }
}

// ---- discovery

void NodeController::onDiscoveryRecord(const std::map<QString, QString>& records, const QHostAddress& sender,
                                       std::uint16_t, std::int32_t interfaceIndex)
{
    if (const auto decoded = decodeDiscoveryRecords(records, sender, interfaceIndex))
        nodeDiscovered(decoded->first, decoded->second);
}

// A sender is inside only when each side lies in the other's subnet, each judged by its own
// prefix. Take a local address ending in .10 with prefix 24 and a node ending in .200 with prefix
// 25: the node is within our range, but .10 is not within its .128 to .255, so it counts as
// outside. An interface without an IPv4 address makes every sender outside.
bool NodeController::isOutsideInterfaceSubnets(const QHostAddress& sender, int prefixLength,
                                               std::int32_t index) const
{
    for (const QNetworkAddressEntry& local : m_interfaceMonitor.addressEntries(index)) {
        if (local.ip().protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if (sender.isInSubnet(local.ip(), local.prefixLength()) && local.ip().isInSubnet(sender, prefixLength))
            return false;
    }
    return true;
}

// Fills the record of a new entry; later records go through updateNode(). It runs with
// m_tableMutex held, so it must not emit: a receiver that touched the table would lock the mutex a
// second time.
void NodeController::applyDiscoveryInfo(NodeEntry* node, const DiscoveryInfo& info)
{
    NodeInfo& record = node->info();
    record.type = NodeKey::TypeVariant(std::in_place_index<0>, info.type);
    record.patchCapacity = info.patchCapacity;
    record.variant = info.variant;
    record.revision = info.revision;
    record.firmwareVersion = info.firmwareVersion;
    record.discoveredAddress = addressEntry(info.sender, info.subnet);
    record.gateway = info.gateway;
    // Starts as the address the reply came from, and below takes the address the node states for
    // itself, keeping the prefix. discoveredAddress stays with the sender, as that is where the
    // node has been heard.
    record.address = record.discoveredAddress;
    if (!info.ipv4.isEmpty())
        record.address.setIp(QHostAddress(info.ipv4));
    if (info.dhcp == 1)
        record.statusWord |= NodeInfo::DhcpBit;
    record.wheel = static_cast<std::uint16_t>(info.wheel);
    record.port = info.port;
    record.interfaceIndex = info.interfaceIndex;
    record.webPort = static_cast<std::uint16_t>(info.webPort);
    record.secureWebPort = static_cast<std::uint16_t>(info.secureWebPort);
    record.lastSeen = uptime();
    if (!(record.flags & DirectConnect) && isOutsideInterfaceSubnets(info.sender, info.subnet, info.interfaceIndex))
        record.flags |= OutsideSubnet;
    // Models 7 and 10 are held to one firmware version and bring their initialised state and
    // multicast key. Models 111 to 115 are matched by type, marked DatagramOnly, and bring test
    // mode and watchdog instead.
    if (ControllerModels::isModel7Or10(info.type)) {
        if (info.firmwareVersion == ControllerFirmware)
            record.flags &= ~std::uint32_t(FirmwareMismatch);
        else
            record.flags |= FirmwareMismatch;
        if (info.initialised == 0)
            record.flags |= Uninitialised;
        else
            record.flags &= ~std::uint32_t(Uninitialised);
        logMessage(LogCategory::System, LogLevel::Normal, "Node initialise [%p]: %x -> %x, groups %x",
                   static_cast<void*>(node), node->multicastKey(), info.multicastKey, node->groups());
        node->setMulticastKey(info.multicastKey);
    } else if (ControllerModels::isModel111To115(info.type)) {
        record.flags |= DatagramOnly;
        if (!ControllerModels::firmwareMatches(info.type, info.firmwareVersion))
            record.flags |= FirmwareMismatch;
        record.testMode = info.testMode;
        if (info.watchdog == 1)
            record.statusWord |= NodeInfo::WatchdogBit;
    }
}

void NodeController::nodeDiscovered(const NodeKey& key, const DiscoveryInfo& info)
{
    if (NodeEntry* known = entry(key)) {
        updateNode(key, known, info);
        return;
    }
    NodeEntry* node = nullptr;
    {
        // Held only while the table changes: slots of nodeFound may add or
        // remove nodes themselves.
        std::lock_guard<std::mutex> lock(m_tableMutex);
        node = new NodeEntry(
            this, ControllerModels::isModel7Or10(info.type) ? NodeEntry::ControllerMode : NodeEntry::DeviceMode,
            m_context.answerTimeouts);
        m_nodes.emplace(key, node);
        m_keysByEntry.emplace(node, key);
        applyDiscoveryInfo(node, info);
    }
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s found [%p]", nodeTypeLogText(key).constData(),
               nodeSerialLogText(key).constData(), static_cast<void*>(node));
    // Both tests below are needed. An entry removed by a receiver is deleted with deleteLater(),
    // so the guard still holds it for a while; the table shows that it is gone, or that another
    // entry now stands under the key.
    QPointer<NodeEntry> guard(node);
    emit nodeFound(key);
    if (!guard || entry(key) != node)
        return;
    const NodeInfo& record = node->info();
    const bool reachable =
        !record.discoveredAddress.ip().isNull() && !(record.flags & (OutsideSubnet | FirmwareMismatch));
    // A receiver of nodeFound may have started the connection already, so the flags are read again
    // here. Models 7 and 10 get a session; types 111 to 113 are only asked for their display
    // settings, by datagram.
    if (ControllerModels::isModel7Or10(info.type) && reachable && !(record.flags & (Connecting | SessionUp))) {
        node->connectToNode(info.sender.toString(), info.port);
    } else if (info.type >= 111 && info.type <= 113 && reachable) {
        NetMessage message;
        buildEmptyMessage(message, MessageType::DISPLAY_SETTINGS_REQUEST);
        sendDatagram(node, message);
    }
}

// Compares a repeated discovery record with what is known, one group of fields after another, and
// gathers the outcomes so that nodeConfigChanged goes out once at the end. The address is taken
// before connectWhereHeard(), which relies on the flags and the dropped connection that
// takeAddress() leaves behind.
void NodeController::updateNode(const NodeKey& key, NodeEntry* node, const DiscoveryInfo& info)
{
    NodeInfo& record = node->info();
    // A node reached by its address keeps the address and interface it was given; discovery does
    // not move it.
    if (record.flags & DirectConnect)
        return;
    // Without this, a node heard on two interfaces would swing between them, and takeAddress()
    // would reset its connection at each reply. Such replies do not refresh lastSeen either.
    if (!record.discoveredAddress.ip().isNull() && info.interfaceIndex != record.interfaceIndex
        && !(record.flags & OutsideSubnet))
        return; // already heard correctly on another interface

    bool changed = takeFirmwareAndInitialisation(record, info);
    // False means that a receiver of the signals removed the entry, so nothing more may be written
    // to it.
    if (!takeMulticastKey(key, node, info))
        return;
    // The call stands to the left of ||, here and on the next line: on the right it would be
    // skipped once changed is true, and the new values would not be taken.
    changed = takeAddress(node, info) || changed;
    changed = takeReportedSettings(record, info) || changed;
    record.webPort = static_cast<std::uint16_t>(info.webPort);
    record.secureWebPort = static_cast<std::uint16_t>(info.secureWebPort);
    record.lastSeen = uptime();
    connectWhereHeard(key, node, info);
    if (changed)
        emit nodeConfigChanged(key);
}

bool NodeController::takeFirmwareAndInitialisation(NodeInfo& record, const DiscoveryInfo& info)
{
    bool changed = false;
    if (info.firmwareVersion != record.firmwareVersion) {
        record.firmwareVersion = info.firmwareVersion;
        const bool matches = ControllerModels::isModel7Or10(info.type)
                                 ? info.firmwareVersion == ControllerFirmware
                                 : ControllerModels::firmwareMatches(info.type, info.firmwareVersion);
        if (matches)
            record.flags &= ~std::uint32_t(FirmwareMismatch);
        else
            record.flags |= FirmwareMismatch;
        changed = true;
    }
    // Turned into the flag's own value, so that it can be compared with the stored bit directly.
    // Only a reported 0 counts as uninitialised.
    const std::uint32_t uninitialised = info.initialised == 0 ? std::uint32_t(Uninitialised) : 0;
    if ((record.flags & Uninitialised) != uninitialised) {
        record.flags = (record.flags & ~std::uint32_t(Uninitialised)) | uninitialised;
        changed = true;
    }
    return changed;
}

// Unlike the other take methods, the result does not say whether something changed but whether the
// entry may still be used. An unchanged key returns true at once, without a signal; a changed one
// is followed by a signal, after which the table is asked again.
bool NodeController::takeMulticastKey(const NodeKey& key, NodeEntry* node, const DiscoveryInfo& info)
{
    if (info.multicastKey == node->multicastKey())
        return true;
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s multicast key changed (reset?) %x -> %x, mask 0",
               nodeTypeLogText(key).constData(), nodeSerialLogText(key).constData(), node->multicastKey(),
               info.multicastKey);
    node->setMulticastKey(info.multicastKey);
    if (info.multicastKey != 0) {
        node->setGroups(0);
        emit nodeUnauthenticated(key);
    } else {
        emit nodeAuthenticated(key);
    }
    // A receiver of the signals may have let the node go.
    return entry(key) == node;
}

bool NodeController::takeAddress(NodeEntry* node, const DiscoveryInfo& info)
{
    NodeInfo& record = node->info();
    // Judges the subnet afresh from the new record and drops the connection, which led to the old
    // place. It runs twice when both the address and the interface have changed. A gateway
    // reported as 0 does not overwrite the one known.
    const auto relocate = [&] {
        if (isOutsideInterfaceSubnets(info.sender, info.subnet, info.interfaceIndex)) {
            record.flags |= OutsideSubnet;
            record.resetStatusBlock();
            if (info.gateway != 0)
                record.gateway = info.gateway;
        } else {
            record.flags &= ~std::uint32_t(OutsideSubnet);
        }
        node->resetConnection();
    };
    bool changed = false;
    const QNetworkAddressEntry heard = addressEntry(info.sender, info.subnet);
    // Same sender, prefix and port: the connection stays, and at most the address the node states
    // for itself is brought up to date.
    if (sameEntry(heard, record.discoveredAddress) && info.port == record.port) {
        if (!info.ipv4.isEmpty() && record.address.ip() != QHostAddress(info.ipv4)) {
            record.address.setIp(QHostAddress(info.ipv4));
            changed = true;
        }
    } else {
        relocate();
        record.address = heard;
        record.discoveredAddress = heard;
        record.port = info.port;
        if (!info.ipv4.isEmpty())
            record.address.setIp(QHostAddress(info.ipv4));
        changed = true;
    }
    // updateNode() returns early for a node already heard in its subnet on another interface, so
    // this is reached only by one that was outside the subnet or had no discovered address.
    if (info.interfaceIndex != record.interfaceIndex) {
        relocate();
        record.interfaceIndex = info.interfaceIndex;
        changed = true;
    }
    return changed;
}

bool NodeController::takeReportedSettings(NodeInfo& record, const DiscoveryInfo& info)
{
    bool changed = false;
    // 2: the discovery reply does not say.
    const auto takeBit = [&](std::uint32_t reported, std::uint32_t bit) {
        if (reported == 2)
            return;
        const std::uint32_t value = reported == 1 ? bit : 0;
        // A change is reported only when the bit really turns: a reported 1 with the bit already
        // set leaves the word as it is, and a reported 0 with it set clears it and counts as a
        // change.
        if ((record.statusWord & bit) != value) {
            record.statusWord = (record.statusWord & ~bit) | value;
            changed = true;
        }
    };
    takeBit(info.dhcp, NodeInfo::DhcpBit);
    takeBit(info.watchdog, NodeInfo::WatchdogBit);
    if (record.wheel != info.wheel) {
        record.wheel = static_cast<std::uint16_t>(info.wheel);
        changed = true;
    }
    if (record.testMode != info.testMode) {
        record.testMode = info.testMode;
        changed = true;
    }
    return changed;
}

void NodeController::connectWhereHeard(const NodeKey& key, NodeEntry* node, const DiscoveryInfo& info)
{
    // A controller heard at a new address or port (restarted on another
    // port, say) is connected to there at once, not one discovery later.
    const NodeInfo& record = node->info();
    if (!isControllerKey(key) || record.discoveredAddress.ip().isNull()
        || (record.flags & (OutsideSubnet | FirmwareMismatch)))
        return;
    // With a session up, each discovery reply that gets this far prompts a status request. Without
    // one a connection is started, unless an attempt is already running, which is left to finish.
    if (record.flags & SessionUp) {
        NetMessage message;
        buildEmptyMessage(message, MessageType::STATUS_REQUEST);
        node->send(message);
    } else if (!(record.flags & Connecting)) {
        node->connectToNode(info.sender.toString(), info.port);
    }
}

// ---- loss

void NodeController::eraseEntry(NodeEntry* node)
{
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        const auto key = m_keysByEntry.find(node);
        if (key == m_keysByEntry.end())
            return;
        // m_nodes goes first because the key is read from the m_keysByEntry element, which the
        // next line destroys.
        m_nodes.erase(key->second);
        m_keysByEntry.erase(key);
        // Deleted later, not here: the call may come from deep inside one of the node's own
        // messages or signals, whose code still uses the object when it resumes.
        node->deleteLater();
    }
    // A login or request awaiting this node's answer ends without one.
    finishPendingLogin(node, std::nullopt);
    // Both endings run outside the lock's scope. A handler they call may come back to the table,
    // and a std::mutex cannot be locked twice by the same thread.
    finishPendingRequest(node, 1);
}

void NodeController::removeNode(NodeEntry* node)
{
    node->resetConnection();
    eraseEntry(node);
}

// Decides for each node between three outcomes. One that is present stays, losing only cloud
// details that have gone stale. One that is silent and without fresh cloud details is removed and
// announced as lost. One that is silent here but fresh in the cloud stays as a cloud device,
// stripped of everything known from the local network.
void NodeController::checkNodes(std::int64_t now)
{
    // Keys first: losing a node changes the table and runs signal handlers.
    for (const NodeKey& key : nodeKeys()) {
        NodeEntry* node = entry(key);
        // The list is a copy from before the loop, and a signal handler run for an earlier key may
        // have removed this one.
        if (!node)
            continue;
        NodeInfo& record = node->info();
        // A unit reached at its address is there while its session is up:
        // the session's keep-alive tells a cut, and a busy unit may take
        // longer than the loss time to name itself on a new session.
        const bool inSession = (record.flags & DirectConnect) && (record.flags & SessionUp);
        // Silence counts only against a node that has a discovered address; Busy and a direct
        // session excuse it. Elapsed time is measured against the reading tick() took, the same
        // for all nodes of this pass.
        const bool present = record.discoveredAddress.ip().isNull() || now - record.lastSeen < LostAfterMs
                             || (record.flags & Busy) || inSession;
        const bool cloudFresh = now - record.cloudSeen < CloudFreshMs;
        const bool cloudDevice = !record.cloudDeviceId.isNull();
        if (present) {
            if (cloudDevice && !cloudFresh) {
                record.cloudSiteId = QString();
                record.cloudDeviceId = QString();
                record.cloudText = QString();
                record.cloudOnline = 0;
                record.cloudSeen = 0;
                record.cloudPermissions = 0;
                emit nodeConfigChanged(key);
            }
            continue;
        }
        if (!cloudFresh || !cloudDevice) {
            logMessage(LogCategory::System, LogLevel::Normal, "%s %s lost", nodeTypeLogText(key).constData(),
                       nodeSerialLogText(key).constData());
            eraseKey(key, node);
            // Sent after the removal, so a receiver no longer finds the node. The key is the
            // loop's own copy and outlives the table's.
            emit nodeLost(key);
            continue;
        }
        // The AND keeps FirmwareMismatch if it was set and clears every other flag, the session,
        // busy and subnet marks included.
        record.flags &= FirmwareMismatch;
        record.address = QNetworkAddressEntry();
        // An empty address makes the node count as present at the next pass, so this clearing and
        // its signal happen once for a loss, not at every tick.
        record.discoveredAddress = QNetworkAddressEntry();
        record.directHost.clear();
        record.clockReceivedAt = 0;
        record.wheel = 0;
        record.port = 0;
        record.webPort = 0;
        record.secureWebPort = 0;
        record.interfaceIndex = -1;
        emit nodeConfigChanged(key);
    }
}

// ---- datagrams

void NodeController::onUdpReadyRead(QUdpSocket* socket)
{
    std::array<char, DatagramBufferSize> buffer{};
    // Reads until nothing is pending, because readyRead is not emitted again for the next datagram
    // while one is left unread.
    while (socket->hasPendingDatagrams()) {
        QHostAddress sender;
        quint16 port = 0;
        const qint64 size = socket->readDatagram(buffer.data(), buffer.size(), &sender, &port);
        // An empty datagram reads as 0 and a failed read as -1; neither carries a message.
        if (size <= 0)
            continue;
        const QByteArray datagram(buffer.data(), static_cast<qsizetype>(size));
        if (!NetMessageView(datagram).isDatagram())
            continue;
        dispatchDatagram(datagram, sender, port);
    }
}

void NodeController::dispatchDatagram(const QByteArray& datagram, const QHostAddress& sender, std::uint16_t port)
{
    // The matches are collected first, because handling a message can add or remove nodes and so
    // invalidate an iterator into m_nodes. The QPointer turns null for an entry deleted in the
    // meantime.
    QList<QPointer<NodeEntry>> matches;
    for (const auto& [key, node] : m_nodes) {
        const QHostAddress ip = node->info().discoveredAddress.ip();
        // A sender has to match in both address and port; a datagram that fits no entry is
        // dropped. An IPv4 sender may be reported in its IPv6-mapped form, which a plain
        // comparison would not equate with the stored address.
        if (ip.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4) && node->info().port == port)
            matches.append(node);
    }
    for (const QPointer<NodeEntry>& node : matches) {
        if (node)
            handleMessage(datagram, node);
    }
}

// Sends from the socket of the interface the node was heard on. False means there is no such
// socket or the datagram was not written whole; true says nothing about its arrival.
bool NodeController::sendDatagram(NodeEntry* node, const NetMessage& message)
{
    const auto it = m_sockets.find(node->info().interfaceIndex);
    if (it == m_sockets.end())
        return false;
    const QByteArray bytes = message.toByteArray();
    return it->second->writeDatagram(bytes, node->info().discoveredAddress.ip(), node->info().port) == bytes.size();
}

// ---- messages

void NodeController::handleMessage(const QByteArray& message, NodeEntry* node)
{
    const NetMessageView view(message);
    if (!view.isMessage())
        return;
    // Empty for a node that is not in the table under a key. Transfer data, session keys and cloud
    // state are still taken from such a node, while whatever is announced by key is left out.
    const std::optional<NodeKey> key = findByEntry(node);
    switch (static_cast<MessageType>(view.type())) {
    case MessageType::REQUEST_RESULT:
        // Ends the pending request only when the result names the same request type. A late result
        // for another type is ignored, so it cannot be taken for the answer still awaited.
        if (const auto pending = m_pendingRequests.find(node);
            pending != m_pendingRequests.end() && readRequestResultType(view) == pending->second.code) {
            finishPendingRequest(node, static_cast<int>(readRequestResult(view)));
        }
        break;
    case MessageType::AUTH:
        handleAuth(view, key, node);
        break;
    case MessageType::TRANSFER_FIRST_CHUNK:
    case MessageType::TRANSFER_CHUNK:
        node->onDownloadData(message);
        break;
    case MessageType::TRANSFER_ACK:
        node->onUploadAck(message);
        break;
    case MessageType::IDENTITY:
        handleNodeInformation(message, node);
        break;
    case MessageType::STATUS:
        node->onStatus();
        if (key)
            handleStatus(message, *key, node);
        break;
    case MessageType::LOG:
        handleLog(view, key);
        break;
    case MessageType::CONTROLLER_INPUT:
        // Only a controller the program knows by its key speaks for a
        // project's inputs; a malformed report is dropped.
        if (const auto input = readControllerInput(view); input && key)
            emit controllerInputChanged(*key, input->input, input->digital, input->state);
        else
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "Malformed or unkeyed input report dropped");
        break;
    case MessageType::INTERFACE_REPLY:
        handleInterfaceReply(view, key);
        break;
    case MessageType::RDM:
        handleRdm(view, key);
        break;
    case MessageType::RESOURCE_LIST:
        node->takeResourceList(message);
        break;
    case MessageType::CLOUD_STATE:
        handleCloudState(view, key, node);
        break;
    case MessageType::DISPLAY_SETTINGS:
        handleDisplaySettings(view, key, node);
        break;
    default:
        // DALI and RDM replies are handled by their own services; a type no
        // service takes is ignored.
        break;
    }
}

void NodeController::handleAuth(const NetMessageView& view, const std::optional<NodeKey>& key, NodeEntry* node)
{
    if (view.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::Authentication))) {
        const std::uint32_t sessionKey = readSessionKey(view);
        const std::uint32_t groups = readAuthGroups(view).toInt();
        const std::uint32_t oldKey = node->sessionKey();
        const std::uint32_t oldGroups = node->groups();
        // Stored before the login is considered, since authenticateWithStoredPassword() reads both
        // the session key and the groups from the node.
        node->setSession(sessionKey, groups);
        if (key) {
            logMessage(LogCategory::System, LogLevel::Normal,
                       "%s %s sent NetMessage::AUTHENTICATION, session key: %x -> %x, groups: %x -> %x",
                       nodeTypeLogText(*key).constData(), nodeSerialLogText(*key).constData(), oldKey, sessionKey,
                       oldGroups, groups);
            authenticateWithStoredPassword(*key, node);
            // An entry still marked Uploading sends its next chunks now that the node has opened a
            // session.
            if (node->info().flags & Uploading)
                node->sendNextChunks();
        } else {
            logMessage(LogCategory::System, LogLevel::Normal,
                       "Direct Node [%p] sent NetMessage::AUTHENTICATION, session key: %x -> %x, groups: %x -> %x",
                       static_cast<void*>(node), oldKey, sessionKey, oldGroups, groups);
        }
    } else if (view.is(MessageType::AUTH, static_cast<std::uint8_t>(AuthKind::LoginResult))) {
        const std::uint32_t groups = readAuthGroups(view).toInt();
        logMessage(LogCategory::System, LogLevel::Normal,
                   "Node [%p] sent NetMessage::AUTH_LOGIN_RESULT, groups: %x -> %x", static_cast<void*>(node),
                   node->groups(), groups);
        // Set ahead of the endings below, so that a handler asking isAuthenticated() sees the
        // groups just granted.
        node->setGroups(groups);
        if (key)
            finishAutomaticLogin(*key, groups);
        // A login somebody waits for ends through its pending record. Only a result nobody waits
        // for, an automatic login's for instance, is announced directly here, and only when it
        // grants the Admin group.
        if (m_pendingLogins.count(node)) {
            finishPendingLogin(node, groups);
        } else if ((groups & AdminGroup) && key) {
            logMessage(LogCategory::System, LogLevel::Normal, "%s %s now authenticated (AUTH_LOGIN_RESULT)",
                       nodeTypeLogText(*key).constData(), nodeSerialLogText(*key).constData());
            emit nodeAuthenticated(*key);
        }
    }
}

void NodeController::handleLog(const NetMessageView& view, const std::optional<NodeKey>& key)
{
    QByteArray text;
    if (!key)
        return;
    // An unreadable log is announced with its fault, the message's real length and one detail: the
    // byte at offset 12 for an unknown kind, otherwise the length the message claims. When no
    // fault is found either, nothing is announced.
    if (readLogText(view, text))
        emit nodeLogMessage(*key, text);
    else if (const LogFault fault = logFaultOf(view); fault != LogFault::None)
        emit nodeLogUnreadable(*key, fault, fault == LogFault::UnknownKind ? view.u8(12) : view.lengthField(),
                               int(view.length()));
}

void NodeController::handleInterfaceReply(const NetMessageView& view, const std::optional<NodeKey>& key)
{
    if (!key || !m_daliReceiver)
        return;
    // A whole reply passes on its value and flag. One that was cut short still names its frame, so
    // the receiver learns which frame it belongs to, with the last argument true and the value to
    // be disregarded.
    if (const auto reply = readDaliFrameReply(view))
        m_daliReceiver(*key, reply->frame, reply->value, reply->flag, false);
    else if (const auto frame = readCutShortDaliFrameReply(view))
        m_daliReceiver(*key, *frame, 0, false, true);
}

void NodeController::handleRdm(const NetMessageView& view, const std::optional<NodeKey>& key)
{
    if (view.is(MessageType::RDM, static_cast<std::uint8_t>(RdmKind::DeviceFound))) {
        Rdm::DeviceInfo device;
        // A device is announced together with the controller it was found on, so a report without
        // a key is dropped like a malformed one. A parameter description names no controller and
        // needs no key.
        if (key && readRdmDeviceInfo(view, device))
            emit rdmDeviceFound(*key, readRdmUniverseKey(view), device);
        else
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "Malformed RDM device report dropped");
    } else if (view.is(MessageType::RDM, static_cast<std::uint8_t>(RdmKind::ParameterDescription))) {
        RdmParameterDescription description;
        if (readRdmParameterDescription(view, description))
            emit rdmParamDescriptionUpdated(description);
        else
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "Malformed RDM description dropped");
    } else {
        // Only device and description reports travel towards the desktop.
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "RDM report of sub-kind %u dropped",
                   unsigned(readRdmKind(view)));
    }
}

void NodeController::handleCloudState(const NetMessageView& view, const std::optional<NodeKey>& key, NodeEntry* node)
{
    if (view.length() > 12) {
        node->info().cloudLinkState = readCloudState(view);
        if (node->info().cloudLinkState == 0 || node->info().cloudLinkState == 3)
            emit requestCloudPoll();
        // Announced at every such message, whether the state changed or not, unlike the display
        // settings below.
        if (key)
            emit nodeConfigChanged(*key);
    }
}

void NodeController::handleDisplaySettings(const NetMessageView& view, const std::optional<NodeKey>& key,
                                           NodeEntry* node)
{
    DisplaySettings settings;
    // A reply that repeats the known settings is neither stored nor announced, so asking again
    // does not stir the receivers.
    if (readDisplaySettings(view, settings) && !(settings == node->info().settingsBlock)) {
        node->info().settingsBlock = settings;
        if (key)
            emit nodeConfigChanged(*key);
    }
}

void NodeController::handleStatus(const QByteArray& message, const NodeKey& key, NodeEntry* node)
{
    // The two counts at offsets 229 and 230 are weighed against the length below: 3 values and 2
    // users call for at least 232 + 2 * 3 + 32 * 2 = 302 bytes.
    const NetMessageView view(message);
    // A status announcing more values or users than it carries is refused
    // whole rather than taken in part.
    if (view.has(229, 2) && view.length() < 232 + 2 * std::size_t(view.u8(229)) + 32 * std::size_t(view.u8(230)))
        return;
    // Read into a copy of the last status, so that a message that cannot be read leaves the record
    // untouched.
    ControllerStatus status = node->info().status;
    if (!readStatus(view, status))
        return;
    NodeInfo& record = node->info();
    record.clockReceivedAt = uptime();
    // Compared before takeStatus() brings the new status into the record; afterwards there would
    // be no difference left to find.
    const bool changed = !(status == record.status);
    if (changed && (status.statusValue1 & ~NodeInfo::KnownStatusBits))
        logMessage(LogCategory::ControllerApi, LogLevel::Normal, "STATUS of %s: unknown status bits %08x ignored",
                   qPrintable(key.getSerialNumber()), unsigned(status.statusValue1 & ~NodeInfo::KnownStatusBits));
    record.takeStatus(status);
    followLiveOutputTaking(key, false);
    if (changed)
        emit nodeConfigChanged(key);
    // The controller's wall clock: its UTC clock moved by its offset, shown as
    // a local date-time with that reading.
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(
        static_cast<qint64>(status.clockSeconds) + qint64(status.utcOffsetMinutes) * 60, QTimeZone::utc());
    // The shifted time is taken apart and rebuilt without a zone, so this computer's own offset is
    // not added on top. A controller clock of 12:00 UTC with an offset of 120 minutes is announced
    // as 14:00 wherever the program runs. This goes out at every accepted status, even an
    // unchanged one.
    emit nodeClockChanged(key, QDateTime(utc.date(), utc.time()));
}
