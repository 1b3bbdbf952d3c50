/*
 * Keeps one checkable action in step with the node behind the selected device. A selection change
 * sets a target kind and id, update() resolves them to a node key, and the watcher's state for
 * that key decides whether the action is enabled. Toggling the action sends a request for the
 * watched key, and reports from the beacon set the check mark in return. Project edits resolve the
 * key again, since the same target may then stand for another node.
 */
#include "plan/selected_node_beacon.h"

#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"
#include "pellin_core/id_change_set.h"
#include "plan/node_beacon.h"

#include <QAction>

namespace {

// The node key type of the maker's controllers.
constexpr std::uint8_t ControllerKeyType = 7;

NodeKey keyOf(std::uint8_t type, const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

} // namespace

SelectedNodeBeacon::SelectedNodeBeacon(NodeBeacon& beacon, NodeController& nodes, VeskoSelectionManager& selection, QObject* parent)
    : QObject(parent), m_beacon(beacon), m_nodes(nodes), m_selection(selection)
{
    m_watcher = std::make_unique<NodeWatcher>(nodes);
    m_action = new QAction(this);
    m_action->setObjectName(QStringLiteral("beaconAction"));
    m_action->setCheckable(true);
    m_action->setEnabled(false);
    connect(&m_beacon, &NodeBeacon::nodeBeaconChanged, this, &SelectedNodeBeacon::onNodeBeaconChanged);
    // The check mark belongs to one node, so a new key starts unchecked.
    connect(m_watcher.get(), &NodeWatcher::nodeKeyChanged, m_action, [this] { m_action->setChecked(false); });
    connect(m_watcher.get(), &NodeWatcher::nodeChanged, this, &SelectedNodeBeacon::onWatchedNodeChanged);
    for (auto signal : {&NodeController::nodeFound, &NodeController::nodeLost, &NodeController::nodeConfigChanged}) {
        connect(&nodes, signal, this, [this] {
            // Only a remote device's key can depend on which nodes are found; a controller's comes
            // from its stored serial number.
            if (m_targetKind == RemoteDeviceKind)
                update();
        });
    }
    // toggled() also fires when code changes the check mark, so clearing it elsewhere in this
    // class sends an off request for the watched key, unless signals are blocked.
    connect(m_action, &QAction::toggled, this, [this](bool on) { m_beacon.setNodeBeacon(m_watcher->nodeKey(), on); });
    retranslate();
}

SelectedNodeBeacon::~SelectedNodeBeacon() = default;

void SelectedNodeBeacon::updateIcons()
{
}

void SelectedNodeBeacon::retranslate()
{
    m_action->setText(tr("Beacon"));
    const QString description = tr("Identify associated device by flashing the status LEDs");
    m_action->setStatusTip(description);
    m_action->setToolTip(tr("Beacon") + QStringLiteral("\n") + description);
}

bool SelectedNodeBeacon::canBeacon(std::uint8_t hardwareType)
{
    return hardwareType == 111 || hardwareType == 112 || hardwareType == 114 || hardwareType == 115;
}

void SelectedNodeBeacon::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (!deselected.containsArray(ControllerKind) && !selected.containsArray(ControllerKind)
        && !deselected.containsArray(RemoteDeviceKind) && !selected.containsArray(RemoteDeviceKind))
        return;
    const Pellin::Bitvector& controllers = m_selection.selection(ControllerKind);
    const Pellin::Bitvector& devices = m_selection.selection(RemoteDeviceKind);
    // A single controller wins over any selected devices. Two controllers and one device fall
    // through to the device, which becomes the target if its type can flash.
    if (controllers.count() == 1) {
        setController(std::uint32_t(controllers.find_first()));
        return;
    }
    if (devices.count() == 1) {
        const auto id = std::uint32_t(devices.find_first());
        const auto device = Archive::findObject<RemoteDevice>(id);
        if (device && canBeacon(device->getType())) {
            setRemoteDevice(id);
            return;
        }
    }
    clearTarget();
}

void SelectedNodeBeacon::setController(std::uint32_t id)
{
    m_targetKind = ControllerKind;
    m_targetId = std::int32_t(id);
    update();
}

void SelectedNodeBeacon::setRemoteDevice(std::uint32_t id)
{
    m_targetKind = RemoteDeviceKind;
    m_targetId = std::int32_t(id);
    update();
}

void SelectedNodeBeacon::clearTarget()
{
    // With no target the key is null, so update() unchecks and disables the action.
    m_targetKind = NoTarget;
    m_targetId = NoTarget;
    update();
}

void SelectedNodeBeacon::onControllerChanged()
{
    if (m_targetKind == ControllerKind)
        update();
}

void SelectedNodeBeacon::onRemoteDeviceArrayChanged()
{
    if (m_targetKind == RemoteDeviceKind)
        update();
}

void SelectedNodeBeacon::update()
{
    const NodeKey key = nodeKeyOfTarget();
    // Must come before the watcher gets the null key: the off request sent by toggled() then still
    // names the old node.
    if (key.isNull())
        m_action->setChecked(false);
    m_watcher->setNodeKey(key);
    // Works out the enabled state at once instead of waiting for a signal from the watcher.
    onWatchedNodeChanged();
}

NodeKey SelectedNodeBeacon::nodeKeyOfTarget() const
{
    if (m_targetKind == ControllerKind) {
        const auto controller = Archive::findObject<Controller>(std::uint32_t(m_targetId));
        return controller ? keyOf(ControllerKeyType, controller->getSerialNumber(0)) : NodeKey();
    }
    if (m_targetKind != RemoteDeviceKind)
        return {};
    const auto device = Archive::findObject<RemoteDevice>(std::uint32_t(m_targetId));
    if (!device)
        return {};
    // A manually addressed device carries its own serial number, so its key needs no search among
    // the nodes.
    if (device->isAddressedManually())
        return keyOf(device->getType(), device->getSerialNumber(0));
    // A bus-addressed device is found by its type and number; none or
    // several such nodes cannot be told apart.
    const auto nodes = m_nodes.nodesOfType(device->getType(), device->getNumber());
    // With two nodes of the same type and number the key is null, and the action is disabled
    // rather than flashing the wrong one.
    return nodes.size() == 1 ? keyOf(device->getType(), nodes.front().first) : NodeKey();
}

void SelectedNodeBeacon::onNodeBeaconChanged(const NodeKey& key, bool on)
{
    if (key == m_watcher->nodeKey()) {
        // The report tells what the node already does; without the blocker, toggled() would send
        // the same request back to the beacon.
        const QSignalBlocker quiet(m_action);
        m_action->setChecked(on);
        return;
    }
    // A report about another node clears the check mark. Signals are not blocked here, so a
    // checked action also sends an off request for the watched node.
    m_action->setChecked(false);
}

void SelectedNodeBeacon::onWatchedNodeChanged()
{
    if (!m_watcher->nodeKey().isNull() && m_watcher->isOnline()) {
        // An online node that is not directly connected only disables the action and keeps its
        // check mark; an offline node or a null key clears both below.
        m_action->setEnabled(m_watcher->isDirectlyConnected());
        return;
    }
    m_action->setChecked(false);
    m_action->setEnabled(false);
}
