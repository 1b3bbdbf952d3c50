/*
 * Deletes scenes after asking about what would go or change with them. The validity check gathers
 * the events and interactions concerned and passes them on for confirmation; a redo then deselects
 * the scenes and has the hooks forget them before the edit deletes them.
 */
#include "commands/delete_scene_command.h"

#include "commands/command_hooks.h"
#include "commands/deletion_question.h"
#include "commands/operations/scene_operations.h"
#include "model/programming/scene.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QObject>

DeleteSceneCommand::DeleteSceneCommand(const Pellin::Bitvector& scenes, const CommandServices& services,
                                       QUndoCommand* parent)
    : UndoDataCommand(QObject::tr("Delete Scene"), services, parent)
    , m_scenes(scenes)
{
}

bool DeleteSceneCommand::isValid() const
{
    if (m_scenes.none())
        return false;
    // A single scene is called by its name, several by their number, so three scenes are put to
    // the user as a count.
    const QString what = m_scenes.count() == 1 ? TextUtils::sceneName(std::uint32_t(m_scenes.find_first()))
                                               : QCoreApplication::translate("DeletionQuestion", "%n scene(s)", nullptr,
                                                                             int(m_scenes.count()));
    TarnelOperations::DeletedInteractionUses uses;
    uses.scenes = m_scenes;
    // The answer is the result of the check, so a no refuses the command before any scene is
    // touched.
    return Commands::confirmDeletion(services().messages(), text(), what, Commands::eventsRecallingScenes(m_scenes),
                                     TarnelOperations::interactionsChangedBy(uses));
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
    // Hooks are optional; without them there is nothing that has to forget the scenes.
    if (CommandHooks* hooks = services().hooks())
        hooks->forgetScenes(m_scenes);
}
