#pragma once

// "Delete Interactions": the chosen interaction bindings leave the project,
// each taking one use of the "Interactions" feature with it. Undo brings
// them back under their ids with their keys and transforms.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

class DeleteInteractionBindingsCommand : public UndoDataCommand
{
public:
    DeleteInteractionBindingsCommand(const Pellin::Bitvector& bindings, const CommandServices& services,
                                     QUndoCommand* parent = nullptr);

    // At least one binding.
    bool isValid() const override { return m_bindings.any(); }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    Pellin::Bitvector m_bindings;
};
