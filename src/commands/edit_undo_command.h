#pragma once

// One undo step over archive edits that were already made and committed
// outside any command: a helper's edits while its own undo stack was active,
// or the scene editor's edits of a scene, recorded by the archive
// (Archive::startRecordingEdits, Archive::stopRecordingEdits). The first redo
// changes nothing, the edits are in the database already; undo restores every
// object the recording touched to its state before the edits, the next redo
// to its state after them (the undo-data toggle). A recording without edits
// makes the command invalid, so a helper that changed nothing leaves no step.
//
// The builder sets the text and the callables, then pushes the command. The
// after callable runs after every run, the first redo included, with the
// record as the run left it; the before callable runs before every run but
// the first redo, with the record as it was.

#include "pellin_widgets/app/archive_command.h"

#include "archive/edit_records.h"

#include <functional>

class EditUndoCommand : public ArchiveCommand
{
public:
    using Callback = std::function<void(const Archive::EditUndoData&)>;

    explicit EditUndoCommand(Archive::EditUndoData recorded);

    void setBeforeCallback(Callback callback) { m_before = std::move(callback); }
    void setAfterCallback(Callback callback) { m_after = std::move(callback); }

    bool isValid() const override { return !m_undoData.empty(); }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    Callback m_before;
    Callback m_after;
    Archive::EditUndoData m_undoData;
};
