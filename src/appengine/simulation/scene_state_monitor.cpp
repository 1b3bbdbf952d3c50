#include "appengine/simulation/scene_state_monitor.h"

#include "archive/array_change.h"
#include "model/programming/scene.h"
#include "playback/space_states_change_event.h"

SceneStateMonitor::SceneStateMonitor(QObject* parent)
    : QObject(parent)
{
}

SceneStateMonitor::~SceneStateMonitor() = default;

void SceneStateMonitor::takeSpaceStates(const PlaybackAPI::SpaceStatesChangeEvent& event)
{
    if (!m_active)
        return;
    for (const PlaybackAPI::SceneStateChange& change : event.getChanges()) {
        if (change.scene < 0 || change.scene >= SceneSlots)
            continue;
        // Released is 0; active, overridden and held all keep the scene on.
        // A code beyond the known states counts as plain active.
        const auto state = change.state <= 3 ? PlaybackAPI::SceneState(change.state) : PlaybackAPI::SceneState::Active;
        PlaybackAPI::SceneState& slot = m_scenes[std::size_t(change.scene)];
        if (slot == state)
            continue;
        slot = state;
        emit sceneStateChanged(change.scene, state);
    }
}

void SceneStateMonitor::onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes)
{
    for (const auto& scene : changes.removed) {
        const Archive::ObjectId id = scene->getObjectId();
        if (id < Archive::ObjectId(SceneSlots) && m_scenes[id] != PlaybackAPI::SceneState::NotActive) {
            m_scenes[id] = PlaybackAPI::SceneState::NotActive;
            emit sceneStateChanged(int(id), PlaybackAPI::SceneState::NotActive);
        }
    }
}
