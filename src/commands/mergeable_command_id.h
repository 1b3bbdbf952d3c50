#pragma once

// Undo commands that may merge with the next command of their class report
// one id per class (QUndoCommand::id). Every class takes its id from one
// process-wide counter, starting at 0, on the first call, so two classes never
// share one within a run of the program.

#include "commands/unique_instance.h"

// Names the counter of the mergeable commands' ids.
struct CompressibleCommandIdTag
{
};

namespace Commands {

// The counter's value, after which it counts on. GUI thread.
int nextMergeableCommandId();

// The id of the command class, the same on every call: taken from the
// counter on the first. GUI thread.
template <class Command>
int mergeableCommandId()
{
    static const int id = nextMergeableCommandId();
    return id;
}

} // namespace Commands
