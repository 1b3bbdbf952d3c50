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
        const bool active = change.state != 0;
        if (m_scenes.test(std::size_t(change.scene)) == active)
            continue;
        m_scenes.set(std::size_t(change.scene), active);
        emit sceneStateChanged(change.scene, active);
    }
}

void SceneStateMonitor::onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes)
{
    for (const auto& scene : changes.removed) {
        const Archive::ObjectId id = scene->getObjectId();
        if (id < Archive::ObjectId(SceneSlots) && m_scenes.test(id)) {
            m_scenes.reset(id);
            emit sceneStateChanged(int(id), false);
        }
    }
}
