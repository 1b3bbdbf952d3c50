#pragma once

// The step every undo-data command repeats on each run after its first redo:
// inside the run's transaction, apply the stored record (objects recorded as
// absent go, the others come back under the ids they carry) and store in its
// place what the transaction replaced. Afterwards the record holds what the
// opposite direction must restore.

namespace Archive {
class EditUndoData;
} // namespace Archive

namespace Commands {

// Inside an open edit transaction on the current database.
void toggleUndoData(Archive::EditUndoData& record);

} // namespace Commands
