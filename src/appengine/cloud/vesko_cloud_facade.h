#pragma once

// The application's front of the cloud services: while a project is active it
// holds a copy of the project's remote-site connection, runs cloud device
// discovery while that copy is connected to a site, shows the connection's
// state on the "Configure remote site..." action and answers whether the
// project is connected and what to call a site. The connection belongs to the
// project; the facade only follows its changes.

#include "appengine/services/remote_site_status.h"
#include "pellin_aws/s3_endpoint.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
class CloudConnection;
class CloudDeviceDiscovery;
class NodeController;
class Preferences;
class QAction;

class VeskoCloudFacade : public RemoteSiteStatus
{
    Q_OBJECT

public:
    VeskoCloudFacade(NodeController& nodeController, Preferences& preferences, QObject* parent = nullptr);
    ~VeskoCloudFacade() override;

    void loadIcons();
    // Icons follow the theme in use.
    void updateIcons() { loadIcons(); }
    // Texts follow the language in use.
    void retranslate();

    // Inside the activation's archive edit on the current database.
    void activateProject();
    void deactivateProject();
    // After each committed change of the project's connection object.
    void onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectConnectionChanged();

    bool isConnectedToSite() const override;
    bool hasSiteId() const override;
    QString cloudSiteName(const QString& siteId) const override;
    bool transferProjectAfterUpload() const;
    void setTransferProjectAfterUpload(bool transfer);

    QAction* configureAction() const override { return m_action; }
    const std::shared_ptr<CloudConnection>& connection() const { return m_connection; }
    CloudDeviceDiscovery* discovery() const { return m_discovery.get(); }
    // The name of the icon the action shows now (for tests and the status bar).
    QString stateIconName() const;
    // The configure dialog comes with the application's helpers; they install
    // how the action opens it.
    void setConfigureDialogOpener(std::function<void()> opener) { m_openConfigureDialog = std::move(opener); }
    // The service host the program's own settings name for a portal origin
    // (empty for an origin they do not know). A project file names its
    // portal, but the host that will receive the user's log-in and token
    // comes only from here, never from the file.
    using ServiceHostLookup = std::function<QString(const QString& origin)>;
    void setServiceHostLookup(ServiceHostLookup lookup) { m_serviceHost = std::move(lookup); }
    // Where uploads to the site's object storage go; none: the store's own
    // address (a local stand-in of the store sets its loopback address).
    void setObjectStoreEndpoint(std::optional<PellinS3::Endpoint> endpoint) { m_storeEndpoint = std::move(endpoint); }
    const std::optional<PellinS3::Endpoint>& objectStoreEndpoint() const { return m_storeEndpoint; }

private:
    void loadConnection();
    void replaceDiscovery();
    void updateActionIcon();

    NodeController& m_nodeController;
    Preferences& m_preferences;
    QAction* m_action = nullptr;
    QIcon m_connectedIcon;
    QIcon m_notAuthenticatedIcon;
    QIcon m_notConfiguredIcon;
    std::shared_ptr<CloudConnection> m_connection;
    std::unique_ptr<CloudDeviceDiscovery> m_discovery;
    std::function<void()> m_openConfigureDialog;
    ServiceHostLookup m_serviceHost;
    std::optional<PellinS3::Endpoint> m_storeEndpoint;
};
