/*
 * Swaps a stored record with the state that applying it replaces.
 */
#include "commands/undo_data_toggle.h"

#include "archive/access.h"

namespace Commands {

void toggleUndoData(Archive::EditUndoData& record)
{
    // Must come first: the record taken next describes this change.
    Archive::undoEdit(record);
    record = Archive::getEditUndoData();
}

} // namespace Commands
