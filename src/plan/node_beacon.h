#pragma once

// Makes one controller or device flash its status lights. At most one node
// beacons, and it is always the node controller's selected node: switching
// another node on first switches the beaconing one off. Every switch is
// reported.

#include "model/output/node_key.h"

#include <QObject>

class NodeController;

class NodeBeacon : public QObject
{
    Q_OBJECT

public:
    explicit NodeBeacon(NodeController& nodes, QObject* parent = nullptr);
    ~NodeBeacon() override;

    // Switches the key's beacon; nothing happens when it is already so.
    void setNodeBeacon(const NodeKey& key, bool on);
    bool isBeaconOn(const NodeKey& key) const;
    // Ends whatever beacon is on.
    void stopBeacon();

signals:
    void nodeBeaconChanged(const NodeKey& key, bool on);

private:
    void setBeacon(const NodeKey& key, bool on);

    NodeController& m_nodes;
};
