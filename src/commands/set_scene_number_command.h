#pragma once

// "Set Scene Number": a scene's user number. The pool keeps a number-to-scene
// lookup, so the scene is the scope of its number: after the change the
// scene is found under its new number only.

#include "commands/renumber_objects_command.h"
#include "model/programming/scene.h"

class SetSceneNumberCommand : public RenumberObjectsCommand<Scene>
{
public:
    SetSceneNumberCommand(std::uint32_t sceneId, std::uint32_t number, const CommandServices& services,
                          QUndoCommand* parent = nullptr);

protected:
    std::uint32_t numberScope(std::uint32_t sceneId) const override { return sceneId; }
};
