#pragma once

// "Delete Scene": scenes with their content, the scheduled events that
// recall them and their places in interaction bindings and integration
// settings, as one step; undo brings all of it back under the same ids.
// When events or bindings would go or change with them the user is asked
// first. Before the scenes go they are deselected and the timeline element
// painter forgets them.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

class DeleteSceneCommand : public UndoDataCommand
{
public:
    DeleteSceneCommand(const Pellin::Bitvector& scenes, const CommandServices& services,
                       QUndoCommand* parent = nullptr);

    // At least one scene, and the user's yes when events or bindings go with them.
    bool isValid() const override;

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    Pellin::Bitvector m_scenes;
};
