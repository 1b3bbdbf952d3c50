#pragma once

// Deletes fixtures with every instance that places them, their patch and
// everything that refers to them ("Delete Fixtures"): pixel matrices,
// static scenes, DALI scenes, timelines, groups (the default group of a
// model goes with its last fixture), custom properties. The fixture
// properties' delete action pushes it for the selected fixtures, which are
// deselected, with their instances, when it is pushed. The first redo makes
// the deletion; every later run swaps the archive states (the where-used
// records and the fixture samplers' results with them), so undo brings each
// object back under its id. Every run queues the same timeline rebuilds.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

class DeleteFixturesCommand : public UndoDataCommand
{
public:
    DeleteFixturesCommand(const CommandServices& services, const Pellin::Bitvector& fixtures,
                          QUndoCommand* parent = nullptr);

    // An empty set is refused and nothing is deselected.
    bool isValid() const override;

    const Pellin::Bitvector& spaces() const { return m_spaces; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;

private:
    Pellin::Bitvector m_fixtures;
    // Filled by the validity check; the instances are dropped after the first redo.
    mutable Pellin::Bitvector m_instances;
    mutable Pellin::Bitvector m_spaces;
};
