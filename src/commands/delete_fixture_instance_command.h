#pragma once

// Deletes fixture instances ("Delete Fixture"; "Remove from Plan" where every
// fixture stays, patched or placed elsewhere, and "Delete and Remove from
// Plan" where some go and some stay). A fixture that loses all
// its instances and has no patch goes with them, with every trace (its
// elements, group places, timeline rows, scene values and, with the last
// fixture of a model, the model's emptied default group): a fixture neither
// placed nor patched is never left behind. A fixture that loses all its
// instances but stays patched becomes an unplaced fixture: it leaves pixel
// matrices, static scenes, DALI scenes and space groups, and loses its
// effect-order number. The first redo makes the deletion; every later run
// swaps the archive states (the where-used records with them), so undo puts
// back exactly what the redo took, under its ids.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

class DeleteFixtureInstanceCommand : public UndoDataCommand
{
public:
    DeleteFixtureInstanceCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                 QUndoCommand* parent = nullptr);

    bool isValid() const override { return m_instances.any(); }

    // The fixtures deleted with their instances.
    const Pellin::Bitvector& deletedFixtures() const { return m_fixtures; }
    // The fixtures that stay, patched but unplaced.
    const Pellin::Bitvector& unplacedFixtures() const { return m_patched; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    // Every instance is of a fixture that goes with it.
    static bool deletesEveryFixture(const Pellin::Bitvector& instances, const Pellin::Bitvector& deleted);

    Pellin::Bitvector m_instances;
    Pellin::Bitvector m_spaces;
    Pellin::Bitvector m_fixtures;
    Pellin::Bitvector m_patched;
};
