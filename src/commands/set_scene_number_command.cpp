#include "commands/set_scene_number_command.h"

#include <QObject>

SetSceneNumberCommand::SetSceneNumberCommand(std::uint32_t sceneId, std::uint32_t number,
                                             const CommandServices& services, QUndoCommand* parent)
    : RenumberObjectsCommand<Scene>(sceneId, number, QObject::tr("Set Scene Number"), services, parent)
{
}
