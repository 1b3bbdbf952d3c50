/*
 * Answers questions about one node from two sources: a fresh record fetched from the controller on
 * each nodeInfo() call, and m_cache, which refresh() fills when the key changes or the controller
 * signals a change for it. Accounts, clock, test mode and the running project are read from the
 * cache, while reachability, busy state and cloud data come from the fresh record. Login and
 * session questions go straight to the controller. With a null key, the record is a default one
 * and the session and login questions answer false.
 */
#include "node_network/node_watcher.h"

#include "node_network/node_controller.h"
#include "node_network/node_entry.h"
#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
#include "pellin_core/network_error_texts.h"

#include <QLocale>
#include <QTimeZone>

namespace {

// A node counts as local once a discovered address is recorded; together with inCloudSite() this
// decides whether the node is known at all.
bool onLocalNetwork(const NodeInfo& record)
{
    return !record.discoveredAddress.ip().isNull();
}

bool inCloudSite(const NodeInfo& record)
{
    return !record.cloudDeviceId.isNull();
}

// Stands in while no node is known: log level 2 and the usual web ports 80 and 443.
ControllerSettings defaultSettings()
{
    ControllerSettings settings;
    settings.flags = 0;
    settings.logLevel = 2;
    settings.httpPort = 80;
    settings.httpsPort = 443;
    return settings;
}

} // namespace

NodeWatcher::NodeWatcher(NodeController& controller, QObject* parent)
    : QObject(parent), m_controller(controller), m_settings(defaultSettings())
{
    // These four signals can alter the record, so their slot refreshes the cache. The two login
    // signals below need no refresh, because isLoggedIn() and isLoggedInAs() ask the controller
    // each time.
    connect(&controller, &NodeController::nodeFound, this, &NodeWatcher::onNodeChanged);
    connect(&controller, &NodeController::nodeConnected, this, &NodeWatcher::onNodeChanged);
    connect(&controller, &NodeController::nodeLost, this, &NodeWatcher::onNodeChanged);
    connect(&controller, &NodeController::nodeConfigChanged, this, &NodeWatcher::onNodeChanged);
    connect(&controller, &NodeController::nodeAuthenticated, this, &NodeWatcher::onAuthenticationChanged);
    connect(&controller, &NodeController::nodeUnauthenticated, this, &NodeWatcher::onAuthenticationChanged);
}

void NodeWatcher::setNodeKey(const NodeKey& key)
{
    if (key == m_key)
        return;
    // The key must be stored before refresh(), which looks the record up by it. keyChanged() then
    // lets a subclass adjust its state before listeners hear of the new node.
    m_key = key;
    refresh();
    keyChanged();
    emit nodeKeyChanged(key);
    emit nodeChanged();
}

void NodeWatcher::onNodeChanged(const NodeKey& key)
{
    // The controller reports changes of all its nodes; those for other keys are dropped here, as
    // is everything while no key is set.
    if (m_key.isNull() || !(key == m_key))
        return;
    refresh();
    emit nodeChanged();
}

void NodeWatcher::onAuthenticationChanged(const NodeKey& key)
{
    if (!m_key.isNull() && key == m_key)
        emit nodeChanged();
}

void NodeWatcher::refresh()
{
    const NodeInfo record = nodeInfo();
    // A node found neither locally nor in a cloud site is treated as gone, so nothing of its
    // earlier record remains in the cache.
    if (!onLocalNetwork(record) && !inCloudSite(record)) {
        m_cache = NodeInfo();
        m_settings = defaultSettings();
        m_settingsBlock = DisplaySettings();
        m_firmwareOk = false;
        m_insideSubnet = false;
        return;
    }
    m_cache = record;
    m_settingsBlock = record.settingsBlock;
    // Starts from the current settings, so fields not assigned below keep the value they had.
    ControllerSettings settings = m_settings;
    // Bits 0 and 16 of the status word are taken for every known node, bits 1 to 4 only in the
    // block below. A word of 0x1001B thus contributes 0x10001 first and 0x1A afterwards.
    settings.flags = ControllerSettings::Unedited | (record.statusWord & 0x10001u);
    settings.ipAddress = record.address.ip().toIPv4Address();
    // A negative prefix length means it is unknown and gives a mask of 0; a length of 24 gives
    // 255.255.255.0.
    settings.subnetMask = record.address.prefixLength() >= 0 ? record.address.netmask().toIPv4Address() : 0;
    settings.defaultGateway = record.gateway;
    // The remaining fields are taken only from a node on the local network that is inside the
    // subnet and whose firmware matches.
    if (onLocalNetwork(record) && !(record.flags & (OutsideSubnet | FirmwareMismatch))) {
        settings.flags |= record.statusWord & 0x1Eu;
        settings.logLevel = record.logLevel;
        settings.settingsValue1 = record.reserved1;
        settings.sntpServer = record.sntpServer;
        settings.sntpInterval = record.sntpInterval;
        settings.dnsServer1 = record.dns1;
        settings.dnsServer2 = record.dns2;
        settings.settingsValue2 = record.reserved2;
        settings.httpPort = record.webPort;
        settings.httpsPort = record.secureWebPort;
    }
    m_settings = settings;
    m_firmwareOk = !(record.flags & FirmwareMismatch);
    m_insideSubnet = !(record.flags & OutsideSubnet);
}

NodeInfo NodeWatcher::nodeInfo() const
{
    return m_key.isNull() ? NodeInfo() : m_controller.nodeInfo(m_key);
}

QString NodeWatcher::transferFailureText(int result) const
{
    const NodeInfo info = nodeInfo();
    // A cut transfer ended for the error of that moment, not for the one a
    // reconnection met since.
    const QAbstractSocket::SocketError cause = info.transferCut ? info.transferCutError : info.connectionError;
    // Only a reset transfer with a known socket error is explained by that error; every other
    // result uses its own text.
    if (result == NodeEntry::TransferReset && cause != QAbstractSocket::UnknownSocketError)
        return Pellin::socketErrorText(cause);
    return NodeEntry::transferResultText(result);
}

// The first matching finding decides the text, so the order runs from specific findings to the
// general advice at the end. Moving a later test up would hide a more precise answer.
QString NodeWatcher::offlineText() const
{
    // Another unit answers where this one was looked for: say which, since
    // checking the cable would not help.
    if (const auto other = m_controller.directAnswerOtherThan(m_key))
        return tr("%1 is not online: the controller at %2 answers with the serial number %3, not %4. Check the "
                  "address, or choose that controller with Change Controller; nothing of the project was changed.")
            .arg(displayName(), other->first, other->second.getSerialNumber(), m_key.getSerialNumber());
    // What answers at its address speaks something else: a web server or
    // another program took the port, or the port is not the controller's.
    if (const QStringList others = m_controller.otherProtocolAddresses(m_key); !others.isEmpty())
        return tr("%1 is not online: what answers at %2 is not a %3, it sends something else than a controller's "
                  "messages. Check the address and its port; nothing of the project was changed.")
            .arg(displayName(), others.join(QStringLiteral(", ")), typeName());
    // What listens at its address opens no session: no controller, or one
    // that cannot answer now (busy, cut off from its network) looks the same
    // from here, so neither is claimed.
    if (const QStringList others = m_controller.nonControllerAddresses(m_key); !others.isEmpty())
        return tr("%1 is not online: %2 takes the connection but opens no session: no controller listens there, or "
                  "it cannot answer now. Check the address and its port; nothing of the project was changed.")
            .arg(displayName(), others.join(QStringLiteral(", ")));
    // Its own session named it another unit, and was closed for it.
    if (const auto named = m_controller.answeredAsAnother(m_key))
        return tr("%1 is not online: its session answered as the controller %2, not %3, and was closed. Check "
                  "which controller is at its address, or choose %2 with Change Controller; nothing of the project "
                  "was changed.")
            .arg(displayName(), named->getSerialNumber(), m_key.getSerialNumber());
    // Reached, its session open, the unit still to name itself: said as
    // its card says it, not as a unit to look for.
    if (m_controller.connectionState(m_key) == NodeController::ConnectionState::Identifying)
        return tr("%1 is connected and has not said yet which controller it is: wait a moment until it has.")
            .arg(displayName());
    return tr("%1 is not online. Check that it is switched on and connected to the network.").arg(displayName());
}

bool NodeWatcher::isDirectlyConnected() const
{
    return onLocalNetwork(nodeInfo());
}

bool NodeWatcher::isOnline() const
{
    const NodeInfo record = nodeInfo();
    // A local address is enough. A cloud node also needs either its online mark or link state 3,
    // since being listed in a site does not mean that it can be reached.
    return onLocalNetwork(record) || (inCloudSite(record) && (record.cloudOnline != 0 || record.cloudLinkState == 3));
}

bool NodeWatcher::isInCloudSite() const
{
    return inCloudSite(nodeInfo());
}

bool NodeWatcher::isConnected() const
{
    return !m_key.isNull() && m_controller.isConnected(m_key);
}

bool NodeWatcher::awaitsIdentity() const
{
    return !m_key.isNull() && m_controller.awaitsIdentity(m_key);
}

bool NodeWatcher::hasProject() const
{
    const NodeInfo record = nodeInfo();
    // Both branches need the Uninitialised flag clear; a node known neither locally nor in a cloud
    // site has no project.
    if (onLocalNetwork(record))
        return !(record.flags & Uninitialised);
    return !(record.flags & Uninitialised) && inCloudSite(record);
}

bool NodeWatcher::isLoggedIn() const
{
    return !m_key.isNull() && m_controller.isAuthenticated(m_key);
}

bool NodeWatcher::isRememberedLoginUnderWay() const
{
    return !m_key.isNull() && m_controller.isRememberedLoginUnderWay(m_key);
}

bool NodeWatcher::isInTestMode() const
{
    return m_cache.testMode != 0;
}

bool NodeWatcher::isBusy() const
{
    return (nodeInfo().flags & Busy) != 0;
}

std::uint8_t NodeWatcher::variant() const
{
    const NodeInfo record = nodeInfo();
    // An unknown node has variant 0, and typeName() and displayName() build their texts with that.
    return onLocalNetwork(record) || inCloudSite(record) ? record.variant : 0;
}

QString NodeWatcher::typeName() const
{
    return m_key.visitType(variant(), false);
}

QString NodeWatcher::displayName() const
{
    return m_key.displayName(variant());
}

bool NodeWatcher::isRunningProject(const QUuid& project) const
{
    // The null test keeps a node without a project from matching a null id. A node with applied
    // overrides does not count as running the project, even if the ids agree.
    return !m_key.isNull() && (m_cache.statusWord & NodeInfo::ProjectRunningBit) && !m_cache.status.projectUuid.isNull()
           && m_cache.status.projectUuid == project && !m_controller.hasAppliedOverrides(m_key);
}

bool NodeWatcher::hasUnappliedOverrides(const QUuid& project) const
{
    // Inherits every condition of isRunningProject(), so held overrides of a different project
    // answer false.
    return isRunningProject(project) && (m_cache.statusWord & NodeInfo::OverridesHeldBit);
}

QString NodeWatcher::cloudSiteId() const
{
    return nodeInfo().cloudSiteId;
}

bool NodeWatcher::mayUploadViaCloud() const
{
    return (nodeInfo().cloudPermissions & 0x1u) != 0;
}

int NodeWatcher::userCount() const
{
    return static_cast<int>(m_cache.status.users.size());
}

int NodeWatcher::adminCount() const
{
    int admins = 0;
    // Counts the users whose mask has bit 0x4: masks 0x7, 0x3 and 0x1 give one administrator.
    for (const auto& [name, groups] : m_cache.status.users)
        admins += (groups & 0x4u) ? 1 : 0;
    return admins;
}

std::uint32_t NodeWatcher::userGroups(const QString& name) const
{
    const auto it = m_cache.status.users.find(name);
    // An unknown name gives 0, the same as a user without groups; use hasUser() to tell them
    // apart.
    return it == m_cache.status.users.end() ? 0 : it->second;
}

bool NodeWatcher::isAdmin(const QString& name) const
{
    return (userGroups(name) & 0x4u) != 0;
}

std::uint32_t NodeWatcher::guestGroups() const
{
    return m_cache.status.guestGroups;
}

bool NodeWatcher::hasUser(const QString& name) const
{
    return !m_key.isNull() && m_controller.hasUser(m_key, name);
}

bool NodeWatcher::isLoggedInAs(const QString& name) const
{
    return !m_key.isNull() && m_controller.isLoggedInAs(m_key, name);
}

QDateTime NodeWatcher::nodeTimeUtc() const
{
    // Advances the last reported clock by the time since it arrived, in whole seconds. Received at
    // 5000 ms and asked at 12500 ms, a clock of 1000 gives 1007.
    const std::int64_t elapsed = (m_controller.uptime() - m_cache.clockReceivedAt) / 1000;
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(m_cache.status.clockSeconds) + elapsed, QTimeZone::utc());
}

QDateTime NodeWatcher::nodeLocalTime() const
{
    return toNodeLocalTime(nodeTimeUtc());
}

QDateTime NodeWatcher::toNodeLocalTime(const QDateTime& time) const
{
    // Shifts the value but keeps its time spec, so a UTC time still calls itself UTC afterwards.
    // Use the result for display, not for comparing instants. An offset of 90 minutes adds 5400
    // seconds.
    return time.addSecs(qint64(m_cache.status.utcOffsetMinutes) * 60);
}

bool NodeWatcher::isClockInSync(std::int64_t seconds) const
{
    const qint64 difference = nodeTimeUtc().secsTo(QDateTime::currentDateTimeUtc());
    // The difference is negative when the node runs ahead, hence the absolute value; a difference
    // of exactly the given seconds still counts as in sync.
    return std::llabs(difference) <= seconds;
}

QString NodeWatcher::timeFormat()
{
    // The program's one locale, as every other time the program shows.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // The long format carries a time zone mark, which would not name the node's zone. Removing it
    // turns "h:mm:ss AP t" into "h:mm:ss AP" once the trailing space is trimmed.
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString NodeWatcher::dateText(const QDate& date)
{
    return Pellin::dateWithNames(date, Pellin::shortDateFormat());
}

QString NodeWatcher::timeText(const QTime& time)
{
    return QLocale().toString(time, timeFormat());
}

QString NodeWatcher::dateTimeText(const QDateTime& time) const
{
    // The time must already be shifted to the node's zone; only the label is derived here. An
    // offset of 330 minutes reads GMT+5.5, -210 reads GMT-3.5 with the sign coming from the
    // number, and 0 reads plain GMT.
    const int offset = m_cache.status.utcOffsetMinutes;
    QString zone = QStringLiteral("GMT");
    if (offset > 0)
        zone += QLatin1Char('+') + QString::number(offset / 60.0, 'g', 6);
    else if (offset < 0)
        zone += QString::number(offset / 60.0, 'g', 6);
    return dateText(time.date()) + QLatin1Char(' ') + timeText(time.time()) + QStringLiteral(" (") + zone
           + QLatin1Char(')');
}

QString NodeWatcher::nodeLocalTimeText() const
{
    return dateTimeText(nodeLocalTime());
}

QString NodeWatcher::currentNodeTimeText() const
{
    // Shows this computer's clock in the node's zone, whereas nodeLocalTimeText() shows the node's
    // own clock.
    return dateTimeText(toNodeLocalTime(QDateTime::currentDateTimeUtc()));
}
