#pragma once

// The base of the commands that change stored values of objects. The command
// holds the value to write next; redo and undo are the same swap: open the
// object for editing, read its value, write the held one and hold the one
// read. After a redo the command holds the old value, after an undo the new
// one. A swap command that merges with the next one of its class keeps its
// own held value and copies nothing: the later value is already in the
// archive, and one undo brings back the value from before the first edit.
// The rebuild work a swap finds (fixture samplers, effect order) goes into
// the command's map during the run; once the edit has committed the map is
// queued to the timeline builder and emptied, since the next run finds its
// own.

#include "commands/vesko_undo_command.h"

#include "model/programming/timeline_build_keys.h"

class ValueSwapCommand : public VeskoUndoCommand
{
public:
    using VeskoUndoCommand::VeskoUndoCommand;

    // Empty between runs.
    const TimelineBuilder::Operations& operations() const { return m_operations; }

protected:
    // Inside the transaction.
    virtual void swap() = 0;

    TimelineBuilder::Operations& collected() { return m_operations; }

    void doRedo() final { swap(); }
    void doUndo() final { swap(); }
    // Queues and empties the map; a command that overrides it calls it first.
    void afterEdit() override;
    // A rolled-back run rebuilds nothing.
    void onEditFailure() override { m_operations.clear(); }

private:
    TimelineBuilder::Operations m_operations;
};
