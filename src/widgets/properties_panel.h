#pragma once

// The properties panel of the main window: what is selected decides the page.
// With media clips selected it shows the media clip properties; with scenes
// selected (or one open in the scene editor) the scene properties; with the
// controller chosen in the network strip its status, actions and output
// settings (the controller stays selected from the project's start, so its
// selection alone does not take the panel over); with remote devices
// selected their properties and actions; otherwise
// the project page, with the canvas settings, the project's profile and its
// summary sentences. With stations selected (and no clips or chosen
// controller) the station page, before the page of their remote devices: the
// devices' name and the station settings.

#include <QList>
#include <QStackedWidget>

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class AbstractPropertyModel;
class CanvasPropertyWidget;
class ControllerStatusWidget;
class DeviceNameWidget;
class OutputSettingsWidget;
class QAction;
class QToolButton;
class RemoteDevicePropertyWidget;
class IdChangeSet;
class MediaClipPropertyWidget;
class PropertyTextsWidget;
class ScenePropertyModel;
class ScenePropertyPanel;
class StationPropertyWidget;
class VeskoSelectionManager;

class PropertiesPanel : public QStackedWidget
{
    Q_OBJECT

public:
    enum Page : int {
        ProjectPage = 0,
        MediaClipPage = 1,
        ScenePage = 2,
        ControllerPage = 3,
        RemoteDevicePage = 4,
        StationPage = 5,
    };
    struct Models
    {
        AbstractPropertyModel* canvas = nullptr;
        AbstractPropertyModel* profile = nullptr;
        AbstractPropertyModel* summary = nullptr;
        AbstractPropertyModel* mediaClips = nullptr;
        ScenePropertyModel* scenes = nullptr;
        AbstractPropertyModel* controller = nullptr;
        AbstractPropertyModel* outputs = nullptr;
        // The selected unit's "Beacon" and the controller's actions.
        QList<QAction*> controllerActions;
        AbstractPropertyModel* remoteDevices = nullptr;
        // The selected devices' "Beacon" and their actions.
        QList<QAction*> remoteDeviceActions;
        AbstractPropertyModel* deviceNames = nullptr;
        AbstractPropertyModel* stations = nullptr;
    };

    PropertiesPanel(const Models& models, std::shared_ptr<Pellin::LengthStrategy> strategy,
                    VeskoSelectionManager& selection, QWidget* parent = nullptr);
    ~PropertiesPanel() override;

    CanvasPropertyWidget* canvas() const { return m_canvas; }
    PropertyTextsWidget* profile() const { return m_profile; }
    PropertyTextsWidget* summary() const { return m_summary; }
    MediaClipPropertyWidget* mediaClips() const { return m_mediaClips; }
    // Null when the panel was made without scene properties.
    ScenePropertyPanel* scenes() const { return m_scenes; }
    ControllerStatusWidget* controllerStatus() const { return m_controllerStatus; }
    OutputSettingsWidget* outputSettings() const { return m_outputSettings; }
    RemoteDevicePropertyWidget* remoteDevices() const { return m_remoteDevices; }
    DeviceNameWidget* deviceName() const { return m_deviceName; }
    StationPropertyWidget* stations() const { return m_stations; }

    // The user chose the selected controller (in the network strip): its page
    // is shown until it is deselected or clips or scenes are selected.
    void showControllerPage();
    // The controller page's button of one of its actions; null when absent.
    QToolButton* controllerButton(const QAction* action) const;
    // The remote-device page's button of one of its actions; null when absent.
    QToolButton* remoteDeviceButton(const QAction* action) const;

private:
    QWidget* makeControllerPage(const Models& models);
    QWidget* makeRemoteDevicePage(const Models& models);
    QWidget* makeActionButtons(const QList<QAction*>& actions, QWidget* parent);
    QToolButton* buttonOnPage(Page page, const QAction* action) const;
    QWidget* makeStationPage(const Models& models);
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void showChosenPage();

    VeskoSelectionManager& m_selection;
    CanvasPropertyWidget* m_canvas = nullptr;
    PropertyTextsWidget* m_profile = nullptr;
    PropertyTextsWidget* m_summary = nullptr;
    MediaClipPropertyWidget* m_mediaClips = nullptr;
    ScenePropertyModel* m_sceneModel = nullptr;
    ScenePropertyPanel* m_scenes = nullptr;
    bool m_controllerChosen = false;
    ControllerStatusWidget* m_controllerStatus = nullptr;
    OutputSettingsWidget* m_outputSettings = nullptr;
    RemoteDevicePropertyWidget* m_remoteDevices = nullptr;
    DeviceNameWidget* m_deviceName = nullptr;
    StationPropertyWidget* m_stations = nullptr;
};
