#pragma once

// "Import Media": media files become clips of the project in one step. Files
// that are missing, empty, unreadable or not media are left out and listed
// to the user; files whose content the project already holds as a clip's
// file, and repeats within the list, are left out silently. The rest must
// fit the clip array. Each clip goes into the media folder with the next
// clip number, and its file gets the next preset number; the new clips are
// selected and announced. Undo and redo bring clips, folder entries,
// resource references and preset numbers back under the same ids.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <QStringList>

class ImportMediaClipCommand : public UndoDataCommand
{
public:
    ImportMediaClipCommand(const QStringList& paths, const CommandServices& services, QUndoCommand* parent = nullptr);

    // Leaves the files to import in paths(); false when none is left or the
    // clip array has too little room (told to the user).
    bool isValid() const override;

    const QStringList& paths() const { return m_paths; }
    // The clips the first redo made.
    const Pellin::Bitvector& importedClips() const { return m_imported; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    mutable QStringList m_paths;
    Pellin::Bitvector m_imported;
};
