// Database files: opening, saving in place, copies, packages and their failures.

#include "archive/binary_stream.h"
#include "archive/member_io.h"
#include "archive/text_stream.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/progress_handler.h"

#include "storage_fixture.h"
#include "support/error_of.h"

#include <QDataStream>
#include <QDateTime>

#include <map>
#include <set>

namespace DatabaseFilesTestFile {

using namespace StorageTest;

// Exercises databases on real files in temporary folders: creating, updating, copying, moving,
// packaging and reopening them, and what is left on the disk after a failure. Many tests start
// from makeSaved, work on the database or its files through the Archive functions, then open the
// result as another database and compare it with expectLamps. Expected errors go through
// errorCodeOf, which gives the code of the error raised, or -1 if there was none. Failing writes
// come from FaultyLamp, whose static switch is turned on only once the object is in the database.
constexpr quint16 Version = Tarnel::archiveVersion;

// Adds to StorageFixture a common starting database and two checks, one on loaded objects and one
// on the raw bytes of the header file.
class DatabaseFiles : public StorageFixture
{
protected:
    // A database with lamps 0 to 2 in the lamp array and one in the small array, saved at the path.
    DatabaseId makeSaved(const QString& path)
    {
        const DatabaseId db = makeNewAt(path);
        addLamps(db, LampArray, 3);
        addLamp(db, SmallArray, 42);
        // The run-time lamp is there to be left out: expectLamps looks for its absence after a
        // reload.
        addLamp(db, RuntimeArray, 5);
        // Puts the folder on the disk, as makeNewAt alone leaves nothing at the path.
        Archive::updateDatabase(db);
        return db;
    }

    // Meant for a database loaded from files. The one makeSaved returns still holds its run-time
    // lamp and would fail the last check.
    static void expectLamps(DatabaseId db)
    {
        EXPECT_EQ(array(db, LampArray).getObjectCount(), 3u);
        // addLamps gives lamp 2 the level 2, so this shows that the object came back under its own
        // id and not just that three were counted.
        EXPECT_EQ(levelOf(db, LampArray, 2), 2);
        EXPECT_EQ(levelOf(db, SmallArray, 0), 42);
        EXPECT_EQ(array(db, RuntimeArray).getObjectCount(), 0u) << "run-time objects are never stored";
    }

    // Reads the header without opening a database, so that the stored sequence point can be
    // compared with the one in memory. The fields come in the order in which they were written,
    // and the first two are read only to reach the third. It expects the form an update writes,
    // not the shorter one of a copy.
    static QUuid sequencePointInHeader(const QString& folder)
    {
        QFile file(QDir(folder).filePath(".tarnel_project"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QDataStream in(&file);
        QByteArray header;
        QUuid uniqueId, sequencePoint;
        in >> header >> uniqueId >> sequencePoint;
        return sequencePoint;
    }
};

TEST_F(DatabaseFiles, ANewDatabaseIsWrittenByItsFirstUpdateAndReadsBack)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId db = makeNewAt(path);
    // Before the first update the database has an id but no sequence point, counts as modified and
    // has 0 as its update time, since no header file exists yet.
    EXPECT_FALSE(Archive::getDatabaseUniqueId(db).isNull());
    EXPECT_TRUE(Archive::getDatabaseSequencePoint(db).isNull());
    EXPECT_TRUE(Archive::isDatabaseModified(db));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(Archive::getDatabaseLastUpdateTime(db), 0);

    addLamps(db, LampArray, 3);
    addLamp(db, SmallArray, 42);
    addLamp(db, RuntimeArray, 5);
    Archive::updateDatabase(db);
    EXPECT_FALSE(Archive::isDatabaseModified(db));
    // Each stored array has a file named after it, and the run-time array has none.
    EXPECT_EQ(entriesOf(path), QStringList({".tarnel_project", "lamps.tarn", "small.tarn"}));
    // Header data, unique id and sequence point, in QDataStream's default form.
    EXPECT_EQ(readAll(QDir(path).filePath(".tarnel_project")).size(), 4 + 6 + 16 + 16);
    // The time is taken from the header file itself and not stored in it: the 42 bytes counted
    // above are used up by the data and the two ids.
    EXPECT_EQ(Archive::getDatabaseLastUpdateTime(db),
              QFileInfo(QDir(path).filePath(".tarnel_project")).lastModified().toSecsSinceEpoch());

    // The initialiser is filled by hand because openDatabase also writes results into it, the
    // header data and the version of the files, while openAt returns just the database's id.
    Archive::OpenInitialiser open;
    open.path = path;
    open.version = Version;
    const DatabaseId back = makeDb();
    Archive::openDatabase(open, back);
    EXPECT_EQ(open.headerData, QByteArray("header"));
    EXPECT_EQ(open.fileVersion, Version);
    EXPECT_EQ(Archive::getDatabaseUniqueId(back), Archive::getDatabaseUniqueId(db));
    EXPECT_TRUE(Archive::getDatabaseSequencePoint(back).isNull());
    EXPECT_FALSE(Archive::isDatabaseModified(back));
    EXPECT_EQ(Archive::getDb(back).getPath(), path);
    expectLamps(back);

    // A new database needs a free path and an opened one an existing path. Both refusals carry the
    // same code.
    EXPECT_EQ(errorCodeOf([&] { makeNewAt(path); }), Archive::FileOpenError) << "something exists there";
    EXPECT_EQ(errorCodeOf([&] { openAt(dir.file("missing.tarn")); }), Archive::FileOpenError);
}

// The extension decides how a single file is read: .tarn as binary, .tarnt as text. db.bin and db
// are byte copies of a db.tarn that does open, so their refusal can only come from the name.
TEST_F(DatabaseFiles, SingleFilesOpenByTheirSuffix)
{
    TestSupport::TempDir dir;
    const DatabaseId db = makeSaved(dir.file("archive.tarn"));
    // The returned id is kept for comparison with the reopened copy. The text copy below is given
    // an id by the caller instead and must return that one.
    const QUuid binaryId = Archive::saveDatabaseCopy(dir.file("db.tarn"), Version, Archive::DiskFormatBinary,
                                                     Archive::ArchiveFormatSingleFile, nullptr, db);
    const QUuid textId = QUuid::createUuid();
    EXPECT_EQ(Archive::saveDatabaseCopy(dir.file("db.tarnt"), Version, Archive::DiskFormatText,
                                        Archive::ArchiveFormatSingleFile, &textId, db),
              textId);
    ASSERT_TRUE(QFile::copy(dir.file("db.tarn"), dir.file("db.bin")));
    ASSERT_TRUE(QFile::copy(dir.file("db.tarn"), dir.file("db")));

    // An error of -1 means that the file must open. The form and the id are compared only in that
    // case.
    struct Case
    {
        const char* file;
        int error;
        quint8 binary;
        QUuid uniqueId;
    };
    const Case cases[] = {
        {"db.tarn", -1, 1, binaryId},
        {"db.tarnt", -1, 0, textId},
        {"db.bin", Archive::FileOpenError, 0, {}},
        {"db", Archive::FileOpenError, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DatabaseId back = Archive::NO_ID;
        EXPECT_EQ(errorCodeOf([&] { back = openAt(dir.file(c.file)); }), c.error);
        if (c.error != -1)
            continue;
        const Archive::DatabaseInitialiser& settings = Archive::getDb(back).getSettings();
        EXPECT_EQ(settings.singleFile, 1);
        EXPECT_EQ(settings.binary, c.binary);
        EXPECT_EQ(Archive::getDatabaseUniqueId(back), c.uniqueId);
        EXPECT_TRUE(Archive::getDatabaseSequencePoint(back).isNull());
        expectLamps(back);
    }

    // A single-file copy must carry the extension of its stream kind.
    for (const char* name : {"x.tarnt", "x", "x.tarn.bak"}) {
        // The last extension counts, as a whole: x.tarnt has that of the text form, and x.tarn.bak
        // ends in .bak although it contains .tarn.
        EXPECT_EQ(errorCodeOf([&] {
                      Archive::saveDatabaseCopy(dir.file(name), Version, Archive::DiskFormatBinary,
                                                Archive::ArchiveFormatSingleFile, nullptr, db);
                  }),
                  Archive::FileSaveError)
            << name;
        // A refused copy must not leave even an empty file behind, which would stand in the way of
        // the next attempt.
        EXPECT_FALSE(QFileInfo::exists(dir.file(name)));
    }
}

// Opens one saved folder again and again with different header files. The array files stay as they
// are, so the outcome depends on the header alone: a null or incomplete unique id refuses the
// open, while a sequence point that is absent or cut short reads as null.
TEST_F(DatabaseFiles, FolderHeaderForms)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    makeSaved(path);
    const QString headerPath = QDir(path).filePath(".tarnel_project");
    const QUuid uniqueId = QUuid::createUuid();
    const QUuid sequencePoint = QUuid::createUuid();

    struct Case
    {
        const char* name;
        std::function<void(QDataStream&)> write; // null: no header file
        int error;
        QUuid sequencePoint;
    };
    // The data "h" takes 4 + 1 bytes and an id 16. The full form is thus 5 + 16 + 16 = 37 bytes
    // and a copy's form 5 + 16 + 4 = 25. The header cut inside the id has 5 + 4 = 9 bytes, so 12
    // bytes of the id are lacking.
    const Case cases[] = {
        {"data, id and sequence point", [&](QDataStream& s) { s << QByteArray("h") << uniqueId << sequencePoint; }, -1,
         sequencePoint},
        {"no sequence point", [&](QDataStream& s) { s << QByteArray("h") << uniqueId; }, -1, QUuid()},
        {"a copy's 32-bit 0", [&](QDataStream& s) { s << QByteArray("h") << uniqueId << quint32(0); }, -1, QUuid()},
        {"a null id", [&](QDataStream& s) { s << QByteArray("h") << QUuid() << sequencePoint; },
         Archive::FileOpenError, {}},
        {"cut inside the id", [&](QDataStream& s) { s << QByteArray("h") << quint32(1); }, Archive::FileOpenError, {}},
        {"missing", nullptr, Archive::FileOpenError, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the case that writes no header, which would otherwise find the one of the
        // case before. The other cases would replace the old bytes anyway, since WriteOnly
        // truncates.
        QFile::remove(headerPath);
        if (c.write) {
            // The file is closed at the end of this block, so its bytes are on the disk before
            // openAt reads them.
            QFile file(headerPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QDataStream stream(&file);
            c.write(stream);
        }
        DatabaseId back = Archive::NO_ID;
        EXPECT_EQ(errorCodeOf([&] { back = openAt(path); }), c.error);
        if (c.error != -1)
            continue;
        EXPECT_EQ(Archive::getDatabaseUniqueId(back), uniqueId);
        EXPECT_EQ(Archive::getDatabaseSequencePoint(back), c.sequencePoint);
        expectLamps(back);
    }
}

// Uses a deleted array file as the sign of a write: an update of an unmodified database must leave
// the gap, and a forced one must fill it.
TEST_F(DatabaseFiles, UpdateWritesOnlyWhenModifiedOrForced)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    makeSaved(path);
    const DatabaseId db = openAt(path);
    std::vector<int> saving;
    // A set, so that the check holds however often an array is reported during one save.
    std::set<int> arrays;
    Archive::Notifier notifier;
    notifier.saveState = [&](int, bool state) { saving.push_back(state); };
    notifier.arrayBeingSaved = [&](int, int arrayId, int) { arrays.insert(arrayId); };
    Archive::getDb(db).setNotifier(notifier);

    QFile::remove(QDir(path).filePath("lamps.tarn"));
    Archive::updateDatabase(db);
    EXPECT_TRUE(saving.empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(path).filePath("lamps.tarn"))) << "nothing was written";

    const QUuid before = Archive::getDatabaseSequencePoint(db);
    Archive::updateDatabase(db, Archive::UpdateForce | Archive::UpdateNewSequencePoint);
    // One save reports 1 at its start and 0 at its end. The list would be longer had the skipped
    // update reported anything.
    EXPECT_EQ(saving, std::vector<int>({1, 0}));
    EXPECT_EQ(arrays, std::set<int>({LampArray, SmallArray}));
    EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath("lamps.tarn")));
    const QUuid after = Archive::getDatabaseSequencePoint(db);
    EXPECT_FALSE(after.isNull());
    EXPECT_NE(after, before);
    // The new sequence point has to be in the file as well. Held in memory alone, it would be lost
    // with the next open.
    EXPECT_EQ(sequencePointInHeader(path), after);
    expectLamps(openAt(path));
}

// A folder copy must not mix with what is already there. A folder with content and a plain file
// are refused and left as they were, an empty folder is used, and a missing one is created
// together with its parents.
TEST_F(DatabaseFiles, CopiesGoOnlyIntoMissingOrEmptyFolders)
{
    TestSupport::TempDir dir;
    const DatabaseId db = makeSaved(dir.file("archive.tarn"));
    QDir(dir.path()).mkpath("full");
    writeAll(dir.file("full/keep.txt"), "mine");
    QDir(dir.path()).mkpath("empty");
    writeAll(dir.file("plain"), "a file");

    // Returns the error code of a folder copy to the given name, -1 if it succeeded.
    auto copyTo = [&](const char* name) {
        return errorCodeOf([&] {
            Archive::saveDatabaseCopy(dir.file(name), Version, Archive::DiskFormatUnchanged,
                                      Archive::ArchiveFormatFolder, nullptr, db);
        });
    };
    EXPECT_EQ(copyTo("full"), Archive::FileSaveError);
    EXPECT_EQ(entriesOf(dir.file("full")), QStringList({"keep.txt"}));
    EXPECT_EQ(copyTo("plain"), Archive::FileSaveError);
    EXPECT_EQ(readAll(dir.file("plain")), "a file");
    EXPECT_EQ(copyTo("empty"), -1);
    EXPECT_EQ(copyTo("missing/deeper"), -1);

    for (const char* name : {"empty", "missing/deeper"}) {
        SCOPED_TRACE(name);
        // The copy's header has a 32-bit 0 where the sequence point would be.
        EXPECT_EQ(readAll(QDir(dir.file(name)).filePath(".tarnel_project")).size(), 4 + 6 + 16 + 4);
        const DatabaseId back = openAt(dir.file(name));
        // No id was passed to the copy, so it keeps that of its source.
        EXPECT_EQ(Archive::getDatabaseUniqueId(back), Archive::getDatabaseUniqueId(db));
        EXPECT_TRUE(Archive::getDatabaseSequencePoint(back).isNull());
        expectLamps(back);
    }
    EXPECT_TRUE(Archive::getDb(db).getPath().endsWith("archive.tarn")) << "a copy leaves the database where it was";
}

// Unlike a copy, saveDatabaseAs moves the open database: its path, form and sequence point change,
// and later updates go to the new place. For that reason each case builds a database and a folder
// of its own.
TEST_F(DatabaseFiles, SaveAsMovesTheDatabaseAndKeepsItsChangesForTheNextUpdate)
{
    struct Case
    {
        const char* target;
        Archive::DiskFormat disk;
        Archive::ArchiveFormat form;
        quint8 binary;
        quint8 singleFile;
    };
    // The source is a binary folder, so same.tarn must come out with binary 1 and singleFile 0.
    // The other two take the form they ask for.
    const Case cases[] = {
        {"db.tarnt", Archive::DiskFormatText, Archive::ArchiveFormatSingleFile, 0, 1},
        {"text.tarn", Archive::DiskFormatText, Archive::ArchiveFormatFolder, 0, 0},
        {"same.tarn", Archive::DiskFormatUnchanged, Archive::ArchiveFormatUnchanged, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        TestSupport::TempDir dir;
        const DatabaseId db = makeSaved(dir.file("archive.tarn"));
        // A fourth lamp, not yet on the disk, gets id 3. Only the files of the new place will hold
        // it.
        addLamp(db, LampArray, 3);
        const QUuid oldSequencePoint = Archive::getDatabaseSequencePoint(db);
        const QString target = dir.file(c.target);
        Archive::saveDatabaseAs(target, Version, c.disk, c.form, nullptr, db);
        const Archive::Database& database = Archive::getDb(db);
        EXPECT_EQ(database.getPath(), target);
        EXPECT_EQ(database.getSettings().binary, c.binary);
        EXPECT_EQ(database.getSettings().singleFile, c.singleFile);
        // Modified state and dirty marks are separate. The move has written everything, so the
        // database counts as unmodified, yet lamp 3 keeps its mark. The count below is 1 and not 4
        // because the update in makeSaved cleared the marks of lamps 0 to 2.
        EXPECT_FALSE(Archive::isDatabaseModified(db));
        EXPECT_NE(Archive::getDatabaseSequencePoint(db), oldSequencePoint);
        EXPECT_EQ(array(db, LampArray).getDirtyIds().count(), 1u) << "the marks of changes stay";

        // Changes after the move go to the new place, and it reads back whole.
        setLevel(db, LampArray, 1, 100);
        Archive::updateDatabase(db);
        const DatabaseId back = openAt(target);
        // Three lamps from makeSaved and the one added before the move. Lamp 1 has the level set
        // after the move, and its neighbours keep theirs.
        EXPECT_EQ(array(back, LampArray).getObjectCount(), 4u);
        EXPECT_EQ(levelOf(back, LampArray, 0), 0);
        EXPECT_EQ(levelOf(back, LampArray, 1), 100);
        EXPECT_EQ(levelOf(back, LampArray, 3), 3);
        EXPECT_EQ(levelOf(back, SmallArray, 0), 42);
    }
}

// A working copy skips only the syncs: its folder holds the same files, byte
// for byte, as a lasting copy of the same database, none left beside them
// under a temporary name, and it opens whole and takes later saves in place.
TEST_F(DatabaseFiles, AWorkingCopyHoldsTheSameFilesAsALastingOne)
{
    TestSupport::TempDir dir;
    const DatabaseId db = makeSaved(dir.file("archive.tarn"));
    // Both saves get the same id, as different ids would make the header files differ.
    const QUuid identity = QUuid::createUuid();
    std::map<QString, QByteArray> written[2];
    const Archive::FileDurability kinds[] = {Archive::FileDurability::Lasting, Archive::FileDurability::WorkingCopy};
    for (int i = 0; i < 2; ++i) {
        const QString target = dir.file(i == 0 ? "lasting.tarn" : "working.tarn");
        // Each save moves the database, so after the loop it lives in working.tarn and the update
        // below goes there.
        Archive::saveDatabaseAs(target, Version, Archive::DiskFormatBinary, Archive::ArchiveFormatFolder, &identity, db,
                                kinds[i]);
        // Hidden is needed where a leading dot hides a file, or .tarnel_project would be missing
        // from both lists and go uncompared.
        for (const QString& name : QDir(target).entryList(QDir::Files | QDir::Hidden))
            written[i][name] = readAll(QDir(target).filePath(name));
    }
    EXPECT_EQ(written[1], written[0]);
    // Equality alone would also hold if both folders had the same leftover file, so the number is
    // checked too.
    EXPECT_EQ(written[1].size(), 3u) << "the header and the two arrays' files, nothing else";

    setLevel(db, LampArray, 1, 100);
    Archive::updateDatabase(db);
    const DatabaseId back = openAt(dir.file("working.tarn"));
    EXPECT_EQ(Archive::getDatabaseUniqueId(back), identity);
    EXPECT_EQ(array(back, LampArray).getObjectCount(), 3u);
    EXPECT_EQ(levelOf(back, LampArray, 1), 100);
    EXPECT_EQ(levelOf(back, SmallArray, 0), 42);
}

// Each package is checked by its list of names and then by extracting and opening it. The last
// part covers refusals: a folder in the way, a missing parent folder and an object that cannot be
// written. packageDatabase reports these by returning false, where the other saving functions
// raise an error.
TEST_F(DatabaseFiles, PackagesHoldACopyThatOpens)
{
    struct Case
    {
        const char* package;
        Archive::DiskFormat disk;
        Archive::ArchiveFormat form;
        QStringList names;
        const char* open; // in the extracted folder
    };
    // A text folder has .tarnt files beside the header. A single-file package named proj.v2.pkg
    // holds proj.tarn: the name is taken up to the first dot, so .v2 is dropped along with .pkg.
    const Case cases[] = {
        {"project.tar.gz", Archive::DiskFormatUnchanged, Archive::ArchiveFormatUnchanged,
         {".tarnel_project", "lamps.tarn", "small.tarn"}, ""},
        {"proj.v2.pkg", Archive::DiskFormatText, Archive::ArchiveFormatFolder,
         {".tarnel_project", "lamps.tarnt", "small.tarnt"}, ""},
        {"proj.v2.pkg", Archive::DiskFormatBinary, Archive::ArchiveFormatSingleFile, {"proj.tarn"}, "proj.tarn"},
    };
    // Listed before the first package is made, so that the comparison after the loop shows what
    // packaging added here and ignores what was there already.
    const QStringList workingFolder = entriesOf(QDir::currentPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.last().toStdString());
        TestSupport::TempDir dir;
        const DatabaseId db = makeSaved(dir.file("archive.tarn"));
        ASSERT_TRUE(Archive::packageDatabase(dir.file(c.package), Version, c.disk, c.form, db));
        QStringList names;
        ASSERT_TRUE(FileArchive::listArchive(dir.file(c.package), names));
        // The order inside the package does not matter to the test. The names in the cases are
        // written in sorted order.
        names.sort();
        EXPECT_EQ(names, c.names);
        ASSERT_TRUE(FileArchive::extractArchive(dir.file("out"), dir.file(c.package)));
        const DatabaseId back = openAt(QDir(dir.file("out")).filePath(QString::fromLatin1(c.open)));
        EXPECT_EQ(Archive::getDatabaseUniqueId(back), Archive::getDatabaseUniqueId(db));
        expectLamps(back);
    }
    EXPECT_EQ(entriesOf(QDir::currentPath()), workingFolder) << "nothing is left in the working folder";

    TestSupport::TempDir dir;
    const DatabaseId db = makeSaved(dir.file("archive.tarn"));
    QDir(dir.path()).mkpath("taken");
    EXPECT_FALSE(Archive::packageDatabase(dir.file("taken"), Version, Archive::DiskFormatUnchanged,
                                          Archive::ArchiveFormatUnchanged, db));
    // The folder in the way must not be replaced by the package.
    EXPECT_TRUE(QFileInfo(dir.file("taken")).isDir());
    EXPECT_FALSE(Archive::packageDatabase(dir.file("nowhere/p.tar.gz"), Version, Archive::DiskFormatUnchanged,
                                          Archive::ArchiveFormatUnchanged, db));
    // A folder copy creates missing parents, but a package does not, and its failure must not
    // leave them behind either.
    EXPECT_FALSE(QFileInfo::exists(dir.file("nowhere")));
    // A single-file package of a stream that cannot be written fails as a whole.
    {
        Archive::EditContext context(db);
        ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(LampArray, id, PointerBase(std::make_shared<FaultyLamp>()), db);
        context.commit();
    }
    // Switched on after the commit, so that the failure can only arise while the package is
    // written.
    FaultyLamp::failing = true;
    EXPECT_FALSE(Archive::packageDatabase(dir.file("p.tar.gz"), Version, Archive::DiskFormatUnchanged,
                                          Archive::ArchiveFormatSingleFile, db));
    EXPECT_FALSE(QFileInfo::exists(dir.file("p.tar.gz")));
}

// saveArray writes a single array into an existing folder on request, even one that updates leave
// out because it is marked StorageNeverSaved.
TEST_F(DatabaseFiles, SaveArrayWritesOneFileOfEveryObject)
{
    TestSupport::TempDir dir;
    const DatabaseId db = makeSaved(dir.file("archive.tarn"));
    EXPECT_FALSE(Archive::saveArray(RuntimeArray, dir.file("out"), db)) << "no such folder";
    ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
    ASSERT_TRUE(Archive::saveArray(RuntimeArray, dir.file("out"), db));
    EXPECT_EQ(entriesOf(dir.file("out")), QStringList({"runtime.tarn"}));
    // The array keeps its setting after this save, so later updates go on leaving its run-time
    // objects out.
    EXPECT_EQ(array(db, RuntimeArray).getStreamSplit(), Archive::StorageNeverSaved);

    // The file is read at stream level. It begins with tag 51 and the number of objects, here 1
    // for the run-time lamp of makeSaved.
    Archive::BinaryInStream in;
    in.open(QDir(dir.file("out")).filePath("runtime.tarn"), Version);
    in.beginTag(51);
    EXPECT_EQ(in.readCount(1), 1u);
    // A missing folder gives false, but an array id the database does not have raises an error.
    EXPECT_EQ(errorCodeOf([&] { Archive::saveArray(99, dir.path(), db); }), Archive::ArrayNotPresent);
}

// After a failed save the old files must still be there byte for byte, with no temporary file
// beside them, and the database must be able to save again once the cause is gone.
TEST_F(DatabaseFiles, AFailedSaveKeepsTheFilesThatWereThere)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId db = makeSaved(path);
    // Taken before the faulty lamp is added, as the state that the failed update has to preserve.
    const QByteArray good = readAll(QDir(path).filePath("lamps.tarn"));
    const QStringList files = entriesOf(path);
    {
        Archive::EditContext context(db);
        ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(LampArray, id, PointerBase(std::make_shared<FaultyLamp>()), db);
        context.commit();
    }

    FaultyLamp::failing = true;
    EXPECT_EQ(errorCodeOf([&] { Archive::updateDatabase(db); }), Archive::FileSaveError);
    // The state has to survive the failure: an update without UpdateForce skips an unmodified
    // database, so clearing it too early would lose the new lamp. The second update below relies
    // on this.
    EXPECT_TRUE(Archive::isDatabaseModified(db));
    EXPECT_EQ(readAll(QDir(path).filePath("lamps.tarn")), good);
    EXPECT_EQ(entriesOf(path), files) << "no temporary file is left";

    FaultyLamp::failing = false;
    Archive::updateDatabase(db);
    EXPECT_FALSE(Archive::isDatabaseModified(db));
    const DatabaseId back = openAt(path);
    EXPECT_EQ(array(back, LampArray).getObjectCount(), 4u);
    // The faulty lamp got id 3, after lamps 0 to 2. The typed pointer checks that it came back as
    // its own class and not merely as a fourth object.
    EXPECT_TRUE(Archive::ConstObjectPtr<FaultyLamp>(Archive::get(LampArray, 3, back)));

    // The same in the single-file form, and with a file where the folder belongs.
    Archive::saveDatabaseAs(dir.file("db.tarn"), Version, Archive::DiskFormatUnchanged,
                            Archive::ArchiveFormatSingleFile, nullptr, db);
    // The database now lives in db.tarn, so the next update tries to replace exactly this file.
    const QByteArray single = readAll(dir.file("db.tarn"));
    setLevel(db, LampArray, 0, 50);
    FaultyLamp::failing = true;
    EXPECT_EQ(errorCodeOf([&] { Archive::updateDatabase(db); }), Archive::FileSaveError);
    EXPECT_EQ(readAll(dir.file("db.tarn")), single);
    FaultyLamp::failing = false;

    // The order matters: makeNewAt refuses a path that is taken but does not occupy it, so the
    // file can be put there before the first update.
    const DatabaseId blocked = makeNewAt(dir.file("blocked.tarn"));
    writeAll(dir.file("blocked.tarn"), "not a folder");
    EXPECT_EQ(errorCodeOf([&] { Archive::updateDatabase(blocked); }), Archive::FileSaveError);
    EXPECT_TRUE(Archive::isDatabaseModified(blocked));
}

// Goes through the refusals in turn: a database that was not initialised, a stream newer than the
// accepted version and an array id missing from the table. The last part opens one readable and
// one refused file with a progress handler and hooks.
TEST_F(DatabaseFiles, OpenRefusesWhatItCannotRead)
{
    TestSupport::TempDir dir;
    // Built directly and not through makeDb, so it has no arrays to read into or write from.
    Archive::Database raw;
    Archive::OpenInitialiser open;
    open.path = dir.file("archive.tarn");
    EXPECT_EQ(errorCodeOf([&] { raw.open(open); }), Archive::DatabaseNotInitialised);
    EXPECT_EQ(errorCodeOf([&] { raw.update(true, false); }), Archive::DatabaseNotInitialised);

    // A newer stream passes its own error on, in both forms.
    const DatabaseId newer = makeSaved(dir.file("archive.tarn"));
    Archive::saveDatabaseCopy(dir.file("newer.tarn"), 800, Archive::DiskFormatUnchanged,
                              Archive::ArchiveFormatSingleFile, nullptr, newer);
    Archive::saveDatabaseCopy(dir.file("newer"), 800, Archive::DiskFormatUnchanged, Archive::ArchiveFormatFolder,
                              nullptr, newer);
    for (const char* name : {"newer.tarn", "newer"}) {
        // errorCodeOf would give just a code. The error is caught by its type here, because it
        // must reach the caller with both versions, the 800 found and the newest accepted, and not
        // turned into a plain FileOpenError.
        try {
            openAt(dir.file(name));
            ADD_FAILURE() << name << " opened";
        } catch (const Archive::version_exception& error) {
            EXPECT_EQ(error.found(), 800);
            EXPECT_EQ(error.newestAccepted(), Version);
        }
    }

    // An array id the database does not have.
    const auto fewer = std::vector<Archive::ArrayInitialiser>{{LampArray, Archive::StorageBinary, "lamps", 1000},
                                                              {Archive::NO_ID, 0, "", 0}};
    Archive::saveDatabaseCopy(dir.file("all.tarn"), Version, Archive::DiskFormatUnchanged,
                              Archive::ArchiveFormatSingleFile, nullptr, newer);
    // The file also holds SmallArray, which the shorter table lacks. In a single file this refuses
    // the open, whereas the file of an unknown array in a folder is simply left unread.
    EXPECT_EQ(errorCodeOf([&] { openAt(dir.file("all.tarn"), fewer.data()); }), Archive::FileOpenError);

    // Progress runs one stage over the arrays and closes it, also on failure.
    int reports = 0;
    // The callback captures nothing, so it reaches the counter through the user pointer.
    ProgressHandler progress([](unsigned long long, unsigned long long, void* user) { ++*static_cast<int*>(user); },
                             nullptr, &reports);
    Archive::Notifier hooks;
    int commits = 0;
    hooks.afterCommit = [&](int) { ++commits; };
    for (const char* name : {"archive.tarn", "all.tarn"}) {
        Archive::OpenInitialiser withProgress;
        withProgress.path = dir.file(name);
        withProgress.version = Version;
        withProgress.progress = &progress;
        withProgress.hooks = &hooks;
        const DatabaseId db = makeDb(name == QLatin1String("all.tarn") ? fewer.data() : defaultArrays());
        // The error code is not looked at: archive.tarn opens and all.tarn is refused, and both
        // ways out must leave no stage open.
        errorCodeOf([&] { Archive::openDatabase(withProgress, db); });
        EXPECT_EQ(progress.getStageCount(), 0u) << name;
        if (name == QLatin1String("archive.tarn")) {
            // One commit after the open must give a count of exactly 1: the hooks passed with the
            // initialiser are in force, and loading did not report a commit of its own.
            addLamp(db, LampArray, 9);
            EXPECT_EQ(commits, 1) << "the hooks were taken over";
        }
    }
    EXPECT_GT(reports, 0);
}

// On Linux, /dev/full accepts an open but fails writes as a full disk does. A few bytes can wait
// in a buffer, so the error may first show when they are flushed. close must raise it, or a file
// that was not written would pass as saved.
TEST(StreamFiles, AFullDiskFailsTheClose)
{
    Archive::BinaryOutStream binary;
    binary.open("/dev/full");
    binary << quint32(1);
    EXPECT_EQ(TestSupport::errorOf([&] { binary.close(); }), "Error writing to file");

    Archive::TextOutStream text;
    text.open("/dev/full");
    text << quint32(1);
    EXPECT_EQ(TestSupport::errorOf([&] { text.close(); }), "Error writing to file");
}

// Writes a single file of version 790 by hand and opens it with the current reader. Tag 50
// encloses the whole, tag 51 the objects of one array and tag 52 one object.
TEST_F(DatabaseFiles, AnOldFormatFileHasNoSequencePoint)
{
    TestSupport::TempDir dir;
    const QUuid uniqueId = QUuid::createUuid();
    {
        Archive::BinaryOutStream out(790);
        out.open(dir.file("old.tarn"), "old header");
        out.beginTag(50, true);
        // The id of the first array follows the unique id directly, so this form has no place for
        // a sequence point and it must read as null.
        out << uniqueId << quint32(SmallArray);
        out.beginTag(51, true);
        out << quint32(1);
        out.beginTag(52, true);
        // The last of these values is the object's time stamp, which must come back unchanged at
        // the end.
        out << quint32(0) << quint32(0x01000001) << quint32(1600000000);
        TestObjects::Lamp lamp;
        lamp.level = 12;
        Archive::writeMember<Archive::ObjectBase>(out, &lamp);
        // Tags are closed from the inside out, in the reverse of the order in which they were
        // opened.
        out.endTag(52);
        out.endTag(51);
        // Stands where the id of another array would be and ends the list of arrays.
        out << quint32(0xFFFFFFFF);
        out.endTag(50);
        out.close();
    }
    Archive::OpenInitialiser open;
    open.path = dir.file("old.tarn");
    open.version = Version;
    const DatabaseId db = makeDb();
    Archive::openDatabase(open, db);
    EXPECT_EQ(open.fileVersion, 790);
    EXPECT_EQ(open.headerData, QByteArray("old header"));
    EXPECT_EQ(Archive::getDatabaseUniqueId(db), uniqueId);
    EXPECT_TRUE(Archive::getDatabaseSequencePoint(db).isNull());
    EXPECT_EQ(levelOf(db, SmallArray, 0), 12);
    EXPECT_EQ(Archive::get(SmallArray, 0, db).getTimeStamp(), 1600000000u);
    EXPECT_TRUE(array(db, SmallArray).getDirtyIds().test(0)) << "written by another version";
}

// A program whose table lacks an array a newer one added (as an older
// program or a controller lacks it) opens the newer database: it never reads
// that array's file, and its own arrays read as written. Its save leaves the
// file where it is, for the newer program to read again.
TEST_F(DatabaseFiles, AnArrayTheReaderDoesNotKnowIsLeftUnread)
{
    constexpr ArrayId NewerArray = 5;
    // No length is passed with a table, so the row with NO_ID has to come last to mark its end.
    static const Archive::ArrayInitialiser newer[] = {
        {LampArray, Archive::StorageBinary, "lamps", 1000},
        {SmallArray, Archive::StorageBinary, "small", 3},
        {RuntimeArray, Archive::StorageBinary | Archive::StorageNeverSaved, "runtime", 100},
        {NewerArray, Archive::StorageBinary, "newer", 80},
        {Archive::NO_ID, 0, "", 0},
    };
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId written = makeNewAt(path, newer);
    addLamps(written, LampArray, 3);
    addLamp(written, SmallArray, 42);
    // Level 7 under the wanted id 12, so that the last check covers both the value and its place.
    addLamp(written, NewerArray, 7, 12);
    Archive::updateDatabase(written);
    // Closed before the folder is opened again, so that the writer and the reader take turns on
    // it.
    Archive::cleanupDatabase(written);
    ASSERT_TRUE(entriesOf(path).contains("newer.tarn"));

    const DatabaseId older = openAt(path);
    expectLamps(older);
    // An array file left unread must not count as a change, or merely opening the folder would
    // make the next update write.
    EXPECT_FALSE(Archive::isDatabaseModified(older));
    setLevel(older, LampArray, 2, 20);
    Archive::updateDatabase(older);
    Archive::cleanupDatabase(older);

    // With the full table again, lamp 2 shows that the older program's save arrived, and the lamp
    // in NewerArray that this save did not touch newer.tarn.
    const DatabaseId again = openAt(path, newer);
    EXPECT_EQ(levelOf(again, LampArray, 2), 20);
    EXPECT_EQ(levelOf(again, NewerArray, 12), 7);
}

} // namespace DatabaseFilesTestFile
