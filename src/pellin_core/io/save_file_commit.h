#pragma once

// The one way the program puts a finished file in place: written whole under
// a temporary name beside it (QSaveFile), flushed, synced to the disk and only
// then renamed over the old one, and the folder synced after the rename so
// that the new name itself is on the disk when the save is told as done.
// QSaveFile's own commit syncs without looking at the result, so a disk that
// failed to store the data would still see the cut file replace the good one;
// here a failed flush or sync fails the save, the temporary file goes and the
// old file stays as it was.

#include <QString>

class QSaveFile;

namespace SaveFileCommit {

// Commits the open save file. False when anything failed, with `error` (when
// given) set in words: the file's name and the system's reason. The old file
// is then untouched and no temporary file is left, except when only the
// folder's sync after the rename failed: the new file is then in place whole,
// and the error says that the disk did not confirm it.
bool commit(QSaveFile& file, QString* error = nullptr);

// Gives up the open save file: nothing is renamed and the temporary file goes.
void discard(QSaveFile& file);

} // namespace SaveFileCommit
