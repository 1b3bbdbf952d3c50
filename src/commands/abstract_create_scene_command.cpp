#include "commands/abstract_create_scene_command.h"

#include "commands/command_hooks.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "operations/capacity_guard.h"
#include "pellin_widgets/selection/selection_manager.h"

AbstractCreateSceneCommand::AbstractCreateSceneCommand(const QString& text, std::uint8_t sceneType,
                                                       const SpaceLocation& location, const CommandServices& services,
                                                       QUndoCommand* parent)
    : UndoDataCommand(text, services, parent)
    , m_sceneType(sceneType)
    , m_location(location)
{
}

bool AbstractCreateSceneCommand::isValid() const
{
    TarnelOperations::OperationMessages& messages = services().messages();
    if (!TarnelOperations::checkCapacity(messages, Scene::_getArrayId(), 1))
        return false;
    switch (m_sceneType) {
    case Scene::Static:
        if (!TarnelOperations::checkCapacity(messages, StaticScene::_getArrayId(), 1))
            return false;
        break;
    case Scene::Dynamic:
    case Scene::Timeline:
        if (!TarnelOperations::checkCapacity(messages, Timeline::_getArrayId(), 1))
            return false;
        break;
    default:
        return false;
    }
    return canCreate();
}

void AbstractCreateSceneCommand::edit(TimelineBuilder::Operations& operations)
{
    m_sceneId = makeScene(operations);
}

void AbstractCreateSceneCommand::beforeEdit()
{
    if (!runningUndo() || m_sceneId == Scene::NoScene)
        return;
    services().selection().selectObject(Scene::_getArrayId(), m_sceneId, SelectionManager::Deselect);
    if (CommandHooks* hooks = services().hooks()) {
        Pellin::Bitvector scenes(std::size_t(m_sceneId) + 1);
        scenes.set(m_sceneId);
        hooks->forgetScenes(scenes);
    }
}

void AbstractCreateSceneCommand::afterEdit()
{
    UndoDataCommand::afterEdit();
    if (state() != New || m_sceneId == Scene::NoScene)
        return;
    services().selection().selectObject(Scene::_getArrayId(), m_sceneId, SelectionManager::ClearAndSelect);
    onSceneCreation(m_sceneId);
}
