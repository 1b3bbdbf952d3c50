// Project folders made by someone else: a crafted folder of a few bytes must
// not make the program's next save write far more than the project holds.

#include "archive/access.h"
#include "archive/binary_stream.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "pellin_core/io/file_archive.h"

#include "stream_bytes.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace ProjectFolderTestFile {

constexpr Archive::ArrayId InterfaceControls = 26;
constexpr Archive::ObjectId HighestControlId = 163839;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every file below the folder, with its path relative to the folder.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The files a save of the whole project writes: the header and one file per stored array.
int wholeProjectFileCount()
{
    int count = 1;
    for (const Archive::ArrayInitialiser* a = Tarnel::projectArrayDefinitions(); a->arrayId != Archive::NO_ID; ++a)
        count += (a->storageFlags & Archive::StorageSplitMask) != Archive::StorageNeverSaved ? 1 : 0;
    return count;
}

class ProjectFolder : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (Archive::DatabaseId db : m_databases) {
            if (Archive::isDatabaseOpen(db))
                Archive::cleanupDatabase(db);
        }
    }

    Archive::DatabaseId open(const QString& path)
    {
        const Archive::DatabaseId db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        m_databases.push_back(db);
        Archive::OpenInitialiser initialiser;
        initialiser.path = path;
        initialiser.version = Tarnel::archiveVersion;
        Archive::openDatabase(initialiser, db);
        return db;
    }

    std::vector<Archive::DatabaseId> m_databases;
};


// The header file and one chunk file "interface_control/0.tarn", as if the
// array were saved one object per file, whose single slot holds an object at
// the highest id the array can hold. Before, the next save wrote one file for
// every id below it.
TEST_F(ProjectFolder, AHighIdInACraftedChunkFileIsSavedInTheArraysOwnForm)
{
    TestSupport::TempDir dir;
    const QString crafted = dir.file("crafted");
    ASSERT_TRUE(QDir().mkpath(crafted + "/interface_control"));
    const QByteArray header = Bytes().u32(0).u64(0x0123456789ABCDEFull).u64(0x0FEDCBA987654321ull).data;
    const QByteArray chunk = Bytes()
                                 .u64(Archive::BinaryMagic)
                                 .u16(Tarnel::archiveVersion)
                                 .u32(0)
                                 .tag(51)
                                 .u32(1)
                                 .tag(52)
                                 .u32(HighestControlId)
                                 .u32(0x01000001)
                                 .u32(1700000000)
                                 .tag(Archive::ObjectBase::_getClassTag())
                                 .data;
    writeFile(crafted + "/.tarnel_project", header);
    writeFile(crafted + "/interface_control/0.tarn", chunk);
    EXPECT_LT(header.size() + chunk.size(), 150);

    const Archive::DatabaseId db = open(crafted);
    const Archive::Array& controls = Archive::getDb(db).getArray(InterfaceControls);
    EXPECT_EQ(controls.getObjectCount(), 1u);
    EXPECT_TRUE(controls.getObject(HighestControlId).holdsObject());
    EXPECT_EQ(controls.getStreamSplit(), 0u) << "the file name does not change the array's split";

    // A copy, Save As and a package each write the project's usual files.
    const int usual = wholeProjectFileCount();
    ASSERT_NO_THROW(Archive::saveDatabaseCopy(dir.file("copy"), Tarnel::archiveVersion, Archive::DiskFormatUnchanged,
                                              Archive::ArchiveFormatUnchanged, nullptr, db));
    const QStringList copied = filesBelow(dir.file("copy"));
    EXPECT_EQ(copied.size(), usual);
    EXPECT_TRUE(copied.contains("interface_control.tarn"));
    ASSERT_TRUE(Archive::packageDatabase(dir.file("project.tar.gz"), Tarnel::archiveVersion,
                                         Archive::DiskFormatUnchanged, Archive::ArchiveFormatUnchanged, db));
    QStringList packaged;
    ASSERT_TRUE(FileArchive::listArchive(dir.file("project.tar.gz"), packaged));
    EXPECT_EQ(packaged.size(), usual);

    // The next save in place writes what changed, and the array in its own
    // form, which replaces the chunk folder.
    {
        Archive::EditContext context(db);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(0, id, Archive::PointerBase(std::make_shared<Archive::ObjectBase>()), db);
        context.commit();
    }
    ASSERT_NO_THROW(Archive::updateDatabase(db));
    EXPECT_EQ(filesBelow(crafted), QStringList({".tarnel_project", "interface_control.tarn", "misc.tarn"}));

    ASSERT_NO_THROW(Archive::saveDatabaseAs(dir.file("saved as"), Tarnel::archiveVersion,
                                            Archive::DiskFormatUnchanged, Archive::ArchiveFormatUnchanged, nullptr,
                                            db));
    EXPECT_EQ(filesBelow(dir.file("saved as")).size(), usual);

    // What was saved opens with the object where it was.
    for (const QString& path : {crafted, dir.file("copy"), dir.file("saved as")}) {
        SCOPED_TRACE(path.toStdString());
        const Archive::DatabaseId back = open(path);
        const Archive::Array& reread = Archive::getDb(back).getArray(InterfaceControls);
        EXPECT_EQ(reread.getObjectCount(), 1u);
        EXPECT_TRUE(reread.getObject(HighestControlId).holdsObject());
    }
}

} // namespace ProjectFolderTestFile
