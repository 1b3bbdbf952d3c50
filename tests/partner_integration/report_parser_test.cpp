// The CSV row reader and the integration report parser, over report files
// written to a temporary folder in the encodings and line ends a partner's
// tools produce, and over malformed and hostile files.

#include "partner_integration/csv_row_reader.h"
#include "partner_integration/korv_integration_configuration.h"
#include "partner_integration/report_parser.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringConverter>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
// Set only where the compiler has __has_feature and builds with the address sanitizer. The two
// conditions are nested because a preprocessor without __has_feature could not parse the inner
// one.
#define REPORT_PARSER_TEST_ALLOCATIONS 1
#endif
#endif

namespace {

using Error = ReportParser::Error;

// Reads rows with one reader until the stream is at its end, so state left over from one row would
// show in the next. An empty text gives no rows here, which is why a read on an empty stream has
// its own check.
std::vector<QStringList> rowsOf(const QString& text)
{
    QString copy = text;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    CsvRowReader reader(QLatin1Char(','), QLatin1Char('"'));
    std::vector<QStringList> rows;
    while (!stream.atEnd())
        rows.push_back(reader.readRow(stream));
    return rows;
}

TEST(CsvRowReader, FieldsOfEachInput)
{
    struct Case
    {
        const char* input;
        std::vector<QStringList> rows;
    };
    // A quote opens a quoted field only at the field's start: ab"c keeps its quote, while "ab"c
    // loses both and becomes abc. Inside quotes a doubled quote stands for one. A quote left open
    // takes in the rest of the text, with a line feed after each line, even a last line that had
    // none. A carriage return is dropped before a line feed but kept when it stands alone, as in
    // x\ry.
    const std::vector<Case> cases{
        {"\n", {{""}}},
        {"a,\"b,c\",d\n", {{"a", "b,c", "d"}}},
        {"\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
        {"ab\"c,d\n", {{"ab\"c", "d"}}},
        {"\"ab\"c,d\n", {{"abc", "d"}}},
        {"\"one\ntwo\",three\nnext\n", {{"one\ntwo", "three"}, {"next"}}},
        {"a,\"open\nrest, of, file", {{"a", "open\nrest, of, file\n"}}},
        {"a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"x\ry,z", {{"x\ry", "z"}}},
        {",,", {{"", "", ""}}},
        {"\"\"", {{""}}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(rowsOf(QString::fromUtf8(test.input)), test.rows) << test.input;

    // A read at the end of the stream gives a row with no fields, unlike a blank line, which gives
    // one empty field.
    QString empty;
    QTextStream stream(&empty, QIODevice::ReadOnly);
    CsvRowReader reader(QLatin1Char(','), QLatin1Char('"'));
    EXPECT_TRUE(reader.readRow(stream).isEmpty());
}

TEST(CsvRowReader, ARowOfMillionsOfSeparatorsKeepsABoundedNumberOfFields)
{
    // Uncut, this line would give 2,000,001 fields. The reader must still consume the whole line
    // after it stops storing fields, or the second read would return leftovers instead of "next".
    const QString line = QString(2000000, QLatin1Char(',')) + QStringLiteral("\nnext\n");
    QString copy = line;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    CsvRowReader reader(QLatin1Char(','), QLatin1Char('"'));
    EXPECT_EQ(reader.readRow(stream).size(), CsvRowReader::maximumFields);
    EXPECT_TRUE(reader.wasTruncated());
    EXPECT_EQ(reader.readRow(stream), QStringList{QStringLiteral("next")});
    // The truncation flag describes the last row read, so an uncut row clears it.
    EXPECT_FALSE(reader.wasTruncated());
}

class ReportParserTest : public ::testing::Test
{
protected:
    enum class Encoding
    {
        Utf8,
        Utf8Bom,
        Utf16Bom,
    };

    // Writes the lines with the line end and encoding given.
    QString write(const QStringList& lines, const QString& end = QStringLiteral("\n"),
                  Encoding encoding = Encoding::Utf8, const QString& name = QStringLiteral("report.csv"))
    {
        // Each line gets an end, including the last one. An empty list therefore writes a single
        // line end, not a file of zero bytes.
        const QString text = lines.join(end) + end;
        QByteArray bytes;
        if (encoding == Encoding::Utf16Bom) {
            auto encode = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            bytes = encode(text);
        } else {
            bytes = (encoding == Encoding::Utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
        }
        const QString file = dir.file(name);
        QFile out(file);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one. The file is flushed and closed when out leaves
        // scope, before a caller can parse it.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return file;
    }
    bool parse(const QStringList& lines) { return parser.parse(write(lines)); }
    static QString sep() { return ReportParser::pathSeparator(); }
    // Keeps the order of the parser's entries, so comparing the result checks sorting as well as
    // content.
    std::vector<QString> hrefs() const
    {
        std::vector<QString> all;
        for (const auto& entry : parser.entries())
            all.push_back(entry.href.text);
        return all;
    }
    // Gives null when no entry has exactly this href. The pointer leads into the parser's entries,
    // so use it before the next parse.
    const KorvIntegration::Entry* entry(const char* href) const
    {
        for (const auto& candidate : parser.entries())
            if (candidate.href.text == QLatin1String(href))
                return &candidate;
        return nullptr;
    }

    TestSupport::TempDir dir;
    // One parser serves all parses of a test, so the loops below also check that entries and
    // errors of an earlier file do not leak into the next result.
    ReportParser parser;
};

TEST_F(ReportParserTest, AReportInEveryEncodingAndLineEndGivesTheSameEntries)
{
    // Five sections divided by blank records. The hrefs mix cases and are expected in lower case.
    // The row starting with two empty cells belongs to the device named in the row above it.
    // "Lost" is not listed as an area itself, so the area below it has a path but no parent that
    // can be found.
    const QStringList lines{
        "Area Name,href,Notes",
        "Floor 1,/area/1,ground",
        "Floor 1" + sep() + "Lobby,/AREA/2,",
        "Lost" + sep() + "Room,/area/9,",
        "",
        "Device,href,Component,Component href",
        "Floor 1" + sep() + "Lobby" + sep() + "Station" + sep() + "Keypad A,/device/12,Button 1,/button/7",
        ",,Button 2,/BUTTON/8",
        "",
        "\"Zone, Name\",",
        "",
        "  Zones  ,HREF",
        "\"Floor 1" + sep() + "Down\nlights\",/zone/3",
        "",
        "Área Scene,ref",
        "Evening,/areascene/4",
    };
    struct Variant
    {
        const char* end;
        Encoding encoding;
    };
    for (const Variant& variant : {Variant{"\n", Encoding::Utf8}, Variant{"\r\n", Encoding::Utf8Bom},
                                   Variant{"\r\n", Encoding::Utf16Bom}, Variant{"\n", Encoding::Utf16Bom}}) {
        SCOPED_TRACE(variant.end);
        // The message reads the first error only when the parse has failed, so a successful parse
        // with an empty error list never reaches front().
        ASSERT_TRUE(parser.parse(write(lines, QString::fromLatin1(variant.end), variant.encoding)))
            << parser.errors().front().message.toStdString();
        // Areas first, each group in path order.
        EXPECT_EQ(hrefs(), (std::vector<QString>{"/area/1", "/area/2", "/area/9", "/zone/3", "/device/12",
                                                 "/button/7", "/button/8"}));
        const auto* lobby = entry("/area/2");
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->parent, KorvIntegration::HRef{"/area/1"});
        // An empty href and a missing parent mean different things: the top area /area/1 has a
        // parent that is the empty HRef, while /area/9 has no parent value because its parent area
        // is not in the report.
        EXPECT_EQ(entry("/area/1")->parent, KorvIntegration::HRef{});
        ASSERT_TRUE(entry("/area/1")->parent.has_value());
        EXPECT_FALSE(entry("/area/9")->parent.has_value());
        const auto* keypad = entry("/device/12");
        ASSERT_NE(keypad, nullptr);
        // The last two parts of a device's path, station and device, are joined into one name. The
        // four parts Floor 1, Lobby, Station, Keypad A become three names, and what is left before
        // the joined name, Floor 1 and Lobby, is the path of the parent area /area/2.
        EXPECT_EQ(keypad->path.names, (std::vector<QString>{"Floor 1", "Lobby", "Station - Keypad A"}));
        EXPECT_EQ(keypad->parent, KorvIntegration::HRef{"/area/2"});
        // This button's row leaves both device cells empty, so its path and parent come from the
        // device carried over from the row before.
        const auto* second = entry("/button/8");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->collection, 5);
        EXPECT_EQ(second->path.names, (std::vector<QString>{"Floor 1", "Lobby", "Station - Keypad A", "Button 2"}));
        EXPECT_EQ(second->parent, KorvIntegration::HRef{"/device/12"});
        EXPECT_EQ(entry("/zone/3")->path.names, (std::vector<QString>{"Floor 1", "Down\nlights"}));
        // The non-ASCII "Área Scene" header matches no column: its section
        // is invalid and skipped without a message.
        EXPECT_EQ(entry("/areascene/4"), nullptr);

        // The entries must also work as input for a configuration, which finds both buttons
        // through their parent href.
        const KorvIntegration::Configuration config(parser.entries());
        EXPECT_EQ(config.buttonsOfDevice(KorvIntegration::HRef{"/device/12"}).size(), 2u);
    }
}

TEST_F(ReportParserTest, ErrorsCarryTheirRecordAndColumnAndReadingGoesOn)
{
    struct Case
    {
        const char* name;
        QStringList lines;
        // Rows and columns count from 0, and the section header counts as a row. Column -1 means
        // that the error has no column to point to, as when the href column is absent.
        std::vector<Error> errors;
        std::vector<QString> hrefs;
    };
    // A faulty header drops its section up to the next blank record, after which reading goes on.
    // A faulty record drops only itself. Rows count records, not lines: in "rows count records"
    // the quoted name spans two lines but is record 1, the blank is 2, the Zone header 3 and the
    // faulty record 4. Some records are dropped without an error: a device without a station, one
    // whose href is of another type, and the components that follow either. A record of blank
    // cells such as " , " ends a section too.
    const std::vector<Case> cases{
        {"empty file", {}, {}, {}},
        {"unknown header", {"Colour,Size", "red,5"}, {}, {}},
        {"conflict", {"Area Name,Zone,href", "a,b,/area/1", "x,y,/area/2", "", "Area,href", "A,/area/3"},
         {{"Columns conflict on the type of the current section.", 0, -1}},
         {"/area/3"}},
        {"no href",
         {"Device Name,Component,Component href"},
         {{"HRef section required for parsing a valid type.", 0, -1}},
         {}},
        {"component alone", {"Component,href"}, {{"Component import requires associated device.", 0, 0}}, {}},
        {"duplicate", {" href ,Area,HREFS", "/area/1,A,/area/2"}, {{"Duplicate column \"HREFS\" parsed.", 0, 2}},
         {"/area/1"}},
        {"short record",
         {"Area,Notes,href", "A", "B,,/area/2"},
         {{"Expected csv column missing for row.", 1, 2}, {"A valid href is required for the object.", 1, 2}},
         {"/area/2"}},
        {"empty name", {"Zone,href", " ,/zone/1", "Z,/zone/2"},
         {{"A valid name/path is required for the object.", 1, 0}},
         {"/zone/2"}},
        {"device rules",
         {"Device,href,Component,Component href", "S" + QString(QChar(0x5C)) + QChar(0x200E) + "K,/DEVICE/12,,",
          "NoStation,/device/13,Button,/button/1", ",,Orphan,/button/2", "A" + QString(QChar(0x5C)) + QChar(0x200E) + "B,/area/5,Inside,/button/3",
          ",,Lost,/button/4"},
         {},
         {"/device/12"}},
        {"half components",
         {"Device,href,Component,Component href", "S" + QString(QChar(0x5C)) + QChar(0x200E) + "K,/device/1,,/button/1",
          ",,Named,", ",,Wrong,/scene/4", ",,Good,/button/5"},
         {{"Device component name not specified.", 1, 2}, {"Device component href not specified.", 2, 3}},
         {"/device/1", "/button/5"}},
        {"component without its href column",
         {"Device,href,Component", "S" + QString(QChar(0x5C)) + QChar(0x200E) + "K,/device/1,Knob"},
         {{"Device component href not specified.", 1, -1}},
         {"/device/1"}},
        {"rows count records",
         {"Area,href", "\"Multi", "line\",/area/1", "", "Zone,href", ",/zone/2"},
         {{"A valid name/path is required for the object.", 4, 0}},
         {"/area/1"}},
        {"blank ends the device", {"Device,href,Component,Component href", "S" + QString(QChar(0x5C)) + QChar(0x200E) + "K,/device/1,,", " , ", "Device,href,Component,Component href", ",,Late,/button/9"},
         {}, {"/device/1"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const bool valid = parse(test.lines);
        // The result is true exactly when no error is expected. Skipped sections and records alone
        // do not make a report invalid.
        EXPECT_EQ(valid, test.errors.empty());
        const std::vector<Error>& expected = test.errors;
        EXPECT_EQ(parser.errors().size(), expected.size());
        // A difference in size is already reported above; the smaller size keeps the index inside
        // both lists.
        for (std::size_t i = 0; i < std::min(expected.size(), parser.errors().size()); ++i) {
            EXPECT_EQ(parser.errors()[i].message, expected[i].message) << i;
            EXPECT_EQ(parser.errors()[i].row, expected[i].row) << i;
            EXPECT_EQ(parser.errors()[i].column, expected[i].column) << i;
        }
        EXPECT_EQ(hrefs(), test.hrefs);
    }
}

TEST_F(ReportParserTest, HeaderCellsMatchTheirPatternsUntrimmed)
{
    struct Case
    {
        const char* name;
        const char* href;
        // The number expected on the entry: 1 under area headers, 6 under area scene headers and 7
        // under zone headers.
        int collection;
    };
    // A name cell and an href cell; the record below names one object.
    const std::vector<Case> cases{
        {"Area", "href", 1},          {" AREAS NAMES ", "ref", 1},   {"Zone Name", "HREFS", 7},
        {"zones", " refs ", 7},       {"Area Scene", "Href", 6},     {"AreaScenes Name", "href", 6},
        {"Area  scene names", "REF", 6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The href /x/1 names none of these types, so the collection can only come from the header
        // cell.
        ASSERT_TRUE(parse({QString::fromLatin1(test.name) + "," + QString::fromLatin1(test.href), "A,/x/1"}));
        ASSERT_EQ(parser.entries().size(), 1u);
        EXPECT_EQ(parser.entries()[0].collection, test.collection);
    }
    // No name column: skipped silently; a name without an href column: an
    // error.
    const std::vector<std::pair<const char*, bool>> invalid{
        {"Areaa,href", true}, {"Area Named,href", true}, {"Device Scene,href", true},
        {"Area,hreff", false}, {"Zone,h ref", false},
    };
    for (const auto& [header, valid] : invalid) {
        SCOPED_TRACE(header);
        EXPECT_EQ(parse({QString::fromLatin1(header), "A,/x/1"}), valid);
        EXPECT_TRUE(parser.entries().empty());
    }
}

TEST_F(ReportParserTest, AFileThatCannotBeReadGivesOneRowWithoutPlace)
{
    EXPECT_FALSE(parser.parse(dir.file(QStringLiteral("absent.csv"))));
    ASSERT_EQ(parser.errors().size(), 1u);
    // The system's reason in words, not Qt's text of the open call.
    EXPECT_EQ(parser.errors()[0].message,
              QStringLiteral("Failed to open report. Error: The file or folder does not exist."));
    // A placeholder left in the text would mean that the reason was never filled in.
    EXPECT_FALSE(parser.errors()[0].message.contains("%1"));
    EXPECT_EQ(parser.errors()[0].row, -1);
    EXPECT_EQ(parser.errors()[0].column, -1);

    // A folder, and a file above the size cap (sparse: nothing is written).
    const QString big = dir.file(QStringLiteral("big.csv"));
    {
        // The inner block closes the file before the parser opens it. One byte above the cap is
        // the smallest size that must be refused.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(ReportParser::maximumFileSize + 1));
    }
    // /dev/zero can be opened but never ends, so a reader that waits for the end would hang. The
    // reasons differ between these paths, so only the start of the message is compared.
    for (const QString& path : {dir.path(), big, QStringLiteral("/dev/zero")}) {
        EXPECT_FALSE(parser.parse(path)) << path.toStdString();
        ASSERT_EQ(parser.errors().size(), 1u);
        EXPECT_TRUE(parser.errors()[0].message.startsWith("Failed to open report. Error: "));
        EXPECT_EQ(parser.errors()[0].row, -1);
        EXPECT_TRUE(parser.entries().empty());
    }
    // Parsing again starts afresh.
    EXPECT_TRUE(parse({"Area,href", "A,/area/1"}));
    EXPECT_TRUE(parser.errors().empty());
    EXPECT_EQ(parser.entries().size(), 1u);
}

// A pipe-like source: never at its end, and telling that it holds the
// given number of bytes, however many were read.
class EndlessDevice : public QIODevice
{
public:
    explicit EndlessDevice(qint64 claimed)
        : m_claimed(claimed)
    {
        // QIODevice refuses to read from a device that is not open, so the object opens itself and
        // is ready once constructed.
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Adds what the base class has buffered, as Qt asks of subclasses. For a sequential device
    // size() returns this value as well, so code that asks for either gets the claimed number.
    qint64 bytesAvailable() const override { return m_claimed + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Fills the whole request each time, so a reader never sees a short read, an end or an
        // error and has to stop by its own limit.
        std::fill(data, data + maxSize, 'x');
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_claimed;
};

TEST_F(ReportParserTest, ReadingTakesWhatTheFileHoldsAndNeverMoreThanTheCap)
{
    // Each name and href uses the array's size before the row is added, so no two rows are alike.
    // The header has 10 bytes, so the first row is "Area 10,/area/10" with 17 bytes, and the next
    // uses 27.
    QByteArray small = "Area,href\n";
    while (small.size() < 1000)
        small += "Area " + QByteArray::number(small.size()) + ",/area/" + QByteArray::number(small.size()) + "\n";
    const QString path = dir.file(QStringLiteral("small.csv"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(small);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = ReportParser::readBounded(file, ReportParser::maximumFileSize);
    EXPECT_EQ(bytes, small);
    EXPECT_LT(bytes.capacity(), 4096) << "a buffer for what the file holds, not for the cap";

    // Sources without an end stop one byte past the cap, in a buffer no larger.
    const qint64 limit = 1024 * 1024;
    // A claim of 100 or 4096 bytes is far too low, so the read must go on past it. A claim of 2^40
    // bytes is far too high and must not set the buffer's size. The one byte past the limit lets a
    // caller tell a source that is too large from one that just fits.
    for (const qint64 claimed : {qint64(100), qint64(4096), qint64(1) << 40}) {
        SCOPED_TRACE(claimed);
        EndlessDevice endless(claimed);
        const QByteArray read = ReportParser::readBounded(endless, limit);
        EXPECT_EQ(read.size(), limit + 1);
        EXPECT_LE(read.capacity(), limit + 1);
    }

    // Above the cap a file is refused with its size in the message.
    const QString big = dir.file(QStringLiteral("big.csv"));
    {
        QFile out(big);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(ReportParser::maximumFileSize + 1));
    }
    EXPECT_FALSE(parser.parse(big));
    ASSERT_EQ(parser.errors().size(), 1u);
    EXPECT_EQ(parser.errors()[0].message,
              QStringLiteral("Failed to open report. Error: The file is larger than 64 MiB."));
}

#ifdef REPORT_PARSER_TEST_ALLOCATIONS
// Both values are atomic because the hook runs on whichever thread allocates.
std::atomic<bool> recordingAllocations{false};
std::atomic<std::size_t> largestAllocation{0};

// Called by the sanitizer for each allocation in the process. It must not allocate itself, or it
// would call itself again.
void recordAllocation(const volatile void*, std::size_t size)
{
    if (!recordingAllocations.load())
        return;
    // Keeps the maximum without a lock. When the exchange fails, seen is reloaded and compared
    // again: with size 500 and seen 300, another thread storing 800 makes the exchange fail, and
    // the loop ends as 500 is not above 800.
    std::size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

void ignoreFree(const volatile void*) {}
#endif

TEST_F(ReportParserTest, ASmallReportIsParsedWithoutABufferForTheCap)
{
#ifndef REPORT_PARSER_TEST_ALLOCATIONS
    GTEST_SKIP() << "needs the address sanitizer's allocation hooks";
#else
    // Static, so that repeating the test in one process does not install the hooks again. They
    // stay installed, and the flag decides whether sizes are recorded.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(recordAllocation, ignoreFree) != 0;
    ASSERT_TRUE(installed);
    QStringList lines{"Area,href"};
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Area %1,/area/%1").arg(i);
    const QString path = write(lines);
    // Guards the test's premise. The header takes 10 bytes, ten rows take 15 and thirty take 17,
    // which makes 670 bytes.
    ASSERT_LT(QFileInfo(path).size(), 2048);
    largestAllocation = 0;
    // Recording covers the parse alone. It stops before the checks, whose own allocations would
    // otherwise count.
    recordingAllocations = true;
    const bool valid = parser.parse(path);
    recordingAllocations = false;
    EXPECT_TRUE(valid);
    EXPECT_EQ(parser.entries().size(), 40u);
    // The bound leaves ample room for the parser's own work on 670 bytes, yet a buffer of the
    // cap's size would exceed it.
    EXPECT_LT(largestAllocation.load(), std::size_t(1024 * 1024));
#endif
}

TEST_F(ReportParserTest, MalformedFilesNeverCrashAndAreBounded)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        // -1: either, as long as nothing breaks.
        int valid;
    };
    QByteArray binary;
    // A fixed formula gives the same bytes on each run. As 7919 is odd, any 256 bytes in a row
    // hold each byte value once, including quotes, separators and line ends. The largest product,
    // about 1.58 billion, still fits a 32-bit int.
    for (int i = 0; i < 200000; ++i)
        binary.append(char((i * 7919 + 13) % 256));
    QByteArray manyErrors = "Zone,href\n";
    for (int i = 0; i < 5000; ++i)
        manyErrors += ",/zone/1\n";
    const QByteArray hugeLine = "Area,href\n" + QByteArray(3 * 1024 * 1024, 'x') + ",/area/1\n";
    // The quote before A is never closed, so the rest of the file becomes one field and the record
    // has no href.
    const QByteArray openQuote = "Area,href\n\"A,/area/1\nB,/area/2\n" + QByteArray(100000, '\n');
    QByteArray manySeparators = "Area,href\nA,/area/1" + QByteArray(100000, ',') + "\n";
    QByteArray deepPath = "Area,href\n";
    // Adds a name and the path separator, a backslash and U+200E in UTF-8, 1000 times, so the path
    // ends in a separator.
    for (int i = 0; i < 1000; ++i)
        deepPath += "a\\\xE2\x80\x8E";
    deepPath += ",/area/1\n";
    // Valid here means a parse without errors, not that something was imported. NUL bytes, quotes
    // or a lone 0xFF form an unknown header, which is skipped silently.
    const std::vector<Case> cases{
        {"binary", binary, -1},
        {"nul bytes", QByteArray(1000, '\0'), 1},
        {"only quotes", QByteArray(10001, '"'), 1},
        {"invalid utf-8", "Area,href\n\xFF\xFE\xC3,/area/1\n", 1},
        {"half utf-16 bom", "\xFF", 1},
        {"many errors", manyErrors, 0},
        {"huge line", hugeLine, 1},
        {"open quote to the end", openQuote, 0},
        {"many separators", manySeparators, 0},
        {"deep path", deepPath, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = dir.file(QStringLiteral("bad.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(test.bytes);
        // The file object is still in scope, so it must be closed for its buffered bytes to reach
        // the disk before the parse.
        file.close();
        const bool valid = parser.parse(path);
        if (test.valid != -1)
            EXPECT_EQ(valid, test.valid == 1);
        EXPECT_LE(parser.errors().size(), ReportParser::maximumListedErrors);
        EXPECT_GE(parser.errorCount(), parser.errors().size());
    }
    // The many errors are counted, only the first listed.
    QFile file(dir.file(QStringLiteral("bad.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(manyErrors);
    file.close();
    EXPECT_FALSE(parser.parse(file.fileName()));
    EXPECT_EQ(parser.errorCount(), 5000u);
    EXPECT_EQ(parser.errors().size(), ReportParser::maximumListedErrors);
    // The header is row 0 and each record after it gives one error, so the nth listed error is at
    // row n.
    EXPECT_EQ(parser.errors().back().row, int(ReportParser::maximumListedErrors));
}

TEST_F(ReportParserTest, FiftyThousandRowsAreRead)
{
    QStringList lines{"Area,href"};
    for (int i = 0; i < 25000; ++i)
        lines.append(QStringLiteral("Floor %1,/area/%1").arg(i));
    // The blank record ends the area section; without it the Zone header would be read as another
    // area.
    lines.append(QString());
    lines.append(QStringLiteral("Zone,href"));
    for (int i = 0; i < 25000; ++i)
        lines.append(QStringLiteral("Floor %1%2Zone,/zone/%1").arg(i).arg(sep()));
    EXPECT_TRUE(parse(lines));
    ASSERT_EQ(parser.entries().size(), 50000u);
    for (const auto& entry : parser.entries()) {
        if (entry.collection == 7)
            EXPECT_EQ(entry.parent->text, QStringLiteral("/area/") + entry.href.text.mid(6));
    }
}

} // namespace
