#pragma once

// The controllers found on the network, one of which carries the proxy a
// pairing goes through. Complete once the project stores a processor or a
// controller with a serial is checked (and, when asked, only while that
// controller is online). Leaving by cancel or home throws the choice away.

#include "helpers/discovered_controller_helper_page.h"

class BrisadProcessorIntegrationHelperModel;

class BrisadControllerSelectionPage : public DiscoveredControllerHelperPage
{
    Q_OBJECT

public:
    BrisadControllerSelectionPage(HelperWidget& helper, bool requireOnlineController, NodeController& nodes,
                                  NodeBeacon& beacon, QAbstractItemModel& devices,
                                  BrisadProcessorIntegrationHelperModel& model);

    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

private:
    void onDeviceChanged(const NodeKey& key);

    BrisadProcessorIntegrationHelperModel& m_model;
    bool m_requireOnlineController;
};
