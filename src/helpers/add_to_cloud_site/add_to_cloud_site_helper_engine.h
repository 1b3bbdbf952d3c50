#pragma once

// The work of "Add to Remote Site": creates a device for the project's
// controller in the project's Remote Site and hands the device's key to the
// controller over its logged-in session, so that the controller can reach
// the service by itself. The key is a credential: it is encoded explicitly,
// refused rather than cut when the controller's message cannot carry it,
// never stored and never logged.

#include "node_network/node_watcher.h"

#include <QString>

class NodeController;
class NodeKey;
class ProgressHandler;
class VeskoCloudFacade;

class AddToCloudSiteHelperEngine
{
public:
    AddToCloudSiteHelperEngine(NodeController& nodes, VeskoCloudFacade& cloud, const NodeKey& key);

    // Runs on the GUI thread in a local event loop until the service has
    // answered and the controller has taken (or refused) the key.
    void addDeviceToCloud(ProgressHandler& progress);

    NodeController& nodeController() const { return m_nodes; }
    VeskoCloudFacade& cloudFacade() const { return m_cloud; }
    QString siteName() const;

    NodeWatcher watcher;
    QString deviceName;
    QString error;
    // The service created the device but the controller never took its key:
    // the device is left in the site without a controller.
    bool orphanDevice = false;

private:
    void sendKey(const QString& connectionData);

    NodeController& m_nodes;
    VeskoCloudFacade& m_cloud;
};
