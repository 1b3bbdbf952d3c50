#pragma once

// The "Beacon" action of the selected controller or remote device: checked
// while that device's node flashes its status lights, enabled only while the
// node is online and reached directly on the local network. The target is
// one selected controller, else one selected remote device of a kind that
// can flash.

#include "model/output/node_key.h"

#include <QObject>

#include <cstdint>
#include <memory>

class IdChangeSet;
class NodeBeacon;
class NodeController;
class NodeWatcher;
class QAction;
class VeskoSelectionManager;

class SelectedNodeBeacon : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int32_t NoTarget = -1;
    static constexpr std::int32_t ControllerKind = 19;
    static constexpr std::int32_t RemoteDeviceKind = 20;

    SelectedNodeBeacon(NodeBeacon& beacon, NodeController& nodes, VeskoSelectionManager& selection, QObject* parent = nullptr);
    ~SelectedNodeBeacon() override;

    QAction* action() const { return m_action; }
    const NodeWatcher& watcher() const { return *m_watcher; }
    std::int32_t targetKind() const { return m_targetKind; }
    std::int32_t targetId() const { return m_targetId; }

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    void setController(std::uint32_t id);
    void setRemoteDevice(std::uint32_t id);
    void clearTarget();

    // Follow the open project's edits.
    void onControllerChanged();
    void onRemoteDeviceArrayChanged();

    // The node the target stands for; the null key when there is none or it
    // cannot be told apart from others.
    NodeKey nodeKeyOfTarget() const;

private:
    void update();
    void onNodeBeaconChanged(const NodeKey& key, bool on);
    void onWatchedNodeChanged();
    static bool canBeacon(std::uint8_t hardwareType);

    NodeBeacon& m_beacon;
    NodeController& m_nodes;
    VeskoSelectionManager& m_selection;
    std::int32_t m_targetId = NoTarget;
    std::int32_t m_targetKind = NoTarget;
    std::unique_ptr<NodeWatcher> m_watcher;
    QAction* m_action = nullptr;
};
