/*
 * Pins the text archive format from both sides: what TextOutStream writes is compared as literal
 * text and read back through TextInStream, and hand-written files stand in for older forms and
 * damaged input. The tests work on t.tarnt in the fixture's directory, which write() fills through
 * the writer and writeText() fills directly. Values have to be read in the order they were
 * written, because each extraction expects its own element next. Most errors are compared by their
 * message, so a changed wording fails here.
 */
#include "archive/member_io.h"
#include "archive/text_stream.h"
#include "pellin_core/date_time.h"

#include "support/error_of.h"
#include "support/temp_dir.h"
#include "test_objects.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTime>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Archive::TextInStream;
using Archive::TextOutStream;

using TestSupport::errorOf;

namespace TextStreamTestFile {

// The declaration line names UTF-16, yet the bytes are decoded as UTF-8 here and encoded as UTF-8
// in writeText; the accented letter in the escaping test depends on that.
QString fileText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

class TextStreamTest : public ::testing::Test
{
protected:
    // Writes at version 791 and returns the whole file. The stream is closed before the read
    // because the file is complete only then.
    QString write(const std::function<void(TextOutStream&)>& body, const QByteArray& header = QByteArray())
    {
        TextOutStream out(791);
        out.open(m_dir.file("t.tarnt"), header);
        body(out);
        out.close();
        return fileText(m_dir.file("t.tarnt"));
    }

    // newest is the highest file version the reader accepts: 430 opens under the default 791, 800
    // throws. With a null header the header bytes are not handed back.
    void openIn(TextInStream& in, quint16 newest = 791, QByteArray* header = nullptr)
    {
        in.open(m_dir.file("t.tarnt"), newest, header);
    }

    TestSupport::TempDir m_dir;
};

TEST_F(TextStreamTest, FileLayoutAndIndentation)
{
    // The second argument of beginTag chooses the layout: true puts the contents on lines of their
    // own, four spaces deeper, false keeps the closing tag on the opening line.
    const QString text = write(
        [](TextOutStream& out) {
            out.beginTag(Archive::TagMap, true);
            out << qint32(-7) << true;
            out.endTag(Archive::TagMap);
            out.beginTag(Archive::TagNull, false);
            out.endTag(Archive::TagNull);
        },
        QByteArray("a b/\xff"));
    // Header bytes are percent-encoded in the attribute: the space becomes %20, the slash %2F and
    // the byte 0xFF, which is not valid UTF-8, %FF.
    EXPECT_EQ(text, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>\n"
                                   "\n"
                                   "<StreamData version=\"a%20b%2F%FF\">\n"
                                   "<ArchiveStream version=\"791\">\n"
                                   "    <map>\n"
                                   "        <int32>-7</int32>\n"
                                   "        <bool>1</bool>\n"
                                   "    </map>\n"
                                   "    <NULL></NULL>\n"
                                   "</ArchiveStream>\n"));
    TextInStream in;
    QByteArray header;
    openIn(in, 791, &header);
    EXPECT_EQ(header, QByteArray("a b/\xff"));
    EXPECT_EQ(in.version, 791);
    // 8 is the registry code of map. Peeking leaves the tag in place, which is why beginTag still
    // finds it afterwards.
    EXPECT_EQ(in.peekTag(), 8u);
    in.beginTag(Archive::TagMap);
    qint32 v = 0;
    bool b = false;
    in >> v >> b;
    in.endTag(Archive::TagMap);
    EXPECT_EQ(v, -7);
    EXPECT_TRUE(b);
    EXPECT_EQ(in.peekTag(), 18u);
}

TEST_F(TextStreamTest, StringsAreEscapedAndComeBackUnchanged)
{
    // Escapes carry no semicolon, so the ampersand itself must be escaped: a literal &lt is stored
    // as &amplt and has to come back as &lt, not as a less-than sign. The outer spaces and the
    // line break show that nothing is trimmed.
    const QString tricky = QStringLiteral("  <a&'b'> &lt \"q\" \u00e9\n  ");
    const QString text = write([&](TextOutStream& out) { out << tricky << QString("&lt"); });
    EXPECT_TRUE(text.contains("<string>  &lta&amp&aposb&apos&gt &amplt &quotq&quot \u00e9\n  </string>"));
    EXPECT_TRUE(text.contains("<string>&amplt</string>"));
    TextInStream in;
    openIn(in);
    QString a, b;
    in >> a >> b;
    EXPECT_EQ(a, tricky);
    EXPECT_EQ(b, "&lt");
}

TEST_F(TextStreamTest, ValuesRoundTripWithoutLoss)
{
    const QUuid uuid("{00000030-0000-8000-8000-000000000102}");
    const QDateTime stamp(QDate(2024, 3, 5), QTime(6, 7, 8, 901), Qt::UTC);
    Pellin::Bitvector bits(11);
    bits.set(0);
    bits.set(10);
    DateTime record = DateTime::localFromUTC(1700000000);
    const QVariantMap variant{{"k", QVariantList{1, "two", 3.5}}};

    const QString text = write([&](TextOutStream& out) {
        // -9007199254740993 is -(2^53 + 1), which a double cannot hold exactly, so a detour
        // through floating point would show. The quint64 maximum would not fit a signed parse.
        out << qint64(-9007199254740993LL) << quint64(18446744073709551615ULL) << qint16(-300) << qint8(-5)
            << quint8(255) << quint16(65535) << quint32(4294967295u);
        // Nine significant digits show that doubles are not cut to six, and 0.1f must be stored as
        // 0.1, not as its widened value 0.100000001490116.
        out << 3.14159265 << 0.1f << 1e-300;
        // QRect corners are inclusive: 10 to 19 is 19 - 10 + 1 = 10 wide. The file keeps x, y,
        // width and height, hence 10,20,10,10 below.
        out << QRect(QPoint(10, 20), QPoint(19, 29)) << QRectF(0.5, 1.25, 3.1, 4.7) << QSize(3, 4)
            << QSizeF(0.1, 0.2) << QPointF(-1.5, 1e10);
        // The explicit length 4 keeps the zero byte and what follows it; without it the array
        // would end after the less-than sign.
        out << QByteArray("<\x00\xff>", 4) << uuid << stamp << QDate(2024, 2, 29) << QTime(23, 59, 58, 7);
        out << bits << record << QVariant(variant) << QStringList{"a", "<b>"};
        out << std::chrono::seconds(42);
    });
    EXPECT_TRUE(text.contains("<double>3.14159265</double>"));
    EXPECT_TRUE(text.contains("<float>0.1</float>"));
    EXPECT_TRUE(text.contains("<QRect>10,20,10,10</QRect>"));
    EXPECT_TRUE(text.contains("<int8>-5</int8>"));
    EXPECT_TRUE(text.contains("<QUuid>{00000030-0000-8000-8000-000000000102}</QUuid>"));
    // A QDate element opens as QDate and closes as QDateTime, and the reader expects that pair:
    // HeaderAndTagErrors has a closing QDate refused.
    EXPECT_TRUE(text.contains("<QDate>Thu Feb 29 2024</QDateTime>"));

    TextInStream in;
    openIn(in);
    qint64 i64 = 0;
    quint64 u64 = 0;
    qint16 i16 = 0;
    qint8 i8 = 0;
    quint8 u8 = 0;
    quint16 u16 = 0;
    quint32 u32 = 0;
    in >> i64 >> u64 >> i16 >> i8 >> u8 >> u16 >> u32;
    EXPECT_EQ(i64, -9007199254740993LL);
    EXPECT_EQ(u64, 18446744073709551615ULL);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(u8, 255);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(u32, 4294967295u);

    double d = 0, tiny = 0;
    float f = 0;
    in >> d >> f >> tiny;
    EXPECT_EQ(d, 3.14159265);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(tiny, 1e-300);

    QRect rect;
    QRectF rectF;
    QSize size;
    QSizeF sizeF;
    QPointF point;
    in >> rect >> rectF >> size >> sizeF >> point;
    EXPECT_EQ(rect, QRect(QPoint(10, 20), QPoint(19, 29)));
    EXPECT_EQ(rectF, QRectF(0.5, 1.25, 3.1, 4.7));
    EXPECT_EQ(size, QSize(3, 4));
    EXPECT_EQ(sizeF, QSizeF(0.1, 0.2));
    EXPECT_EQ(point, QPointF(-1.5, 1e10));

    QByteArray bytes;
    QUuid u;
    QDateTime dt;
    QDate date;
    QTime time;
    in >> bytes >> u >> dt >> date >> time;
    EXPECT_EQ(bytes, QByteArray("<\x00\xff>", 4));
    EXPECT_EQ(u, uuid);
    EXPECT_EQ(dt, stamp);
    EXPECT_EQ(date, QDate(2024, 2, 29));
    EXPECT_EQ(time, QTime(23, 59, 58, 7));

    Pellin::Bitvector bitsBack;
    DateTime recordBack;
    QVariant variantBack;
    QStringList list;
    std::chrono::seconds secs{};
    in >> bitsBack >> recordBack >> variantBack >> list >> secs;
    EXPECT_EQ(bitsBack, bits);
    EXPECT_EQ(recordBack, record);
    EXPECT_EQ(recordBack.dayOfWeek_, record.dayOfWeek_);
    EXPECT_EQ(variantBack.toMap(), variant);
    EXPECT_EQ(list, (QStringList{"a", "<b>"}));
    EXPECT_EQ(secs.count(), 42);
}

TEST_F(TextStreamTest, OlderFileFormsStillRead)
{
    // Hand-written as older programs wrote them: raw byte-array text, empty
    // variant and string-list elements, six-digit doubles, text dates, two
    // empty lines after the declaration, a bool other than 1.
    writeText(m_dir.file("t.tarnt"),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>\n\n\n"
                             "<StreamData version=\"\">\n"
                             "<ArchiveStream version=\"430\">\n"
                             "    <QByteArray>abc</QByteArray>\n"
                             "    <QVariant></QVariant>\n"
                             "    <QStringList></QStringList>\n"
                             "    <double>3.14159</double>\n"
                             "    <bool>7</bool>\n"
                             "    <uint8>300</uint8>\n"
                             "    <QDateTime>Tue Mar 5 06:07:08 2024</QDateTime>\n"
                             "    <QSizeF>1.5,2.25</QSizeF>\n"
                             "</ArchiveStream>\n"));
    TextInStream in;
    openIn(in);
    EXPECT_EQ(in.version, 430);
    QByteArray bytes;
    // The targets start with contents the file does not hold, so an empty element that reset them
    // to a default would be noticed.
    QVariant keep(5);
    QStringList keepList{"x"};
    double d = 0;
    bool b = true;
    quint8 u8 = 0;
    QDateTime dt;
    QSizeF s;
    in >> bytes >> keep >> keepList >> d >> b >> u8 >> dt >> s;
    EXPECT_EQ(bytes, QByteArray("abc"));
    EXPECT_EQ(keep.toInt(), 5) << "an empty element leaves the target as it was";
    EXPECT_EQ(keepList, QStringList{"x"});
    EXPECT_EQ(d, 3.14159);
    // The stored 7 reads as false, unlike the non-zero rule of C++. b starts as true so that a
    // skipped assignment would fail here.
    EXPECT_FALSE(b);
    // A number too large for the type keeps its low byte without an error: 300 = 256 + 44, so 44
    // comes back.
    EXPECT_EQ(u8, 300 & 0xFF);
    // The text names no time zone and is read as local time, like the QDateTime built here without
    // one.
    EXPECT_EQ(dt, QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8)));
    EXPECT_EQ(s, QSizeF(1.5, 2.25));
}

TEST_F(TextStreamTest, HeaderAndTagErrors)
{
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>\n");
    struct Case
    {
        const char* name;
        QString text;
        const char* error;
    };
    const Case cases[] = {
        {"declaration", "<?xml version=\"1.0\"?>\n", "Error file not in valid format"},
        {"no version", decl + "\n<StreamData version=\"\">\n<ArchiveStream>\n",
         "Error file version information not present"},
    };
    for (const Case& c : cases) {
        writeText(m_dir.file("t.tarnt"), c.text);
        TextInStream in;
        EXPECT_EQ(errorOf([&] { openIn(in); }), c.error) << c.name;
    }

    // The header line cut anywhere before its closing '">' is the header's
    // error, however short what follows the opening quote is.
    const QString versionLine = QStringLiteral("\n<ArchiveStream version=\"791\">\n");
    // With versionLine as the tail, a quote followed by a bracket does occur later, on the next
    // line. The reader must not take that one for the end of the header, and with the empty tail
    // it has to cope with the text simply ending.
    for (const QString& cut : {QString(), QStringLiteral("\""), QStringLiteral(">"), QStringLiteral("ab\"")}) {
        SCOPED_TRACE(cut.toStdString());
        for (const QString& tail : {QString(), versionLine}) {
            writeText(m_dir.file("t.tarnt"), decl + "\n<StreamData version=\"" + cut + tail);
            TextInStream in;
            QByteArray header = "old";
            EXPECT_EQ(errorOf([&] { openIn(in, 791, &header); }), "Error reading file header");
        }
    }
    writeText(m_dir.file("t.tarnt"), decl + "\n<StreamData version=\"a%20b\">" + versionLine);
    TextInStream headed;
    QByteArray header;
    openIn(headed, 791, &header);
    EXPECT_EQ(header, "a b");

    // 70000 does not fit the quint16 version, whose maximum is 65535. It reads as 0, not as the
    // wrapped 70000 - 65536 = 4464, and 0 passes the newest-version check.
    writeText(m_dir.file("t.tarnt"), decl + "\n<StreamData version=\"\">\n<ArchiveStream version=\"70000\">\n");
    TextInStream zero;
    openIn(zero);
    EXPECT_EQ(zero.version, 0);

    writeText(m_dir.file("t.tarnt"), decl + "\n<StreamData version=\"\">\n<ArchiveStream version=\"800\">\n");
    TextInStream newer;
    EXPECT_THROW(openIn(newer), Archive::version_exception);

    TextInStream missing;
    EXPECT_EQ(errorOf([&] { missing.open(m_dir.file("absent.tarnt"), 791); }),
              "Unable to open file, file doesn't exist");

    // One stream runs through the five checks below, each reading on from where the failed one
    // before it stopped. Their order therefore follows the file: date, unknown tag, cut-off
    // number, end of file.
    writeText(m_dir.file("t.tarnt"), decl + "\n<StreamData version=\"\">\n<ArchiveStream version=\"791\">\n"
                                            "    <QDate>Thu Feb 29 2024</QDate>\n    <Nope>\n    <int32>1");
    TextInStream in;
    openIn(in);
    QDate date;
    EXPECT_EQ(errorOf([&] { in >> date; }), "Tag mismatch when trying to read opening tag QDateTime");
    EXPECT_EQ(errorOf([&] { in.peekTag(); }), "Bad registry lookup, string Nope");
    EXPECT_EQ(errorOf([&] { in.beginTag(Archive::TagMap); }), "Tag mismatch when trying to read opening tag map");
    qint32 cut = 0;
    EXPECT_EQ(errorOf([&] { in >> cut; }), "Error reading from file") << "the file ends inside the value";
    EXPECT_EQ(errorOf([&] { in.beginTag(Archive::TagMap); }), "Error reading from file");

    TextOutStream out;
    out.open(m_dir.file("p.tarnt"));
    // Code 17 has no registered name, as the registry tests also check, so the writer has no tag
    // for a QPoint. QPointF does have one.
    EXPECT_EQ(errorOf([&] { out << QPoint(1, 2); }), "Bad registry lookup, number 17");
}

TEST_F(TextStreamTest, ObjectsRoundTripAsMembers)
{
    TestObjects::registerAll();
    TestObjects::DimmableLamp lamp;
    lamp.level = -4;
    lamp.name = "north <door>";
    lamp.curve = 9;
    write([&](TextOutStream& out) {
        // Written through the base type, but the stored type and data are the object's own: the
        // read below gets tag 30002 and the curve back, which makes the downcast valid.
        Archive::writeMember<TestObjects::Lamp>(out, &lamp);
        Archive::writeMember<TestObjects::Lamp>(out, nullptr);
    });
    TextInStream in;
    openIn(in);
    auto back = Archive::readMember<TestObjects::Lamp>(in);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getInstanceTag(), 30002u);
    EXPECT_EQ(back->name, lamp.name);
    EXPECT_EQ(static_cast<TestObjects::DimmableLamp&>(*back).curve, 9);
    EXPECT_EQ(Archive::readMember<TestObjects::Lamp>(in), nullptr);
}

} // namespace TextStreamTestFile
