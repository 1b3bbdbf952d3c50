#pragma once

// The scene editor's page of the context panel: a tool bar over one page per
// kind of scene. Static and dynamic scenes show the static-scene page with
// only "Live Output" in the tool bar; timeline scenes show the timeline page
// with the simulator's transport, "Live Output", "Snap to presets" and, at
// the right end, "Add preset" and "Delete". No scene: an empty page and an
// empty tool bar. It keeps no data: it follows the scene editor's scene.

#include <QList>
#include <QPointer>
#include <QWidget>

class ColourPaletteModel;
class EmitterColour;
class QAction;
class QStackedWidget;
class QToolBar;
class SceneEditor;
class StaticSceneContextWidget;

class SceneEditorContextWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page : int { EmptyPage = 0, StaticScenePage = 1, TimelinePage = 2 };

    // What the tool bar shows; missing actions are left out.
    struct Sources
    {
        SceneEditor* scenes = nullptr;
        QAction* liveOutput = nullptr;
        // Play, Pause, Backward, Forward and Stop.
        QList<QAction*> transport;
        QAction* addPreset = nullptr;
        // The colours of the direct-colour faders.
        const EmitterColour* emitterColours = nullptr;
    };

    // The colour card of the static-scene page shows the palettes of the
    // model, which outlives the widget.
    SceneEditorContextWidget(const Sources& sources, ColourPaletteModel& palettes, QWidget* parent = nullptr);
    ~SceneEditorContextWidget() override;

    QToolBar* toolBar() const { return m_toolBar; }
    QStackedWidget* pages() const { return m_pages; }
    // The pages of static and dynamic scenes and of timeline scenes, where
    // their own views go.
    QWidget* staticScenePage() const { return m_staticPage; }
    QWidget* timelinePage() const { return m_timelinePage; }
    // The tools and cards of static and dynamic scenes; null without a scene editor.
    StaticSceneContextWidget* staticSceneContext() const { return m_staticScene; }

    // Refills the tool bar and chooses the page for the scene being edited.
    void onCurrentSceneChanged();

private:
    void fillTimelineTools();
    void buildStaticScenePage();

    Sources m_sources;
    ColourPaletteModel& m_palettes;
    QToolBar* m_toolBar;
    QStackedWidget* m_pages;
    QWidget* m_staticPage;
    QWidget* m_timelinePage;
    QPointer<QWidget> m_spacer;
    StaticSceneContextWidget* m_staticScene = nullptr;
};
