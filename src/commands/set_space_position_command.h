#pragma once

// Moves spaces ("Set Space Position"): to the positions the plan's dragging
// tool dropped them at, or to a new x or y shared by the selected spaces (the
// space properties). A move to a shared coordinate stops, in whole units,
// where the space still lies inside its parent's outline; a space that
// cannot move at all is left out. stopped() says when a space would stop
// short of the coordinate: the space properties then push nothing, so that
// no space is kept at a coordinate the user did not type. Spaces already at their position, missing
// spaces, the project space and positions that are not finite are not
// recorded; nothing left pushes nothing. Redo and undo exchange the recorded
// positions with the spaces' and refresh the pixel matrices of the moved
// spaces and the spaces holding them. Consecutive moves of the same spaces
// merge into one step.

#include "commands/value_swap_command.h"
#include "operations/space_operations.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <optional>

class SetSpacePositionCommand : public ValueSwapCommand
{
public:
    // Space id to its new position in its parent's coordinates.
    SetSpacePositionCommand(const TarnelOperations::PositionMap& positions, const CommandServices& services,
                            QUndoCommand* parent = nullptr);
    SetSpacePositionCommand(const Pellin::Bitvector& spaces, std::optional<double> x, std::optional<double> y,
                            const CommandServices& services, QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    // Drops the entries that would not move their space; true when one is left.
    bool isValid() const override;

    // Space id to the position the next run writes.
    const TarnelOperations::PositionMap& positions() const { return m_positions; }
    // A space would stop short of the shared coordinate (or not move at all).
    bool stopped() const { return m_stopped; }

protected:
    void swap() override;

private:
    mutable TarnelOperations::PositionMap m_positions;
    bool m_stopped = false;
};
