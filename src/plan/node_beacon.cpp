#include "plan/node_beacon.h"

NodeBeacon::NodeBeacon(NodeController& nodes, QObject* parent)
    : QObject(parent), m_nodes(nodes)
{
}

NodeBeacon::~NodeBeacon() = default;
