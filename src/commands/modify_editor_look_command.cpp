#include "commands/modify_editor_look_command.h"

#include "commands/mergeable_command_id.h"
#include "editor/editor.h"

#include <QCoreApplication>

ModifyEditorLookCommand::ModifyEditorLookCommand(Editor* editor, Look before, int sequenceNumber)
    : m_editor(editor)
    , m_look(std::move(before))
    , m_sequenceNumber(sequenceNumber)
{
    setText(QCoreApplication::translate("ModifyEditorLookCommand", "Modify Scene"));
}

ModifyEditorLookCommand::~ModifyEditorLookCommand() = default;

void ModifyEditorLookCommand::undo()
{
    m_editor->swapLook(m_look);
}

void ModifyEditorLookCommand::redo()
{
    // The editor shows the new look already when the command is pushed.
    if (m_skipFirstRedo) {
        m_skipFirstRedo = false;
        return;
    }
    m_editor->swapLook(m_look);
}

int ModifyEditorLookCommand::id() const
{
    return Commands::mergeableCommandId<ModifyEditorLookCommand>();
}

bool ModifyEditorLookCommand::mergeWith(const QUndoCommand* other)
{
    const auto* look = dynamic_cast<const ModifyEditorLookCommand*>(other);
    // Nothing is taken from the later command: this one keeps the look from
    // before the run.
    return look && look->m_sequenceNumber == m_sequenceNumber;
}
