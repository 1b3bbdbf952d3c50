#pragma once

// The scene editor: the open scene, its custom colours, the rows and element
// editor of the edited timeline and the indicator of timeline builds in
// progress. Held by a shared pointer so that its panels can keep it alive.

#include "appengine/services/vesko_state_text.h"
#include "model/programming/look.h"
#include "pellin_core/id_set.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

class Editor;
class ExtendedFunctionEditor;
class QAction;
class QUndoStack;
class SceneTransitionPropertyModel;
class TimescaleModel;
class VeskoTimelineElEditor;
class VeskoTimelineRowModel;

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates

class SceneEditor : public QObject, public std::enable_shared_from_this<SceneEditor>
{
    Q_OBJECT

public:
    // Without a preset library there is no timeline element editor; without
    // a live editor no look is edited.
    explicit SceneEditor(const PresetTemplates::Library* library = nullptr, Editor* editor = nullptr,
                         QObject* parent = nullptr);
    ~SceneEditor() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // Follow the open project's edits.
    void onTimelineArrayChanged();

    // The title of the "SceneEditor" mode: the scene being edited.
    VeskoStateText& stateText() { return m_stateText; }

    // The rows of the edited timeline: the timeline of a dynamic or timeline
    // scene being edited, none otherwise.
    VeskoTimelineRowModel& timelineRowModel() const { return *m_rowModel; }
    // Null without a preset library.
    VeskoTimelineElEditor* timelineElEditor() const { return m_elementEditor.get(); }
    // The visible window of the edited timeline shared by the timeline
    // widgets; each change of the timeline's length shows the whole of it.
    TimescaleModel& timescale() const { return *m_timescale; }

    // The transition panel's model: the open static or dynamic scene's fade
    // time, mirrored from the process's live parameter editor.
    SceneTransitionPropertyModel& transitionModel() const { return *m_transition; }

    // The indicator shown while timeline builds are queued.
    QAction* rebuildIndicator() const { return m_rebuildIndicator.get(); }
    void setRebuildQueued(bool queued);

    // The user's custom colours of the colour palette, each packed as
    // alpha, red, green, blue from the high byte down; loaded from the
    // project at activation, stored into it before every save.
    const std::vector<std::uint32_t>& customColours() const { return m_customColours; }
    void setCustomColours(std::vector<std::uint32_t> colours) { m_customColours = std::move(colours); }

    // The scene being edited (-1 for none), its type byte (255 with none)
    // and the fixtures placed in its space and the spaces below (2000 bits).
    int currentSceneId() const { return m_sceneId; }
    std::uint8_t currentSceneType() const { return m_sceneType; }
    const Pellin::Bitvector& fixtureSet() const { return m_fixtures; }
    // Sets the scene and its fixture set, then tells the listeners.
    void setCurrentScene(int sceneId, std::uint8_t type, const Pellin::Bitvector& fixtures);
    // Drops the scene and its set, then tells the listeners with -1.
    void clearCurrentScene();
    // Drops the scene being edited and takes up the given one with the
    // fixtures of its space and the spaces below; an Off scene, or a scene
    // that is gone, leaves the editor as it is. False then.
    bool activate(std::uint32_t sceneId);

    // The look of an open static or dynamic scene: each change the live
    // editor reports becomes a "Modify Scene" step on this stack (a run of
    // changes under one sequence number is one step); the stack is emptied
    // when the scene closes.
    QUndoStack& lookUndoStack() const { return *m_lookStack; }
    bool isLookLoaded() const { return m_lookLoaded; }
    // The further functions of the live editor's selection.
    ExtendedFunctionEditor* extendedFunctionEditor() const { return m_extendedFunctions.get(); }

signals:
    void currentSceneChanged(int sceneId);

private:
    void showTimelineOf(int sceneId);
    void loadLookOf(std::uint8_t type);
    void onLookModified(int sequenceNumber);
    void onRebuildEditorRequest();
    void followTimelineLength();
    void updateTitle();

    VeskoStateText m_stateText;
    std::unique_ptr<QAction> m_rebuildIndicator;
    std::unique_ptr<VeskoTimelineRowModel> m_rowModel;
    std::unique_ptr<TimescaleModel> m_timescale;
    std::unique_ptr<VeskoTimelineElEditor> m_elementEditor;
    std::unique_ptr<SceneTransitionPropertyModel> m_transition;
    QPointer<Editor> m_editor;
    std::unique_ptr<QUndoStack> m_lookStack;
    std::unique_ptr<ExtendedFunctionEditor> m_extendedFunctions;
    Look m_keptLook;
    bool m_lookLoaded = false;
    int m_sceneId = -1;
    std::uint8_t m_sceneType = 255;
    Pellin::Bitvector m_fixtures{2000};
    std::vector<std::uint32_t> m_customColours;
};
