#pragma once

// The settings page of the Ethernet Output integration: "Scene mapping", the
// message of each scene, and "Device configuration", where the messages go.
// It opens on the device while no device address is set, else on the
// mapping. Its edits are recorded on a page-local undo stack: Finish keeps
// them as one step and returns to the cards, Cancel with edits asks
// "Discard all changes made?" and reverts them.

#include "helpers/helper_page.h"

class EthernetOutputIntegrationDeviceEditor;
class EthernetOutputIntegrationDeviceEditorWidget;
class EthernetOutputIntegrationSceneMappingEditor;
class EthernetOutputIntegrationSceneMappingWidget;
class QLabel;
class QStackedWidget;
class SpaceMetaData;
class VeskoSegmentedControl;
class UndoFramework;
class VeskoTitleLabel;

class ConfigureEthernetOutputIntegrationPage : public HelperPage
{
    Q_OBJECT

public:
    enum Segment : int { SceneMapping = 0, DeviceConfiguration = 1 };

    ConfigureEthernetOutputIntegrationPage(UndoFramework& undo, const SpaceMetaData& spaces, HelperWidget& helper);

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    VeskoSegmentedControl* segments() const { return m_segments; }
    QStackedWidget* stack() const { return m_stack; }
    EthernetOutputIntegrationSceneMappingEditor* sceneMappingEditor() const { return m_mappingEditor; }
    EthernetOutputIntegrationSceneMappingWidget* sceneMappingWidget() const { return m_mapping; }
    EthernetOutputIntegrationDeviceEditor* deviceEditor() const { return m_deviceEditor; }
    EthernetOutputIntegrationDeviceEditorWidget* deviceWidget() const { return m_device; }

private:
    EthernetOutputIntegrationSceneMappingEditor* m_mappingEditor = nullptr;
    EthernetOutputIntegrationSceneMappingWidget* m_mapping = nullptr;
    VeskoTitleLabel* m_title = nullptr;
    // Where the integration runs and what this computer does with it.
    QLabel* m_runsOn = nullptr;
    VeskoSegmentedControl* m_segments = nullptr;
    QStackedWidget* m_stack = nullptr;
    EthernetOutputIntegrationDeviceEditor* m_deviceEditor = nullptr;
    EthernetOutputIntegrationDeviceEditorWidget* m_device = nullptr;
};
