#pragma once

// Which scenes are current, on or releasing, for the scene list and the
// plan's scene items, one state for each of the first 500 scene ids. It
// follows the modes: idle marks nothing; during a project simulation the
// states come from the playback engine's spaces (polled once when the
// simulation starts, then from the engine's space-state events); while the
// scene editor is open the scene it shows is marked current.

#include "playback/scene_state.h"

#include <QMetaObject>
#include <QObject>

#include <array>
#include <cstdint>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
namespace PlaybackAPI {
class SpaceStatesChangeEvent;
} // namespace PlaybackAPI
class PlaybackEngine;
class Scene;
class SceneEditor;
class VeskoStateMachine;

class SceneStateMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr int SceneSlots = 500;
    enum Mode : int { Idle = 0, ProjectSimulation = 1, SceneEditing = 2 };

    // playback: polled for its spaces' scenes when a project simulation
    // starts; none polls nothing.
    explicit SceneStateMonitor(PlaybackEngine* playback = nullptr, QObject* parent = nullptr);
    ~SceneStateMonitor() override;

    // Follows "ProjectSimulationActive" and "SceneEditor", and the scene
    // the editor shows while it is open.
    void followModes(VeskoStateMachine& modes, SceneEditor& editor);

    int mode() const { return m_mode; }
    void setMode(int mode);

    bool isSceneActive(int sceneId) const { return sceneState(sceneId) != PlaybackAPI::SceneState::NotActive; }
    // Not active for an id beyond the slots.
    PlaybackAPI::SceneState sceneState(int sceneId) const
    {
        return sceneId >= 0 && sceneId < SceneSlots ? m_scenes[std::size_t(sceneId)] : PlaybackAPI::SceneState::NotActive;
    }
    // Ids beyond the slots are ignored.
    void setSceneState(std::int64_t sceneId, PlaybackAPI::SceneState state);
    // Every marked scene back to not active, in ascending id order.
    void clearAll();

    // Taken only during a project simulation.
    void onSpaceStatesChanged(const PlaybackAPI::SpaceStatesChangeEvent& event);
    // Removed scenes that were marked are unmarked.
    void onScenesRemoved(const Archive::ArrayChange<Scene>& changes);

signals:
    // Only when the scene's state changes.
    void sceneStateChanged(int sceneId, PlaybackAPI::SceneState state);

private:
    void showEditedScene(std::int64_t sceneId);
    void pollSpaces();

    PlaybackEngine* m_playback;
    SceneEditor* m_editor = nullptr;
    QMetaObject::Connection m_editorConnection;
    int m_mode = Idle;
    std::array<PlaybackAPI::SceneState, SceneSlots> m_scenes{};
};
