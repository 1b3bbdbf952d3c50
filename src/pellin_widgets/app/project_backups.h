#pragma once

// Time-stamped backups kept next to a saved project file:
// "<base>_bak_yyyy-MM-dd_hh-mm-ss.<suffix>", dated in local time.

#include <QDateTime>
#include <QString>

namespace ProjectBackups {

// The backup name of the project file for the given moment.
QString backupPath(const QString& projectPath, const QDateTime& when);

// Copies the project file to its backup name; the project file itself stays
// until the new one replaces it. False when there is nothing to copy or the
// copy failed.
bool createBackup(const QString& projectPath, const QDateTime& when);

// Deletes the oldest backups of this project (and never another file) until
// fewer than keep remain; keep 0 deletes them all.
void pruneBackups(const QString& projectPath, int keep);

} // namespace ProjectBackups
