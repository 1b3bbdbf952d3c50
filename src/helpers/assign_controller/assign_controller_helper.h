#pragma once

// "Assign Controller": the user picks a controller found on the network and
// the helper brings it to a usable state through the prepare-controller
// pages before it can be finished. The chosen controller is available to the
// caller once the helper was accepted.

#include "helpers/helper_widget.h"
#include "model/output/node_key.h"

class DiscoveredControllerHelperPage;
class NodeBeacon;
class NodeController;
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

    DiscoveredControllerHelperPage* choosePage() const { return m_choose; }
    PrepareControllerHelperModule* prepareModule() const { return m_prepare; }
    const NodeKey& chosenController() const { return m_chosen; }

private:
    void onControllerChosen();
    void updateChecklistButtons();

    DiscoveredControllerHelperPage* m_choose;
    PrepareControllerHelperModule* m_prepare;
    NodeKey m_chosen;
};
