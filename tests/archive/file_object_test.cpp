/*
 * Checks single objects stored in files of their own, in binary and in text form, and the stream
 * form of ArchiveDirectory. saveFileObject reports failure by returning false, and openFileObject
 * by a null pointer. A stored null object reads back as null too, so success is shown by
 * holdsObject or by the bytes in the file. The directory test works in memory: it compares the
 * exact bytes written, then loads them into another directory.
 */
#include "archive/directory.h"
#include "archive/file_object.h"
#include "archive/binary_stream.h"

#include "support/temp_dir.h"
#include "test_objects.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using Archive::PointerBase;

// The parameter is true for the binary form and false for text, so each test of this suite runs
// once for either.
class FileObjectForms : public ::testing::TestWithParam<bool>
{
};

INSTANTIATE_TEST_SUITE_P(BinaryAndText, FileObjectForms, ::testing::Values(true, false));

// Only the object's own data survives the file. The pointer's 3 and 4 come back as 0, and object
// id 9 as INVALID_OBJECT. The version passed on opening is the newest accepted: a file of 791 is
// refused with 790 and opened with 791.
TEST_P(FileObjectForms, ObjectRoundTripsThroughItsOwnFile)
{
    const bool binary = GetParam();
    TestObjects::registerAll();
    TestSupport::TempDir dir;
    auto lamp = std::make_shared<TestObjects::DimmableLamp>();
    lamp->level = 250;
    // The accented letter lies outside ASCII, so the name also checks the text encoding of both
    // forms.
    lamp->name = QString::fromUtf8("Foyer \u00e9");
    lamp->curve = 4;
    lamp->setObjectId(9);

    ASSERT_TRUE(Archive::saveFileObject(PointerBase(lamp, 3, 4), dir.file("lamp.obj"), binary, 791));
    EXPECT_TRUE(Archive::openFileObject(dir.file("lamp.obj"), binary, 790).isNull()) << "newer than accepted";
    EXPECT_TRUE(Archive::openFileObject(dir.file("lamp.obj"), !binary, 791).isNull()) << "the other form";
    const PointerBase back = Archive::openFileObject(dir.file("lamp.obj"), binary, 791);
    ASSERT_TRUE(back.holdsObject());
    EXPECT_EQ(back.getSequenceNumber(), 0u);
    EXPECT_EQ(back.getTimeStamp(), 0u);
    Archive::ConstObjectPtr<TestObjects::DimmableLamp> typed(back);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->level, 250);
    EXPECT_EQ(typed->name, lamp->name);
    EXPECT_EQ(typed->curve, 4);
    EXPECT_EQ(typed->getObjectId(), Archive::INVALID_OBJECT);

    ASSERT_TRUE(Archive::saveFileObject(PointerBase(), dir.file("null.obj"), binary, 791));
    const PointerBase null = Archive::openFileObject(dir.file("null.obj"), binary, 791);
    EXPECT_TRUE(null.isNull());
}

TEST(FileObject, NullNewerMissingAndCorruptFiles)
{
    TestSupport::TempDir dir;
    ASSERT_TRUE(Archive::saveFileObject(PointerBase(), dir.file("null.obj"), true, 791));
    QFile nullFile(dir.file("null.obj"));
    ASSERT_TRUE(nullFile.open(QIODevice::ReadOnly));
    // mid(14) runs to the end of the file, so a null object must add exactly these four bytes
    // after the first 14.
    EXPECT_EQ(nullFile.readAll().mid(14).toHex(), QByteArray("00360012"));
    EXPECT_TRUE(Archive::openFileObject(dir.file("null.obj"), true, 791).isNull());

    TestObjects::registerAll();
    ASSERT_TRUE(Archive::saveFileObject(PointerBase(std::make_shared<TestObjects::Lamp>()), dir.file("new.obj"),
                                        true, 800));
    EXPECT_TRUE(Archive::openFileObject(dir.file("new.obj"), true, 791).isNull());
    EXPECT_TRUE(Archive::openFileObject(dir.file("new.obj"), true, 800).holdsObject());
    EXPECT_TRUE(Archive::openFileObject(dir.file("absent.obj"), true, 791).isNull());
    EXPECT_TRUE(Archive::openFileObject(dir.path(), true, 791).isNull());

    // Cut short inside the object.
    QFile full(dir.file("new.obj"));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    // Tries each length from 0 to one byte short of the whole. Wherever the cut falls, the result
    // must be null and not a half-read object.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        QFile part(dir.file("cut.obj"));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly | QIODevice::Truncate));
        part.write(bytes.left(cut));
        part.close();
        EXPECT_TRUE(Archive::openFileObject(dir.file("cut.obj"), true, 800).isNull()) << cut;
    }
    EXPECT_FALSE(Archive::saveFileObject(PointerBase(), dir.file("missing/dir/x.obj"), true, 791));
}

namespace FileObjectTestFile {

using TestDirectory = ArchiveDirectory<TestObjects::Lamp, 16u, 30010>;

TEST(Directory, SavesBothMapsAndReloads)
{
    // Deriving gives access to the two maps. They mirror each other, 1.5 to 7 and 2.0 to 3, and
    // each is written in the order of its own key.
    class Filled : public TestDirectory
    {
    public:
        Filled()
        {
            numbers = {{1.5, 7}, {2.0, 3}};
            ids = {{3, 2.0}, {7, 1.5}};
        }
    } filled;

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        filled.save(out);
    }
    // Each map gives its size, 00000002, and then its pairs. 3FF8000000000000 is 1.5 as a 64-bit
    // double, followed by id 7. The second map has the id first and starts with 3, the smaller id.
    EXPECT_EQ(bytes.toHex(), QByteArray::fromHex("0034 0035 0008 00000002 3FF8000000000000 00000007"
                                                 "4000000000000000 00000003 0008 00000002 00000003"
                                                 "4000000000000000 00000007 3FF8000000000000")
                                 .toHex());
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Archive::BinaryInStream stream;
    stream.setDevice(&in);
    TestDirectory loaded;
    loaded.load(stream);
    EXPECT_EQ(loaded.getId(1.5), 7u);
    EXPECT_EQ(loaded.getId(2.0), 3u);
    EXPECT_EQ(loaded.getId(2.5), Archive::INVALID_OBJECT);
    EXPECT_EQ(loaded.getIds().at(7), 1.5);

    // An empty directory is two empty maps, and loading it empties both.
    QByteArray empty = QByteArray::fromHex("0034 0035 0008 00000000 0008 00000000");
    QBuffer emptyIn(&empty);
    emptyIn.open(QIODevice::ReadOnly);
    Archive::BinaryInStream emptyStream;
    emptyStream.setDevice(&emptyIn);
    // loaded still holds two pairs here, so this shows that load replaces the old content and does
    // not add to it.
    loaded.load(emptyStream);
    EXPECT_TRUE(loaded.getNumbers().empty());
    EXPECT_TRUE(loaded.getIds().empty());
}

} // namespace FileObjectTestFile
