/*
 * Adds the device in two asynchronous steps: the site creates it and returns its key, then the key
 * goes to the controller. addDeviceToCloud() makes its checks before anything is created;
 * sendKey() checks the key and sends it. The outcome is left in error and orphanDevice, to be read
 * once done has been called. m_run numbers the runs, so that a late answer to an earlier run is
 * dropped.
 */
#include "helpers/add_to_cloud_site/add_to_cloud_site_helper_engine.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "cloud/cloud_connection.h"
#include "controller_messages/transfer_messages.h"
#include "node_network/node_controller.h"

#include <QCoreApplication>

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
    // Without a connection the name is empty, and texts built from it simply lack the site.
    return connection ? connection->siteName() : QString();
}

void AddToCloudSiteHelperEngine::addDeviceToCloud(Report report, std::function<void()> done)
{
    // Counted before any check, so each new call makes older answers stale. If run 1 is still
    // waiting when run 2 starts, m_run is 2, and the answer to run 1 finds 1 != 2 and returns.
    const std::uint64_t run = ++m_run;
    if (deviceName.isEmpty()) {
        done();
        return;
    }
    // Held for the whole run: the project may change its connection meanwhile.
    const std::shared_ptr<CloudConnection> connection = m_cloud.connection();
    const QString site = connection ? connection->siteName() : QString();
    const QString text =
        QCoreApplication::translate("AddToCloudSiteHelper", "Adding %1 to %2...").arg(productName(), site);
    report(text,
           QCoreApplication::translate("AddToCloudSiteHelper", "Creating device %1 in %2...").arg(deviceName, site));
    // The last attempt's outcome must not carry over: an old orphanDevice would make the finish
    // page name a device that this run did not leave behind.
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
        done();
        return;
    }
    // Asked before the device is created, because without this login the key could not be
    // delivered and the device would be left in the site unused.
    if (!m_nodes.isAuthenticated(watcher.nodeKey())) {
        error = failed + QLatin1Char(' ')
                + QCoreApplication::translate("AddToCloudSiteHelper",
                                              "You are not logged in to %1 as an administrator: log in, then try "
                                              "again.")
                      .arg(productName());
        done();
        return;
    }
    // The callback holds its own reference to the connection, so that the session object lives
    // until the answer comes. It is mutable because done is moved on to sendKey().
    connection->createDevice(deviceName)
        ->then(&watcher, [this, connection, run, text, report = std::move(report),
                          done = std::move(done)](const QString& connectionData, const QString& failure) mutable {
            // The state now belongs to a newer run, so neither error nor orphanDevice is touched
            // and the old run's done is not called.
            if (run != m_run)
                return;
            // An empty failure means that the device was created. Otherwise the run ends here with
            // orphanDevice still false, as there is nothing to remove from the site.
            error = failure;
            if (!error.isEmpty()) {
                done();
                return;
            }
            report(
                text,
                QCoreApplication::translate("AddToCloudSiteHelper", "Sending device key to %1...").arg(productName()));
            sendKey(connectionData, run, std::move(done));
        });
}

void AddToCloudSiteHelperEngine::sendKey(const QString& connectionData, std::uint64_t run, std::function<void()> done)
{
    // From this point the device exists in the site, so a failure sets orphanDevice as well as
    // error. The lambda is copied into the callback below and serves both ways of failing.
    const auto refused = [this] {
        error = QCoreApplication::translate("AddToCloudSiteHelper", "Failed to provision device.");
        orphanDevice = true;
    };
    // The service's text is ASCII; UTF-8 keeps anything else intact rather
    // than letting the local 8-bit encoding change it.
    const QByteArray key = connectionData.toUtf8();
    // A key that is empty, too long or contains a zero byte is not sent. The length is counted in
    // UTF-8 bytes, not characters, and a key of exactly MaxCloudDeviceKeySize bytes still passes.
    if (key.isEmpty() || std::size_t(key.size()) > MaxCloudDeviceKeySize || key.contains('\0')) {
        refused();
        done();
        return;
    }
    m_nodes.sendDeviceKeyAsync(watcher.nodeKey(), key, &watcher,
                               [this, run, refused, done = std::move(done)](int result) {
                                   if (run != m_run)
                                       return;
                                   // Zero means that the controller took the key. Any other result
                                   // gives the same general error text, and the number itself is
                                   // not kept.
                                   if (result != 0)
                                       refused();
                                   done();
                               });
}
