/*
 * Switches the beacon through the node controller, which holds both the selected and the beaconing
 * node; this class keeps no copy of either. The controller's switch takes no key, so the node must
 * be selected before it is switched on.
 */
#include "plan/node_beacon.h"

#include "node_network/node_controller.h"

NodeBeacon::NodeBeacon(NodeController& nodes, QObject* parent)
    : QObject(parent), m_nodes(nodes)
{
}

NodeBeacon::~NodeBeacon() = default;

bool NodeBeacon::isBeaconOn(const NodeKey& key) const
{
    return key == m_nodes.beaconNode();
}

void NodeBeacon::setBeacon(const NodeKey& key, bool on)
{
    m_nodes.setBeacon(on);
    emit nodeBeaconChanged(key, on);
}

void NodeBeacon::stopBeacon()
{
    // Read before the switch, since the signal must still name this node.
    const NodeKey beaconing = m_nodes.beaconNode();
    if (!beaconing.isNull())
        setBeacon(beaconing, false);
}

void NodeBeacon::setNodeBeacon(const NodeKey& key, bool on)
{
    if (key == m_nodes.selectedNode()) {
        if (on == isBeaconOn(key))
            return;
        setBeacon(key, on);
        return;
    }
    // Another node: the selected one stops before the new one is chosen.
    const NodeKey selected = m_nodes.selectedNode();
    if (!m_nodes.beaconNode().isNull() && m_nodes.beaconNode() == selected)
        setBeacon(selected, false);
    m_nodes.setSelectedNode(key);
    // A null key is selected but never switched on.
    if (on && !key.isNull())
        setBeacon(key, true);
}
