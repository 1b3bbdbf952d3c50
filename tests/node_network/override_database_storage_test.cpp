/*
 * Packs archives in memory, writes them into an OverrideDatabaseStorage's download file and checks
 * what load() returns and leaves behind. The bytes come from packedDatabase, from a FileArchive
 * filled in the test, or from HostileTar for entries a normal packer would not write.
 * RecordingStorage shows whether load() got as far as apply(), and with which database. Open
 * databases are state reached through the Archive functions by id, outside the storage objects, so
 * the tests compare a count with one taken earlier.
 */
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "node_network/override_database_storage.h"
#include "pellin_core/io/file_archive.h"

#include "support/hostile_tar.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace OverrideDatabaseStorageTestFile {

class RecordingStorage : public OverrideDatabaseStorage
{
public:
    int applied = 0;
    QUuid appliedUuid;

protected:
    bool apply() override
    {
        ++applied;
        // Read inside apply(), so a matching uuid shows that the database is already open under
        // databaseId() when apply() runs.
        appliedUuid = Archive::getDatabaseUniqueId(databaseId());
        return true;
    }
};

// Probes ids 1 to 15 one by one. Callers use the change in the count, not its value.
int openDatabases()
{
    int open = 0;
    for (std::uint32_t id = 1; id < 16; ++id)
        open += Archive::isDatabaseOpen(id) ? 1 : 0;
    return open;
}

// A saved override database, packed the way a controller sends it.
QByteArray packedDatabase(const TestSupport::TempDir& dir, QUuid& uuid, bool withDatabase = true)
{
    const QString folder = QDir(dir.path()).filePath("source");
    QDir().mkpath(folder);
    const auto db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions(), Archive::NO_ID);
    Archive::OpenInitialiser create;
    create.path = QDir(folder).filePath("archive.tarn");
    create.version = Tarnel::archiveVersion;
    create.openExisting = 0;
    Archive::openDatabase(create, db);
    Archive::updateDatabase(db);
    // Read while the database is still open. Tests compare it with the uuid apply() sees after
    // unpacking.
    uuid = Archive::getDatabaseUniqueId(db);
    // Closed before packing, so the source database does not count as open afterwards.
    // FailedLoadsLeaveNoDatabaseOpen takes its count before calling this function and relies on
    // that.
    Archive::cleanupDatabase(db);

    QBuffer packed;
    packed.open(QIODevice::WriteOnly);
    FileArchive archive;
    EXPECT_TRUE(archive.open(FileArchive::Write, packed, FileArchive::TarGz));
    // Without the database the result is still a well-formed archive, so load() has to fail over
    // the missing archive.tarn and not over unreadable bytes.
    if (withDatabase)
        EXPECT_TRUE(archive.addDirectory(QDir(folder).filePath("archive.tarn")));
    else
        EXPECT_TRUE(archive.addData("not a database", "readme.txt"));
    EXPECT_TRUE(archive.close());
    return packed.data();
}

void download(OverrideDatabaseStorage& storage, const QByteArray& bytes)
{
    storage.downloadFile()->write(bytes); // left unflushed, as a download leaves it
}

TEST(OverrideDatabaseStorage, ADownloadedDatabaseIsOpenedAppliedAndReleased)
{
    TestSupport::TempDir dir;
    QUuid uuid;
    const QByteArray packed = packedDatabase(dir, uuid);
    const int before = openDatabases();
    QString folder;
    {
        RecordingStorage storage;
        // Copied now because the storage is gone when the folder is checked after the inner scope.
        folder = storage.folder();
        download(storage, packed);
        ASSERT_TRUE(storage.load());
        EXPECT_EQ(storage.applied, 1);
        EXPECT_EQ(storage.appliedUuid, uuid);
        EXPECT_NE(storage.databaseId(), Archive::NO_ID);
        // The database stays open after load() returns; it is the storage's destruction at the end
        // of this scope that releases it.
        EXPECT_EQ(openDatabases(), before + 1);
    }
    EXPECT_EQ(openDatabases(), before);
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(OverrideDatabaseStorage, FailedLoadsLeaveNoDatabaseOpen)
{
    TestSupport::TempDir dir;
    QUuid uuid;
    const int before = openDatabases();

    RecordingStorage empty;
    EXPECT_FALSE(empty.load());
    EXPECT_EQ(empty.databaseId(), Archive::NO_ID);

    RecordingStorage withoutDatabase;
    download(withoutDatabase, packedDatabase(dir, uuid, false));
    EXPECT_FALSE(withoutDatabase.load());
    EXPECT_EQ(withoutDatabase.databaseId(), Archive::NO_ID);

    RecordingStorage garbage;
    download(garbage, QByteArray(4096, 'g'));
    EXPECT_FALSE(garbage.load());

    // All three storages are still alive here, so the equal count is the work of the failed loads
    // themselves, not of a destructor.
    EXPECT_EQ(openDatabases(), before);
    EXPECT_EQ(empty.applied + withoutDatabase.applied + garbage.applied, 0);
}

TEST(OverrideDatabaseStorage, EntriesThatLeaveTheFolderAreRefused)
{
    TestSupport::TempDir dir;
    const QString outside = QDir(dir.path()).filePath("escaped.txt");
    for (const QString& name : {QStringLiteral("../escaped.txt"), outside}) {
        QBuffer packed;
        packed.open(QIODevice::WriteOnly);
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Write, packed, FileArchive::TarGz));
        ASSERT_TRUE(archive.addData("x", name));
        ASSERT_TRUE(archive.close());
        RecordingStorage storage;
        download(storage, packed.data());
        EXPECT_FALSE(storage.load()) << name.toStdString();
        // Unpacking goes into the folder's "unpacked" subfolder, so "../escaped.txt" would land
        // here, one level up. The absolute name would land at `outside`.
        EXPECT_FALSE(QFile::exists(QDir(storage.folder()).filePath("escaped.txt")));
        EXPECT_FALSE(QFile::exists(outside));
    }
}

// Archives from a controller that a well-behaved one never sends: each is
// refused before anything lands outside the folder, and nothing is applied.
TEST(OverrideDatabaseStorage, LinksDevicesAndOversizedEntriesAreRefused)
{
    TestSupport::TempDir dir;
    const QString outside = QDir(dir.path()).filePath("target.txt");
    struct Case
    {
        const char* name;
        std::function<void(TestSupport::HostileTar&)> build;
    };
    const Case cases[] = {
        {"a symbolic link", [&](TestSupport::HostileTar& tar) { tar.symlink("archive.tarn", outside.toUtf8()); }},
        {"a hard link", [&](TestSupport::HostileTar& tar) { tar.hardlink("archive.tarn", outside.toUtf8()); }},
        {"a character device", [](TestSupport::HostileTar& tar) { tar.special("archive.tarn", AE_IFCHR); }},
        {"a fifo", [](TestSupport::HostileTar& tar) { tar.special("archive.tarn", AE_IFIFO); }},
        {"a climbing name", [](TestSupport::HostileTar& tar) { tar.file("../../target.txt", "x"); }},
        {"an absolute name", [&](TestSupport::HostileTar& tar) { tar.file(outside.toUtf8(), "x"); }},
        {"an entry over the file bound",
         [](TestSupport::HostileTar& tar) {
             // One byte over the bound, the smallest size that has to be refused.
             tar.announced("archive.tarn/array.bin", qint64(OverrideDatabaseStorage::MaxFileBytes) + 1);
         }},
        {"more entries than the bound",
         [](TestSupport::HostileTar& tar) {
             // The `<=` makes one entry too many: with a bound of 3, i runs from 0 to 3 and writes
             // four files.
             for (std::uint64_t i = 0; i <= OverrideDatabaseStorage::MaxEntries; ++i)
                 tar.file("archive.tarn/" + QByteArray::number(quint64(i)), "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::HostileTar tar;
        c.build(tar);
        RecordingStorage storage;
        download(storage, tar.bytes());
        EXPECT_FALSE(storage.load());
        EXPECT_EQ(storage.applied, 0);
        EXPECT_EQ(storage.databaseId(), Archive::NO_ID);
        EXPECT_FALSE(QFileInfo::exists(outside));
        // Looks at the entry itself: exists() follows a link, and would report false for one left
        // pointing at the absent target.
        EXPECT_FALSE(QFileInfo(QDir(storage.folder()).filePath("unpacked/archive.tarn")).isSymLink());
    }
}

// A retry writes into an emptied file: what a failed attempt left behind
// never trails the new download.
TEST(OverrideDatabaseStorage, ARestartedDownloadStartsFromAnEmptyFile)
{
    TestSupport::TempDir dir;
    QUuid uuid;
    const QByteArray packed = packedDatabase(dir, uuid);
    RecordingStorage storage;
    // Longer than the real archive on purpose: with 1000 packed bytes, writing over these 3000
    // without emptying the file would leave 2000 bytes of garbage behind them.
    download(storage, QByteArray(packed.size() * 3, 'g'));
    EXPECT_FALSE(storage.load());
    ASSERT_TRUE(storage.restartDownload());
    download(storage, packed);
    // QFileInfo reads the size on disk, which lacks bytes still held in the file object's buffer.
    storage.downloadFile()->flush();
    EXPECT_EQ(QFileInfo(storage.downloadFile()->fileName()).size(), packed.size());
    ASSERT_TRUE(storage.load());
    EXPECT_EQ(storage.appliedUuid, uuid);
    // And once more after a successful load, which closed the file.
    ASSERT_TRUE(storage.restartDownload());
    EXPECT_EQ(QFileInfo(storage.downloadFile()->fileName()).size(), 0);
    // Restarting also lets go of the database the successful load had opened, so the id is back to
    // NO_ID before new bytes arrive.
    EXPECT_EQ(storage.databaseId(), Archive::NO_ID);
}

} // namespace OverrideDatabaseStorageTestFile
