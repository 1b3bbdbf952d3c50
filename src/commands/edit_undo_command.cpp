#include "commands/edit_undo_command.h"

#include "commands/undo_data_toggle.h"

EditUndoCommand::EditUndoCommand(Archive::EditUndoData recorded)
    : m_undoData(std::move(recorded))
{
}

void EditUndoCommand::doRedo()
{
    // The first redo's edits were committed before the command was made.
    if (state() != New)
        Commands::toggleUndoData(m_undoData);
}

void EditUndoCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}

void EditUndoCommand::beforeEdit()
{
    if (m_before && state() != New)
        m_before(m_undoData);
}

void EditUndoCommand::afterEdit()
{
    if (m_after)
        m_after(m_undoData);
}
