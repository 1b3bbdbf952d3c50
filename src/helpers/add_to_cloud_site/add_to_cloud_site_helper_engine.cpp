#include "helpers/add_to_cloud_site/add_to_cloud_site_helper_engine.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "cloud/cloud_connection.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/node_controller.h"
#include "pellin_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace {

QString productName()
{
    return QCoreApplication::translate("AddToCloudSiteHelper", "Kivorra Control");
}

} // namespace

AddToCloudSiteHelperEngine::AddToCloudSiteHelperEngine(NodeController& nodes, VeskoCloudFacade& cloud,
                                                       const NodeKey& key)
    : watcher(nodes), m_nodes(nodes), m_cloud(cloud)
{
    watcher.setNodeKey(key);
}

QString AddToCloudSiteHelperEngine::siteName() const
{
    const std::shared_ptr<CloudConnection>& connection = m_cloud.connection();
    return connection ? connection->siteName() : QString();
}

void AddToCloudSiteHelperEngine::addDeviceToCloud(ProgressHandler& progress)
{
    if (deviceName.isEmpty())
        return;
    // Held for the whole run: the project may change its connection meanwhile.
    const std::shared_ptr<CloudConnection> connection = m_cloud.connection();
    const QString site = connection ? connection->siteName() : QString();
    progress.setText(QCoreApplication::translate("AddToCloudSiteHelper", "Adding %1 to %2...").arg(productName(), site));
    progress.setDetailText(
        QCoreApplication::translate("AddToCloudSiteHelper", "Creating device %1 in %2...").arg(deviceName, site));
    error.clear();
    orphanDevice = false;
    // The key may only go over a logged-in session: without one no device is
    // created that the controller could never join.
    const QString failed = QCoreApplication::translate("AddToCloudSiteHelper", "Failed to provision device.");
    if (!connection || !connection->isConnectedToSite()) {
        error = failed + QLatin1Char(' ')
                + QCoreApplication::translate("AddToCloudSiteHelper",
                                              "This project is not connected to a Remote Site: log in to the site, "
                                              "then try again.");
        return;
    }
    if (!m_nodes.isAuthenticated(watcher.nodeKey())) {
        error = failed + QLatin1Char(' ')
                + QCoreApplication::translate("AddToCloudSiteHelper",
                                              "You are not logged in to %1 as an administrator: log in, then try "
                                              "again.")
                      .arg(productName());
        return;
    }
    QEventLoop loop;
    connection->createDevice(deviceName)->then(&loop, [&](const QString& connectionData, const QString& failure) {
        error = failure;
        if (error.isEmpty()) {
            progress.setDetailText(
                QCoreApplication::translate("AddToCloudSiteHelper", "Sending device key to %1...").arg(productName()));
            sendKey(connectionData);
        }
        loop.quit();
    });
    progress.beginIndeterminateStage(0);
    loop.exec();
    progress.endStage();
}

void AddToCloudSiteHelperEngine::sendKey(const QString& connectionData)
{
    // The service's text is ASCII; UTF-8 keeps anything else intact rather
    // than letting the local 8-bit encoding change it.
    const QByteArray key = connectionData.toUtf8();
    if (key.isEmpty() || std::size_t(key.size()) > MaxCloudDeviceKeySize || key.contains('\0')
        || m_nodes.sendDeviceKey(watcher.nodeKey(), key) != 0) {
        error = QCoreApplication::translate("AddToCloudSiteHelper", "Failed to provision device.");
        orphanDevice = true;
    }
}
