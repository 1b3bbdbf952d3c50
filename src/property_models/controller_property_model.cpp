/*
 * Mirrors the unit assigned to controller 0 into read-only panel properties and keeps a set of
 * actions in step with it. The serial number read from the archive becomes the watcher's node key,
 * and the watcher's reports then come back through onNodeChanged, which stores them in members and
 * status bits. The value and flags methods answer mostly from that stored state, so a handler
 * stores a new value first and announces it afterwards. Network-wide signals and the remote-site
 * connection refresh only the parts they touch. The owner drives the project side by calling
 * activate, the two change handlers and deactivate.
 */
#include "property_models/controller_property_model.h"

#include "appengine/services/remote_site_status.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_provenance.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "node_network/node_watcher.h"
#include "style/desktop_opener.h"
#include "style/icons.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace {

// The node key type of the maker's controllers.
constexpr std::uint8_t ControllerKeyType = 7;

// The fourth byte carries two values: its top two bits are the release kind and the bits kept by
// NumberMask are the number. A fourth byte of 0x85, for example, gives kind 2, since 0x85 >> 6 is
// 2.
SoftwareVersion versionOf(const std::array<std::uint8_t, 4>& bytes)
{
    return SoftwareVersion(bytes[0], bytes[1], bytes[2], static_cast<SoftwareVersion::Kind>(bytes[3] >> 6),
                           bytes[3] & SoftwareVersion::NumberMask);
}

} // namespace

ControllerPropertyModel::ControllerPropertyModel(NodeController& nodes, RemoteSiteStatus& remoteSite, QObject* parent)
    : VeskoPropertyModel(parent)
    , m_nodes(nodes)
    , m_remoteSite(remoteSite)
{
    m_watcher = std::make_unique<NodeWatcher>(nodes);
    // The watcher has to exist before this connection and before any handler below can run, as
    // they all ask it for the node key or the unit's state.
    connect(m_watcher.get(), &NodeWatcher::nodeChanged, this, &ControllerPropertyModel::onNodeChanged);
    // Another unit found at the project's address is said on the panel.
    connect(&nodes, &NodeController::nodeFound, this, &ControllerPropertyModel::refreshConnection);
    // So is something else answering there, and its end.
    connect(&nodes, &NodeController::directAddressesChanged, this, &ControllerPropertyModel::refreshConnection);
    // And where it is looked for.
    connect(&nodes, &NodeController::soughtAddressesChanged, this, &ControllerPropertyModel::refreshConnection);
    // A refused automatic log-in is said beside the connection, not left to
    // "Log in..." alone.
    connect(&nodes, &NodeController::automaticLoginRefused, this, &ControllerPropertyModel::refreshConnection);
    // An upload's end decides whether the controller took it.
    connect(&nodes, &NodeController::nodeUploadResult, this, [this](const NodeKey& key) {
        // The signal carries the key of whichever unit the upload went to, so results for other
        // units are dropped here. For this unit the state is worked out again, because an
        // unfinished upload overrides what the unit reports.
        if (key == m_watcher->nodeKey())
            updateProjectState();
    });
    connect(&remoteSite, &RemoteSiteStatus::connectedToSiteChanged, this,
            &ControllerPropertyModel::onRemoteSiteConnectionChanged);
    // The order matters: retranslate writes through the action pointers without testing them, so
    // makeActions must have filled the array first.
    makeActions();
    retranslate();
}

// Defined here, where NodeWatcher and QMenu are complete types. The header only forward-declares
// them, and the unique_ptr members could not delete them from there.
ControllerPropertyModel::~ControllerPropertyModel() = default;

void ControllerPropertyModel::makeActions()
{
    // ConfigureInputsAction is the last action id and also sizes the array, so an id added after
    // it needs both this bound and the array size moved along.
    for (int id = 0; id <= ConfigureInputsAction; ++id) {
        if (id == BeaconAction || id == ConfigureRemoteSiteAction)
            continue; // offered by the beacon and the remote-site services
        // Each action is a child of the model and is deleted with it. The two skipped slots stay
        // null, so nothing may dereference them; the action method answers for those ids before it
        // looks in the array.
        m_actions[id] = new QAction(this);
        m_actions[id]->setObjectName(QStringLiteral("controllerAction%1").arg(id));
    }
    connect(m_actions[ChangeControllerAction], &QAction::triggered, this,
            [this] { launch(Helper::AssignController, {}); });
    // Disabled until a project is open.
    m_actions[UploadProjectAction]->setEnabled(false);
    m_actions[UploadProjectAction]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(m_actions[UploadProjectAction], &QAction::triggered, this, &ControllerPropertyModel::uploadProject);
    // These three helpers differ only in their id and take the serial number as their one
    // argument, so a table connects them in a single loop.
    const std::pair<Action, Helper> serialHelpers[] = {
        {ReloadFirmwareAction, Helper::ReloadFirmware},
        {ConfigureControllerAction, Helper::ConfigureController},
        {ViewLogAction, Helper::ViewLog},
    };
    for (const auto& entry : serialHelpers) {
        // The helper is copied out of the table so that the lambda owns its value, as the table is
        // gone once this method returns. The serial number is read through the model when the
        // action is triggered, so a later change of controller is followed.
        const Helper helper = entry.second;
        connect(m_actions[entry.first], &QAction::triggered, this,
                [this, helper] { launch(helper, {m_serialNumber}); });
    }
    connect(m_actions[DownloadAndApplyAction], &QAction::triggered, this,
            [this] { launch(Helper::DownloadAndApplyOverrides, {m_serialNumber}); });
    // Stays off until a report says that the unit runs the open project; onNodeChanged then sets
    // it from RunningBit.
    m_actions[DownloadAndApplyAction]->setEnabled(false);
    connect(m_actions[ConfigureInputsAction], &QAction::triggered, this,
            [this] { launch(Helper::ConfigureInputs, {}); });
    connect(m_actions[ViewWebInterfaceAction], &QAction::triggered, this, &ControllerPropertyModel::openWebInterface);
    connect(m_actions[AddToRemoteSiteAction], &QAction::triggered, this,
            [this] { launch(Helper::AddToCloudSite, {nodeKeyArgument()}); });
    // Hidden until updateActions has a remote-site connection and a cloud status to judge by. The
    // log-in, log-out and menu actions start hidden in the same way.
    m_actions[AddToRemoteSiteAction]->setVisible(false);
    connect(m_actions[LogInAction], &QAction::triggered, this,
            [this] { launch(Helper::AuthenticateUser, {nodeKeyArgument()}); });
    m_actions[LogInAction]->setVisible(false);
    m_switchUser = new QAction(this);
    // Switching the user starts the same helper as logging in, with the same key. It is a separate
    // action so that it can carry its own text inside the menu.
    connect(m_switchUser, &QAction::triggered, this, [this] { launch(Helper::AuthenticateUser, {nodeKeyArgument()}); });
    // Logging out needs no helper: the request goes straight to the node controller.
    connect(m_actions[LogOutAction], &QAction::triggered, this, [this] { m_nodes.logout(m_watcher->nodeKey()); });
    m_actions[LogOutAction]->setVisible(false);
    // The menu has no parent, so the unique_ptr is its sole owner. Adding an action to a menu does
    // not hand over ownership, and both entries stay children of the model.
    m_authenticationMenu = std::make_unique<QMenu>();
    m_authenticationMenu->addAction(m_switchUser);
    m_authenticationMenu->addAction(m_actions[LogOutAction]);
    m_actions[AuthenticationMenuAction]->setMenu(m_authenticationMenu.get());
    m_actions[AuthenticationMenuAction]->setVisible(false);
}

QAction* ControllerPropertyModel::action(int index) const
{
    // The remote-site connection's own action is offered among the unit's.
    if (index == ConfigureRemoteSiteAction)
        return m_remoteSite.configureAction();
    if (index == BeaconAction)
        return m_beacon;
    // An index outside the enum gives null instead of reading past the array. The beacon above can
    // be null as well, until setBeaconAction has been called.
    return index >= 0 && index <= ConfigureInputsAction ? m_actions[std::size_t(index)] : nullptr;
}

void ControllerPropertyModel::retranslate()
{
    // The tooltip is the text with the description on a second line, as in "Log out" followed by
    // "End secure access for this session". With an empty description, as for the remote-site
    // action, it is the text alone, without a trailing line break.
    auto set = [this](int id, const QString& text, const QString& description) {
        m_actions[id]->setText(text);
        m_actions[id]->setStatusTip(description);
        m_actions[id]->setToolTip(description.isEmpty() ? text : text + QLatin1Char('\n') + description);
    };
    const QString product = tr("controller");
    set(ChangeControllerAction, tr("Change controller..."), tr("Select a different %1").arg(product));
    set(UploadProjectAction, tr("Upload project..."), tr("Upload current programming to the controller"));
    set(ReloadFirmwareAction, tr("Reload firmware..."), tr("Reload controller firmware to match current software"));
    set(ConfigureControllerAction, tr("Configure controller..."), tr("View and manage controller settings"));
    set(ViewLogAction, tr("View log..."), tr("View recent controller activity"));
    set(ViewWebInterfaceAction, tr("View web interface"),
        tr("Access the controller's web pages for troubleshooting and status information"));
    set(AddToRemoteSiteAction, tr("Add to Remote Site..."), QString());
    set(LogInAction, tr("Log in..."), tr("Security is enabled: log in to access restricted functions"));
    set(LogOutAction, tr("Log out"), tr("End secure access for this session"));
    set(DownloadAndApplyAction, tr("Download and apply..."),
        tr("Download overrides from the device and apply them to the project"));
    set(ConfigureInputsAction, tr("Configure inputs..."),
        tr("Choose between analog, digital and contact closure for %1 inputs").arg(product));
    m_switchUser->setText(tr("Switch User..."));
}

void ControllerPropertyModel::updateIcons()
{
    const std::vector<Icons::Variant> normal{{QIcon::Normal, QIcon::Off}};
    // The web interface action is switched off while the unit is offline and so needs a disabled
    // picture too.
    const std::vector<Icons::Variant> withDisabled{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_actions[ReloadFirmwareAction]->setIcon(Icons::loadIcon(QStringLiteral("upload_firmware"), normal));
    m_actions[ConfigureControllerAction]->setIcon(Icons::loadIcon(QStringLiteral("configure_controller"), normal));
    m_actions[ViewLogAction]->setIcon(Icons::loadIcon(QStringLiteral("view_log"), normal));
    m_actions[ViewWebInterfaceAction]->setIcon(Icons::loadIcon(QStringLiteral("view_web_interface"), withDisabled));
    m_actions[LogInAction]->setIcon(Icons::loadIcon(QStringLiteral("log_in"), normal));
    m_actions[AuthenticationMenuAction]->setIcon(Icons::loadIcon(QStringLiteral("log_out"), normal));
    // The upload icon depends on the project state as well as on the theme, so its choice is left
    // to the method that state changes also call.
    updateUploadIcon();
}

void ControllerPropertyModel::updateUploadIcon()
{
    // A unit running the open project is left at NoStatus by updateProjectState, so NoStatus has
    // to count as clean. An offline unit has NoStatus too and therefore shows the plain icon.
    const bool clean = m_projectState == NoStatus || m_projectState == SameVersion;
    m_actions[UploadProjectAction]->setIcon(
        Icons::loadIcon(clean ? QStringLiteral("upload_project") : QStringLiteral("upload_project_dirty"),
                        {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
}

QVariant ControllerPropertyModel::nodeKeyArgument() const
{
    // The key is wrapped at the moment of the call, so a helper gets the unit that is followed
    // when its action is triggered.
    return QVariant::fromValue(m_watcher->nodeKey());
}

void ControllerPropertyModel::launch(Helper helper, const QVariantList& arguments)
{
    // Without a launcher the request is dropped silently, and the actions can be triggered before
    // one is set.
    if (m_launcher)
        m_launcher(helper, arguments);
}

void ControllerPropertyModel::uploadProject()
{
    // One upload at a time: the action stays off while its helper runs.
    QAction* upload = m_actions[UploadProjectAction];
    if (!upload->isEnabled())
        return;
    // This relies on the launcher returning only when the helper has ended. One that returned
    // early would let the next line but one switch the action on again while the upload still ran.
    upload->setEnabled(false);
    launch(Helper::UploadProject, {m_serialNumber});
    upload->setEnabled(true);
}

void ControllerPropertyModel::openWebInterface()
{
    // The address is kept from the last report, so the online bit is tested as well: a unit that
    // has gone offline may still have a stored address.
    if (hasStatus(OnlineBit) && m_webInterfaceUrl.isValid() && !m_webInterfaceUrl.isEmpty())
        DesktopOpener::open(m_webInterfaceUrl);
}

void ControllerPropertyModel::updateActions()
{
    const bool online = hasStatus(OnlineBit);
    m_actions[ViewWebInterfaceAction]->setEnabled(online && !m_webInterfaceUrl.isEmpty());
    // Security counts as on only for an online unit with at least one user account. With two
    // accounts and nobody logged in, "Log in..." shows while log-out and its menu hide; after a
    // log-in they swap; offline, all three are hidden.
    const bool secured = online && m_watcher->userCount() != 0;
    const bool loggedIn = m_watcher->isLoggedIn();
    m_actions[LogInAction]->setVisible(secured && !loggedIn);
    m_actions[LogOutAction]->setVisible(secured && loggedIn);
    m_actions[AuthenticationMenuAction]->setVisible(secured && loggedIn);
    // A unit already in a cloud site, or reporting a cloud link, is not
    // offered again.
    m_actions[AddToRemoteSiteAction]->setVisible(m_remoteSite.isConnectedToSite()
                                                 && !(m_cloudStatus & (Cloud::CloudDevice | Cloud::CloudLinkReported)));
}

// Without a serial number there is no assigned unit and the text is empty. A unit that has no
// stored name is shown under the watcher's display name.
QString ControllerPropertyModel::deviceNameText() const
{
    if (!m_deviceName.isEmpty())
        return m_deviceName + QStringLiteral(" (") + m_serialNumber + QLatin1Char(')');
    if (!m_serialNumber.isEmpty())
        return m_watcher->displayName();
    return {};
}

bool ControllerPropertyModel::lostOnLocalNetwork() const
{
    // The table keeps a unit heard on the network for a while after its
    // session broke (a cut, a crash): the panel's headline then says offline,
    // as its connection line says lost, rather than online beside it.
    const NodeController::ConnectionState state = m_nodes.connectionState(m_watcher->nodeKey());
    // A unit that is reached through a cloud site is not lost, even though its local session is
    // down.
    return (state == NodeController::ConnectionState::Lost || state == NodeController::ConnectionState::HeldElsewhere)
           && !m_watcher->isInCloudSite();
}

QVariant ControllerPropertyModel::value(unsigned propertyId) const
{
    // The online bit alone decides whether the reported values are given out. An invalid QVariant
    // means that there is nothing to show, which differs from a false or empty value.
    const bool online = hasStatus(OnlineBit);
    switch (propertyId) {
    case DeviceName: return deviceNameText();
    case SerialNumber: return m_serialNumber;
    case ChannelCapacity: return m_channelCapacity;
    case Online:
        // There are three answers: none without an assigned controller, otherwise true or false.
        // It can be false while the online bit is set, when the local session is lost, and the
        // other online-dependent values then remain available.
        return m_serialNumber.isEmpty() ? QVariant() : QVariant(online && !lostOnLocalNetwork());
    case DirectlyConnected: return online ? QVariant(hasStatus(DirectBit)) : QVariant();
    case HoldsOverrides: return hasStatus(OverridesBit);
    case CloudStatus:
        return m_remoteSite.isConnectedToSite() ? QVariant::fromValue(m_cloudStatus) : QVariant();
    case InRemoteSite: return hasStatus(RemoteSiteBit);
    case RemoteSiteName: return m_remoteSiteName;
    case FirmwareVersion: return online ? QVariant::fromValue(m_firmware) : QVariant();
    // A stored address is given out only for a directly connected unit, so one reported over
    // another route stays hidden.
    case IpAddress: return hasStatus(DirectBit) ? QVariant(m_ipAddress) : QVariant();
    case RunningProjectState: return online ? QVariant::fromValue(m_projectState) : QVariant();
    case RunningProjectName: return online ? QVariant(m_runningProjectName) : QVariant();
    case Connection: return m_serialNumber.isEmpty() ? QVariant() : QVariant(m_connectionText);
    case Security:
        return online && m_withoutSecurity ? QVariant(tr("Security is disabled. Add a user to enable security."))
                                           : QVariant();
    default: return {};
    }
}

AbstractPropertyModel::Flags ControllerPropertyModel::flags(unsigned propertyId) const
{
    // A row that has nothing to show loses Visible and keeps Enabled. The conditions mirror those
    // in the value method, so a change to one usually needs the other changed too.
    const bool online = hasStatus(OnlineBit);
    switch (propertyId) {
    case ChannelCapacity: return m_serialNumber.isEmpty() ? Flags(Enabled) : Flags(Enabled | Visible);
    case CloudStatus: {
        const bool shown = m_remoteSite.isConnectedToSite() && (online || hasStatus(CloudSiteBit));
        return shown ? Flags(Enabled | Visible) : Flags(Enabled);
    }
    case InRemoteSite: {
        const RemoteSiteStatus& site = m_remoteSite;
        // The two flags have separate sources here: the connection makes the row visible, and a
        // known site id makes it enabled. The row can therefore be visible but disabled, or the
        // other way round.
        Flags flags = site.isConnectedToSite() ? Flags(Visible) : Flags(NoFlags);
        if (site.hasSiteId())
            flags |= Enabled;
        return flags;
    }
    case FirmwareVersion: return online ? Flags(Enabled | Visible) : Flags(Enabled);
    case IpAddress: return hasStatus(DirectBit) ? Flags(Enabled | Visible) : Flags(Enabled);
    case RunningProjectState:
        // NoStatus has no sentence to show, so the row is hidden even for an online unit.
        return online && m_projectState != NoStatus ? Flags(Enabled | Visible) : Flags(Enabled);
    default: return Flags(Enabled | Visible);
    }
}

std::vector<unsigned> ControllerPropertyModel::propertyIds() const
{
    std::vector<unsigned> ids;
    // The ids must stay contiguous from DeviceName to Security. A property added after Security is
    // left out, also from the announcements in deactivate, until this bound moves.
    for (unsigned id = DeviceName; id <= Security; ++id)
        ids.push_back(id);
    return ids;
}

void ControllerPropertyModel::activate()
{
    // The controller comes first, because it gives the watcher the key that the project state is
    // then worked out from.
    refreshFromController();
    onProjectProvenanceChanged();
    m_actions[UploadProjectAction]->setEnabled(true);
}

void ControllerPropertyModel::onControllerChanged()
{
    refreshFromController();
}

void ControllerPropertyModel::refreshFromController()
{
    const auto controller = Archive::findObject<Controller>(0, 0);
    // A project without controller 0 reads as an empty serial number, and further down as a
    // capacity of 0, the same values as after a deactivation.
    const QString serial = controller ? controller->getSerialNumber(0) : QString();
    if (serial != m_serialNumber) {
        // The serial number is stored before the watcher gets its key, so handlers run by the
        // watcher's announcement already see the new unit.
        m_serialNumber = serial;
        // The watcher announces the node it now follows.
        m_watcher->setNodeKey(NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerKeyType), serial));
        for (unsigned id : {DeviceName, SerialNumber, Online, DirectlyConnected})
            notifyValueChanged(id);
        for (unsigned id : {ChannelCapacity, FirmwareVersion, IpAddress, RunningProjectState, RunningProjectName})
            notifyFlagsChanged(id);
    }
    const unsigned capacity = controller ? controller->getPatchCapacity() : 0;
    // Compared apart from the serial number, since the capacity can change while the same unit
    // stays assigned.
    if (capacity != m_channelCapacity) {
        m_channelCapacity = capacity;
        notifyValueChanged(ChannelCapacity);
    }
}

void ControllerPropertyModel::onProjectProvenanceChanged()
{
    const auto provenance = Archive::findObject<ProjectProvenance>(ProjectProvenance::SingletonId, 0);
    m_latestRevision = provenance ? provenance->getLatestRevision() : 0;
    updateProjectState();
}

void ControllerPropertyModel::deactivate()
{
    m_deviceName.clear();
    m_serialNumber.clear();
    m_ipAddress.clear();
    m_runningProjectName.clear();
    m_firmware = SoftwareVersion();
    m_cloudStatus = {};
    m_remoteSiteName.clear();
    m_channelCapacity = 0;
    // The members are reset directly, without announcing each one; the loop below announces every
    // property once they all hold their empty values.
    m_statusBits = 0;
    m_projectState = NoStatus;
    updateUploadIcon();
    m_latestRevision = 0;
    // The null key: no unit, so nothing is online.
    m_watcher->setNodeKey(NodeKey());
    for (unsigned id : propertyIds()) {
        notifyValueChanged(id);
        notifyFlagsChanged(id);
    }
    m_actions[UploadProjectAction]->setEnabled(false);
    m_actions[DownloadAndApplyAction]->setEnabled(false);
    m_webInterfaceUrl.clear();
    // Comes last, as it reads the status bits, the cloud status and the web address, all of which
    // have been reset by now.
    updateActions();
}

void ControllerPropertyModel::refreshConnection()
{
    const NodeController& nodes = m_nodes;
    const NodeKey& key = m_watcher->nodeKey();
    // The card's words, where it is looked for among them.
    QString connection = nodes.connectionLine(key);
    // Something else answers at the address the project names: why it is
    // not reached.
    if (!nodes.otherAnswerLine(key).isEmpty())
        connection += QLatin1Char('\n') + m_watcher->offlineText();
    // Found at an address the project no longer names: nothing looks for it
    // there again.
    if (const auto address = nodes.unnamedDirectAddress(key))
        connection += QLatin1Char('\n')
                      + tr("No address of the project reaches %1: it was found at %2, which was removed. Add its "
                           "address again in Change controller, finding it by its IP address or host name.")
                            .arg(m_watcher->displayName(), *address);
    // The refusal is mentioned only while nobody is logged in, so a later successful log-in
    // removes the line at the next refresh.
    if (const QString refused = nodes.refusedAutomaticLogin(key); !refused.isEmpty() && !m_watcher->isLoggedIn())
        connection +=
            QLatin1Char('\n')
            + tr("%1 refused the automatic log-in as \"%2\": log in again.").arg(m_watcher->displayName(), refused);
    // The network-wide signals lead here without a check of which unit they concern, so the text
    // is compared and the panel hears only of real changes.
    if (connection != m_connectionText) {
        m_connectionText = connection;
        notifyValueChanged(Connection);
    }
}

void ControllerPropertyModel::onNodeChanged()
{
    // Returns true only when the bit flips, and has stored it by then. If the unit was online and
    // reports online again, the result is false and nothing is announced; the first offline report
    // gives true.
    auto setBit = [this](StatusBit bit, bool on) {
        if (hasStatus(bit) == on)
            return false;
        m_statusBits = on ? (m_statusBits | bit) : (m_statusBits & ~bit);
        return true;
    };
    refreshConnection();
    if (setBit(OnlineBit, m_watcher->isOnline())) {
        // These properties have values or flags that depend on the online bit, so they are
        // announced even if the unit's own data stayed the same.
        notifyValueChanged(Online);
        notifyValueChanged(Security);
        notifyValueChanged(DirectlyConnected);
        for (unsigned id : {CloudStatus, FirmwareVersion, RunningProjectState, RunningProjectName})
            notifyFlagsChanged(id);
    }
    if (setBit(DirectBit, m_watcher->isDirectlyConnected())) {
        notifyValueChanged(DirectlyConnected);
        notifyValueChanged(IpAddress);
        notifyFlagsChanged(IpAddress);
    }
    if (setBit(CloudSiteBit, m_watcher->isInCloudSite()))
        notifyFlagsChanged(CloudStatus);
    const QUuid project = Archive::getDatabaseUniqueId();
    // The result is ignored because no property shows this bit; it only decides whether overrides
    // can be downloaded.
    setBit(RunningBit, m_watcher->isRunningProject(project));
    if (setBit(OverridesBit, m_watcher->hasUnappliedOverrides(project)))
        notifyValueChanged(HoldsOverrides);
    m_actions[DownloadAndApplyAction]->setEnabled(hasStatus(RunningBit));

    const NodeInfo info = m_watcher->nodeInfo();
    updateRemoteSite(info);
    if (runsWithoutSecurity(info) != m_withoutSecurity) {
        // Inverting is enough, as the branch is entered only when the stored flag and the reported
        // one differ.
        m_withoutSecurity = !m_withoutSecurity;
        notifyValueChanged(Security);
    }
    const SoftwareVersion firmware = versionOf(info.firmwareVersion);
    if (!(firmware == m_firmware)) {
        m_firmware = firmware;
        notifyValueChanged(FirmwareVersion);
    }
    // A null address becomes an empty string, so a unit without one compares equal to the cleared
    // state.
    const QString address = info.address.ip().isNull() ? QString() : info.address.ip().toString();
    if (address != m_ipAddress) {
        m_ipAddress = address;
        notifyValueChanged(IpAddress);
    }
    if (info.status.projectText != m_runningProjectName) {
        m_runningProjectName = info.status.projectText;
        notifyValueChanged(RunningProjectName);
    }
    m_webInterfaceUrl = nodeWebAddress(info);
    // Runs once the online bit and the running project's name are stored, because projectStateText
    // reads both and a listener may ask for it when the state is announced.
    updateProjectState();
    updateActions();
}

void ControllerPropertyModel::updateRemoteSite(const NodeInfo& info)
{
    const Cloud::DeviceStatus cloud(nodeCloudSummary(info));
    if (cloud != m_cloudStatus) {
        m_cloudStatus = cloud;
        notifyValueChanged(CloudStatus);
    }
    // RemoteSiteBit comes from the cloud summary in the unit's report, whereas CloudSiteBit comes
    // from the watcher. They are kept apart because they drive different rows.
    const bool inSite = cloud.testFlag(Cloud::CloudDevice);
    if (inSite != hasStatus(RemoteSiteBit)) {
        m_statusBits = inSite ? (m_statusBits | RemoteSiteBit) : (m_statusBits & ~RemoteSiteBit);
        // The name is looked up when the unit enters a site and emptied when it leaves, so it is
        // stored before the two announcements that follow.
        m_remoteSiteName = inSite ? m_remoteSite.cloudSiteName(info.cloudSiteId) : QString();
        notifyValueChanged(InRemoteSite);
        notifyValueChanged(RemoteSiteName);
    }
}

void ControllerPropertyModel::onRemoteSiteConnectionChanged()
{
    // Without a connection there is no cloud status to show: the row goes
    // at once, not at the unit's next report.
    notifyValueChanged(CloudStatus);
    // Both rows take their visibility from the connection, so their flags are announced although
    // nothing about the unit has changed.
    notifyFlagsChanged(CloudStatus);
    notifyFlagsChanged(InRemoteSite);
    updateActions();
}

QString ControllerPropertyModel::projectStateText(const QString& controllerName) const
{
    if (!hasStatus(OnlineBit))
        return {};
    switch (m_projectState) {
    case NoProject: return tr("There is no project on %1.").arg(controllerName);
    case TestPattern:
        return tr("%1 is running a test pattern. To see your programming, turn the rotary dial to %2.")
            .arg(controllerName, tr("the project position"));
    case DifferentProject:
        // Both names go into a single arg call, which replaces the markers in one pass. With
        // chained calls, a controller name containing "%2" would itself be filled in.
        return m_runningProjectName.isEmpty()
                   ? tr("%1 is running a different project.").arg(controllerName)
                   : tr("%1 is running a different project (%2).").arg(controllerName, m_runningProjectName);
    case OlderVersion: return tr("%1 is running an older version of this project.").arg(controllerName);
    case NewerVersion: return tr("%1 is running a newer version of this project.").arg(controllerName);
    case SameVersion: return tr("%1 is running this project.").arg(controllerName);
    case UnfinishedUpload: return unfinishedUploadText(controllerName);
    case NoStatus: break;
    }
    return {};
}

QString ControllerPropertyModel::unfinishedUploadText(const QString& controllerName) const
{
    const QUuid running = m_watcher->cachedStatus().projectUuid;
    QString holds;
    // The null id has to be tested first, as it means that the unit holds no project at all. Only
    // then does comparing with the open project tell an earlier upload of it from a different
    // project.
    if (running.isNull())
        holds = tr("it has no project.");
    else if (running == Archive::getDatabaseUniqueId())
        holds = tr("it still runs this project as uploaded before.");
    else if (m_runningProjectName.isEmpty())
        holds = tr("it still runs a different project.");
    else
        holds = tr("it still runs a different project (%1).").arg(m_runningProjectName);
    // The controller name fills both %1 markers, and the clause chosen above fills %2.
    return tr("The last upload to %1 did not complete, so %1 did not take it: %2 Upload the project again.")
        .arg(controllerName, holds);
}

void ControllerPropertyModel::updateProjectState()
{
    // NoStatus is both the start value and the result for an offline unit or one running the open
    // project. An unfinished upload is tested last and wins: an online unit in test mode with a
    // null project id first gets TestPattern, then UnfinishedUpload if its last upload broke off.
    ProjectState state = NoStatus;
    if (hasStatus(OnlineBit) && m_watcher->hasProject()) {
        const QUuid running = m_watcher->cachedStatus().projectUuid;
        if (running.isNull())
            state = m_watcher->isInTestMode() ? TestPattern : NoProject;
        else if (running != Archive::getDatabaseUniqueId())
            state = DifferentProject;
        // The same project: which save it runs is not reported here yet, so
        // no comparison with the project's latest save is offered.
        if (m_nodes.isLastUploadUnfinished(m_watcher->nodeKey()))
            state = UnfinishedUpload;
    }
    if (state == m_projectState)
        return;
    m_projectState = state;
    updateUploadIcon();
    notifyValueChanged(RunningProjectState);
    // The flags are announced along with the value, since entering or leaving NoStatus hides or
    // shows the row.
    notifyFlagsChanged(RunningProjectState);
}
