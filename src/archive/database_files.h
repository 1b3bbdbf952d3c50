#pragma once

// The public way to a database's files (see Database::open and the saves in
// archive/database.h). Every function takes the database id last, 0 meaning
// the current database; a database id that is not open raises code 3.

#include "archive/database.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>

namespace Archive {

// Reads the database from the initialiser's path, or starts it new there.
void openDatabase(OpenInitialiser& initialiser, DatabaseId databaseId = 0);
// Saves in place; `options` holds UpdateOption flags.
void updateDatabase(DatabaseId databaseId = 0, unsigned options = 0);
void saveDatabaseAs(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                    const QUuid* uniqueId = nullptr, DatabaseId databaseId = 0,
                    FileDurability durability = FileDurability::Lasting);
QUuid saveDatabaseCopy(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                       const QUuid* uniqueId = nullptr, DatabaseId databaseId = 0);
bool packageDatabase(const QString& path, quint16 version, DiskFormat diskFormat, ArchiveFormat archiveFormat,
                     DatabaseId databaseId = 0);
// One array, every object, as one file in the folder.
bool saveArray(ArrayId arrayId, const QString& folder, DatabaseId databaseId = 0);
// The same with the objects' secrets readable: the copy for a reader that
// uses them itself (a controller package).
bool saveArrayWithSecretsReadable(ArrayId arrayId, const QString& folder, DatabaseId databaseId = 0);
// In words, why the database's last failed update failed.
QString getDatabaseSaveFailure(DatabaseId databaseId = 0);
// In words, what saves in place set aside since the last call (see
// Database::takeSaveNotices).
QStringList takeDatabaseSaveNotices(DatabaseId databaseId = 0);
// Seconds since 1970 of the stored database's last write; 0 when none.
std::int32_t getDatabaseLastUpdateTime(DatabaseId databaseId = 0);

} // namespace Archive
