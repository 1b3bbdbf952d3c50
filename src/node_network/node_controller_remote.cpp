// NodeController: nodes that do not answer discovery: those the cloud lists
// and those reached at an address the project names (direct connections).

#include "node_network/node_controller.h"

#include "controller_messages/identity_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/model_tables.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/discovery_info.h"
#include "node_network/node_entry.h"
#include "pellin_core/log_message.h"

#include <QNetworkInterface>
#include <QTcpSocket>

#include <algorithm>

namespace {

// Types 7 and 10 run exactly the firmware the system drives, the datagram
// devices what the model tables expect; every other type is a mismatch.
bool cloudFirmwareMatches(const NodeKey& key, const std::array<std::uint8_t, 4>& version)
{
    const auto* type = std::get_if<0>(&key.getType());
    if (!type)
        return false;
    if (ControllerModels::isModel7Or10(*type))
        return version == ControllerFirmware;
    if (ControllerModels::isModel111To115(*type))
        return ControllerModels::firmwareMatches(*type, version);
    return false;
}

void clearCloudFields(NodeInfo& record)
{
    record.cloudSiteId = QString();
    record.cloudDeviceId = QString();
    record.cloudText = QString();
    record.cloudOnline = 0;
    record.cloudSeen = 0;
    record.cloudPermissions = 0;
}

} // namespace

void NodeController::eraseKey(const NodeKey& key, NodeEntry* node)
{
    node->resetConnection();
    eraseEntry(node);
    if (m_beaconNode == key)
        m_beaconNode = NodeKey();
    if (m_selectedNode == key)
        setSelectedNode(NodeKey());
}

// ---- cloud

void NodeController::addCloudNode(const NodeKey& key, std::uint8_t variant, const std::array<std::uint8_t, 4>& firmware,
                                  std::int32_t patchCapacity, const CloudNodeRecord& cloud)
{
    const std::int64_t now = uptime();
    if (NodeEntry* known = entry(key)) {
        NodeInfo& record = known->info();
        bool changed = false;
        if (record.firmwareVersion != firmware) {
            record.firmwareVersion = firmware;
            if (cloudFirmwareMatches(key, firmware))
                record.flags &= ~std::uint32_t(FirmwareMismatch);
            else
                record.flags |= FirmwareMismatch;
            changed = true;
        }
        record.cloudSeen = now;
        if (record.cloudSiteId != cloud.siteId || record.cloudDeviceId != cloud.deviceId
            || record.cloudText != cloud.text || record.cloudOnline != cloud.online) {
            record.cloudSiteId = cloud.siteId;
            record.cloudDeviceId = cloud.deviceId;
            record.cloudText = cloud.text;
            record.cloudOnline = cloud.online;
            changed = true;
        }
        if (changed)
            emit nodeConfigChanged(key);
        return;
    }
    NodeEntry* node = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        node = new NodeEntry(this, key.hasControllerType() ? NodeEntry::ControllerMode : NodeEntry::DeviceMode,
                             m_context.answerTimeouts);
        m_nodes.emplace(key, node);
        m_keysByEntry.emplace(node, key);
        NodeInfo& record = node->info();
        record.type = key.getType();
        record.firmwareVersion = firmware;
        record.variant = variant;
        record.revision = static_cast<std::uint32_t>(-1);
        if (!cloudFirmwareMatches(key, firmware))
            record.flags |= FirmwareMismatch;
        record.patchCapacity = patchCapacity;
        record.cloudSiteId = cloud.siteId;
        record.cloudDeviceId = cloud.deviceId;
        record.cloudText = cloud.text;
        record.cloudOnline = cloud.online;
        record.cloudLinkState = cloud.linkState;
        record.cloudPermissions = static_cast<std::uint32_t>(-1);
        record.cloudSeen = now;
    }
    logMessage(LogCategory::System, LogLevel::Normal, "%s %s added from Cloud", nodeTypeLogText(key).constData(),
               nodeSerialLogText(key).constData());
    emit nodeFound(key);
}

void NodeController::setCloudPermissions(const NodeKey& key, std::uint32_t permissions)
{
    NodeEntry* node = entry(key);
    if (!node || node->info().cloudPermissions == permissions)
        return;
    node->info().cloudPermissions = permissions;
    emit nodeConfigChanged(key);
}

void NodeController::removeCloudNode(const QString& siteId)
{
    for (const NodeKey& key : nodeKeys()) {
        NodeEntry* node = entry(key);
        if (!node)
            continue;
        NodeInfo& record = node->info();
        if (record.cloudDeviceId.isNull() || record.cloudSiteId != siteId)
            continue;
        if (record.discoveredAddress.ip().isNull()) {
            eraseKey(key, node);
            logMessage(LogCategory::System, LogLevel::Normal, "%s %s lost from Cloud", nodeTypeLogText(key).constData(),
                       nodeSerialLogText(key).constData());
            emit nodeLost(key);
        } else {
            clearCloudFields(record);
            emit nodeConfigChanged(key);
        }
    }
}

// ---- direct connections

bool NodeController::isFoundNow(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    if (!node)
        return false;
    if (!(node->info().flags & DirectConnect))
        return true;
    if (!isNodeConnected(node->info()))
        return false;
    for (const auto& [address, probe] : m_probes)
        if (probe.entry == node || (probe.identified == key && probe.entry && (probe.entry->info().flags & SessionUp)))
            return true;
    return false;
}

std::optional<NodeController::ProbeKey> NodeController::probeKeyOf(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 2 || parts[0].isEmpty())
        return std::nullopt;
    std::uint16_t port = DefaultDirectPort;
    if (parts.size() == 2) {
        bool ok = false;
        const uint value = parts[1].toUInt(&ok, 10);
        if (!ok || value == 0 || value > 65535)
            return std::nullopt;
        port = static_cast<std::uint16_t>(value);
    }
    return ProbeKey{parts[0], port};
}

bool NodeController::leadsToNoController(const QString& address) const
{
    const std::optional<ProbeKey> key = probeKeyOf(address);
    const auto it = key ? m_probes.find(*key) : m_probes.end();
    if (it == m_probes.end() || it->second.identified || !it->second.entry)
        return false;
    const NodeEntry& entry = *it->second.entry;
    return entry.leftConnectionRefused() || entry.leftConnectionUnanswered() || entry.leftOtherProtocol()
           || entry.leftSessionUnopened();
}

void NodeController::setDirectConnectAddresses(const QStringList& addresses)
{
    std::set<ProbeKey> named;
    for (const QString& text : addresses)
        if (const std::optional<ProbeKey> key = probeKeyOf(text))
            named.insert(*key);
    std::vector<NodeKey> told;
    bool changed = false;
    for (auto it = m_probes.begin(); it != m_probes.end();) {
        if (named.count(it->first)) {
            ++it;
            continue;
        }
        // An entry that identified itself is a table node and stays; the
        // others go with their probe.
        if (it->second.entry && !it->second.found && !findByEntry(it->second.entry)) {
            it->second.entry->resetConnection();
            it->second.entry->deleteLater();
        }
        if (it->second.identified) {
            told.push_back(*it->second.identified);
            m_unnamedAddresses.insert_or_assign(*it->second.identified,
                                                QStringLiteral("%1:%2").arg(it->first.first).arg(it->first.second));
        }
        it = m_probes.erase(it);
        changed = true;
    }
    for (const ProbeKey& key : named) {
        if (m_probes.count(key))
            continue;
        DirectProbe& probe = m_probes[key];
        changed = true;
        if (const auto kept = adoptTableEntry(probe, key))
            told.push_back(*kept);
        else
            connectDirect(probe, key.first, key.second);
        probe.quickRetries = NewAddressRetryPasses;
    }
    // Nothing looks for them at those addresses any more, or they are sought
    // there again: their watchers say so (a receiver may change the table,
    // so after the loops).
    for (const NodeKey& key : told)
        if (entry(key))
            emit nodeConfigChanged(key);
    // Where a controller not in the table is looked for changed: its card
    // and panel say where.
    if (changed)
        emit soughtAddressesChanged();
}

std::optional<NodeKey> NodeController::adoptTableEntry(DirectProbe& probe, const ProbeKey& address)
{
    // A controller found at this address before stays in the table with its
    // session when the project that named it closes. Named again (the
    // project reopened), the address is sought through that same entry: a
    // second session from here would take the controller's word from the
    // first, which the table still holds, and leave it speechless.
    for (const auto& [key, node] : m_nodes) {
        const NodeInfo& record = node->info();
        if (!(record.flags & DirectConnect) || !record.cloudDeviceId.isEmpty() || record.directHost != address.first
            || record.port != address.second)
            continue;
        const bool sought = std::any_of(m_probes.begin(), m_probes.end(),
                                        [node = node](const auto& other) { return other.second.entry == node; });
        if (sought)
            continue;
        probe.entry = node;
        probe.identified = key;
        probe.attempts = 1;
        probe.lastAttempt = uptime();
        probe.failed = false;
        probe.found = (record.flags & SessionUp) != 0;
        m_unnamedAddresses.erase(key);
        // Its session went while nothing sought it: looked for again now.
        if (!probe.found)
            node->connectToNode(address.first, address.second);
        return key;
    }
    return std::nullopt;
}

std::optional<std::pair<QString, NodeKey>> NodeController::directAnswerOtherThan(const NodeKey& key) const
{
    if (isConnected(key))
        return std::nullopt;
    for (const auto& [address, probe] : m_probes) {
        // Not when something else answers there since: the table keeps a
        // unit for a while after its session ended.
        if (!probe.entry || probe.entry->leftSessionUnopened() || probe.entry->leftConnectionRefused())
            continue;
        const auto answered = findByEntry(probe.entry);
        if (answered && *answered != key && answered->getType() == key.getType())
            return std::make_pair(QStringLiteral("%1:%2").arg(address.first).arg(address.second), *answered);
    }
    return std::nullopt;
}

std::optional<QString> NodeController::unnamedDirectAddress(const NodeKey& key) const
{
    // Heard by discovery or through the Remote Site, it is reached that way.
    const NodeEntry* node = entry(key);
    if (node && (!(node->info().flags & DirectConnect) || !node->info().cloudDeviceId.isEmpty()))
        return std::nullopt;
    for (const auto& [address, probe] : m_probes)
        if ((node && probe.entry == node) || probe.identified == key)
            return std::nullopt;
    const auto unnamed = m_unnamedAddresses.find(key);
    if (unnamed != m_unnamedAddresses.end()) {
        // Named again, it is looked for there once more.
        for (const auto& [address, probe] : m_probes)
            if (QStringLiteral("%1:%2").arg(address.first).arg(address.second) == unnamed->second)
                return std::nullopt;
        return unnamed->second;
    }
    if (!node)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(node->info().directHost).arg(node->info().port);
}

QList<QNetworkAddressEntry> NodeController::hostAddressEntries() const
{
    QList<QNetworkAddressEntry> entries;
    if (!m_context.interfaces)
        return entries;
    for (const HostInterface& host : m_context.interfaces())
        for (const QNetworkAddressEntry& address : host.entries)
            if (address.ip().protocol() == QAbstractSocket::IPv4Protocol)
                entries.append(address);
    return entries;
}

NodeController::DirectProbe* NodeController::directProbe(const QString& host, std::uint16_t port)
{
    const auto it = m_probes.find({host, port});
    return it == m_probes.end() ? nullptr : &it->second;
}

void NodeController::connectDirect(DirectProbe& probe, const QString& host, std::uint16_t port)
{
    auto* node = new NodeEntry(this, NodeEntry::ControllerMode, m_context.answerTimeouts);
    probe.entry = node;
    node->info().flags = DirectConnect;
    node->info().directHost = host;
    node->info().port = port;
    node->connectToNode(host, port);
    probe.attempts = 1;
    probe.lastAttempt = uptime();
    probe.found = false;
    probe.failed = false;
}

void NodeController::runProbePass(std::int64_t now)
{
    for (auto& [address, probe] : m_probes) {
        NodeEntry* node = probe.entry;
        if (node && (node->info().flags & SessionUp)) {
            NetMessage keepAlive;
            buildEmptyMessage(keepAlive, MessageType::IDENTITY_REQUEST);
            node->send(keepAlive);
        } else if (node && !(node->info().flags & Connecting)) {
            // Found before and now without a session: the controller went
            // away (restarted, cable pulled), so it is looked for at every
            // pass for a while rather than a minute later.
            if (probe.found) {
                probe.quickRetries = std::max(probe.quickRetries, QuickRetryPasses);
                probe.attempts = 0;
            }
            const std::int64_t spacing = std::min(probe.attempts, 5) * ProbeRetryStepMs;
            // An address that answered as a controller in this run is tried
            // at every pass for as long as it is sought: a network cut for
            // minutes is told as back within a pass of its return. So is
            // every address while a page lists the units found: the user
            // waits on it. Each attempt ends within its connection wait.
            const bool quick = probe.quickRetries > 0 || probe.identified.has_value() || isPageSearching();
            if (quick || spacing < now - probe.lastAttempt) {
                if (probe.quickRetries > 0)
                    --probe.quickRetries;
                else if (!quick)
                    ++probe.attempts;
                tryProbe(probe, address, now);
            }
        } else if (!node) {
            if (!probe.failed || now - probe.lastAttempt > FailedProbeRetryMs)
                tryProbe(probe, address, now);
        }
    }
}

void NodeController::tryProbe(DirectProbe& probe, const ProbeKey& address, std::int64_t now)
{
    NodeEntry* node = probe.entry;
    if (!node) {
        const std::int32_t quick = probe.found ? std::max(probe.quickRetries, QuickRetryPasses) : probe.quickRetries;
        connectDirect(probe, address.first, address.second);
        probe.quickRetries = quick;
        return;
    }
    probe.lastAttempt = now;
    probe.found = false;
    node->connectToNode(address.first, address.second);
}

void NodeController::beginPageSearch()
{
    ++m_pageSearches;
}

void NodeController::endPageSearch()
{
    if (m_pageSearches > 0)
        --m_pageSearches;
}

void NodeController::searchAddressesNow()
{
    const std::int64_t now = uptime();
    // The user's search asks for the session again, of every unit left to
    // another computer: one found by discovery as well as at an address.
    for (auto& [key, node] : m_nodes)
        if (node)
            node->allowSessionAgain();
    for (auto& [address, probe] : m_probes) {
        NodeEntry* node = probe.entry;
        if (node && (node->info().flags & (SessionUp | Connecting)))
            continue;
        // A unit that turned out unusable here is not asked again before its time.
        if (!node && probe.failed && now - probe.lastAttempt <= FailedProbeRetryMs)
            continue;
        probe.quickRetries = std::max(probe.quickRetries, QuickRetryPasses);
        tryProbe(probe, address, now);
    }
}

QStringList NodeController::unnamedAnswerAddresses() const
{
    QStringList addresses;
    for (const auto& [address, probe] : m_probes)
        if (probe.entry && probe.entry->leftIdentityUnanswered())
            addresses << QStringLiteral("%1:%2").arg(address.first).arg(address.second);
    return addresses;
}

QStringList NodeController::addressesSoughtFor(const NodeKey& key) const
{
    QStringList addresses;
    for (const auto& [address, probe] : m_probes)
        if (!probe.identified || *probe.identified == key)
            addresses << QStringLiteral("%1:%2").arg(address.first).arg(address.second);
    return addresses;
}

bool NodeController::probeAwaitsIdentity(const NodeKey& key) const
{
    for (const auto& [address, probe] : m_probes)
        if ((!probe.identified || *probe.identified == key) && probe.entry && (probe.entry->info().flags & SessionUp)
            && !probe.entry->identifiedInSession())
            return true;
    return false;
}

void NodeController::announceAwaitingIdentity(NodeEntry*)
{
    emit directAddressesChanged();
}

void NodeController::announceIdentityUnanswered(NodeEntry*)
{
    emit directAddressesChanged();
}

void NodeController::announceSessionUnopened(NodeEntry* node)
{
    // What answers at the address now is no unit at all: the unit that
    // answered there before (another serial than the project's) is no
    // longer what the address is told by.
    if (node->leftSessionUnopened() || node->leftConnectionRefused()) {
        for (auto& [address, probe] : m_probes) {
            if (probe.entry != node || !probe.identified)
                continue;
            const NodeKey before = *probe.identified;
            std::erase_if(m_answeredAsAnother, [&](const auto& named) { return named.second == before; });
            probe.identified.reset();
        }
    }
    emit directAddressesChanged();
}

QStringList NodeController::nonControllerAddresses(const NodeKey& key) const
{
    QStringList addresses;
    for (const auto& [address, probe] : m_probes)
        if ((!probe.identified || *probe.identified == key) && probe.entry && probe.entry->leftSessionUnopened()
            && !probe.entry->leftOtherProtocol())
            addresses << QStringLiteral("%1:%2").arg(address.first).arg(address.second);
    return addresses;
}

QStringList NodeController::refusedAddresses(const NodeKey& key) const
{
    QStringList addresses;
    for (const auto& [address, probe] : m_probes)
        if ((!probe.identified || *probe.identified == key) && probe.entry && probe.entry->leftConnectionRefused())
            addresses << QStringLiteral("%1:%2").arg(address.first).arg(address.second);
    return addresses;
}

QStringList NodeController::unansweredAddresses(const NodeKey& key) const
{
    QStringList addresses;
    for (const auto& [address, probe] : m_probes)
        if ((!probe.identified || *probe.identified == key) && probe.entry && probe.entry->leftConnectionUnanswered())
            addresses << QStringLiteral("%1:%2").arg(address.first).arg(address.second);
    return addresses;
}

QStringList NodeController::otherProtocolAddresses(const NodeKey& key) const
{
    QStringList addresses;
    for (const auto& [address, probe] : m_probes)
        if ((!probe.identified || *probe.identified == key) && probe.entry && probe.entry->leftOtherProtocol())
            addresses << QStringLiteral("%1:%2").arg(address.first).arg(address.second);
    return addresses;
}

QString NodeController::connectionLine(const NodeKey& key) const
{
    const ConnectionState state = connectionState(key);
    const QString text = connectionText(state);
    if (state != ConnectionState::Offline)
        return text;
    const QStringList sought = addressesSoughtFor(key);
    if (sought.isEmpty())
        return text;
    return tr("%1, looking for it at %2\u2026").arg(text, sought.join(QStringLiteral(", ")));
}

QString NodeController::otherAnswerLine(const NodeKey& key) const
{
    if (const auto other = directAnswerOtherThan(key))
        return tr("the unit at %1 is %2, not the project's %3")
            .arg(other->first, other->second.getSerialNumber(), key.getSerialNumber());
    if (const QStringList others = otherProtocolAddresses(key); !others.isEmpty())
        return tr("what answers at %1 is not a %2").arg(others.join(QStringLiteral(", ")), key.visitType(0, false));
    if (const QStringList others = nonControllerAddresses(key); !others.isEmpty())
        return tr("%1 takes the connection but opens no session").arg(others.join(QStringLiteral(", ")));
    if (const auto named = answeredAsAnother(key); named && !isConnected(key))
        return tr("its session answered as %1, not %2").arg(named->getSerialNumber(), key.getSerialNumber());
    return {};
}

void NodeController::handleNodeInformation(const QByteArray& message, NodeEntry* node)
{
    if (!(node->info().flags & DirectConnect))
        return;
    DirectProbe* probe = nullptr;
    for (auto& [address, candidate] : m_probes) {
        if (candidate.entry == node)
            probe = &candidate;
    }
    DeviceIdentity identity;
    if (!readIdentity(NetMessageView(message), identity))
        return;
    const bool wasUnnamed = node->leftIdentityUnanswered();
    // The first identity of the session: until now nothing of it was taken
    // as the node's, and its watchers hear that it is.
    const bool namedNow = !node->identifiedInSession();
    node->identityAnswered();
    if (wasUnnamed)
        emit directAddressesChanged();
    if (!ControllerModels::isModel7Or10(identity.model)) {
        // Not a controller this system drives by direct connection.
        if (probe) {
            probe->failed = true;
            probe->lastAttempt = uptime();
        }
        if (!findByEntry(node)) {
            node->resetConnection();
            node->deleteLater();
        }
        return;
    }
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, identity.model), identity.serialNumber);
    const bool keptByTable = findByEntry(node).has_value();
    if (const auto session = findByEntry(node); session && *session != key) {
        refuseForeignIdentity(*session, key, node);
        return;
    }
    DiscoveryInfo info;
    info.type = identity.model;
    info.variant = static_cast<std::uint8_t>(identity.variant);
    info.revision = identity.revision;
    const std::uint32_t firmware = identity.firmware;
    info.firmwareVersion = {static_cast<std::uint8_t>(firmware & 0xFF), static_cast<std::uint8_t>((firmware >> 8) & 0xFF),
                            static_cast<std::uint8_t>((firmware >> 16) & 0xFF),
                            static_cast<std::uint8_t>((firmware >> 24) & 0xFF)};
    info.sender = node->socket()->peerAddress();
    info.port = node->socket()->peerPort();
    info.subnet = identity.subnet;
    info.webPort = identity.httpPort;
    info.secureWebPort = identity.httpsPort;
    info.initialised = identity.initialised ? 1 : 0;
    info.watchdog = 2;
    info.dhcp = 0;
    info.interfaceIndex = -1;
    for (const QNetworkInterface& local : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& address : local.addressEntries()) {
            if (info.interfaceIndex < 0 && address.ip().protocol() == QAbstractSocket::IPv4Protocol
                && info.sender.isInSubnet(address.ip(), address.prefixLength()))
                info.interfaceIndex = local.index();
        }
    }
    // Set before the table hears of it: the handlers of its signals ask
    // whether the node is found now.
    const bool newlyIdentified = probe && probe->identified != key;
    if (probe) {
        probe->identified = key;
        m_unnamedAddresses.erase(key);
    }
    nodeFoundDirect(key, info, node, namedNow);
    if (probe)
        probe->found = true;
    // A node the table knew already is found again at this address, or
    // named itself on the session the table kept for it.
    if ((newlyIdentified && entry(key) != node) || (namedNow && keptByTable && entry(key) == node))
        emit nodeConfigChanged(key);
}

void NodeController::refuseForeignIdentity(const NodeKey& session, const NodeKey& named, NodeEntry* node)
{
    logMessage(LogCategory::System, LogLevel::Normal,
               "%s %s: its session answered as %s %s; the session is closed and its answers are not taken",
               nodeTypeLogText(session).constData(), nodeSerialLogText(session).constData(),
               nodeTypeLogText(named).constData(), nodeSerialLogText(named).constData());
    m_answeredAsAnother.insert_or_assign(session, named);
    // Before the entry goes, which would end the wait as unanswered.
    finishPendingRequest(node, AnsweredForAnotherController);
    eraseKey(session, node);
    emit nodeLost(session);
}

std::optional<NodeKey> NodeController::answeredAsAnother(const NodeKey& key) const
{
    const auto it = m_answeredAsAnother.find(key);
    return it == m_answeredAsAnother.end() ? std::nullopt : std::optional<NodeKey>(it->second);
}

void NodeController::nodeFoundDirect(const NodeKey& key, const DiscoveryInfo& info, NodeEntry* node,
                                     bool firstOfSession)
{
    // The controller answers as itself again.
    m_answeredAsAnother.erase(key);
    NodeEntry* known = entry(key);
    if (!known) {
        {
            std::lock_guard<std::mutex> lock(m_tableMutex);
            m_nodes.emplace(key, node);
            m_keysByEntry.emplace(node, key);
            applyDiscoveryInfo(node, info);
        }
        // Its session came up before it named itself, outside the table.
        if (node->info().flags & SessionUp)
            m_everConnected.insert(key);
        logMessage(LogCategory::System, LogLevel::Normal, "%s %s found (direct)", nodeTypeLogText(key).constData(),
                   nodeSerialLogText(key).constData());
        const QPointer<NodeEntry> guard(node);
        emit nodeFound(key);
        if (!guard || entry(key) != node)
            return;
        const NodeInfo& record = node->info();
        if (ControllerModels::isModel7Or10(info.type) && !record.discoveredAddress.ip().isNull()
            && !(record.flags & (OutsideSubnet | FirmwareMismatch)) && (record.flags & SessionUp)) {
            NetMessage status;
            buildEmptyMessage(status, MessageType::STATUS_REQUEST);
            node->send(status);
        }
        // A unit logged in meanwhile (by the user, while it was still to
        // name itself) keeps the log-in it has: its admin session is ours.
        if (!isAuthenticated(key))
            authenticateWithStoredPassword(key, node);
        return;
    }
    if (!(known->info().flags & DirectConnect))
        return; // already known by discovery or the cloud
    NodeInfo& record = known->info();
    bool changed = false;
    if (record.firmwareVersion != info.firmwareVersion) {
        record.firmwareVersion = info.firmwareVersion;
        if (info.firmwareVersion == ControllerFirmware)
            record.flags &= ~std::uint32_t(FirmwareMismatch);
        else
            record.flags |= FirmwareMismatch;
        changed = true;
    }
    const std::uint32_t uninitialised = info.initialised == 0 ? std::uint32_t(Uninitialised) : 0;
    if ((record.flags & Uninitialised) != uninitialised) {
        record.flags = (record.flags & ~std::uint32_t(Uninitialised)) | uninitialised;
        changed = true;
    }
    record.webPort = static_cast<std::uint16_t>(info.webPort);
    record.secureWebPort = static_cast<std::uint16_t>(info.secureWebPort);
    record.lastSeen = uptime();
    if (key.hasControllerType() && !record.discoveredAddress.ip().isNull()
        && !(record.flags & (OutsideSubnet | FirmwareMismatch)) && (record.flags & SessionUp)) {
        NetMessage status;
        buildEmptyMessage(status, MessageType::STATUS_REQUEST);
        known->send(status);
    }
    // Named as the controller it was: the log-in held back until now.
    if (known == node && firstOfSession && !isAuthenticated(key))
        authenticateWithStoredPassword(key, node);
    if (changed)
        emit nodeConfigChanged(key);
}
