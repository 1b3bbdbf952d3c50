#pragma once

// "Set Scene Position": scenes move inside their spaces. The map holds, per
// scene that really moves, the position to put next; each run exchanges it
// with the scene's position, so after a redo it holds the old positions and
// after an undo the new ones. Moves made from ids stop where a scene would
// cross its space's outline and are truncated toward zero to whole units;
// scenes that would not move are left out, and a command without scenes is
// invalid. Consecutive moves of the same scenes (set or offset alike) merge
// into one step that restores the positions from before the first.

#include "operations/space_operations.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/app/archive_command.h"

#include <QPointF>

class SetScenePositionCommand : public ArchiveCommand
{
public:
    // The positions as they are (a drag of one scene): not limited.
    explicit SetScenePositionCommand(const TarnelOperations::PositionMap& positions, QUndoCommand* parent = nullptr);
    // X and/or Y of each scene set to the value.
    SetScenePositionCommand(const Pellin::Bitvector& scenes, double x, bool setX, double y, bool setY,
                            QUndoCommand* parent = nullptr);

    const TarnelOperations::PositionMap& positions() const { return m_positions; }

    bool isValid() const override { return !m_positions.empty(); }
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

protected:
    SetScenePositionCommand(QUndoCommand* parent);
    // Records the scene at its position moved by the wanted offset, as far
    // as its space allows; nothing when that is no move.
    void record(std::uint32_t sceneId, const QPointF& wanted);

    void doRedo() override;
    void doUndo() override;

private:
    TarnelOperations::PositionMap m_positions;
};
