#pragma once

// The beacon action of the selected controller or remote device: checkable
// while the device can flash.

#include <QObject>

class IdChangeSet;
class NodeBeacon;
class NodeController;
class VeskoSelectionManager;

class SelectedNodeBeacon : public QObject
{
    Q_OBJECT

public:
    SelectedNodeBeacon(NodeBeacon& beacon, NodeController& nodes, VeskoSelectionManager& selection, QObject* parent = nullptr);
    ~SelectedNodeBeacon() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void onControllerChanged();
    void onRemoteDeviceArrayChanged();

private:
    NodeBeacon& m_beacon;
    NodeController& m_nodes;
    VeskoSelectionManager& m_selection;
};
