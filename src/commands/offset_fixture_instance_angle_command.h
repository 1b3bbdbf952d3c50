#pragma once

// Turns fixture instances by an offset in degrees (the relative angle of the
// fixture properties; undo text "Set Fixture Angle"): each angle becomes
// (angle + offset) brought into 0 to 359. Nothing is read at construction;
// after each run the offset changes its sign, so the next run turns back.
// Consecutive commands over the same instance set merge by adding their
// offsets.

#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class OffsetFixtureInstanceAngleCommand : public ValueSwapCommand
{
public:
    OffsetFixtureInstanceAngleCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                      std::int32_t offset, QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    // An offset of 0 is still a command.
    bool isValid() const override { return m_instances.any(); }

    // The turn the next run makes.
    std::int32_t offset() const { return m_offset; }

protected:
    void swap() override;

private:
    Pellin::Bitvector m_instances;
    std::int32_t m_offset = 0;
};
