#pragma once

// Moves fixture instances on the plan to a given x, y or both (the fixture
// properties and their align actions). Only instances that really move are
// recorded; each move stops at the outline of the instance's space and is
// truncated to whole units. Redo and undo exchange the recorded positions
// with the instances' positions and refresh the fixture samplers of the
// spaces concerned. Consecutive set and offset commands over the same
// instances merge into one step when they are one gesture (the nudges of one
// held arrow key).

#include "commands/position_change_set.h"
#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class SetFixtureInstancePositionCommand : public ValueSwapCommand
{
public:
    SetFixtureInstancePositionCommand(const CommandServices& services, const Pellin::Bitvector& instances, double x,
                                      bool xGiven, double y, bool yGiven, QUndoCommand* parent = nullptr);
    SetFixtureInstancePositionCommand(const CommandServices& services, std::uint32_t instance, double x, bool xGiven,
                                      double y, bool yGiven, QUndoCommand* parent = nullptr);

    // Shared with the offset command.
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override { return !m_changes.empty(); }

    const PositionChangeSet& changes() const { return m_changes; }

protected:
    // Records nothing: the subclass records.
    SetFixtureInstancePositionCommand(const CommandServices& services, QUndoCommand* parent);

    PositionChangeSet& recordedChanges() { return m_changes; }
    void swap() override;

private:
    PositionChangeSet m_changes;
};
