/*
 * Connects the shared discovered-device list to the assignment model: the model's key sets the
 * first selection, and later selections are written back to the model's watcher. Changes of the
 * watched node then cause the page's validity to be looked at again.
 */
#include "helpers/assign_remote_device/assign_remote_device_helper_page.h"

#include "helpers/assign_remote_device/assign_remote_device_helper_model.h"
#include "models/checkable_device_model.h"

AssignRemoteDeviceHelperPage::AssignRemoteDeviceHelperPage(HelperWidget& helper, NodeController& nodes,
                                                           NodeBeacon& beacon, QAbstractItemModel& devices,
                                                           AssignRemoteDeviceHelperModel& model)
    : DiscoveredDeviceHelperPage(helper, nodes, beacon, devices), m_model(model)
{
    setDeviceTypes({m_model.hardwareType()});
    setNumberFilter(0);
    addFindDeviceButton();
    // Selecting before deviceChanged is connected keeps the initial selection from being written
    // back over the watcher's key.
    selectDevice(m_model.nodeWatcher().nodeKey());
    connect(this, &DiscoveredDeviceHelperPage::deviceChanged, this,
            [this](const NodeKey& key) { m_model.nodeWatcher().setNodeKey(key); });
    connect(&m_model.nodeWatcher(), &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
    // A virtual call from the base constructor would not reach this class's updateTitle(), so the
    // first title is set here.
    updateTitle();
}

AssignRemoteDeviceHelperPage::~AssignRemoteDeviceHelperPage() = default;

void AssignRemoteDeviceHelperPage::updateTitle()
{
    m_title = deviceModel()->rowCount() > 0 ? tr("Assign device") : tr("No devices online");
    setTitle(m_title);
}
