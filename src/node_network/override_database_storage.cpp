/*
 * Takes a downloaded archive from file to opened database. The constructor opens the download file
 * for writing, load() closes it, unpacks it into a subfolder and opens the database found there,
 * and apply() then works on that database. After a load the file is closed, so another download
 * has to begin with restartDownload(). m_databaseId tells whether there is a database to release.
 */
#include "node_network/override_database_storage.h"

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/stream.h"
#include "pellin_core/io/file_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

// Unpacked beside the download file, never over it.
constexpr const char* UnpackFolder = "unpacked";

} // namespace

OverrideDatabaseStorage::OverrideDatabaseStorage()
    : m_download(std::make_shared<QFile>(QDir(m_folder.path()).filePath(QString::fromLatin1(DownloadName))))
{
    // Without a folder the file object still exists but stays closed, so m_download can be used
    // without a null test.
    if (m_folder.isValid())
        m_download->open(QIODevice::WriteOnly);
}

OverrideDatabaseStorage::~OverrideDatabaseStorage()
{
    // The database goes first, because its files lie in the folder that m_folder deletes when it
    // is destroyed.
    closeDatabase();
    m_download.reset();
}

bool OverrideDatabaseStorage::restartDownload()
{
    if (!m_folder.isValid())
        return false;
    closeDatabase();
    // QFile refuses to open a file that is already open, so it is closed first.
    m_download->close();
    return m_download->open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void OverrideDatabaseStorage::closeDatabase()
{
    if (m_databaseId == Archive::NO_ID)
        return;
    try {
        Archive::cleanupDatabase(m_databaseId);
    } catch (const Archive::archive_exception&) {
        // Already gone; nothing more to release.
    }
    // The id is reset even when the cleanup throws, so a second call does nothing.
    m_databaseId = Archive::NO_ID;
}

bool OverrideDatabaseStorage::load()
{
    // The reason is set ahead of each step, so a plain return reports the step that failed.
    m_failure = LoadFailure::NoFolder;
    if (!m_folder.isValid())
        return false;
    closeDatabase();
    // Everything the download wrote must be on disk before it is read back.
    const QString downloadName = m_download->fileName();
    if (m_download->isOpen()) {
        m_download->flush();
        m_download->close();
    }
    QFile file(downloadName);
    m_failure = LoadFailure::NothingSent;
    if (!file.exists() || file.size() == 0 || !file.open(QIODevice::ReadOnly))
        return false;
    m_failure = LoadFailure::NoFolder;
    const QString target = QDir(m_folder.path()).filePath(QString::fromLatin1(UnpackFolder));
    // Files of an earlier load must not be mistaken for content of this archive.
    QDir(target).removeRecursively();
    if (!QDir().mkpath(target))
        return false;
    m_failure = LoadFailure::NotAnArchive;
    {
        FileArchive archive;
        archive.setRejectSpecialEntries(true);
        // At most 1024 entries, 64 MiB per file and 128 MiB in all, set before anything is
        // extracted.
        archive.setExtractionLimits({MaxEntries, MaxFileBytes, MaxTotalBytes});
        if (!archive.open(FileArchive::Read, file, FileArchive::TarGz))
            return false;
        const bool extracted = archive.extractAll(target);
        archive.close();
        if (!extracted)
            return false;
    }
    m_failure = LoadFailure::Unreadable;
    const QString databasePath = QDir(target).filePath(QString::fromLatin1(DatabaseName));
    try {
        // The id is stored before the database is opened, so that closeDatabase() can release it
        // on each failure below.
        m_databaseId = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions(), Archive::NO_ID);
        if (!QFileInfo::exists(databasePath)) {
            m_failure = LoadFailure::NoDatabase;
            closeDatabase();
            return false;
        }
        Archive::OpenInitialiser open;
        open.path = databasePath;
        open.version = Tarnel::archiveVersion;
        Archive::openDatabase(open, m_databaseId);
    } catch (const Archive::archive_exception&) {
        closeDatabase();
        return false;
    } catch (const Archive::version_exception&) {
        closeDatabase();
        return false;
    }
    m_failure = LoadFailure::None;
    return apply();
}

qint64 OverrideDatabaseStorage::downloadedBytes() const
{
    // Data still buffered in the QFile would be missing from the size on disk.
    if (m_download->isOpen())
        m_download->flush();
    return QFileInfo(m_download->fileName()).size();
}
