#pragma once

// The "Edit Scene" undo step: every archive change made while a scene was
// open in the scene editor, recorded and pushed as one command when the
// scene is committed. Undoing or redoing it changes the scene's look or
// timeline behind the frame arrays, so each run queues the rebuilds it
// needs: for a static scene the times at which timeline elements play it,
// for a dynamic or timeline scene its timeline (once the timeline's
// revision differs from the one at commit, so the push itself queues none).

#include "commands/edit_undo_command.h"

#include <cstdint>
#include <memory>

namespace EditSceneCommand {

// The callback that queues, after each run, the rebuilds at the start and
// end of every element that plays the static scene (array 6), in every
// timeline that has one.
EditUndoCommand::Callback staticSceneCallback(std::uint32_t staticSceneId);
// The callback that queues the timeline's whole build once its revision
// differs from the given one.
EditUndoCommand::Callback timelineCallback(std::uint32_t timelineId, std::uint32_t revision);

// The command for the scene (array 48) with its callback; the scene's
// committed state decides which one. Null when the scene is gone.
std::unique_ptr<EditUndoCommand> make(Archive::EditUndoData recorded, std::uint32_t sceneId);

} // namespace EditSceneCommand
