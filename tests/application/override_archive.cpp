/*
 * Writes one FixtureOverrides object into a new archive database on disk, then packs that database
 * into memory and returns the bytes. The database is committed, updated and cleaned up before
 * packing, because the packing step reads it back from its path. A failure in any step gives an
 * empty result.
 */
#include "application/override_archive.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "model/programming/fixture_overrides.h"
#include "pellin_core/io/file_archive.h"

#include <QBuffer>
#include <QDir>

#include <memory>

namespace AppTest {

QByteArray packOverrideDatabase(const FixtureOverrides& overrides, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return {};
    const QString database = QDir(folder).filePath(QStringLiteral("archive.tarn"));
    try {
        const auto db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions(), Archive::NO_ID);
        Archive::OpenInitialiser create;
        create.path = database;
        create.version = Tarnel::archiveVersion;
        create.openExisting = 0;
        Archive::openDatabase(create, db);
        {
            Archive::EditContext transaction(db);
            Archive::ObjectId id = FixtureOverrides::OverridesObjectId;
            // The database receives a copy, so the caller's object stays its own.
            Archive::addObject(FixtureOverrides::_getArrayId(), id,
                               Archive::PointerBase(std::make_shared<FixtureOverrides>(overrides)), db);
            transaction.commit();
        }
        Archive::updateDatabase(db);
        Archive::cleanupDatabase(db);
    } catch (const Archive::archive_exception&) {
        // Only archive errors become an empty result; other exceptions reach the caller.
        return {};
    }
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    FileArchive archive;
    // The bytes are used only after close succeeds, since closing completes the compressed stream.
    if (!archive.open(FileArchive::Write, bytes, FileArchive::TarGz) || !archive.addDirectory(database)
        || !archive.close())
        return {};
    return bytes.data();
}

} // namespace AppTest
