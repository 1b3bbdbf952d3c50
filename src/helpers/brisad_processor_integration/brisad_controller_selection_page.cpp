/*
 * Keeps the model's controller in line with the device checked in the list. Activation selects the
 * model's controller in the list, and each later deviceChanged writes the new serial back and has
 * validity checked again.
 */
#include "helpers/brisad_processor_integration/brisad_controller_selection_page.h"

#include "helpers/brisad_processor_integration_helper_model.h"

BrisadControllerSelectionPage::BrisadControllerSelectionPage(HelperWidget& helper, bool requireOnlineController,
                                                             NodeController& nodes, NodeBeacon& beacon,
                                                             QAbstractItemModel& devices,
                                                             BrisadProcessorIntegrationHelperModel& model)
    : DiscoveredControllerHelperPage(helper, nodes, beacon, devices)
    , m_model(model)
    , m_requireOnlineController(requireOnlineController)
{
    setObjectName(QStringLiteral("brisadControllerSelectionPage"));
    connect(this, &DiscoveredDeviceHelperPage::deviceChanged, this, &BrisadControllerSelectionPage::onDeviceChanged);
    // isComplete() reads the online flag, so a change of it has to be announced as a change of
    // validity.
    connect(&m_model, &BrisadProcessorIntegrationHelperModel::controllerOnlineStatusChanged, this,
            &HelperPage::validityChanged);
}

bool BrisadControllerSelectionPage::isComplete() const
{
    // A processor stored in the project is enough, even with no controller checked.
    const bool chosen = !m_model.storedProcessorSerial().isNull() ||
                        !discoveredController().getSerialNumber().isEmpty();
    return chosen && (!m_requireOnlineController || m_model.controllerOnline());
}

void BrisadControllerSelectionPage::onActivated()
{
    DiscoveredControllerHelperPage::onActivated();
    selectDevice(m_model.controllerNodeKey());
}

bool BrisadControllerSelectionPage::canLeave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Cancel || reason == HelperLeaveReason::Home) {
        // The order matters: a deviceChanged set off by clearing the selection would write an
        // empty serial, which the refresh then replaces with the default.
        selectDevice(NodeKey());
        m_model.refreshControllerSerial();
    }
    return DiscoveredControllerHelperPage::canLeave(reason);
}

void BrisadControllerSelectionPage::onDeviceChanged(const NodeKey& key)
{
    m_model.setControllerSerial(key.getSerialNumber());
    // setControllerSerial() updates the online flag without a signal, so validity is announced
    // here by hand.
    emit validityChanged();
}
