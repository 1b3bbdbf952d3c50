#pragma once

// The work of "Add to Remote Site": creates a device for the project's
// controller in the project's Remote Site and hands the device's key to the
// controller over its logged-in session, so that the controller can reach
// the service by itself. The key is a credential: it is encoded explicitly,
// refused rather than cut when the controller's message cannot carry it,
// never stored and never logged.

#include "node_network/node_watcher.h"

#include <QString>

#include <cstdint>
#include <functional>

class NodeController;
class NodeKey;
class VeskoCloudFacade;

class AddToCloudSiteHelperEngine
{
public:
    // The progress texts of the run: what is being done and its current step.
    using Report = std::function<void(const QString& text, const QString& detail)>;

    AddToCloudSiteHelperEngine(NodeController& nodes, VeskoCloudFacade& cloud, const NodeKey& key);

    // Starts the run without blocking: report is handed the texts as the run
    // moves on, done once the service has answered and the controller has
    // taken (or refused) the key, or when nothing can be added (error says
    // why). Both are called on the GUI thread, never once the engine is gone
    // or after a newer run started.
    void addDeviceToCloud(Report report, std::function<void()> done);

    NodeController& nodeController() const { return m_nodes; }
    VeskoCloudFacade& cloudFacade() const { return m_cloud; }
    QString siteName() const;

    // Also the context of the run's answers: it goes with the engine, and
    // the answers with it.
    NodeWatcher watcher;
    QString deviceName;
    QString error;
    // The service created the device but the controller never took its key:
    // the device is left in the site without a controller.
    bool orphanDevice = false;

private:
    void sendKey(const QString& connectionData, std::uint64_t run, std::function<void()> done);

    NodeController& m_nodes;
    VeskoCloudFacade& m_cloud;
    std::uint64_t m_run = 0;
};
