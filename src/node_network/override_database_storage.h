#pragma once

// The receiving end of a controller's override-database download: the file
// the download writes into, inside a private temporary folder; once the
// download succeeded, the archive is unpacked there (regular files and folders
// only, nothing outside the folder), its "archive.tarn" opened as a second
// archive database beside the project's, and handed to the subclass that
// applies it. The folder and the database go with the object. The archive
// comes from the network: its unpacking is bounded (entries, bytes per file
// and in all) and refuses links, devices and names leaving the folder.

#include "archive/archive_error.h"

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

class QFile;

class OverrideDatabaseStorage
{
public:
    static constexpr const char* DownloadName = "archive.tarn.temp";
    static constexpr const char* DatabaseName = "archive.tarn";
    // Bounds of an unpacked override database: a few array files.
    static constexpr std::uint64_t MaxEntries = 1024;
    static constexpr std::uint64_t MaxFileBytes = 64ull << 20;
    static constexpr std::uint64_t MaxTotalBytes = 128ull << 20;

    OverrideDatabaseStorage();
    virtual ~OverrideDatabaseStorage();
    OverrideDatabaseStorage(const OverrideDatabaseStorage&) = delete;
    OverrideDatabaseStorage& operator=(const OverrideDatabaseStorage&) = delete;

    // Open for writing from construction; the download device.
    std::shared_ptr<QFile> downloadFile() const { return m_download; }
    // Empties the download file and opens it for writing again, so that a
    // retry never reads what an earlier attempt left behind. False when the
    // file cannot be opened.
    bool restartDownload();
    // Why the last load failed.
    enum class LoadFailure {
        None,
        // The controller sent nothing: it holds no override database.
        NothingSent,
        // What came is no archive container, or one that cannot be unpacked.
        NotAnArchive,
        // The container holds no "archive.tarn".
        NoDatabase,
        // The database in it cannot be read (damaged, or of another version).
        Unreadable,
        // The temporary folder could not be made.
        NoFolder
    };

    // After a successful download: unpack, open and apply. False, with no
    // database left open and the reason in lastFailure(), when any step fails.
    bool load();
    LoadFailure lastFailure() const { return m_failure; }
    // The size of what the download wrote; 0 when the controller sent nothing.
    qint64 downloadedBytes() const;
    // NO_ID while no database is open.
    std::uint32_t databaseId() const { return m_databaseId; }
    void closeDatabase();
    QString folder() const { return m_folder.path(); }

protected:
    // Applies the opened database to the project.
    virtual bool apply() = 0;

private:
    QTemporaryDir m_folder;
    std::shared_ptr<QFile> m_download;
    std::uint32_t m_databaseId = Archive::NO_ID;
    LoadFailure m_failure = LoadFailure::None;
};
