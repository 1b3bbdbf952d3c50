#pragma once

// The base of the commands that create, delete or rearrange objects through
// the model operations. The first redo makes the edit and captures, inside
// the same transaction, every object it touched as it was before (array 37's
// where-used records included); every later redo and undo applies that record
// and keeps the state it replaced (Commands::toggleUndoData). Objects the
// first redo created therefore come back under their own ids on every redo:
// each id a command keeps stays valid for its whole life and nothing is
// remapped. The rebuild work the first redo recorded is queued to the
// timeline builder again after every run.

#include "commands/vesko_undo_command.h"

#include "archive/edit_records.h"
#include "model/programming/timeline_build_keys.h"

class UndoDataCommand : public VeskoUndoCommand
{
public:
    using VeskoUndoCommand::VeskoUndoCommand;

    const Archive::EditUndoData& undoData() const { return m_undoData; }
    const TimelineBuilder::Operations& operations() const { return m_operations; }

protected:
    // The first redo's edit through the model operations, inside the
    // transaction; the rebuild work goes into the map.
    virtual void edit(TimelineBuilder::Operations& operations) = 0;

    // Every later run, inside the transaction, after the record was applied
    // and before the record of the opposite direction is taken: what is
    // kept outside the project about the restored objects (the fixture
    // samplers' default rectangles) is brought in line. Derived results are
    // not computed again here: the record brought them back, and reads in
    // this transaction may not see everything it restored.
    virtual void replayed(TimelineBuilder::Operations& operations) { (void)operations; }

    void doRedo() final;
    void doUndo() final;
    // Queues the rebuild work; a command that overrides it calls it first.
    void afterEdit() override;

private:
    void replay();

    Archive::EditUndoData m_undoData;
    TimelineBuilder::Operations m_operations;
};
