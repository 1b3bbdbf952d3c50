#include "commands/undo_data_command.h"

#include "archive/access.h"
#include "programming/timeline_builder.h"

void UndoDataCommand::doRedo()
{
    if (state() != New) {
        replay();
        return;
    }
    edit(m_operations);
    m_undoData = Archive::getEditUndoData();
}

void UndoDataCommand::doUndo()
{
    replay();
}

void UndoDataCommand::replay()
{
    Archive::undoEdit(m_undoData);
    replayed(m_operations);
    m_undoData = Archive::getEditUndoData();
}

void UndoDataCommand::afterEdit()
{
    // The map stays with the command: every run needs the same rebuilds.
    TimelineBuilder::queueOperationsFromCopy(m_operations);
}
