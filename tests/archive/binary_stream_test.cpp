/*
 * Pins down the archive's byte format from both sides: what BinaryOutStream writes is compared
 * with literal hex or with a QDataStream set up by configureArchiveDataStream, and BinaryInStream
 * must read as that same stream does. Memory tests pass values through memoryBytes and MemoryIn
 * without a file header, while file tests go through open, which writes or checks one. Two tables
 * of type-erased values feed both the one-value tests and the ones with large files. Values have
 * to be read in the order they were written, since a plain value carries no mark of its type; only
 * tags are checked.
 */
#include "archive/archive_data_stream.h"
#include "archive/binary_stream.h"
#include "archive/member_io.h"
#include "pellin_core/date_time.h"

#include "support/error_of.h"
#include "support/temp_dir.h"
#include "test_objects.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QRect>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using Archive::BinaryInStream;
using Archive::BinaryOutStream;

using TestSupport::errorOf;

namespace BinaryStreamTestFile {

QByteArray hex(const char* text)
{
    // Spaces are dropped so that expected bytes can be grouped by field: "0018 00000000" gives six
    // bytes.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
    // calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A memory stream written by `write` and read back.
template <class W>
QByteArray memoryBytes(W&& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out;
    out.setDevice(&buffer);
    write(out);
    return bytes;
}

// Owns the bytes, the buffer over them and the stream over the buffer. The buffer keeps a pointer
// to m_bytes, so m_bytes is declared first, and the stream gets its device in the constructor's
// body, once the buffer exists and is open. QBuffer cannot be copied, so neither can this class,
// which keeps those pointers valid.
class MemoryIn
{
public:
    explicit MemoryIn(const QByteArray& bytes) : m_bytes(bytes), m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        in.setDevice(&m_buffer);
    }
    BinaryInStream in;

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
};

TEST(BinaryStream, FileHeaderIsMagicVersionAndHeaderLength)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("a.bin");
    {
        BinaryOutStream out(791);
        out.open(path);
        out.beginTag(30001, true);
        out << qint32(-2);
        out.endTag(30001);
        out.close();
    }
    // After the magic come version 791 as 0317, the length FFFFFFFF for a null header block, tag
    // 30001 as 7531 and -2 as FFFFFFFE. Nothing follows the value: endTag adds no bytes.
    EXPECT_EQ(readAll(path), hex("5C5CFF335C5C33FF 0317 FFFFFFFF 7531 FFFFFFFE"));

    BinaryInStream in;
    // The array starts out non-null, so finding it null afterwards proves that open replaced it
    // and told a null block from an empty one.
    QByteArray header("not touched");
    in.open(path, 791, &header);
    EXPECT_EQ(in.version, 791);
    EXPECT_TRUE(header.isNull());
    in.beginTag(30001);
    qint32 value = 0;
    in >> value;
    in.endTag(30001);
    EXPECT_EQ(value, -2);
}

TEST(BinaryStream, HeaderDataIsHandedBack)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("h.bin");
    {
        // No close is called here; the end of the scope has to complete the file before it is
        // read.
        BinaryOutStream out(700);
        out.open(path, QByteArray("abc"));
    }
    EXPECT_EQ(readAll(path), hex("5C5CFF335C5C33FF 02BC 00000003 616263"));
    BinaryInStream in;
    QByteArray header;
    in.open(path, 791, &header);
    EXPECT_EQ(header, QByteArray("abc"));
    // The stream takes the version stored in the file, 700, and not the newest accepted one, 791,
    // which is only an upper limit.
    EXPECT_EQ(in.version, 700);
}

TEST(BinaryStream, HeaderErrors)
{
    TestSupport::TempDir dir;
    // The magic is whole but the version is missing, so the header fails to read. With only three
    // bytes, as in the next file, the magic itself cannot match and the format is refused.
    writeBytes(dir.file("magic"), hex("5C5CFF335C5C33FF"));
    writeBytes(dir.file("short"), hex("5C5CFF"));
    writeBytes(dir.file("wrong"), hex("0000000000000000 0317 FFFFFFFF"));
    writeBytes(dir.file("newer"), hex("5C5CFF335C5C33FF 0318 00000001 41"));
    // The header block claims 7FFFFFFF bytes while one is present; open must report a header error
    // and not hand back a partial block.
    writeBytes(dir.file("bighdr"), hex("5C5CFF335C5C33FF 0317 7FFFFFFF 41"));

    const struct
    {
        const char* file;
        const char* error;
    } cases[] = {
        {"magic", "Error reading file header"},
        {"short", "Error file not in valid format"},
        {"wrong", "Error file not in valid format"},
        {"bighdr", "Error reading file header"},
        {"absent", "Unable to open file, file doesn't exist"},
    };
    for (const auto& c : cases) {
        BinaryInStream in;
        EXPECT_EQ(errorOf([&] { in.open(dir.file(c.file), 791); }), c.error) << c.file;
    }

    // The newer file is tested apart from the table because its exception is a type of its own,
    // carrying the accepted and the found version: 0318 is 792, one above the limit of 791.
    BinaryInStream in;
    QByteArray header;
    try {
        in.open(dir.file("newer"), 791, &header);
        FAIL() << "a newer file must be refused";
    } catch (const Archive::version_exception& e) {
        EXPECT_STREQ(e.what(), "File version too new");
        EXPECT_EQ(e.newestAccepted(), 791);
        EXPECT_EQ(e.found(), 792);
        EXPECT_EQ(header, QByteArray("A")) << "the header is read before the version check";
    }
    // The limit is inclusive: the same file opens once 792 is accepted.
    BinaryInStream same;
    EXPECT_NO_THROW(same.open(dir.file("newer"), 792));
}

TEST(BinaryStream, ValueEncodingsAreQtVersion16BigEndian)
{
    const QByteArray bytes = memoryBytes([](BinaryOutStream& out) {
        out << 0.1f;              // a float is written as a double
        out << true << qint8(-1); // one byte each
        out << QString() << QString("") << QString("A");
        out << QByteArray() << quint16(0x1234);
        out << QUuid("{00000030-0000-8000-8000-000000000102}");
        out << QStringList{"x"};
        out << std::chrono::milliseconds(5);
    });
    // Text is stored as a byte count and UTF-16, so "A" has count 2 and bytes 0041. A null text
    // has count FFFFFFFF and an empty one 00000000. The list is a count of 1 followed by its text,
    // and the milliseconds take eight bytes.
    const QByteArray expected = hex("3FB99999A0000000 01 FF"
                                    "FFFFFFFF 00000000 00000002 0041"
                                    "FFFFFFFF 1234"
                                    "00000030 0000 8000 8000000000000102"
                                    "00000001 00000002 0078"
                                    "0000000000000005");
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    MemoryIn m(bytes);
    EXPECT_EQ(m.in.version, Archive::NoVersion) << "memory streams read the newest layout";
    float f = 0;
    bool b = false;
    qint8 s8 = 0;
    QString nullString, emptyString, a;
    // Only the first six values are read back here; the bytes from the null byte array onwards are
    // checked in their written form alone.
    m.in >> f >> b >> s8 >> nullString >> emptyString >> a;
    // Exact equality holds because every float is representable as a double, so widening and
    // narrowing again loses nothing.
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s8, -1);
    EXPECT_TRUE(nullString.isNull());
    EXPECT_TRUE(emptyString.isEmpty() && !emptyString.isNull());
    EXPECT_EQ(a, "A");
}

// One value of each kind a file holds, written to a file and, for the
// bytes it must hold, by a QDataStream at the archive's settings.
struct EncodedValue
{
    const char* name;
    std::function<void(BinaryOutStream&)> toFile;
    std::function<void(QDataStream&)> toStream;
};

template <class T>
EncodedValue encoded(const char* name, const T& value)
{
    // Both functions capture the value by copy, since the table outlives the temporaries it is
    // built from. Capturing it here also hides T, which lets values of different types share one
    // vector.
    return {name, [value](BinaryOutStream& out) { out << value; }, [value](QDataStream& s) { s << value; }};
}

std::vector<EncodedValue> everyKindOfValue()
{
    // Each of the 300 rounds adds three characters, making 900 characters or 1800 bytes after the
    // count. From i = 224 the first of the three passes 0xFF too.
    QString longText;
    for (int i = 0; i < 300; ++i)
        longText += QChar(0x20 + i) + QStringLiteral("\u00e9\u4e2d");
    return {
        encoded("qint64", qint64(-0x123456789A)),
        encoded("qint32", qint32(-7)),
        encoded("qint16", qint16(-300)),
        encoded("qint8", qint8(-2)),
        encoded("quint64", quint64(0xFEDCBA9876543210ull)),
        encoded("quint32", quint32(0x89ABCDEF)),
        encoded("quint16", quint16(0xBEEF)),
        encoded("quint8", quint8(0xF0)),
        encoded("float", 0.1f),
        encoded("negative zero", -0.0),
        encoded("double", 1e300),
        encoded("true", true),
        encoded("false", false),
        encoded("null text", QString()),
        encoded("empty text", QString("")),
        encoded("text beyond Latin-1", longText),
        encoded("point", QPoint(-5, 70000)),
        encoded("point of reals", QPointF(0.5, -2.25)),
        encoded("null bytes", QByteArray()),
        encoded("empty bytes", QByteArray("")),
        encoded("bytes", QByteArray("\x00\x01\xFF", 3)),
        encoded("identity", QUuid("{00000030-0000-8000-8000-000000000102}")),
        encoded("moment", QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC)),
        encoded("day", QDate(1999, 12, 31)),
        encoded("time", QTime(23, 59, 58, 7)),
        encoded("rectangle", QRect(-3, 4, 110, 60)),
        encoded("empty rectangle", QRect()),
        encoded("rectangle of reals", QRectF(0.5, 1, 2.5, -3)),
        encoded("size", QSize(1024, 768)),
        encoded("size of reals", QSizeF(1.5, 2)),
        encoded("variant", QVariant(QStringLiteral("v"))),
        encoded("texts", QStringList{"a", QString(), ""}),
    };
}

QByteArray fileBytesAfterHeader(const QString& path)
{
    // The magic, the version and a null header block.
    return readAll(path).mid(8 + 2 + 4);
}

TEST(BinaryStream, AFileHoldsEachValueAsTheDataStreamWritesIt)
{
    TestSupport::TempDir dir;
    for (const EncodedValue& value : everyKindOfValue()) {
        const QString path = dir.file(value.name);
        {
            BinaryOutStream out;
            out.open(path);
            value.toFile(out);
            out.close();
        }
        QByteArray expected;
        QDataStream stream(&expected, QIODevice::WriteOnly);
        Archive::configureArchiveDataStream(stream);
        value.toStream(stream);
        // Comparing as hex text makes a failure show the differing bytes in readable form.
        EXPECT_EQ(fileBytesAfterHeader(path).toHex(), expected.toHex()) << value.name;
    }
}

TEST(BinaryStream, AFileOfManyMegabytesHoldsEveryValueInOrder)
{
    // Several megabytes of tagged records and raw blocks, small and large,
    // so that the bytes gathered in memory reach the file many times over.
    TestSupport::TempDir dir;
    const QString path = dir.file("large.bin");
    const std::vector<EncodedValue> values = everyKindOfValue();
    // Three mebibytes, written whole in four of the rounds below.
    const QByteArray block(3 << 20, 'k');
    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    Archive::configureArchiveDataStream(stream);
    {
        BinaryOutStream out;
        out.open(path);
        for (int round = 0; round < 2000; ++round) {
            out.beginTag(30002, true);
            // The reference stream has no notion of tags, so the opening tag is written by hand as
            // the two bytes beginTag produces; endTag needs no counterpart.
            stream << qint16(30002);
            for (const EncodedValue& value : values) {
                value.toFile(out);
                value.toStream(stream);
            }
            // Rounds 7, 507, 1007 and 1507 write the whole block, and the others 0 to 96 bytes.
            // The changing size shifts where the following values fall, and a raw write of zero
            // bytes is covered as well.
            const int raw = round % 500 == 7 ? int(block.size()) : round % 97;
            out.writeRaw(block.constData(), raw);
            stream.writeRawData(block.constData(), raw);
            out.endTag(30002);
        }
        out.close();
    }
    const QByteArray written = fileBytesAfterHeader(path);
    // The sizes are asserted first, and the contents are then compared as a plain truth value, so
    // a mismatch does not print megabytes of data.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// Whether two values read are the same, a null text or block of bytes
// told from an empty one.
template <class T>
bool sameRead(const T& a, const T& b)
{
    return a == b;
}

// Qt's == calls a null and an empty string equal, though the archive stores them differently
// (FFFFFFFF against 00000000), so nullness is compared as well. Being no template, this overload
// is preferred to the general one for a QString.
bool sameRead(const QString& a, const QString& b)
{
    return a == b && a.isNull() == b.isNull();
}

bool sameRead(const QByteArray& a, const QByteArray& b)
{
    return a == b && a.isNull() == b.isNull();
}

bool sameRead(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    // Elements go through the QString overload; comparing the lists with == would miss a null text
    // that came back empty.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameRead(a[i], b[i]))
            return false;
    }
    return true;
}

// One kind of value: its bytes as a QDataStream writes them, and whether a
// file's stream reads a run of bytes as that stream does (the value, and
// whether reading failed), however short the run is cut.
struct ReadValue
{
    const char* name;
    QByteArray bytes;
    std::function<bool(BinaryInStream&, const QByteArray&, std::string&)> readsAsTheStream;
    // A list's count is checked against what is left before anything is
    // read (the stream only fails later): its runs cut short are not alike.
    bool cutAsTheStream = true;
};

template <class T>
ReadValue readValue(const char* name, const T& value)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        Archive::configureArchiveDataStream(stream);
        stream << value;
    }
    // The lambda captures nothing: T alone carries the type, and the caller supplies the run. The
    // expected result is decoded afresh from that run each time, so a run cut short is compared
    // with what QDataStream makes of the same short run.
    const auto reads = [](BinaryInStream& in, const QByteArray& run, std::string& why) {
        QDataStream stream(run);
        Archive::configureArchiveDataStream(stream);
        T expected{};
        stream >> expected;
        T got{};
        in >> got;
        // The value is compared even when reading failed, so what a failed read leaves in its
        // target must match QDataStream too.
        if (!sameRead(got, expected)) {
            why = "another value";
            return false;
        }
        // Agreement is needed both ways: failing too early is as wrong as missing a failure.
        if (in.hasFailed() != (stream.status() != QDataStream::Ok)) {
            why = in.hasFailed() ? "failed where the stream did not" : "did not fail where the stream did";
            return false;
        }
        return true;
    };
    return {name, bytes, reads, !std::is_same_v<T, QStringList>};
}

std::vector<ReadValue> everyKindRead()
{
    // This table holds no variant; the test with the large file places variants between these
    // kinds itself.
    QString longText;
    for (int i = 0; i < 300; ++i)
        longText += QChar(0x20 + i) + QStringLiteral("\u00e9\u4e2d");
    return {
        readValue("qint64", qint64(-0x123456789A)),
        readValue("qint32", qint32(-7)),
        readValue("qint16", qint16(-300)),
        readValue("qint8", qint8(-2)),
        readValue("quint64", quint64(0xFEDCBA9876543210ull)),
        readValue("quint32", quint32(0x89ABCDEF)),
        readValue("quint16", quint16(0xBEEF)),
        readValue("quint8", quint8(0xF0)),
        readValue("float", 0.1f),
        readValue("negative zero", -0.0),
        readValue("double", 1e300),
        readValue("true", true),
        readValue("false", false),
        readValue("null text", QString()),
        readValue("empty text", QString("")),
        readValue("text", QStringLiteral("Scene 12")),
        readValue("text beyond Latin-1", longText),
        readValue("point", QPoint(-5, 70000)),
        readValue("point of reals", QPointF(0.5, -2.25)),
        readValue("null bytes", QByteArray()),
        readValue("empty bytes", QByteArray("")),
        readValue("bytes", QByteArray("\x00\x01\xFF", 3)),
        readValue("identity", QUuid("{00000030-0000-8000-8000-000000000102}")),
        readValue("moment", QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC)),
        readValue("day", QDate(1999, 12, 31)),
        readValue("time", QTime(23, 59, 58, 7)),
        readValue("rectangle", QRect(-3, 4, 110, 60)),
        readValue("empty rectangle", QRect()),
        readValue("rectangle of reals", QRectF(0.5, 1, 2.5, -3)),
        readValue("size", QSize(1024, 768)),
        readValue("size of reals", QSizeF(1.5, 2)),
        readValue("texts", QStringList{"a", QString(), ""}),
    };
}

// A file of the archive's header (version 791, no header block) and bytes.
void writeArchiveFile(const QString& path, const QByteArray& bytes)
{
    writeBytes(path, hex("5C5CFF335C5C33FF 0317 FFFFFFFF") + bytes);
}

TEST(BinaryStream, AFileIsReadAsTheDataStreamReadsItWholeOrCutShort)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("value.bin");
    for (const ReadValue& value : everyKindRead()) {
        // Every length from nothing to the whole value, and a text's byte
        // count made odd (no UTF-16 has an odd count).
        std::vector<QByteArray> runs;
        // A qint32 gives five runs, of 0 to 4 bytes. A value whose cuts are not comparable starts
        // at its full size and gives just the whole run.
        for (qsizetype cut = value.cutAsTheStream ? 0 : value.bytes.size(); cut <= value.bytes.size(); ++cut)
            runs.push_back(value.bytes.left(cut));
        if (value.cutAsTheStream && value.bytes.size() > 4) {
            QByteArray odd = value.bytes;
            // Byte 3 is the lowest byte of a big-endian 32-bit count, so "Scene 12" with count 16
            // now claims 17. The change is applied to other kinds longer than four bytes as well,
            // where it simply makes another input on which both readers must agree.
            odd[3] = char(odd[3] | 1);
            runs.push_back(odd);
        }
        for (const QByteArray& run : runs) {
            writeArchiveFile(path, run);
            // Each run gets a fresh stream, so a failure caused by one short run cannot carry over
            // into the next.
            BinaryInStream in;
            in.open(path, 791);
            std::string why;
            EXPECT_TRUE(value.readsAsTheStream(in, run, why))
                << value.name << ", " << run.size() << " of " << value.bytes.size() << " bytes: " << why;
            // The test is on content and not on length, because setting the low bit leaves a count
            // that was already odd unchanged. Reading must then stop exactly at the end of the
            // file.
            if (run == value.bytes)
                EXPECT_EQ(in.remainingBound(), 0u) << value.name << ": the whole value is read, no more";
        }
    }
}

TEST(BinaryStream, AFileOfManyMegabytesIsReadBackInOrder)
{
    // Tagged records of every kind and raw blocks, small and large, the
    // kinds decoded from memory between those read through the stream.
    TestSupport::TempDir dir;
    const QString path = dir.file("large.bin");
    const std::vector<ReadValue> values = everyKindRead();
    const QByteArray block(3 << 20, 'k');
    constexpr int Rounds = 2000;
    const auto rawSize = [&block](int round) { return round % 500 == 7 ? int(block.size()) : round % 97; };
    const QVariantMap map{{"level", 42}, {"names", QStringList{"a", "b"}}, {"list", QVariantList{1.5, "x"}}};
    // These bytes come from BinaryOutStream itself, so for variants this test checks the round
    // trip and not agreement with QDataStream.
    const QByteArray variants = memoryBytes([&](BinaryOutStream& out) { out << QVariant(map) << QVariant(7); });
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        Archive::configureArchiveDataStream(stream);
        // One round is a tag, each kind of value, a raw block and the two variants. The loop that
        // reads must follow the same order and use the same rawSize.
        for (int round = 0; round < Rounds; ++round) {
            stream << qint16(30002);
            for (const ReadValue& value : values)
                stream.writeRawData(value.bytes.constData(), int(value.bytes.size()));
            stream.writeRawData(block.constData(), rawSize(round));
            stream.writeRawData(variants.constData(), int(variants.size()));
        }
        writeArchiveFile(path, bytes);
    }
    BinaryInStream in;
    in.open(path, 791);
    QByteArray raw;
    for (int round = 0; round < Rounds; ++round) {
        // Peeking must leave the tag in place, as beginTag reads it again on the next line.
        ASSERT_EQ(in.peekTag(), 30002u) << round;
        in.beginTag(30002);
        for (const ReadValue& value : values) {
            std::string why;
            ASSERT_TRUE(value.readsAsTheStream(in, value.bytes, why))
                << value.name << " in round " << round << ": " << why;
        }
        raw.resize(rawSize(round));
        in.readRaw(raw.data(), raw.size());
        ASSERT_EQ(raw, block.left(raw.size())) << round;
        QVariant a, b;
        in >> a >> b;
        ASSERT_EQ(a.toMap(), map) << round;
        ASSERT_EQ(b, QVariant(7)) << round;
        in.endTag(30002);
    }
    EXPECT_EQ(in.remainingBound(), 0u);
    // The bytes start out non-zero, so zeros afterwards show that readRaw cleared the whole
    // target. A raw read past the end sets the failed state and does not throw.
    char past[4] = {1, 2, 3, 4};
    in.readRaw(past, 4);
    EXPECT_TRUE(in.hasFailed());
    EXPECT_EQ(QByteArray(past, 4), QByteArray(4, '\0')) << "bytes past the end read as zeros";
}

TEST(BinaryStream, BitvectorsAndDateTimesAreTaggedSections)
{
    Pellin::Bitvector none;
    Pellin::Bitvector nine(9);
    nine.set(0);
    nine.set(8);
    DateTime invalid;
    const QByteArray bytes = memoryBytes([&](BinaryOutStream& out) { out << none << nine << invalid; });
    // Both vectors carry tag 0018, a 32-bit count of bits and then packed bytes. Nine bits take
    // two bytes, and bits 0 and 8 give 01 01, so the lowest bit of a byte comes first. An empty
    // vector has no bytes after its count.
    EXPECT_EQ(bytes.toHex(), hex("0018 00000000"
                                 "0018 00000009 0101"
                                 "0023 FFFFFF07FFFFFF")
                                 .toHex());

    MemoryIn m(bytes);
    // The targets start with other contents, five bits and a year of 3, so the checks show that
    // reading replaces what was there.
    Pellin::Bitvector a(5), b;
    DateTime d;
    d.year_ = 3;
    m.in >> a >> b >> d;
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(b, nine);
    EXPECT_FALSE(d.isValid());
    EXPECT_EQ(d.dayOfWeek_, 7);
    EXPECT_EQ(d.year_, 0xFF);
}

TEST(BinaryStream, PeekThenBeginAndTagMismatches)
{
    // The tags are opened and never ended, leaving just six bytes: 8, 8 and 999 as two bytes each.
    const QByteArray bytes = memoryBytes([](BinaryOutStream& out) {
        out.beginTag(Archive::TagMap, true);
        out.beginTag(Archive::TagMap, true);
        out.beginTag(999, true);
    });
    MemoryIn m(bytes);
    EXPECT_EQ(m.in.peekTag(), 8u);
    EXPECT_EQ(m.in.peekTag(), 8u);
    EXPECT_NO_THROW(m.in.beginTag(Archive::TagMap));
    // A mismatch still uses up the tag it read. The two failing calls take the second 8 and the
    // 999, which is why the last peek finds nothing left.
    EXPECT_EQ(errorOf([&] { m.in.beginTag(Archive::TagVector); }),
              "Tag mismatch when trying to read opening tag vector");
    // The number in the message is the expected tag 17, whose name cannot be looked up, and not
    // the 999 found in the stream.
    EXPECT_EQ(errorOf([&] { m.in.beginTag(17); }), "Bad registry lookup, number 17");
    EXPECT_EQ(errorOf([&] { m.in.peekTag(); }), "Error reading from file");
}

TEST(BinaryStream, StoredCountsCannotOutgrowTheStream)
{
    // A string list, a bit vector and a variant list each claiming four
    // billion elements in a stream of a few bytes.
    const QByteArray hugeList = hex("FFFFFFFF 00000002 0041");
    const QByteArray hugeBits = hex("0018 FFFFFFFF 00");
    // A variant is a 32-bit type, a null flag of one byte and its data. Type 9 is a list, here
    // with a count of FFFFFFFF but a single int element behind it.
    const QByteArray hugeVariantList = hex("00000009 00 FFFFFFFF 00000002 00 00000001");
    // A hundred lists of nine bytes each, every one claiming a single element that is the next
    // list. The innermost has no element behind it, so the read has to end in an error and not in
    // a value.
    const QByteArray nestedVariants = [] {
        QByteArray deep;
        for (int i = 0; i < 100; ++i)
            deep += hex("00000009 00 00000001");
        return deep;
    }();

    {
        MemoryIn m(hugeList);
        QStringList list;
        EXPECT_EQ(errorOf([&] { m.in >> list; }), "Error reading from file");
    }
    {
        MemoryIn m(hugeBits);
        Pellin::Bitvector bits;
        EXPECT_EQ(errorOf([&] { m.in >> bits; }), "Error reading from file");
    }
    {
        MemoryIn m(hugeVariantList);
        QVariant v;
        EXPECT_EQ(errorOf([&] { m.in >> v; }), "Error reading from file");
    }
    {
        MemoryIn m(nestedVariants);
        QVariant v;
        EXPECT_EQ(errorOf([&] { m.in >> v; }), "Error reading from file");
    }
    {
        MemoryIn m(hex("00000002"));
        // The count of 2 is all the stream holds, so nothing is left for the elements it promises.
        EXPECT_EQ(errorOf([&] { m.in.readCount(4); }), "Error reading from file");
    }
}

TEST(BinaryStream, VariantsRoundTripIncludingContainers)
{
    const QVariantMap map{{"level", 42}, {"names", QStringList{"a", "b"}}, {"list", QVariantList{1.5, "x"}}};
    const QByteArray bytes = memoryBytes([&](BinaryOutStream& out) { out << QVariant(map) << QVariant(7); });
    MemoryIn m(bytes);
    QVariant a, b;
    // Getting the 7 right after the map also shows that the nested containers used up exactly
    // their own bytes.
    m.in >> a >> b;
    EXPECT_FALSE(m.in.hasFailed());
    EXPECT_EQ(a.toMap(), map);
    EXPECT_EQ(b.toInt(), 7);
}

TEST(BinaryStream, OutOfBandValues)
{
    BinaryInStream in;
    EXPECT_FALSE(in.getOOBData(2).isValid());
    // Setting position 2 first leaves 0 and 1 unset. Positions below or beyond the one set, like
    // those of a fresh stream, give an invalid variant and no error.
    in.setOOBData(2, 45u);
    EXPECT_FALSE(in.getOOBData(0).isValid());
    EXPECT_EQ(in.getOOBData(2).toUInt(), 45u);
    EXPECT_FALSE(in.getOOBData(3).isValid());
}

TEST(MemberIo, PolymorphicMembersAndNullRoundTrip)
{
    // Registration comes first because readMember creates the object from the tag found in the
    // stream.
    TestObjects::registerAll();
    TestObjects::DimmableLamp lamp;
    lamp.level = 3;
    lamp.name = "desk";
    lamp.curve = 2;
    const QByteArray bytes = memoryBytes([&](BinaryOutStream& out) {
        Archive::writeMember<TestObjects::Lamp>(out, &lamp);
        Archive::writeMember<TestObjects::Lamp>(out, nullptr);
    });
    // The member starts with the tag of the object's actual type, 30002 or 7532, though it was
    // written as a Lamp. The null pointer is stored as tag 0012 alone.
    EXPECT_EQ(bytes.left(2), hex("7532"));
    EXPECT_EQ(bytes.right(2), hex("0012"));

    MemoryIn m(bytes);
    auto first = Archive::readMember<TestObjects::Lamp>(m.in);
    auto second = Archive::readMember<TestObjects::Lamp>(m.in);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getInstanceTag(), 30002u);
    // The pointer's static type is Lamp; the curve coming back as 2 shows that a whole
    // DimmableLamp was made and filled.
    EXPECT_EQ(static_cast<TestObjects::DimmableLamp&>(*first).curve, 2);
    EXPECT_EQ(first->name, "desk");
    EXPECT_EQ(second, nullptr);
}

TEST(MemberIo, ACraftedCodeCannotTurnARecordIntoAnObject)
{
    TestObjects::registerAll();
    TestObjects::Colour colour;
    // A Colour is written by writeRecord and is not an object, so its tag must not be accepted
    // where an ObjectBase is read.
    const QByteArray recordWhereObjectBelongs =
        memoryBytes([&](BinaryOutStream& out) { Archive::writeRecord(out, colour); });
    MemoryIn m(recordWhereObjectBelongs);
    EXPECT_THROW(Archive::readMember<Archive::ObjectBase>(m.in), std::runtime_error);

    // A Switch can be written as an ObjectBase, so its tag is well formed here. The read must
    // still fail, because a Switch is not the Lamp the caller asked for.
    const QByteArray switchWhereLampBelongs = memoryBytes([&](BinaryOutStream& out) {
        TestObjects::Switch s;
        Archive::writeMember<Archive::ObjectBase>(out, &s);
    });
    MemoryIn m2(switchWhereLampBelongs);
    EXPECT_THROW(Archive::readMember<TestObjects::Lamp>(m2.in), std::runtime_error);

    // The converse case: 7531 is not the tag of a Colour, so readRecord refuses it, and the
    // message names the type that was expected.
    MemoryIn m3(hex("7531"));
    TestObjects::Colour target;
    EXPECT_EQ(errorOf([&] { Archive::readRecord(m3.in, target); }),
              "Tag mismatch when trying to read opening tag Colour");
}

} // namespace BinaryStreamTestFile
