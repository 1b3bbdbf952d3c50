#pragma once

// The properties panel of the main window: what is selected decides the page.
// With media clips selected it shows the media clip properties; with scenes
// selected (or one open in the scene editor) the scene properties; otherwise
// the project page, with the canvas settings, the project's profile and its
// summary sentences.

#include <QStackedWidget>

#include <memory>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class AbstractPropertyModel;
class CanvasPropertyWidget;
class IdChangeSet;
class MediaClipPropertyWidget;
class PropertyTextsWidget;
class ScenePropertyModel;
class ScenePropertyPanel;
class VeskoSelectionManager;

class PropertiesPanel : public QStackedWidget
{
    Q_OBJECT

public:
    enum Page : int {
        ProjectPage = 0,
        MediaClipPage = 1,
        ScenePage = 2,
    };
    struct Models
    {
        AbstractPropertyModel* canvas = nullptr;
        AbstractPropertyModel* profile = nullptr;
        AbstractPropertyModel* summary = nullptr;
        AbstractPropertyModel* mediaClips = nullptr;
        ScenePropertyModel* scenes = nullptr;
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

private:
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void showChosenPage();

    VeskoSelectionManager& m_selection;
    CanvasPropertyWidget* m_canvas = nullptr;
    PropertyTextsWidget* m_profile = nullptr;
    PropertyTextsWidget* m_summary = nullptr;
    MediaClipPropertyWidget* m_mediaClips = nullptr;
    ScenePropertyModel* m_sceneModel = nullptr;
    ScenePropertyPanel* m_scenes = nullptr;
};
