#pragma once

// Moves scenes by one offset ("Set Scene Position"): the plan moving the
// selection, and the scene properties' x or y moves. Each scene goes as far
// as its space allows; merges as the set form does.

#include "commands/set_scene_position_command.h"

class OffsetScenePositionCommand : public SetScenePositionCommand
{
public:
    OffsetScenePositionCommand(const Pellin::Bitvector& scenes, const QPointF& offset, QUndoCommand* parent = nullptr);
};
