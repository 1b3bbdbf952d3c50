/*
 * Records the offset itself for each scene, not a computed target; no scene is looked up here.
 */
#include "commands/offset_scene_position_command.h"

OffsetScenePositionCommand::OffsetScenePositionCommand(const Pellin::Bitvector& scenes, const QPointF& offset,
                                                       QUndoCommand* parent)
    : SetScenePositionCommand(parent)
{
    for (auto id = scenes.find_first(); id != Pellin::Bitvector::npos; id = scenes.find_next(id))
        record(static_cast<std::uint32_t>(id), offset);
}
