#pragma once

// "Delete Media": media clips go with their folder entries, one reference
// each to their files and, for a file no other clip shows, its preset
// number. Clips a timeline uses stay: when every chosen clip is in use the
// user is told and nothing happens; when only some are, the user is asked
// whether to delete the others. Before the clips go (every redo) they are
// deselected, the timeline element painter lets go of them and the command
// waits until the timeline builder is idle, so that no build worker reads a
// clip while it is deleted. Undo brings everything back under the same ids,
// each folder entry at its former place in the folder that held it.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

class DeleteMediaClipsCommand : public UndoDataCommand
{
public:
    DeleteMediaClipsCommand(const Pellin::Bitvector& clips, const CommandServices& services,
                            QUndoCommand* parent = nullptr);

    // Takes the clips in use out of the set, asking or telling the user.
    bool isValid() const override;

    const Pellin::Bitvector& clips() const { return m_clips; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    mutable Pellin::Bitvector m_clips;
};
