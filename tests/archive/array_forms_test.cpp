// An array's two forms on disk (one file, a folder of range files) and what
// else its places may hold: whatever a folder holds, a save in place leaves
// the array in one form, never removes a file it did not write, and the next
// open reads every object.

#include "archive/stream_holder.h"

#include "storage_fixture.h"

#include <QRegularExpression>

#include <map>
#include <random>

#include <unistd.h>

namespace ArrayFormsTestFile {

using namespace StorageTest;

constexpr ArrayId Lamps = 1;

// The lamps array in one file (split 0) or in range files of `split` ids.
std::vector<Archive::ArrayInitialiser> lampTable(std::uint32_t split)
{
    return {{Lamps, Archive::StorageBinary | split, "lamps", 1000},
            {SmallArray, Archive::StorageBinary, "small", 3},
            {Archive::NO_ID, 0, "", 0}};
}

class ArrayForms : public StorageFixture
{
protected:
    // Writes a database at `path` whose lamps array holds `count` lamps of
    // level id + offset, in the form `split` gives.
    void writeLamps(const QString& path, std::uint32_t split, int count, qint32 offset)
    {
        const auto table = lampTable(split);
        const DatabaseId db = makeNewAt(path, table.data());
        Archive::EditContext context(db);
        for (int i = 0; i < count; ++i) {
            auto lamp = std::make_shared<Lamp>();
            lamp->level = i + offset;
            ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Lamps, id, PointerBase(lamp), db);
        }
        context.commit();
        Archive::updateDatabase(db);
        Archive::cleanupDatabase(db);
    }

    // Opens the database at `path` with the lamps array in one file.
    DatabaseId openOneFile(const QString& path, QStringList* notices = nullptr)
    {
        const DatabaseId db = makeDb(m_table.data());
        Archive::OpenInitialiser open;
        open.path = path;
        open.version = Tarnel::archiveVersion;
        Archive::openDatabase(open, db);
        if (notices)
            *notices = open.notices;
        return db;
    }

    // Saves after a change of another array, so that the save writes.
    void saveWithAChange(DatabaseId db)
    {
        addLamp(db, SmallArray, 1);
        Archive::updateDatabase(db);
    }

    bool holdsLamps(DatabaseId db, int count, qint32 offset)
    {
        if (array(db, Lamps).getObjectCount() != std::uint32_t(count))
            return false;
        for (int i = 0; i < count; ++i) {
            if (levelOf(db, Lamps, ObjectId(i)) != i + offset)
                return false;
        }
        return true;
    }

    const std::vector<Archive::ArrayInitialiser> m_table = lampTable(0);
};

// The folder form read, with a file-manager note in the folder: the save
// writes the one file and the folder goes, the note kept aside, and the next
// open reads all 60 lamps from the one file.
TEST_F(ArrayForms, AFolderFormWithAStrayFileKeepsEveryObjectThroughASaveAndAnOpen)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    writeLamps(path, 10, 60, 0);
    const QString folder = QDir(path).filePath("lamps");
    ASSERT_EQ(entriesOf(folder).size(), 6);
    writeAll(QDir(folder).filePath(".DS_Store"), "Bud1 finder notes");

    const DatabaseId db = openOneFile(path);
    ASSERT_TRUE(holdsLamps(db, 60, 0));
    saveWithAChange(db);
    QStringList notices;
    const DatabaseId back = openOneFile(path, &notices);
    EXPECT_TRUE(holdsLamps(back, 60, 0)) << array(back, Lamps).getObjectCount();
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
    EXPECT_TRUE(array(back, Lamps).getDirtyIds().none());

    EXPECT_FALSE(QFileInfo::exists(folder)) << entriesOf(folder).join(' ').toStdString();
    EXPECT_TRUE(QFileInfo(QDir(path).filePath("lamps.tarn")).isFile());
    const QString kept = QDir(path).filePath("Set aside/lamps/.DS_Store");
    EXPECT_EQ(readAll(kept), QByteArray("Bud1 finder notes"));
    const QStringList notes = Archive::takeDatabaseSaveNotices(db);
    EXPECT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.join(' ').contains("lamps/.DS_Store")) << notes.join(' ').toStdString();
}

// Both forms on disk: the array's own form (the one file, which the last save
// wrote) is read and the open says so; the save sets the folder's files aside.
TEST_F(ArrayForms, BothFormsAreReadFromTheOneTheLastSaveWroteAndTheOpenSaysWhich)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const QString other = dir.file("other.tarn");
    writeLamps(path, 0, 40, 100);
    writeLamps(other, 10, 60, 0);
    ASSERT_TRUE(QDir().rename(QDir(other).filePath("lamps"), QDir(path).filePath("lamps")));
    const QStringList chunks = entriesOf(QDir(path).filePath("lamps"));
    ASSERT_EQ(chunks.size(), 6);

    QStringList notices;
    const DatabaseId db = openOneFile(path, &notices);
    EXPECT_TRUE(holdsLamps(db, 40, 100)) << array(db, Lamps).getObjectCount();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains("\"lamps\"")) << notices.first().toStdString();
    EXPECT_TRUE(notices.first().contains("lamps.tarn")) << notices.first().toStdString();
    EXPECT_TRUE(notices.first().contains("the file, the form the last save wrote, was read"))
        << notices.first().toStdString();

    saveWithAChange(db);
    EXPECT_FALSE(QFileInfo::exists(QDir(path).filePath("lamps")));
    EXPECT_EQ(entriesOf(QDir(path).filePath("Set aside/lamps")), chunks);
    QStringList again;
    const DatabaseId back = openOneFile(path, &again);
    EXPECT_TRUE(holdsLamps(back, 40, 100));
    EXPECT_TRUE(again.isEmpty()) << again.join('\n').toStdString();

    // An array kept in folders reads its folder when a stray one file stands beside it.
    TestSupport::TempDir folders;
    const QString split = folders.file("archive.tarn");
    writeLamps(split, 10, 60, 0);
    writeLamps(folders.file("single.tarn"), 0, 40, 100);
    ASSERT_TRUE(QFile::rename(QDir(folders.file("single.tarn")).filePath("lamps.tarn"),
                              QDir(split).filePath("lamps.tarn")));
    const auto splitTable = lampTable(10);
    const DatabaseId folderDb = makeDb(splitTable.data());
    Archive::OpenInitialiser open;
    open.path = split;
    open.version = Tarnel::archiveVersion;
    Archive::openDatabase(open, folderDb);
    EXPECT_TRUE(holdsLamps(folderDb, 60, 0));
    ASSERT_EQ(open.notices.size(), 1);
    EXPECT_TRUE(open.notices.first().contains("the folder, the form the last save wrote, was read"));
    saveWithAChange(folderDb);
    EXPECT_FALSE(QFileInfo::exists(QDir(split).filePath("lamps.tarn")));
    EXPECT_TRUE(QFileInfo(QDir(split).filePath("Set aside/lamps.tarn")).isFile());
}

// What else an array's folder may hold: a range file of another extension, a
// subfolder, a file of the other stream kind the open did not read. The open
// reads what it can; the save removes only the stream files it read.
TEST_F(ArrayForms, UnknownEntriesOfAFolderThatGoesAreSetAsideNeverRemoved)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    writeLamps(path, 10, 30, 0);
    const QDir folder(QDir(path).filePath("lamps"));
    writeAll(folder.filePath("0-9.tarn.bak"), "an older copy");
    writeAll(folder.filePath("10-19.TARN"), "upper case");
    ASSERT_TRUE(folder.mkpath("sub"));
    writeAll(folder.filePath("sub/20-29.tarn"), "in a subfolder");
    // A text file beside the binary ones: the binary files are read.
    writeAll(folder.filePath("0-9.tarnt"), "not read");
    // Something that is no file where the one file goes.
    ASSERT_TRUE(QDir(path).mkpath("lamps.tarn/inside"));

    const DatabaseId db = openOneFile(path);
    ASSERT_TRUE(holdsLamps(db, 30, 0));
    saveWithAChange(db);
    EXPECT_FALSE(QFileInfo::exists(folder.path()));
    EXPECT_TRUE(QFileInfo(QDir(path).filePath("lamps.tarn")).isFile());
    const QDir aside(QDir(path).filePath("Set aside"));
    EXPECT_EQ(readAll(aside.filePath("lamps/0-9.tarn.bak")), QByteArray("an older copy"));
    EXPECT_EQ(readAll(aside.filePath("lamps/10-19.TARN")), QByteArray("upper case"));
    EXPECT_EQ(readAll(aside.filePath("lamps/sub/20-29.tarn")), QByteArray("in a subfolder"));
    EXPECT_TRUE(QFileInfo(aside.filePath("lamps.tarn/inside")).isDir());
    EXPECT_EQ(readAll(aside.filePath("lamps/0-9.tarnt")), QByteArray("not read"));
    EXPECT_EQ(Archive::takeDatabaseSaveNotices(db).size(), 5);

    const DatabaseId back = openOneFile(path);
    EXPECT_TRUE(holdsLamps(back, 30, 0));
    // A second set-aside of the same name does not replace the first.
    writeLamps(dir.file("again.tarn"), 10, 30, 0);
    ASSERT_TRUE(QDir().rename(QDir(dir.file("again.tarn")).filePath("lamps"), folder.path()));
    writeAll(folder.filePath("0-9.tarn.bak"), "a second copy");
    const DatabaseId third = openOneFile(path);
    saveWithAChange(third);
    EXPECT_EQ(readAll(aside.filePath("lamps/0-9.tarn.bak")), QByteArray("an older copy"));
    EXPECT_EQ(readAll(aside.filePath("lamps/0-9.tarn.bak 2")), QByteArray("a second copy"));
}

// A file the user may not read opens as what can be read, with a message;
// the save keeps the file rather than writing over it.
TEST_F(ArrayForms, AnUnreadableFileIsToldAndKeptNotWrittenOver)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    writeLamps(path, 0, 20, 0);
    const QString file = QDir(path).filePath("lamps.tarn");
    const QByteArray bytes = readAll(file);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));

    QStringList notices;
    const DatabaseId db = openOneFile(path, &notices);
    EXPECT_EQ(array(db, Lamps).getObjectCount(), 0u);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains("\"lamps.tarn\" of the database could not be read"));
    addLamp(db, Lamps, 7);
    Archive::updateDatabase(db);
    const QString kept = QDir(path).filePath("Set aside/lamps.tarn");
    ASSERT_TRUE(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(readAll(kept), bytes);
    const DatabaseId back = openOneFile(path);
    EXPECT_EQ(array(back, Lamps).getObjectCount(), 1u);
}

// A folder the user may not change opens; its save fails with the folder as it was.
TEST_F(ArrayForms, AReadOnlyFolderOpensAndItsSaveFailsWithNothingRemoved)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    writeLamps(path, 10, 30, 0);
    const QString folder = QDir(path).filePath("lamps");
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    const QStringList before = entriesOf(folder);

    const DatabaseId db = openOneFile(path);
    EXPECT_TRUE(holdsLamps(db, 30, 0));
    addLamp(db, SmallArray, 1);
    EXPECT_EQ(errorCodeOf([&] { Archive::updateDatabase(db); }), Archive::FileSaveError);
    EXPECT_EQ(entriesOf(folder), before);
    EXPECT_TRUE(Archive::isDatabaseModified(db));
    QFile::setPermissions(path, readOnly | QFileDevice::WriteOwner);
    QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
    const DatabaseId back = openOneFile(path);
    EXPECT_TRUE(holdsLamps(back, 30, 0));
}

// The open, save and open again of many folders made at random from the
// forms and entries above (a fixed series: the same folders every run). Each
// time every object of the form the last save wrote comes back, and every
// entry that was not the array's stream file is where it was or set aside,
// byte for byte.
TEST_F(ArrayForms, RandomFoldersKeepEveryObjectAndEveryEntryThroughASaveAndAnOpen)
{
    const std::map<QString, QByteArray> strays = {
        {".DS_Store", "Bud1 finder notes"}, {"Thumbs.db", "thumbnails"}, {"0-9.tarn.bak", "an older copy"},
        {"10-19.TARN", "upper case"},       {"sub/20-29.tarn", "in a subfolder"}, {"0-9.tarnt", "not read"}};
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        TestSupport::TempDir dir;
        const QString path = dir.file("archive.tarn");
        const int count = 1 + int(random() % 60);
        const std::uint32_t split = random() % 2 == 0 ? 0 : 1 + random() % 20;
        writeLamps(path, split, count, 0);
        // The form the last save wrote: this one, unless a one file of the
        // array's own form stands beside a folder written before it.
        int expectedCount = count;
        qint32 expectedOffset = 0;
        if (random() % 3 == 0) {
            const QString other = dir.file("other.tarn");
            if (split != 0) {
                writeLamps(other, 0, 25, 500);
                ASSERT_TRUE(QFile::rename(QDir(other).filePath("lamps.tarn"), QDir(path).filePath("lamps.tarn")));
                expectedCount = 25;
                expectedOffset = 500;
            } else {
                writeLamps(other, 7, 30, 500);
                ASSERT_TRUE(QDir().rename(QDir(other).filePath("lamps"), QDir(path).filePath("lamps")));
            }
        }
        std::map<QString, QByteArray> placed;
        for (const auto& [name, bytes] : strays) {
            if (random() % 2 == 0)
                continue;
            const QString relative = "lamps/" + name;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(QDir(path).filePath(relative)).path()));
            writeAll(QDir(path).filePath(relative), bytes);
            placed[relative] = bytes;
        }

        const DatabaseId db = openOneFile(path);
        ASSERT_TRUE(holdsLamps(db, expectedCount, expectedOffset)) << array(db, Lamps).getObjectCount();
        saveWithAChange(db);
        const DatabaseId back = openOneFile(path);
        EXPECT_TRUE(holdsLamps(back, expectedCount, expectedOffset)) << array(back, Lamps).getObjectCount();
        for (const auto& [relative, bytes] : placed) {
            const QByteArray inPlace = readAll(QDir(path).filePath(relative));
            const QByteArray aside = readAll(QDir(path).filePath("Set aside/" + relative));
            EXPECT_TRUE(inPlace == bytes || aside == bytes) << relative.toStdString() << " was lost";
        }
        Archive::cleanupDatabase(db);
        Archive::cleanupDatabase(back);
    }
}

} // namespace ArrayFormsTestFile
