#pragma once

// "Assign Controller": the user picks a controller found on the network and
// the helper brings it to a usable state through the prepare-controller
// pages before it can be finished. The chosen controller is available to the
// caller once the helper was accepted. With the Remote Site pages added, the
// user may also connect to a Remote Site; the connection committed there is
// available to the caller as well (the helper itself writes nothing).

#include "helpers/helper_widget.h"
#include "model/output/node_key.h"

#include <memory>

class CloudConnection;
class CloudConnectionHelperModule;
class DiscoveredControllerHelperPage;
class NodeBeacon;
class NodeController;
class OnlineCloudProviderLibrary;
class PrepareControllerHelperModule;
class QAbstractItemModel;

class AssignControllerHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId { ChooseControllerPage = 0 };

    AssignControllerHelper(NodeController& nodes, NodeBeacon& beacon, QAbstractItemModel& devices,
                           QWidget* parent = nullptr);
    ~AssignControllerHelper() override;

    void retranslate() override;
    // Adds the Remote Site pages over a copy of the given connection; the
    // choose page's Remote Site card opens them.
    void addRemoteSite(const OnlineCloudProviderLibrary& providers, std::shared_ptr<CloudConnection> connection);

    DiscoveredControllerHelperPage* choosePage() const { return m_choose; }
    PrepareControllerHelperModule* prepareModule() const { return m_prepare; }
    const NodeKey& chosenController() const { return m_chosen; }
    CloudConnectionHelperModule* cloudModule() const { return m_cloud; }
    // The connection as last committed on the Remote Site pages (the given
    // one until then).
    const std::shared_ptr<CloudConnection>& cloudConnection() const { return m_cloudConnection; }
    bool isCloudConnectionCommitted() const { return m_cloudCommitted; }

private:
    void onControllerChosen();
    void updateChecklistButtons();

    DiscoveredControllerHelperPage* m_choose;
    PrepareControllerHelperModule* m_prepare;
    CloudConnectionHelperModule* m_cloud = nullptr;
    std::shared_ptr<CloudConnection> m_cloudConnection;
    bool m_cloudCommitted = false;
    NodeKey m_chosen;
};
