// Array sections and the array's own files and folders.

#include "archive/binary_stream.h"
#include "archive/member_io.h"
#include "archive/stream_holder.h"

#include "storage_fixture.h"

#include <QMap>
#include <QRegularExpression>

#include <set>

namespace ArrayFilesTestFile {

using namespace StorageTest;

constexpr ArrayId ChunkArray = 1;

// The flags combine the stream kind with the number of ids per range file, the part under
// StorageSplitMask: StorageBinary | 100 gives 0-99.tarn, 100-199.tarn and so on, while a split of
// 0 gives the one file lamps.tarn. The NO_ID row ends the table, as callers pass it on by bare
// pointer. They keep the vector in a local so that data() stays valid.
std::vector<Archive::ArrayInitialiser> chunkTable(std::uint32_t flags)
{
    return {{ChunkArray, flags, "lamps", 1000}, {SmallArray, Archive::StorageBinary, "small", 3},
            {Archive::NO_ID, 0, "", 0}};
}

class ArrayFiles : public StorageFixture
{
protected:
    // Records the ids the array writer reports.
    std::set<int> recordSaves(DatabaseId db)
    {
        m_saved.clear();
        Archive::Notifier notifier;
        // The callback captures the fixture and fills m_saved while a later save runs. The set
        // returned below is a copy taken before that, still empty, so the tests read m_saved
        // itself after the save.
        notifier.objectBeingSaved = [this](int, int, int objectId) { m_saved.insert(objectId); };
        Archive::getDb(db).setNotifier(notifier);
        return m_saved;
    }
    // A set, so neither the order of the reports nor a repeated id affects a comparison.
    std::set<int> m_saved;

    // A database read from the path with the header data makeNewAt gives,
    // so that what it writes can be compared byte for byte.
    DatabaseId reopenAt(const QString& path, const Archive::ArrayInitialiser* table = defaultArrays())
    {
        const DatabaseId db = makeDb(table);
        Archive::OpenInitialiser open;
        open.path = path;
        open.version = Tarnel::archiveVersion;
        open.headerData = QByteArray("header");
        Archive::openDatabase(open, db);
        return db;
    }
};

// Checks the file twice: first tag by tag, to pin down the layout (tag 51 around the section, tag
// 52 around each slot record), then through a normal open, to show that the loader rebuilds the
// same slots from it.
TEST_F(ArrayFiles, OneFileHoldsEverySlotAndReadsBackTheSame)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId db = makeNewAt(path);
    addLamps(db, LampArray, 5);
    removeLamp(db, LampArray, 2);
    Archive::updateDatabase(db);

    // The section: count 5, then five slot records, the null tag for id 2.
    Archive::BinaryInStream in;
    in.open(QDir(path).filePath("lamps.tarn"), Tarnel::archiveVersion);
    in.beginTag(51);
    EXPECT_EQ(in.readCount(1), 5u);
    for (quint32 i = 0; i < 5; ++i) {
        in.beginTag(52);
        quint32 id = 0, sequence = 0, stamp = 0;
        in >> id >> sequence >> stamp;
        EXPECT_EQ(id, i);
        EXPECT_EQ(sequence, array(db, LampArray).getObjectSequenceNum(i));
        // Peeking leaves the tag in the stream, so readMember can still read the object from its
        // start. The object itself is dropped; reading it brings the stream to the end of the
        // record for endTag.
        EXPECT_EQ(in.peekTag(), i == 2 ? 18u : Lamp::_getClassTag());
        Archive::readMember<Archive::ObjectBase>(in);
        in.endTag(52);
    }
    in.endTag(51);
    in.close();

    const DatabaseId back = openAt(path);
    Archive::Array& loaded = array(back, LampArray);
    EXPECT_EQ(loaded.getObjectCount(), 4u);
    for (ObjectId id = 0; id < 5; ++id) {
        const PointerBase original = array(db, LampArray).getObject(id);
        const PointerBase read = loaded.getObject(id);
        EXPECT_EQ(read.getSequenceNumber(), original.getSequenceNumber()) << id;
        EXPECT_EQ(read.getTimeStamp(), original.getTimeStamp()) << id;
        // addLamps gives each lamp its id as level, so the expected level is the id itself, and
        // levelOf answers -1 for the emptied slot 2.
        EXPECT_EQ(levelOf(back, LampArray, id), id == 2 ? -1 : qint32(id));
    }
    // The allocator's state comes back from the slot records: the empty slot 2 is offered for
    // reuse, and the next fresh id is 5, one past the last record.
    EXPECT_EQ(std::deque<ObjectId>({2}), loaded.getIdAllocator().getFreeIds());
    EXPECT_EQ(loaded.getIdAllocator().getNextId(), 5u);
    EXPECT_TRUE(loaded.getDirtyIds().none());
}

TEST_F(ArrayFiles, SplitArraysWriteRangeFilesAndRewriteOnlyChangedRanges)
{
    struct Case
    {
        std::uint32_t split;
        int slotCount;
        QStringList files;
        ObjectId changed;
        QString rewritten;
        std::set<int> rewrittenIds;
    };
    // With 250 lamps and a split of 100, the last file is named for its full range, 200-299,
    // though it ends at id 249. With a split of 1 a range is a single id, so the name is that id
    // alone. An empty rewrittenIds stands for the ids 100 to 199, filled in below.
    const Case cases[] = {
        {100, 250, {"0-99.tarn", "100-199.tarn", "200-299.tarn"}, 100, "100-199.tarn", {}},
        {1, 3, {"0.tarn", "1.tarn", "2.tarn"}, 1, "1.tarn", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.split);
        TestSupport::TempDir dir;
        const QString path = dir.file("archive.tarn");
        const auto table = chunkTable(Archive::StorageBinary | c.split);
        const DatabaseId db = makeNewAt(path, table.data());
        addLamps(db, ChunkArray, c.slotCount);
        Archive::updateDatabase(db);
        const QString folder = QDir(path).filePath("lamps");
        ASSERT_EQ(entriesOf(folder), c.files);

        // Mark every file, change one object: only its range's file is written again.
        for (const QString& name : c.files)
            writeAll(QDir(folder).filePath(name), "untouched");
        // Recording starts after the first save, whose reports would otherwise hide which ids the
        // second one writes.
        recordSaves(db);
        setLevel(db, ChunkArray, c.changed, 999);
        Archive::updateDatabase(db);
        // Both sides are booleans: a file must still hold the marker text exactly when it is not
        // the one expected to be rewritten. This catches a needless rewrite as well as a missing
        // one.
        for (const QString& name : c.files)
            EXPECT_EQ(readAll(QDir(folder).filePath(name)) == "untouched", name != c.rewritten) << name.toStdString();
        std::set<int> expected = c.rewrittenIds;
        // One changed lamp causes its whole range to be written, so all 100 ids of the file are
        // reported, not just id 100.
        if (expected.empty()) {
            for (int id = 100; id < 200; ++id)
                expected.insert(id);
        }
        EXPECT_EQ(m_saved, expected);
        EXPECT_EQ(entriesOf(folder), c.files);
    }
}

// The split is the array's own: files of another split are read, then
// written again in the array's form at the next save in place. The stream
// kind found is adopted.
TEST_F(ArrayFiles, LoadingKeepsTheSplitAndAdoptsTheStreamKindFound)
{
    struct Case
    {
        std::uint32_t written;
        QStringList files; // in the array's folder, or the array's own file
        std::uint32_t readerSplit;
        bool binary;
        QStringList savedFolder; // the array's folder after the next save
        QStringList savedOwn;    // the database folder's files after it
        bool ownForm = false;    // already in the reader's form: nothing to rewrite
    };
    // The file lists follow the name order of entriesOf, which puts 100-149 before 50-99. With 120
    // lamps, a split of 50 needs three files and a split of 100 needs two. The fourth row is text
    // in one file, read with split 0: the reader adopts the text kind, so the files already have
    // its form and nothing is due for rewriting.
    const Case cases[] = {
        {Archive::StorageBinary | 50, {"0-49.tarn", "100-149.tarn", "50-99.tarn"}, 0, true, {}, {"lamps.tarn"}},
        {Archive::StorageText | 50, {"0-49.tarnt", "100-149.tarnt", "50-99.tarnt"}, 0, false, {}, {"lamps.tarnt"}},
        {Archive::StorageBinary | 50, {"0-49.tarn", "100-149.tarn", "50-99.tarn"}, 100, true,
         {"0-99.tarn", "100-199.tarn"}, {}},
        {Archive::StorageText, {"lamps.tarnt"}, 0, false, {}, {"lamps.tarnt"}, true},
        {Archive::StorageBinary, {"lamps.tarn"}, 100, true, {"0-99.tarn", "100-199.tarn"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.files.first().toStdString() << " read with split " << c.readerSplit);
        TestSupport::TempDir dir;
        const QString path = dir.file("archive.tarn");
        const auto writerTable = chunkTable(c.written);
        const DatabaseId writer = makeNewAt(path, writerTable.data());
        addLamps(writer, ChunkArray, 120);
        Archive::updateDatabase(writer);
        if (c.written & Archive::StorageSplitMask)
            EXPECT_EQ(entriesOf(QDir(path).filePath("lamps")), c.files);
        else
            EXPECT_TRUE(QFileInfo(QDir(path).filePath(c.files.first())).isFile());

        // The reader's table asks for binary in every case, so a loaded array that reports text
        // must have taken that kind from the files. The split, by contrast, has to stay the one
        // given here.
        const auto readerTable = chunkTable(Archive::StorageBinary | c.readerSplit);
        const DatabaseId reader = openAt(path, readerTable.data());
        const Archive::Array& loaded = array(reader, ChunkArray);
        EXPECT_EQ(loaded.getStreamSplit(), c.readerSplit);
        EXPECT_EQ(loaded.isStreamBinary(), c.binary);
        EXPECT_EQ(loaded.getObjectCount(), 120u);
        EXPECT_EQ(levelOf(reader, ChunkArray, 119), 119);
        EXPECT_EQ(loaded.getIdAllocator().getNextId(), 120u);
        // Another form is rewritten by the next save, even of one change elsewhere.
        EXPECT_EQ(loaded.getDirtyIds().count(), c.ownForm ? 0u : 120u);

        // The change goes to the other array, so any rewriting of the lamp files comes from the
        // ids that loading marked dirty.
        addLamp(reader, SmallArray, 5);
        Archive::updateDatabase(reader);
        EXPECT_EQ(entriesOf(QDir(path).filePath("lamps")), c.savedFolder);
        // The pattern needs the dot, so it matches lamps.tarn and lamps.tarnt but not the folder
        // named lamps.
        const QStringList ownLamps = entriesOf(path).filter(QRegularExpression("^lamps\\."));
        EXPECT_EQ(ownLamps, c.savedOwn);
        // Opening with the same table again proves that the conversion happens once: the files now
        // have the reader's form, so no id is marked dirty.
        const DatabaseId back = openAt(path, readerTable.data());
        EXPECT_EQ(array(back, ChunkArray).getObjectCount(), 120u);
        EXPECT_EQ(levelOf(back, ChunkArray, 119), 119);
        EXPECT_TRUE(array(back, ChunkArray).getDirtyIds().none()) << "the array's own form is not rewritten";
    }
}

// A range that holds no object has no file: a crafted file with one object at
// a high id comes back as one file, not as one per range below it.
TEST_F(ArrayFiles, RangesWithoutObjectsHaveNoFile)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const auto table = chunkTable(Archive::StorageBinary | 100);
    const DatabaseId db = makeNewAt(path, table.data());
    addLamps(db, ChunkArray, 250);
    Archive::updateDatabase(db);
    const QString folder = QDir(path).filePath("lamps");
    ASSERT_EQ(entriesOf(folder), QStringList({"0-99.tarn", "100-199.tarn", "200-299.tarn"}));

    // Emptying a range removes its file; the other files stay as they were.
    const QByteArray first = readAll(QDir(folder).filePath("0-99.tarn"));
    {
        // All 100 removals share one edit, which leaves the slots 100 to 199 in place but empty.
        // The range still exists in memory, and the save has to notice that it holds no object.
        Archive::EditContext context(db);
        for (ObjectId id = 100; id < 200; ++id)
            Archive::removeObject(ChunkArray, Archive::get(ChunkArray, id, db), db);
        context.commit();
    }
    Archive::updateDatabase(db);
    EXPECT_EQ(entriesOf(folder), QStringList({"0-99.tarn", "200-299.tarn"}));
    EXPECT_EQ(readAll(QDir(folder).filePath("0-99.tarn")), first);
    ASSERT_NO_THROW(Archive::saveDatabaseCopy(dir.file("copy"), Tarnel::archiveVersion, Archive::DiskFormatUnchanged,
                                              Archive::ArchiveFormatUnchanged, nullptr, db));
    // The copy is written from memory into a new folder, so here the empty range must be skipped
    // rather than its old file deleted.
    EXPECT_EQ(entriesOf(QDir(dir.file("copy")).filePath("lamps")), QStringList({"0-99.tarn", "200-299.tarn"}));
    const DatabaseId back = openAt(path, table.data());
    EXPECT_EQ(array(back, ChunkArray).getObjectCount(), 150u);
    EXPECT_EQ(levelOf(back, ChunkArray, 249), 249);
    EXPECT_EQ(levelOf(back, ChunkArray, 150), -1);

    // A crafted folder: the file of range 0 holds a single object at id 999.
    TestSupport::TempDir craftedDir;
    const QString crafted = craftedDir.file("crafted.tarn");
    const auto single = chunkTable(Archive::StorageBinary | 1);
    ASSERT_TRUE(QDir().mkpath(QDir(crafted).filePath("lamps")));
    {
        // A database folder needs this header file to open: a byte array and two ids, written with
        // QDataStream. The enclosing block closes the file, which flushes it before openAt reads
        // it.
        QFile header(QDir(crafted).filePath(".tarnel_project"));
        ASSERT_TRUE(header.open(QIODevice::WriteOnly));
        QDataStream stream(&header);
        stream << QByteArray() << QUuid::createUuid() << QUuid::createUuid();
    }
    {
        Archive::BinaryOutStream out;
        out.open(QDir(crafted).filePath("lamps/0.tarn"));
        out.beginTag(51, true);
        out << quint32(1);
        out.beginTag(52, true);
        // The record's head is id, sequence number and time stamp. The top byte of the sequence
        // number counts the incarnations of the id, so 0x01000001 belongs to the first one.
        out << quint32(999) << quint32(0x01000001) << quint32(1700000000);
        Lamp lamp;
        lamp.level = 999;
        Archive::writeMember<Archive::ObjectBase>(out, &lamp);
        out.endTag(52);
        out.endTag(51);
        out.close();
    }
    const DatabaseId opened = openAt(crafted, single.data());
    // The highest id sets the slot count: 999 + 1 = 1000 slots from a single record. With a split
    // of 1 that makes 1000 ranges, of which 999 hold nothing, and a writer that made a file for
    // each would turn one small file into a thousand.
    EXPECT_EQ(array(opened, ChunkArray).getSlotCount(), 1000u);
    EXPECT_EQ(levelOf(opened, ChunkArray, 999), 999);
    ASSERT_NO_THROW(Archive::saveDatabaseCopy(craftedDir.file("copy"), Tarnel::archiveVersion,
                                              Archive::DiskFormatUnchanged, Archive::ArchiveFormatUnchanged, nullptr,
                                              opened));
    EXPECT_EQ(entriesOf(QDir(craftedDir.file("copy")).filePath("lamps")), QStringList({"999.tarn"}));
    // The next save in place puts the object in its range's file.
    addLamp(opened, SmallArray, 1);
    Archive::updateDatabase(opened);
    // The 0.tarn that was read is gone too; if it stayed beside 999.tarn, the same object would be
    // on disk twice.
    EXPECT_EQ(entriesOf(QDir(crafted).filePath("lamps")), QStringList({"999.tarn"}));
}

// Writes the files as version 790 and opens them as the current version. Loading marks all three
// lamps dirty although nobody edited them, and that is what makes the next save bring the file up
// to date.
TEST_F(ArrayFiles, ObjectsOfAnotherVersionAreRewrittenAtTheNextSave)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId old = makeNewAt(path, defaultArrays(), 790);
    addLamps(old, LampArray, 3);
    Archive::updateDatabase(old);

    Archive::OpenInitialiser open;
    open.path = path;
    open.version = Tarnel::archiveVersion;
    const DatabaseId db = makeDb();
    Archive::openDatabase(open, db);
    // openDatabase fills in fileVersion with the version it found, while version keeps the one
    // asked for.
    EXPECT_EQ(open.fileVersion, 790);
    Archive::Array& lamps = array(db, LampArray);
    EXPECT_EQ(lamps.getDirtyIds().count(), 3u);

    recordSaves(db);
    Archive::StreamHolder holder;
    // Saves this one array directly instead of through updateDatabase, passing on the notifier
    // that recordSaves installed, so m_saved holds ids of the lamps alone.
    lamps.saveArray(holder, Tarnel::archiveVersion, path, false, Archive::getDb(db).getNotifier(), true);
    EXPECT_EQ(m_saved, std::set<int>({0, 1, 2}));
    EXPECT_TRUE(lamps.getDirtyIds().none());
    Archive::BinaryInStream in;
    in.open(QDir(path).filePath("lamps.tarn"), Tarnel::archiveVersion);
    EXPECT_EQ(in.version, Tarnel::archiveVersion);
}

// Dirty ids tell how the array differs from the files of its own database. Writing a copy or a
// single array to another folder leaves those files behind as before, so it must not clear the
// ids; otherwise the next save in place would skip the three lamps and lose them.
TEST_F(ArrayFiles, WritingElsewhereKeepsTheChangesForTheNextSaveInPlace)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId db = makeNewAt(path);
    addLamps(db, LampArray, 3);
    ASSERT_NO_THROW(Archive::saveDatabaseCopy(dir.file("copy"), Tarnel::archiveVersion, Archive::DiskFormatUnchanged,
                                              Archive::ArchiveFormatUnchanged, nullptr, db));
    ASSERT_TRUE(Archive::saveArray(LampArray, dir.path(), db));
    EXPECT_EQ(array(db, LampArray).getDirtyIds().count(), 3u);

    recordSaves(db);
    Archive::updateDatabase(db);
    EXPECT_EQ(m_saved, std::set<int>({0, 1, 2}));
    EXPECT_TRUE(array(db, LampArray).getDirtyIds().none());
}

// Files that a save no longer accounts for are removed, so that their objects
// never come back: another stream kind is preferred or merged on load.
TEST_F(ArrayFiles, FilesOfAnEarlierFormAreRemovedWhenTheArrayIsWritten)
{
    struct Case
    {
        const char* name;
        std::function<void(Archive::Array&)> change;
        QStringList folderFiles;
        QStringList ownFiles;
        std::uint32_t split;
        bool binary;
    };
    // Each change alters the form of an array that was already saved as three binary range files.
    // The last two fields give what a reader with split 100 should report afterwards: its own
    // split in each case, but the stream kind found on disk.
    const Case cases[] = {
        {"text", [](Archive::Array& a) { a.setStreamBinary(false); },
         {"0-99.tarnt", "100-199.tarnt", "200-299.tarnt"}, {}, 100, false},
        // The reader keeps its own split: the files of split 50 are read.
        {"split", [](Archive::Array& a) { a.setStreamSplit(50); },
         {"0-49.tarn", "100-149.tarn", "150-199.tarn", "200-249.tarn", "50-99.tarn"}, {}, 100, true},
        // One file does not tell a split: the reader keeps its own.
        {"one file", [](Archive::Array& a) { a.setStreamSplit(0); }, {}, {"lamps.tarn"}, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        const QString path = dir.file("archive.tarn");
        const auto table = chunkTable(Archive::StorageBinary | 100);
        const DatabaseId db = makeNewAt(path, table.data());
        addLamps(db, ChunkArray, 250);
        Archive::updateDatabase(db);

        c.change(array(db, ChunkArray));
        // A single lamp is changed, yet all 250 must be written, because the files that hold the
        // other 249 are about to be removed. Level 1000 at id 0 shows that the new value is read
        // back, and level 249 at id 249 that an unchanged lamp survived.
        setLevel(db, ChunkArray, 0, 1000);
        Archive::updateDatabase(db);
        const QString folder = QDir(path).filePath("lamps");
        EXPECT_EQ(entriesOf(folder), c.folderFiles);
        // Leaves out the header file and the array's folder, so that what remains are the one-file
        // forms. small.tarn does not appear, as that array was never changed.
        QStringList own = entriesOf(path);
        own.removeAll(".tarnel_project");
        own.removeAll("lamps");
        EXPECT_EQ(own, c.ownFiles);

        const DatabaseId back = openAt(path, table.data());
        EXPECT_EQ(array(back, ChunkArray).getObjectCount(), 250u);
        EXPECT_EQ(array(back, ChunkArray).getStreamSplit(), c.split);
        EXPECT_EQ(array(back, ChunkArray).isStreamBinary(), c.binary);
        EXPECT_EQ(levelOf(back, ChunkArray, 0), 1000);
        EXPECT_EQ(levelOf(back, ChunkArray, 249), 249);
    }
}

// Writes a slot record by hand.
void writeSlot(Archive::OutStream& out, quint32 id, std::uint32_t code = Lamp::_getClassTag())
{
    out.beginTag(52, true);
    out << id << quint32(0x01000001) << quint32(1700000000);
    out.beginTag(code, true);
    // Lamp and Colour get a body that fits their class. Any other code, such as 29999, is written
    // with an empty body, since the reader is expected to stop at the code itself.
    if (code == Lamp::_getClassTag())
        out << qint32(7) << QStringLiteral("lamp");
    else if (code == TestObjects::Colour::_getClassTag())
        out << quint32(0xFF0000);
    out.endTag(code);
    out.endTag(52);
}

TEST_F(ArrayFiles, CorruptSectionsAreRefusedWithTheirErrors)
{
    using Write = std::function<void(Archive::OutStream&)>;
    struct Case
    {
        const char* name;
        Write write;
        int archiveCode; // -1: a stream error
    };
    // Builds a writer for a section whose count is given apart from its ids, so the two can
    // disagree: section(3, {0, 1}) announces three records and writes two. The inner lambda
    // captures by value because it runs after this call has returned.
    auto section = [](quint32 count, std::vector<quint32> ids, std::uint32_t code = Lamp::_getClassTag()) {
        return [=](Archive::OutStream& out) {
            out.beginTag(51, true);
            out << count;
            for (quint32 id : ids)
                writeSlot(out, id, code);
            out.endTag(51);
        };
    };
    // The number of Colour objects constructed so far, taken before the loads. It must be
    // unchanged after each case.
    const int colours = TestObjects::Colour::constructed;
    // The small array holds three slots, so id 3 is the first one out of range. Bad ids are
    // reported as an ArrayLoadError that names the array, while damage to the stream's structure
    // surfaces as a plain runtime_error, shown as -1.
    const Case cases[] = {
        {"count beyond the data", section(0xFFFFFFFFu, {0}), -1},
        {"fewer records than counted", section(3, {0, 1}), -1},
        {"id at the capacity", section(1, {3}), Archive::ArrayLoadError},
        {"id twice", section(2, {1, 1}), Archive::ArrayLoadError},
        {"ids descending", section(2, {2, 1}), Archive::ArrayLoadError},
        {"a record, not an object", section(1, {0}, TestObjects::Colour::_getClassTag()), -1},
        {"an unknown type code", section(1, {0}, 29999), -1},
        {"no section", [](Archive::OutStream& out) { writeSlot(out, 0); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        {
            Archive::BinaryOutStream out;
            out.open(dir.file("small.tarn"));
            c.write(out);
            out.close();
        }
        const DatabaseId db = makeDb();
        Archive::Array& small = array(db, SmallArray);
        Archive::StreamHolder holder;
        // Stays 0 if the load throws nothing, a value that no case expects, so a section accepted
        // by mistake fails the comparison below.
        int code = 0;
        try {
            small.loadArray(holder, dir.path(), Tarnel::archiveVersion, nullptr);
        } catch (const Archive::archive_exception& error) {
            code = error.code();
            EXPECT_EQ(error.arrayId(), SmallArray);
        } catch (const std::runtime_error&) {
            code = -1;
        }
        EXPECT_EQ(code, c.archiveCode);
        // Holds after a failed load too: a count of 0xFFFFFFFF must not grow the array beyond its
        // capacity.
        EXPECT_LE(small.getSlotCount(), 3u);

        // The whole database: every such failure is "File open error".
        {
            // The array was loaded on its own until now, which needs no header. Opening the whole
            // folder does, and with a readable header in place the failure must come from
            // small.tarn.
            QFile header(dir.file(".tarnel_project"));
            ASSERT_TRUE(header.open(QIODevice::WriteOnly));
            QDataStream stream(&header);
            stream << QByteArray() << QUuid::createUuid() << QUuid::createUuid();
        }
        EXPECT_EQ(errorCodeOf([&] { openAt(dir.path()); }), Archive::FileOpenError);
        // A record's code where an object is expected constructed no record.
        EXPECT_EQ(TestObjects::Colour::constructed, colours);
    }
}

TEST_F(ArrayFiles, TruncatedFilesFailAtEveryLength)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId db = makeNewAt(path);
    addLamps(db, SmallArray, 3);
    Archive::updateDatabase(db);
    const QByteArray good = readAll(QDir(path).filePath("small.tarn"));
    // Guards the loop below, which would prove little if the file were nearly empty.
    ASSERT_GT(good.size(), 40);
    // Runs from the empty file up to one byte short of the full one, so a cut inside a tag, a
    // number or a string, or between two records, must be noticed.
    for (qsizetype length = 0; length < good.size(); ++length) {
        writeAll(QDir(path).filePath("small.tarn"), good.left(length));
        EXPECT_EQ(errorCodeOf([&] { openAt(path); }), Archive::FileOpenError) << length;
    }
}

// The lamps array's files under a database folder, by relative path: its one
// file or the files of its folder.
QMap<QString, QByteArray> lampFilesOf(const QString& path)
{
    // A map keyed by relative path compares names and bytes in one step. Both places are looked
    // at, so a file left over from another form shows up as an extra entry.
    QMap<QString, QByteArray> files;
    const QDir base(path);
    if (QFileInfo(base.filePath("lamps.tarn")).isFile())
        files.insert("lamps.tarn", readAll(base.filePath("lamps.tarn")));
    for (const QString& name : entriesOf(base.filePath("lamps")))
        files.insert("lamps/" + name, readAll(base.filePath("lamps/" + name)));
    return files;
}

// The ids of the slot records of one file of an array, as its section lists them.
std::vector<quint32> slotRecordIds(const QString& file)
{
    std::vector<quint32> ids;
    Archive::BinaryInStream in;
    in.open(file, Tarnel::archiveVersion);
    in.beginTag(51);
    const quint32 count = in.readCount(1);
    for (quint32 i = 0; i < count; ++i) {
        in.beginTag(52);
        quint32 id = 0, sequence = 0, stamp = 0;
        in >> id >> sequence >> stamp;
        // The object is not kept, but it has to be read so that the stream reaches the end of its
        // record and the next tag 52.
        Archive::readMember<Archive::ObjectBase>(in);
        in.endTag(52);
        ids.push_back(id);
    }
    in.endTag(51);
    in.close();
    return ids;
}

// Slots that were handed out and emptied again before any save must leave no trace on disk, in
// each of the three forms. The small array covers the case of an array with no file yet, which
// must not get one.
TEST_F(ArrayFiles, AnEditTakenBackBeforeASaveLeavesNoRecordInTheFiles)
{
    struct Case
    {
        const char* form;
        std::uint32_t flags;
        QString file;
    };
    const Case cases[] = {
        {"one file", Archive::StorageBinary, "lamps.tarn"},
        {"range files", Archive::StorageBinary | 100u, "lamps/0-99.tarn"},
        {"a file per object", Archive::StorageBinary | 1u, "lamps/2.tarn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TestSupport::TempDir dir;
        const QString path = dir.file("archive.tarn");
        const auto table = chunkTable(c.flags);
        const DatabaseId db = makeNewAt(path, table.data());
        addLamps(db, ChunkArray, 3);
        Archive::updateDatabase(db);
        const QMap<QString, QByteArray> before = lampFilesOf(path);
        ASSERT_TRUE(before.contains(c.file));

        ASSERT_FALSE(QFileInfo::exists(QDir(path).filePath("small.tarn"))) << "never changed, never written";

        // Four lamps added in one step, and the first two of an array never
        // saved, then the step taken back, as a helper's Discard does: the
        // ids stay handed out in this session.
        Archive::EditUndoData undo;
        {
            Archive::EditContext context(db);
            for (int i = 0; i < 4; ++i) {
                // Passing INVALID_OBJECT leaves the choice of the id to addObject, which here
                // gives the ids 3 to 6 after the three saved lamps.
                ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(ChunkArray, id, PointerBase(std::make_shared<Lamp>()), db);
            }
            for (int i = 0; i < 2; ++i) {
                ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(SmallArray, id, PointerBase(std::make_shared<Lamp>()), db);
            }
            undo = Archive::getEditUndoData(db);
            context.commit();
        }
        {
            Archive::EditContext context(db);
            // Taking the step back is an edit of its own, so it runs in a second context with its
            // own commit.
            Archive::undoEdit(undo, db);
            context.commit();
        }
        // Three saved lamps plus four slots handed out make 7. The slots stay after the undo, so
        // the save really meets empty ones that it has to leave out.
        ASSERT_EQ(array(db, ChunkArray).getSlotCount(), 7u);
        Archive::updateDatabase(db);
        EXPECT_EQ(lampFilesOf(path), before);
        EXPECT_FALSE(QFileInfo::exists(QDir(path).filePath("small.tarn"))) << "no file for what was taken back";
        if (c.file == "lamps.tarn")
            EXPECT_EQ(slotRecordIds(QDir(path).filePath(c.file)), std::vector<quint32>({0, 1, 2}));

        // Read back: the same ids, the next one after them, and a copy
        // written from what was read holds the bytes of one written before.
        const DatabaseId back = reopenAt(path, table.data());
        for (ObjectId id = 0; id < 3; ++id)
            EXPECT_EQ(levelOf(back, ChunkArray, id), qint32(id));
        // The session that made the edit had moved on to seven slots, but the files know nothing
        // of that, so a reader continues at 3.
        EXPECT_EQ(array(back, ChunkArray).getIdAllocator().getNextId(), 3u);
        // One copy comes from the session with seven slots, the other from the reopened database
        // with three. Equal bytes show that the surplus slots do not reach a copy either.
        for (const auto& [name, source] : {std::pair{"copy", db}, std::pair{"copy of the reopened", back}})
            ASSERT_NO_THROW(Archive::saveDatabaseCopy(dir.file(name), Tarnel::archiveVersion,
                                                      Archive::DiskFormatUnchanged, Archive::ArchiveFormatUnchanged,
                                                      nullptr, source));
        EXPECT_EQ(lampFilesOf(dir.file("copy of the reopened")), lampFilesOf(dir.file("copy")));
        EXPECT_EQ(lampFilesOf(dir.file("copy")).keys(), before.keys());
    }
}

// The counterpart of the test above: once an object has been saved, its removal keeps a record
// with an empty slot. That record carries the sequence number on, so a later object under the same
// id can be told from the removed one.
TEST_F(ArrayFiles, ARemovedObjectThatWasSavedKeepsItsRecordAndItsIdsNextIncarnation)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId db = makeNewAt(path);
    addLamps(db, LampArray, 3);
    // This save, before the removal, is what makes the difference. Without it, lamp 2 would never
    // have been on disk and would need no record.
    Archive::updateDatabase(db);
    removeLamp(db, LampArray, 2);
    Archive::updateDatabase(db);
    const QString file = QDir(path).filePath("lamps.tarn");
    EXPECT_EQ(slotRecordIds(file), std::vector<quint32>({0, 1, 2}));
    const std::uint32_t removed = array(db, LampArray).getObjectSequenceNum(2);

    const DatabaseId back = reopenAt(path);
    // The slot is empty, yet its sequence number must survive the file, because the next
    // incarnation is counted from it.
    EXPECT_EQ(array(back, LampArray).getObjectSequenceNum(2), removed);
    for (const auto& [name, source] : {std::pair{"copy", db}, std::pair{"copy of the reopened", back}})
        ASSERT_NO_THROW(Archive::saveDatabaseCopy(dir.file(name), Tarnel::archiveVersion, Archive::DiskFormatUnchanged,
                                                  Archive::ArchiveFormatUnchanged, nullptr, source));
    EXPECT_EQ(readAll(QDir(dir.file("copy of the reopened")).filePath("lamps.tarn")),
              readAll(QDir(dir.file("copy")).filePath("lamps.tarn")));
    // The id comes back as a new incarnation, never as the removed object.
    EXPECT_EQ(addLamp(back, LampArray, 7), 2u);
    // The shift leaves the incarnation in the top byte: if the removed slot's number began with
    // 0x01, the new lamp's must begin with 0x02. The lamp gets the freed id 2 rather than 3, so
    // this count is what separates the two.
    EXPECT_EQ(array(back, LampArray).getObjectSequenceNum(2) >> 24, (removed >> 24) + 1);
}

} // namespace ArrayFilesTestFile
