/*
 * Passes a scene's state in and recall requests out as signals; a request leaves the state alone
 * until setState is called.
 */
#include "touch/touch_scene.h"

#include "pellin_core/log_message.h"

namespace Touch {

Scene::Scene(SceneId sceneId, const ProjectData::Scene& record, SpaceId spaceId, QObject* parent)
    : QObject(parent)
    , m_id(sceneId)
    , m_number(record.userNumber)
    , m_name(record.name)
    , m_spaceId(spaceId)
{
}

Scene::~Scene() = default;

void Scene::activate()
{
    emit activated();
    logMessage(LogCategory::System, LogLevel::Debug, "Touch: scene \"%d: %s\" activated", static_cast<int>(m_id),
               m_name.toUtf8().constData());
}

void Scene::setState(SceneState state)
{
    // A repeated report of the same state emits nothing, so listeners hear only changes.
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

} // namespace Touch
