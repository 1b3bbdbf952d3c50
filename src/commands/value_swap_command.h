#pragma once

// The base of the commands that change stored values of objects. The command
// holds the value to write next; redo and undo are the same swap: open the
// object for editing, read its value, write the held one and hold the one
// read. After a redo the command holds the old value, after an undo the new
// one. A swap command that merges with the next one of its class keeps its
// own held value and copies nothing: the later value is already in the
// archive, and one undo brings back the value from before the first edit.

#include "commands/vesko_undo_command.h"

class ValueSwapCommand : public VeskoUndoCommand
{
public:
    using VeskoUndoCommand::VeskoUndoCommand;

protected:
    // Inside the transaction.
    virtual void swap() = 0;

    void doRedo() final { swap(); }
    void doUndo() final { swap(); }
};
