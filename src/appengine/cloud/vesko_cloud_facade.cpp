/*
 * Keeps the discovery and the action's icon in step with m_connection, at activation and after
 * each change of the project's connection. replaceDiscovery() and updateActionIcon() work from
 * m_connection alone, so it has to be set before they run. loadConnection() and
 * deactivateProject() emit connectedToSiteChanged unconditionally, while a later change emits it
 * only when the answer flips.
 */
#include "appengine/cloud/vesko_cloud_facade.h"

#include "appengine/cloud/project_cloud_connection.h"
#include "appengine/services/vesko_preferences.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "cloud/cloud_device_discovery.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/project_properties.h"
#include "style/icons.h"

#include <QAction>

namespace {

// Needs both a user and a site: a connection with site id "a1" but no user id is not connected,
// and neither is a null one.
bool connectedToSite(const std::shared_ptr<CloudConnection>& connection)
{
    return connection && !connection->userId().isEmpty() && !connection->siteId().isEmpty();
}

} // namespace

VeskoCloudFacade::VeskoCloudFacade(NodeController& nodeController, Preferences& preferences, QObject* parent)
    : RemoteSiteStatus(parent), m_nodeController(nodeController), m_preferences(preferences), m_action(new QAction(this))
{
    // The opener is looked at on each click because it is installed after construction; until then
    // a click does nothing.
    connect(m_action, &QAction::triggered, this, [this] {
        if (m_openConfigureDialog)
            m_openConfigureDialog();
    });
    retranslate();
}

// Ends discovery while the connection it was given a raw pointer to is still alive.
VeskoCloudFacade::~VeskoCloudFacade()
{
    m_discovery.reset();
}

void VeskoCloudFacade::loadIcons()
{
    m_connectedIcon = Icons::loadIcon(QStringLiteral("cloud_connected"));
    m_notAuthenticatedIcon = Icons::loadIcon(QStringLiteral("cloud_not_authenticated"));
    m_notConfiguredIcon = Icons::loadIcon(QStringLiteral("cloud_not_configured"));
    // Sets the icon again at once; otherwise the action would keep the previous theme's picture
    // until the connection next changed.
    updateActionIcon();
}

void VeskoCloudFacade::retranslate()
{
    m_action->setText(tr("Configure remote site..."));
    m_action->setStatusTip(tr("Manage connection to Lumeri Cloud or other remote portals"));
    // Copies the status tip, which therefore has to be set first.
    m_action->setToolTip(m_action->statusTip());
}

QString VeskoCloudFacade::stateIconName() const
{
    // The site id is checked before the user: someone logged in without a chosen site still gets
    // "cloud_not_configured".
    if (!m_connection || m_connection->siteId().isEmpty())
        return QStringLiteral("cloud_not_configured");
    return m_connection->userId().isEmpty() ? QStringLiteral("cloud_not_authenticated")
                                            : QStringLiteral("cloud_connected");
}

void VeskoCloudFacade::updateActionIcon()
{
    const QString name = stateIconName();
    // Compares with the literals stateIconName() returns, so a name changed there must change here
    // too; an unmatched name shows the not-configured icon.
    m_action->setIcon(name == QLatin1String("cloud_connected")           ? m_connectedIcon
                      : name == QLatin1String("cloud_not_authenticated") ? m_notAuthenticatedIcon
                                                                         : m_notConfiguredIcon);
}

void VeskoCloudFacade::activateProject()
{
    const Archive::ConstObjectPtr<GuiFeatures> features(Archive::getFromContext(GuiFeatures::_getArrayId(), 2, 0));
    // A missing features row counts as disabled. The action is then hidden, no connection is
    // loaded and no signal is emitted.
    const bool enabled = features && features->getState(GuiFeatureIds::RemoteSite) != GuiFeatures::Disabled;
    m_action->setEnabled(enabled);
    m_action->setVisible(enabled);
    if (!enabled)
        return;
    loadConnection();
}

// Prefers the connection the project already holds, as a clone; failing that, builds one from the
// stored properties and puts it on the project.
void VeskoCloudFacade::loadConnection()
{
    const Archive::ConstObjectPtr<ProjectCloudConnection> object(
        Archive::getFromContext(ProjectCloudConnection::_getArrayId(), ProjectCloudConnection::SingletonId, 0));
    if (object && object->connection()) {
        m_connection = std::shared_ptr<CloudConnection>(object->connection()->clone());
    } else {
        m_connection = std::make_shared<CloudConnection>();
        if (const Archive::ConstObjectPtr<ProjectProperties> properties(
                Archive::getFromContext(ProjectProperties::_getArrayId(), ProjectProperties::SingletonId, 0));
            properties) {
            // The host stored in the file is not trusted: a known portal's
            // host comes from the settings; an unknown portal connects nowhere.
            const QString origin = properties->getCloudOriginDomain();
            // No lookup installed gives the same empty host as an unknown origin. Origin, host and
            // site id are then all left unset, so a stored site id is not taken over without a
            // known host.
            const QString host = m_serviceHost ? m_serviceHost(origin) : QString();
            if (!host.isEmpty()) {
                m_connection->setOriginDomain(origin.toUtf8());
                m_connection->setApiDomain(host);
                m_connection->setSiteId(properties->getCloudSite());
            }
        }
        // The project and the facade share this connection until its next change.
        if (auto edited = Archive::editObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId, 0))
            edited->setConnection(m_connection);
    }
    replaceDiscovery();
    updateActionIcon();
    // Emitted even if the state is the same as before, so listeners hear the state of each project
    // loaded.
    emit connectedToSiteChanged(connectedToSite(m_connection));
}

void VeskoCloudFacade::onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal&)
{
    onProjectConnectionChanged();
}

void VeskoCloudFacade::onProjectConnectionChanged()
{
    const Archive::ConstObjectPtr<ProjectCloudConnection> object(
        Archive::getFromContext(ProjectCloudConnection::_getArrayId(), ProjectCloudConnection::SingletonId, 0));
    // Without a connection on the object (a project not yet activated, or a
    // feature switched off) there is nothing to follow.
    if (!object || !object->connection())
        return;
    // Keeps the old connection alive until replaceDiscovery() has ended the discovery that points
    // to it, and serves for the comparison below.
    const std::shared_ptr<CloudConnection> previous = m_connection;
    m_connection = std::shared_ptr<CloudConnection>(object->connection()->clone());
    replaceDiscovery();
    updateActionIcon();
    const bool now = connectedToSite(m_connection);
    // A renamed site with user and site id still set goes from true to true, so nothing is
    // emitted.
    if (now != connectedToSite(previous))
        emit connectedToSiteChanged(now);
}

void VeskoCloudFacade::replaceDiscovery()
{
    // Stays null when not connected, so the move below also ends a running discovery. A new
    // discovery is built before the old one is destroyed, so both exist for a moment.
    std::unique_ptr<CloudDeviceDiscovery> next;
    if (connectedToSite(m_connection))
        next = std::make_unique<CloudDeviceDiscovery>(m_connection.get(), &m_nodeController);
    m_discovery = std::move(next);
}

void VeskoCloudFacade::deactivateProject()
{
    // Goes before the connection, to which it holds a raw pointer.
    m_discovery.reset();
    m_connection.reset();
    emit connectedToSiteChanged(false);
}

bool VeskoCloudFacade::isConnectedToSite() const
{
    return connectedToSite(m_connection);
}

bool VeskoCloudFacade::hasSiteId() const
{
    // Only a connection that is logged in names its site for certain.
    return connectedToSite(m_connection) && !m_connection->siteId().isEmpty();
}

QString VeskoCloudFacade::cloudSiteName(const QString& siteId) const
{
    // With site "a1" named "Foyer" held, "a1" gives "Foyer" and "b2" gives the general text, as
    // does "a1" while its name is empty.
    if (m_connection && siteId == m_connection->siteId() && !m_connection->siteName().isEmpty())
        return m_connection->siteName();
    return tr("Remote Site");
}

bool VeskoCloudFacade::transferProjectAfterUpload() const
{
    return m_preferences.value(VeskoPreferences::TransferProjectAfterUpload).toBool();
}

void VeskoCloudFacade::setTransferProjectAfterUpload(bool transfer)
{
    // The facade keeps no copy of the choice; the getter asks the preferences again each time.
    m_preferences.setValue(VeskoPreferences::TransferProjectAfterUpload, transfer);
}
