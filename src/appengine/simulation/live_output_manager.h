#pragma once

// Live output and channel highlighting on the connected controller: its two
// actions are offered only while that controller runs the open project.

#include <QObject>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class NodeController;
class PatchModel;
class VeskoStateMachine;

class LiveOutputManager : public QObject
{
    Q_OBJECT

public:
    LiveOutputManager(NodeController& nodes, VeskoStateMachine& modes, PatchModel& patch, QObject* parent = nullptr);
    ~LiveOutputManager() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // Follow the open project's edits.
    void onControllerChanged();
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onRemoteDeviceArrayChanged();

private:
    NodeController& m_nodes;
    VeskoStateMachine& m_modes;
    PatchModel& m_patch;
};
