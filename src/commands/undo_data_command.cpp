#include "commands/undo_data_command.h"

#include "archive/access.h"
#include "commands/undo_data_toggle.h"
#include "programming/timeline_builder.h"

void UndoDataCommand::doRedo()
{
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    edit(m_operations);
    m_undoData = Archive::getEditUndoData();
}

void UndoDataCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}

void UndoDataCommand::afterEdit()
{
    // The map stays with the command: every run needs the same rebuilds.
    TimelineBuilder::queueOperationsFromCopy(m_operations);
}
