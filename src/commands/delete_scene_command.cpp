#include "commands/delete_scene_command.h"

#include "commands/command_hooks.h"
#include "commands/operations/scene_operations.h"
#include "model/programming/scene.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QObject>

DeleteSceneCommand::DeleteSceneCommand(const Pellin::Bitvector& scenes, const CommandServices& services,
                                       QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Delete Scene"), services, parent)
    , m_scenes(scenes)
{
}

void DeleteSceneCommand::edit(TimelineBuilder::Operations& operations)
{
    VeskoOperations::deleteScenes(m_scenes, operations);
}

void DeleteSceneCommand::beforeEdit()
{
    // Only before the scenes go: a redo.
    if (runningUndo())
        return;
    services().selection().selectObjects(Scene::_getArrayId(), m_scenes, SelectionManager::Deselect);
    if (CommandHooks* hooks = services().hooks())
        hooks->forgetScenes(m_scenes);
}
