// The bytes of binary archive members: strings, the member header with the
// build stamp, device streams, and write failures that surface at close.

#include "archive/access.h"
#include "archive/binary_stream.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "model/programming/function.h"
#include "project_file/build_stamp.h"
#include "project_file/migration_record.h"
#include "project_file/project_session.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include <gtest/gtest.h>

namespace BinaryMemberTestFile {

// Runs the callback on a stream bound to an in-memory buffer and returns the bytes that arrived
// there. The stream is closed before the buffer is read, so the result does not depend on whether
// the stream holds bytes back until close.
QByteArray bytesOf(const std::function<void(Archive::BinaryOutStream&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    write(out);
    out.close();
    return buffer.data();
}

TEST(BinaryMember, StringsAndValues)
{
    // A null string and an empty one stay distinct in the bytes: null is the length marker
    // ffffffff with nothing after it, empty is an ordinary length of zero.
    EXPECT_EQ(bytesOf([](auto& out) { out << QString(); }).toHex(), "ffffffff");
    EXPECT_EQ(bytesOf([](auto& out) { out << QString(""); }).toHex(), "00000000");
    // A float is widened to a double, so 1.5f takes eight bytes instead of four.
    EXPECT_EQ(bytesOf([](auto& out) { out << 1.5f; }).toHex(), "3ff8000000000000");
    // The tag number goes out as 16 bits, high byte first: 53 is 0x35, hence 0035. The matching
    // endTag adds no bytes here.
    EXPECT_EQ(bytesOf([](auto& out) {
                  out.beginTag(53, true);
                  out.endTag(53);
              }).toHex(),
              "0035");
    EXPECT_EQ(bytesOf([](auto& out) { out << QByteArray(); }).toHex(), "ffffffff");
}

TEST(BinaryMember, AStreamOnAMemoryBufferIsNotAWritableMember)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    // Validity does not say whether writing works: the write below still reaches the buffer. A
    // stream opened on a path, by contrast, is valid from open until close.
    EXPECT_FALSE(out.isValid());
    out << quint32(7);
    EXPECT_EQ(buffer.data().toHex(), "00000007");

    TestSupport::TempDir dir;
    Archive::BinaryOutStream file;
    file.open(dir.file(QStringLiteral("member.tarn")));
    EXPECT_TRUE(file.isValid());
    file.close();
    EXPECT_FALSE(file.isValid());
}

TEST(BinaryMember, AProjectMemberCarriesTheBuildStampInItsHeader)
{
    TestSupport::TempDir dir;
    const Archive::DatabaseId db = createProjectDatabase();
    Archive::OpenInitialiser load;
    load.path = dir.file(QStringLiteral("archive.tarn"));
    load.version = Tarnel::archiveVersion;
    load.openExisting = 0;
    stampBuildInfo(load);
    // The stamp is copied before the database is opened, so the expected bytes come from
    // stampBuildInfo alone.
    const QByteArray stamp = load.headerData;
    Archive::openDatabase(load, db);
    {
        // The inner scope ends the edit before the database is updated. One Function is enough to
        // give function.tarn something to hold.
        Archive::EditContext edit(db);
        Archive::ObjectId id = 0;
        Archive::addObject(1, id, Archive::PointerBase(std::make_shared<Function>(QStringLiteral("Pan"), 2)), db);
        edit.commit();
    }
    Archive::updateDatabase(db);
    Archive::cleanupDatabase(db);

    // The archive path acts as a directory here, with the member as a file inside it.
    QFile member(dir.file(QStringLiteral("archive.tarn/function.tarn")));
    ASSERT_TRUE(member.open(QIODevice::ReadOnly));
    const QByteArray bytes = member.readAll();
    QByteArray expected = QByteArray::fromHex("5C5CFF335C5C33FF0317");
    // Append mode leaves the ten fixed bytes in place and adds the stamp as a 32-bit length
    // followed by its data, so a stamp of 20 bytes makes 34 expected bytes.
    QDataStream length(&expected, QIODevice::Append);
    length << stamp;
    // Just the start of the member is compared; the object data behind the header may change
    // without breaking this test.
    EXPECT_EQ(bytes.left(expected.size()).toHex(), expected.toHex());
}

TEST(BinaryMember, AFailedWriteOrFlushMakesCloseThrow)
{
    // The disk is full: the buffered bytes fail when they reach the file.
    Archive::BinaryOutStream out;
    // On Linux this device can be opened but fails writes with a "no space" error, so the test
    // depends on that platform.
    out.open(QStringLiteral("/dev/full"));
    // These 65536 bytes are written outside the try block, so an exception thrown here already
    // would fail the test: the error has to come from close.
    out << QByteArray(1 << 16, 'x');
    try {
        out.close();
        FAIL() << "close did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Error writing to file");
    }
}

TEST(MigrationRecord, BytesAndReader)
{
    const QByteArray bytes = bytesOf([](auto& out) { writeMigrationRecord(out, {true, 1, 3, 0x11223344}); });
    EXPECT_EQ(bytes.toHex(), "4b6f6c6d" "0001" "00000003" "11223344");

    struct Case
    {
        QByteArray bytes;
        bool valid;
        std::int32_t first;
        std::int32_t second;
    };
    // The 16 bits after the four-byte marker select the layout. With 0 the record ends after the
    // first value and the second reads as 0; with 1 both values follow; 2 is refused. The last two
    // rows have one changed marker byte and input that ends inside the marker.
    const Case cases[] = {
        {bytes, true, 3, 0x11223344},
        {QByteArray::fromHex("4b6f6c6d000000000009"), true, 9, 0},
        {QByteArray::fromHex("4b6f6c6d0002000000090000000a"), false, -1, 0},
        {QByteArray::fromHex("4b6f6c6e000100000009"), false, -1, 0},
        {QByteArray::fromHex("4b6f6c"), false, -1, 0},
    };
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        MigrationRecord record;
        readMigrationRecord(in, record);
        EXPECT_EQ(record.valid, c.valid) << c.bytes.toHex().constData();
        // The numbers in the rows of refused records are not compared, so their -1 and 0 promise
        // nothing about what the reader leaves there.
        if (c.valid) {
            EXPECT_EQ(record.firstValue, c.first);
            EXPECT_EQ(record.secondValue, c.second);
        }
    }
}

} // namespace BinaryMemberTestFile
