#include "plan/selected_node_beacon.h"

#include "pellin_core/id_change_set.h"

SelectedNodeBeacon::SelectedNodeBeacon(NodeBeacon& beacon, NodeController& nodes, VeskoSelectionManager& selection, QObject* parent)
    : QObject(parent), m_beacon(beacon), m_nodes(nodes), m_selection(selection)
{
}

SelectedNodeBeacon::~SelectedNodeBeacon() = default;

void SelectedNodeBeacon::updateIcons()
{
}

void SelectedNodeBeacon::retranslate()
{
}

void SelectedNodeBeacon::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void SelectedNodeBeacon::onControllerChanged()
{
}

void SelectedNodeBeacon::onRemoteDeviceArrayChanged()
{
}
