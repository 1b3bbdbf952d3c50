#pragma once

// Makes fixture instances on the plan instances of one target fixture
// ("Combine Fixture Instances"): each instance moves to the target, so they
// all show and play the same fixture. Every instance must lie in the
// target's space. A fixture that the combination leaves without any
// instance is tidied away in the same step: without patch it is deleted with
// every trace (as the instance deletion does), with patch it stays,
// unplaced, out of pixel matrices, static and DALI scenes, space groups and
// the effect order. Instances already on the target stay as they are, and
// the target itself is never deleted or emptied. The instances that were
// selected among the combined ones are selected again, alone, after every
// run. The first redo works it out; later runs swap the archive states, so
// a deleted fixture comes back under its id.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class CombineFixtureInstancesCommand : public UndoDataCommand
{
public:
    CombineFixtureInstancesCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                   std::uint32_t targetFixtureId, QUndoCommand* parent = nullptr);

    // No instance, an absent target, or an instance outside the target's
    // space (no message). Decides which fixtures go and which are emptied.
    bool isValid() const override;

    const Pellin::Bitvector& deletedFixtures() const { return m_toDelete; }
    const Pellin::Bitvector& emptiedFixtures() const { return m_toEmpty; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    Pellin::Bitvector m_instances;
    std::uint32_t m_targetFixtureId;
    std::uint32_t m_targetSpace;
    Pellin::Bitvector m_selected;
    mutable Pellin::Bitvector m_toDelete;
    mutable Pellin::Bitvector m_toEmpty;
};
