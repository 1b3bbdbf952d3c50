#pragma once

// Which scenes are active in the running engine, and how, from the
// space-state events of the playback thread: one state for each of the first
// 500 scene ids, a scene being active while the engine does not report it
// released.

#include "playback/scene_state.h"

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
class Scene;

class SceneStateMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr int SceneSlots = 500;

    explicit SceneStateMonitor(QObject* parent = nullptr);
    ~SceneStateMonitor() override;

    // While inactive the engine's reports are not taken.
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    bool isSceneActive(int sceneId) const { return sceneState(sceneId) != PlaybackAPI::SceneState::NotActive; }
    // Not active for an id beyond the slots.
    PlaybackAPI::SceneState sceneState(int sceneId) const
    {
        return sceneId >= 0 && sceneId < SceneSlots ? m_scenes[std::size_t(sceneId)] : PlaybackAPI::SceneState::NotActive;
    }

    // Stores each reported scene state; a flag that changed is announced.
    void takeSpaceStates(const PlaybackAPI::SpaceStatesChangeEvent& event);

    // Follow the open project's edits.
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);

signals:
    // Only when the scene's state changes.
    void sceneStateChanged(int sceneId, PlaybackAPI::SceneState state);

private:
    bool m_active = true;
    std::array<PlaybackAPI::SceneState, SceneSlots> m_scenes{};
};
