#pragma once

// Undo commands that may merge with the next command of their kind report one
// id per kind; the ids come from one application-wide counter so that two
// kinds never share one.

namespace Commands {

// A fresh id on every call, counting up from 1000 (ids below are the fixed ids
// of hand-written commands). GUI thread.
int nextMergeableCommandId();

} // namespace Commands
