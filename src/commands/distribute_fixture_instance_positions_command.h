#pragma once

// Spaces a selection of fixture instances evenly along one axis ("Distribute
// horizontally" with orientation 1, "Distribute vertically" otherwise): the
// distinct coordinates d0 < ... < dk keep their order and extremes and the
// ones between become equally spaced; instances sharing a coordinate keep
// sharing one. Fewer than three distinct coordinates, or a spacing already
// even, record nothing. Moves are clipped and truncated as every position
// command's; never merges.

#include "commands/position_change_set.h"
#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

class DistributeFixtureInstancePositionsCommand : public ValueSwapCommand
{
public:
    static constexpr int Horizontal = 1;
    static constexpr int Vertical = 2;

    DistributeFixtureInstancePositionsCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                              int orientation, QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_changes.empty(); }
    const PositionChangeSet& changes() const { return m_changes; }

protected:
    void swap() override;

private:
    PositionChangeSet m_changes;
};
