#pragma once

// One step back through the look of the open scene ("Modify Scene"), on the
// scene editor's own undo stack. The live editor has already changed its
// look when the command is made, so the push changes nothing; undo and redo
// swap the kept look with the editor's. A run of changes that the editor
// reports under one sequence number (a drag of one control) merges into one
// step, which keeps the look from before the first of them.

#include "model/programming/look.h"

#include <QUndoCommand>

class Editor;

class ModifyEditorLookCommand : public QUndoCommand
{
public:
    // The editor is not owned and outlives the command; the look is the one
    // from before the change.
    ModifyEditorLookCommand(Editor* editor, Look before, int sequenceNumber);
    ~ModifyEditorLookCommand() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    int sequenceNumber() const { return m_sequenceNumber; }

private:
    Editor* m_editor;
    Look m_look;
    int m_sequenceNumber;
    bool m_skipFirstRedo = true;
};
