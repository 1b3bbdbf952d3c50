/*
 * Checks the files that hold rendered frame arrays: how a FrameArrayRegistry creates, publishes,
 * shares, filters, renames and retires them, and how bytes are read from whole and damaged ones. A
 * writer gets a handle from prepareFrameArrayFile(), fills in frames and drops the handle, which
 * gives the file its real name. Readers get handles to a shared mapping and look bytes up by
 * offset and position. The tests compare the registry's answers with the bytes and names on disk
 * in a temporary folder.
 */
#include "archive/access.h"
#include "model/programming/frame_array.h"
#include "pellin_core/diagnostics.h"
#include "playback/frame_array_registry.h"
#include "playback/mapped_file.h"
#include "playback/mapped_file_ref.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FrameArrayRegistryTestFile {

// Global because the sink is a plain function without a context argument. SetUp() empties it for
// each test.
std::string g_printed;

void captureSink(const char* line)
{
    g_printed += line;
}

class FrameArrayFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so tests can count on the folder.
        ASSERT_TRUE(QDir(dir.path()).mkpath("framearrays"));
        // Ends in a slash, because path() appends the file name directly.
        folder = dir.path() + "/framearrays/";
        g_printed.clear();
        previousSink = Pellin::setDebugPrintSink(&captureSink);
    }
    void TearDown() override
    {
        // Records are dropped while the temporary folder still exists; the members are destroyed
        // after TearDown().
        registry.clearFrameArrayFiles(0);
        Pellin::setDebugPrintSink(previousSink);
    }

    QString path(const QUuid& uuid, const char* suffix) const
    {
        // The name is the id in braces plus the suffix. The tests use ".fa" for a full file,
        // ".ffa" for a filtered one, ".dfa" and ".dffa" for disabled ones and ".fa.part" for one
        // being written.
        return folder + uuid.toString(QUuid::WithBraces) + QLatin1String(suffix);
    }
    QByteArray contents(const QUuid& uuid, const char* suffix) const
    {
        QFile file(path(uuid, suffix));
        // A missing file and an empty file both give an empty array, so tests that need to tell
        // them apart ask QFileInfo.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeRaw(const QString& name, const QByteArray& bytes)
    {
        // Leaving the method closes the file, so the bytes are on disk when the caller opens it.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A frame array of that id rendered with byte value (frame * 16 + byte).
    QUuid render(std::uint32_t id, std::uint32_t width, std::uint32_t frames)
    {
        const QUuid uuid = QUuid::createUuid();
        FrameArrayRegistry::Handle out;
        // 1 means that a new file is to be written and the handle is set; 0 means that a complete
        // file is there already and the handle is empty.
        EXPECT_EQ(registry.prepareFrameArrayFile(id, folder, uuid, width, frames, out), 1);
        for (std::uint32_t f = 0; f < frames; ++f) {
            std::vector<std::uint8_t> row(width);
            // Frame 2, byte 1 gives 0x21, so a value read back tells where it came from. The cast
            // keeps the low 8 bits for wide frames.
            for (std::uint32_t b = 0; b < width; ++b)
                row[b] = static_cast<std::uint8_t>(f * 16 + b);
            writeFrameArrayBytes(out, f, 0, width, row.data());
        }
        // The writing handle is dropped on return, so the caller finds a finished file under its
        // real name.
        return uuid;
    }

    TestSupport::TempDir dir;
    QString folder;
    FrameArrayRegistry registry;
    Pellin::DebugPrintSink previousSink = nullptr;
};

TEST_F(FrameArrayFiles, AWrittenFileHasTheHeaderAndTheFramesAndItsRealNameOnlyWhenDone)
{
    const QUuid uuid = QUuid::createUuid();
    FrameArrayRegistry::Handle out;
    ASSERT_EQ(registry.prepareFrameArrayFile(7, folder, uuid, 6, 2, out), 1);
    ASSERT_TRUE(out);
    setFrameArrayPixel(out, 0, 0, 1, 2, 3);
    // Pixel 1 of frame 1 starts at byte 12 + 6 + 3 = 21, after the header, a frame of 6 bytes and
    // one pixel of 3.
    setFrameArrayPixel(out, 1, 1, 4, 5, 6);
    // Without the check on the width these bytes would land in pixel 0 of the next frame, which
    // the comparison below expects to be zero.
    setFrameArrayPixel(out, 2, 0, 9, 9, 9); // beyond the frame's width: dropped
    setFrameArrayPixel(out, 0, 2, 9, 9, 9); // beyond the frame count: dropped
    // Until the writer is done nothing counts as the file, and nobody reads it.
    EXPECT_FALSE(QFileInfo::exists(path(uuid, ".fa")));
    EXPECT_FALSE(registry.openFrameArrayFile(7, folder, -1));
    // Dropping the handle finishes the file. It holds three big-endian 32-bit words, the magic,
    // the width in bytes and the frame count, and then the frames without gaps.
    out.reset();
    EXPECT_EQ(contents(uuid, ".fa"), QByteArray::fromHex("9b668155"
                                                         "00000006"
                                                         "00000002"
                                                         "010203000000"
                                                         "000000040506"));
    // One single entry: the name used while writing is gone as well.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{uuid.toString(QUuid::WithBraces) + ".fa"});
    EXPECT_EQ(registry.prepareFrameArrayFile(7, folder, uuid, 6, 2, out), 0);
    EXPECT_FALSE(out);
}

TEST_F(FrameArrayFiles, AnUnfinishedRenderDoesNotCountAsComplete)
{
    const QUuid uuid = QUuid::createUuid();
    FrameArrayRegistry::Handle out;
    // A renderer that dies in the middle: the handle is never dropped.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FrameArrayRegistry::Handle writing;
        // The child leaves through _exit(), which runs no destructors, so the handle is not
        // dropped and the file stays unfinished.
        const int prepared = registry.prepareFrameArrayFile(7, folder, uuid, 6, 2, writing);
        ::_exit(prepared == 1 ? 0 : 1);
    }
    int status = -1;
    // The child has to be gone before the folder is looked at.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(QFileInfo::exists(path(uuid, ".fa")));
    EXPECT_EQ(registry.prepareFrameArrayFile(7, folder, uuid, 6, 2, out), 1);
}

// A file left in the working folder under the frame array's name is only
// taken as rendered when it is whole and of this render's form; the rest is
// rendered again (and, written, takes the name).
TEST_F(FrameArrayFiles, ADamagedOrOlderFileUnderTheNameIsRenderedAgain)
{
    // The right form is 12 + 6 * 2 = 24 bytes. The second, third and fourth cases have exactly
    // that size, so size alone cannot decide: the older magic counts 2 pixels, which is also 6
    // bytes, and 4 * 3 is also 12 bytes of frames. The first has 17 bytes instead of 24.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short", QByteArray::fromHex("9b668155" "00000006" "00000002" "0102030405")},
        {"of the older magic", QByteArray::fromHex("5a556966" "00000002" "00000002") + QByteArray(12, '\1')},
        {"of another width", QByteArray::fromHex("9b668155" "00000004" "00000003") + QByteArray(12, '\1')},
        {"of no known magic", QByteArray::fromHex("00000000" "00000006" "00000002") + QByteArray(12, '\1')},
        {"empty", QByteArray()},
    };
    // A new id for each case, so that no record of the case before plays a part.
    std::uint32_t id = 20;
    for (const auto& c : cases) {
        const QUuid uuid = QUuid::createUuid();
        writeRaw(path(uuid, ".fa"), c.bytes);
        FrameArrayRegistry::Handle out;
        ASSERT_EQ(registry.prepareFrameArrayFile(id, folder, uuid, 6, 2, out), 1) << c.what;
        ASSERT_TRUE(out) << c.what;
        setFrameArrayPixel(out, 0, 0, 7, 8, 9);
        out.reset();
        // 15 bytes are the header and the first pixel, which shows that the old content was
        // replaced.
        EXPECT_EQ(contents(uuid, ".fa").left(15), QByteArray::fromHex("9b668155" "00000006" "00000002" "070809"))
            << c.what;
        EXPECT_EQ(contents(uuid, ".fa").size(), 24) << c.what;
        ++id;
    }
}

TEST_F(FrameArrayFiles, PositionsPickTheNearestFrame)
{
    const QUuid three = render(1, 4, 3);
    const QUuid two = render(2, 4, 2);
    auto a = registry.openFrameArrayFile(1, folder, -1);
    auto b = registry.openFrameArrayFile(2, folder, -1);
    ASSERT_TRUE(a && b);
    struct Case
    {
        const FrameArrayRegistry::Handle* file;
        std::uint32_t offset;
        std::uint32_t position;
        int expected;
    };
    // Positions run from 0 to 65536 over the first to the last frame, and the frame is (position *
    // (frames - 1) + 32768) >> 16. With two frames 32767 still gives 65535 >> 16 = 0, while 32768
    // gives 65536 >> 16 = 1. An offset at the width, or a position past the last frame, reads 0.
    const Case cases[] = {
        {&a, 1, 0, 1},          {&a, 1, 65536, 0x21}, {&a, 3, 32768, 0x13}, {&b, 0, 32768, 0x10},
        {&b, 0, 32767, 0x00},   {&a, 4, 0, 0},        {&a, 0, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getFrameArrayByte(*c.file, c.offset, c.position), c.expected) << c.offset << " " << c.position;
    // A missing handle reads 0 as well, so a caller need not test it first.
    EXPECT_EQ(getFrameArrayByte(nullptr, 0, 0), 0);
    (void)three;
    (void)two;
}

TEST_F(FrameArrayFiles, TwoReadersShareOneMappingUntilBothLetGo)
{
    const QUuid uuid = render(3, 3, 2);
    auto first = registry.openFrameArrayFile(3, folder, -1);
    auto second = registry.openFrameArrayFile(3, folder, -1);
    ASSERT_TRUE(first && second);
    // The same object, not just equal content: the registry keeps one MappedFile for the record
    // and counts its readers.
    EXPECT_EQ(&first->file(), &second->file());
    EXPECT_EQ(first->file().getOpenCount(), 2);
    // The reference is used after both handles are gone. That works because the file object
    // belongs to the registry and only its mapping ends with the last reader.
    const MappedFile& shared = first->file();
    first.reset();
    EXPECT_TRUE(shared.isMapped());
    // Byte 2 of the last frame, 1 * 16 + 2, still readable through the handle that remains.
    EXPECT_EQ(getFrameArrayByte(second, 2, 65536), 0x12);
    second.reset();
    EXPECT_FALSE(shared.isMapped());
    EXPECT_EQ(shared.getOpenCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(path(uuid, ".fa")));
}

TEST_F(FrameArrayFiles, ANewRenderRetiresTheOldFileWhenItsReaderLetsGo)
{
    const QUuid old = render(4, 3, 1);
    auto reader = registry.openFrameArrayFile(4, folder, -1);
    ASSERT_TRUE(reader);
    const QUuid renewed = render(4, 3, 1);
    // Entry 0 is the full file of an id. It names the new render at once, even while the old file
    // is still being read.
    EXPECT_EQ(registry.getEntry(4, 0), renewed);
    EXPECT_TRUE(QFileInfo::exists(path(old, ".fa")));
    EXPECT_EQ(getFrameArrayByte(reader, 2, 0), 2);
    // The last reader's release removes the replaced file from disk; the current one stays.
    reader.reset();
    EXPECT_FALSE(QFileInfo::exists(path(old, ".fa")));
    EXPECT_TRUE(QFileInfo::exists(path(renewed, ".fa")));
    // Without a reader the old file goes at once.
    render(4, 3, 1);
    EXPECT_FALSE(QFileInfo::exists(path(renewed, ".fa")));
}

TEST_F(FrameArrayFiles, AReusedCompleteFileGivesNoHandleAndKeepsTheReadersCount)
{
    const QUuid first = render(5, 3, 1);
    // The file of a second name is complete already (an earlier session).
    const QUuid second = QUuid::createUuid();
    // A byte-for-byte copy has the right magic, width and count, so it passes as complete under
    // the second name.
    ASSERT_TRUE(QFile::copy(path(first, ".fa"), path(second, ".fa")));
    auto reader = registry.openFrameArrayFile(5, folder, -1);
    ASSERT_TRUE(reader);
    // The handle passed in is not empty here. The call has to clear it without disturbing the
    // reader it was copied from.
    FrameArrayRegistry::Handle out = reader;
    EXPECT_EQ(registry.prepareFrameArrayFile(5, folder, second, 3, 1, out), 0);
    EXPECT_FALSE(out);
    EXPECT_EQ(reader->file().getOpenCount(), 1);
    EXPECT_EQ(getFrameArrayByte(reader, 1, 0), 1);
    // The existing file of a record not yet known is registered as it is.
    EXPECT_EQ(registry.prepareFrameArrayFile(6, folder, first, 3, 1, out), 0);
    EXPECT_EQ(registry.getEntry(6, 0), first);
}

// A small file is written in one go when its writer lets go; when the disk
// takes less than all of it, it gets no name and no part of it stays.
TEST_F(FrameArrayFiles, AFileTheDiskTakesOnlyInPartGetsNoName)
{
    const QUuid uuid = QUuid::createUuid();
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and end with it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes past 20 bytes fail (as on a full disk) instead of stopping the process.
        ::signal(SIGXFSZ, SIG_IGN);
        // The complete file needs 12 + 12 = 24 bytes, so the write stops 4 bytes short.
        const rlimit limit{20, 20};
        FrameArrayRegistry::Handle writing;
        // Preparing still succeeds under the limit: the shortage shows when the handle is dropped,
        // not before.
        const bool prepared = ::setrlimit(RLIMIT_FSIZE, &limit) == 0
                              && registry.prepareFrameArrayFile(7, folder, uuid, 6, 2, writing) == 1;
        setFrameArrayPixel(writing, 1, 1, 4, 5, 6);
        writing.reset();
        ::_exit(prepared ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(QFileInfo::exists(path(uuid, ".fa")));
    // The folder is empty, so the name used while writing has been removed too.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    FrameArrayRegistry::Handle out;
    // The parent has no limit and no record of the child's attempt, so it is given a new file to
    // write.
    EXPECT_EQ(registry.prepareFrameArrayFile(7, folder, uuid, 6, 2, out), 1);
}

TEST_F(FrameArrayFiles, ARequestBeyondTheSizeLimitIsCutThere)
{
    const QUuid uuid = QUuid::createUuid();
    FrameArrayRegistry::Handle out;
    // 100000 * 20000 bytes plus the header would be 2000000012, more than the limit checked below.
    ASSERT_EQ(registry.prepareFrameArrayFile(8, folder, uuid, 100000, 20000, out), 1);
    const std::uint8_t row[3] = {7, 8, 9};
    // Frame 19999 would start at byte 1999900012, past the 1932735283 bytes that the file has.
    writeFrameArrayBytes(out, 19999, 0, 3, row); // past the end: dropped
    // Starts two bytes before the end of the frame, so 7 and 8 fall inside it and the third byte
    // does not.
    writeFrameArrayBytes(out, 0, 99998, 3, row); // the first frame's end
    out.reset();
    EXPECT_EQ(QFileInfo(path(uuid, ".fa")).size(), 1932735283);
    auto reader = registry.openFrameArrayFile(8, folder, -1);
    ASSERT_TRUE(reader);
    // Width and frame count stay as requested although the payload is cut. A reader therefore has
    // to check against the payload size and not against width times count.
    EXPECT_EQ(reader->file().getWidth(), 100000u);
    EXPECT_EQ(reader->file().getFrameCount(), 20000u);
    EXPECT_EQ(reader->file().getPayloadSize(), 1932735283u - 12);
    EXPECT_EQ(getFrameArrayByte(reader, 99998, 0), 7);
    EXPECT_EQ(getFrameArrayByte(reader, 99999, 0), 8);
    // Position 65536 picks the last frame, which lies beyond the cut.
    EXPECT_EQ(getFrameArrayByte(reader, 0, 65536), 0);
}

TEST_F(FrameArrayFiles, BadFilesAreNotOpened)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool opens;
    };
    // The magic alone decides whether a file opens: 4 right bytes are enough, even without the
    // rest of the header. The wrong magic differs in its last byte only.
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"three bytes", QByteArray::fromHex("9b6681"), false},
        {"wrong magic", QByteArray::fromHex("9b66815600000003000000010102ff"), false},
        {"header only", QByteArray::fromHex("9b668155000000030000000a"), true},
        {"magic only", QByteArray::fromHex("9b668155"), true},
        {"short frames", QByteArray::fromHex("9b6681550000000300000002010203"), true},
    };
    for (const Case& c : cases) {
        const QUuid uuid = QUuid::createUuid();
        writeRaw(path(uuid, ".fa"), c.bytes);
        auto reader = registry.openFrameArrayFileByUuid(folder, uuid);
        EXPECT_EQ(bool(reader), c.opens) << c.what;
        if (!reader)
            continue;
        // What follows the 12 header bytes, and not less than 0: the file with the magic alone has
        // 4 - 12 = -8.
        EXPECT_EQ(reader->file().getPayloadSize(), std::uint32_t(std::max<int>(0, int(c.bytes.size()) - 12)));
        // The short file has width 3 and two frames but only the 3 bytes of frame 0, so position 0
        // reads 1, 2, 3. Position 32768 already rounds up to frame 1, which is not there.
        for (std::uint32_t position : {0u, 32768u, 65536u})
            for (std::uint32_t offset = 0; offset < 4; ++offset)
                EXPECT_EQ(getFrameArrayByte(reader, offset, position),
                          std::string(c.what) == "short frames" && position == 0 && offset < 3 ? offset + 1 : 0)
                    << c.what << " " << offset << " " << position;
    }
}

TEST_F(FrameArrayFiles, EveryTruncationOfAFileReadsInsideWhatIsThere)
{
    QByteArray whole = QByteArray::fromHex("9b668155" "00000005" "00000004");
    for (int i = 0; i < 20; ++i)
        whole.append(char(i + 1));
    // Each length from 0 to 32 bytes, so the cut falls once at each place in the magic, the header
    // and the frames.
    for (int length = 0; length <= whole.size(); ++length) {
        const QUuid uuid = QUuid::createUuid();
        writeRaw(path(uuid, ".fa"), whole.left(length));
        auto reader = registry.openFrameArrayFileByUuid(folder, uuid);
        EXPECT_EQ(bool(reader), length >= 4) << length;
        // These positions pick the frames 0, 1, 2 and 3: for 21845, (65535 + 32768) >> 16 = 1.
        for (std::uint32_t position : {0u, 21845u, 43690u, 65536u}) {
            // Offset 5 is one past the width and has to read 0, even when the next frame's byte is
            // there.
            for (std::uint32_t offset = 0; offset < 6; ++offset) {
                const std::uint64_t frame = (3ull * position + 32768) >> 16;
                const std::uint64_t at = 12 + frame * 5 + offset;
                // With 20 bytes left, frame 1 at offset 2 is byte 12 + 5 + 2 = 19 and reads 8;
                // offset 3 would be byte 20 and reads 0. Below 12 bytes the header is not whole,
                // so nothing counts as a frame.
                const int expected = (offset < 5 && length >= 12 && at < std::uint64_t(length)) ? whole[int(at)] : 0;
                EXPECT_EQ(getFrameArrayByte(reader, offset, position), expected) << length << " " << offset;
            }
        }
    }
}

TEST_F(FrameArrayFiles, TheOlderMagicCountsPixels)
{
    const QUuid uuid = QUuid::createUuid();
    // The width word says 4 pixels of 3 bytes each, which the reader reports as 12 bytes. The 24
    // bytes that follow make two frames.
    QByteArray bytes = QByteArray::fromHex("5a55696600000004" "00000002");
    for (int i = 0; i < 24; ++i)
        bytes.append(char(i));
    writeRaw(path(uuid, ".fa"), bytes);
    auto reader = registry.openFrameArrayFileByUuid(folder, uuid);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->file().getWidth(), 12u);
    EXPECT_EQ(getFrameArrayByte(reader, 11, 0), 11);
    EXPECT_EQ(getFrameArrayByte(reader, 12, 0), 0);
    EXPECT_EQ(getFrameArrayByte(reader, 11, 65536), 23);
}

TEST_F(FrameArrayFiles, AFileTruncatedUnderItsReaderReadsZero)
{
    // 12 + 4096 * 8 bytes, so that the mapping spans several pages of the usual 4 KiB.
    const QUuid uuid = render(9, 4096, 8);
    auto reader = registry.openFrameArrayFile(9, folder, -1);
    ASSERT_TRUE(reader);
    EXPECT_EQ(getFrameArrayByte(reader, 5, 65536), std::uint8_t(7 * 16 + 5));
    // Another program cuts the file to its header.
    ASSERT_EQ(::truncate(QFile::encodeName(path(uuid, ".fa")).constData(), 12), 0);
    // Reading a mapped page that lies wholly past the new end of the file raises SIGBUS. The steps
    // pick frames on different pages, from the one that still holds the header to the last, and
    // each has to give 0 without ending the process.
    for (std::uint32_t position = 0; position <= 65536; position += 8192)
        EXPECT_EQ(getFrameArrayByte(reader, 5, position), 0) << position;
}

TEST_F(FrameArrayFiles, AFailedOpenIsPrinted)
{
    const QUuid uuid = QUuid::createUuid();
    EXPECT_FALSE(registry.openFrameArrayFileByUuid(folder, uuid));
    // The message carries the name in the file system's encoding, so the expected text is built
    // the same way.
    EXPECT_EQ(g_printed, "openFile " + QFile::encodeName(path(uuid, ".fa")).toStdString() + " failed\n");
}

TEST_F(FrameArrayFiles, CreationFollowsNoLink)
{
    const QUuid uuid = QUuid::createUuid();
    const QString victim = dir.file("victim");
    writeRaw(victim, "keep");
    // Both the name used while writing and the final name are links here, so neither opening the
    // one nor replacing the other may reach the file behind them.
    ASSERT_TRUE(QFile::link(victim, path(uuid, ".fa.part")));
    ASSERT_TRUE(QFile::link(victim, path(uuid, ".fa")));
    FrameArrayRegistry::Handle out;
    // The link leads to the 4 bytes "keep", which are no complete frame array, so the file is
    // rendered.
    ASSERT_EQ(registry.prepareFrameArrayFile(10, folder, uuid, 3, 1, out), 1);
    out.reset();
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("keep"));
    // The name now belongs to a regular file: 12 header bytes and one frame of 3.
    EXPECT_FALSE(QFileInfo(path(uuid, ".fa")).isSymLink());
    EXPECT_EQ(QFileInfo(path(uuid, ".fa")).size(), 15);
}

TEST_F(FrameArrayFiles, FilteredFilesTakeTheSelectedColumns)
{
    // Eight columns of 3 bytes, two frames.
    const QUuid full = render(11, 24, 2);
    FrameArrayRegistry::Columns columns;
    // A column's place is its rank in the map, not its key: key 50 is the sixth entry, so it
    // covers the bytes 5 * 3 = 15 to 17.
    for (std::uint32_t c = 0; c < 8; ++c)
        columns[c * 10] = {c + 100};
    // Has to reach past the highest fixture number used in the columns, 107.
    Pellin::Bitvector fixtures(200);
    for (std::uint32_t c : {0u, 1u, 2u, 5u})
        fixtures.set(c + 100);
    std::uint32_t width = 0;
    const FrameArrayRegistry::ByteRanges ranges = FrameArrayRegistry::columnRanges(columns, fixtures, width);
    // Each range is an offset and a length. Columns 0, 1 and 2 touch and become one range of 9
    // bytes; column 5 stands alone.
    EXPECT_EQ(ranges, (FrameArrayRegistry::ByteRanges{{0, 9}, {15, 3}}));
    EXPECT_EQ(width, 12u);

    const QUuid filtered = QUuid::createUuid();
    ASSERT_TRUE(registry.filterFrameArrayColumns(11, folder, filtered, 4, columns, fixtures));
    // Entry 0 is the full file, so the filtered file of sub-index 4 is entry 5.
    EXPECT_EQ(registry.getEntry(11, 5), filtered);
    // Each frame keeps the bytes 0 to 8 and 15 to 17. In frame 1 byte 15 is 16 + 15 = 0x1f.
    EXPECT_EQ(contents(filtered, ".ffa"), QByteArray::fromHex("9b668155"
                                                              "0000000c"
                                                              "00000002"
                                                              "000102030405060708"
                                                              "0f1011"
                                                              "101112131415161718"
                                                              "1f2021"));
    // The source is not held open afterwards.
    auto reader = registry.openFrameArrayFile(11, folder, -1);
    ASSERT_TRUE(reader);
    // A count of 1 is this reader alone: filtering has let go of the source.
    EXPECT_EQ(reader->file().getOpenCount(), 1);

    // No column selected: a header alone.
    const QUuid none = QUuid::createUuid();
    ASSERT_TRUE(registry.filterFrameArrayColumns(11, folder, none, 6, columns, Pellin::Bitvector(200)));
    EXPECT_EQ(contents(none, ".ffa").size(), 12);
    // A new filtered file of a sub-index replaces the old one.
    const QUuid again = QUuid::createUuid();
    ASSERT_TRUE(registry.filterFrameArrayColumns(11, folder, again, 4, columns, fixtures));
    EXPECT_FALSE(QFileInfo::exists(path(filtered, ".ffa")));
    registry.removeFilteredFrameArrayFile(11, folder, 4);
    EXPECT_FALSE(QFileInfo::exists(path(again, ".ffa")));
    EXPECT_TRUE(registry.getEntry(11, 5).isNull());
    // Id 99 has no full file to take columns from, so nothing is made.
    EXPECT_FALSE(registry.filterFrameArrayColumns(99, folder, again, 4, columns, fixtures));
    (void)full;
}

TEST_F(FrameArrayFiles, DisablingAndEnablingOnlyChangeTheSuffix)
{
    TestSupport::TempDir other;
    // The folder's own path contains ".fa", so a rename that replaced the first match in the whole
    // path would hit the directory instead of the file name.
    ASSERT_TRUE(QDir(other.path()).mkpath("work.fa/framearrays"));
    folder = other.path() + "/work.fa/framearrays/";
    const QUuid full = render(12, 3, 1);
    const QUuid filtered = QUuid::createUuid();
    FrameArrayRegistry::Columns columns{{0, {1}}};
    Pellin::Bitvector fixtures(4);
    fixtures.set(1);
    ASSERT_TRUE(registry.filterFrameArrayColumns(12, folder, filtered, 0, columns, fixtures));
    auto reader = registry.openFrameArrayFile(12, folder, -1);
    ASSERT_TRUE(reader);
    const QStringList before = QDir(folder).entryList(QDir::Files, QDir::Name);

    registry.disableFrameArrayFiles(12, folder);
    QStringList disabled{full.toString(QUuid::WithBraces) + ".dfa", filtered.toString(QUuid::WithBraces) + ".dffa"};
    // The ids are random, so the order of the two names is not known in advance. Sorting matches
    // the listing by name.
    disabled.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), disabled);
    // The mapping belongs to the file and not to its name, so a reader that is already open goes
    // on reading.
    EXPECT_EQ(getFrameArrayByte(reader, 2, 0), 2);
    // Under its disabled name the file is not found by its id.
    EXPECT_FALSE(registry.openFrameArrayFileByUuid(folder, full));
    registry.enableFrameArrayFiles(12, folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), before);
    EXPECT_TRUE(QDir(other.path()).exists("work.fa/framearrays"));
}

TEST_F(FrameArrayFiles, TheFirstOpenFindsTheNamesInTheArchive)
{
    // The entry with NO_ID ends the list.
    static const Archive::ArrayInitialiser arrays[] = {
        {FrameArray::_getArrayId(), Archive::StorageBinary, "frame_array", 16},
        {Archive::NO_ID, 0, "", 0},
    };
    const Archive::DatabaseId db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
    Archive::setCurrentDatabase(db);
    auto frameArray = std::make_shared<FrameArray>();
    const QUuid uuid = frameArray->getUuid();
    {
        Archive::EditContext edit;
        Archive::ObjectId id = 3;
        Archive::addObject(FrameArray::_getArrayId(), id, Archive::PointerBase(frameArray));
        edit.commit();
    }
    FrameArrayRegistry::Handle out;
    {
        // A separate registry writes the file and is then gone, so the one under test has no
        // record of id 3 and has to get the name from the archived object.
        FrameArrayRegistry writer;
        ASSERT_EQ(writer.prepareFrameArrayFile(3, folder, uuid, 3, 1, out), 1);
        const std::uint8_t bytes[3] = {4, 5, 6};
        writeFrameArrayBytes(out, 0, 0, 3, bytes);
        // Dropped while the writer's registry still exists, since the handle is declared outside
        // its scope.
        out.reset();
    }
    auto reader = registry.openFrameArrayFile(3, folder, -1);
    ASSERT_TRUE(reader);
    EXPECT_EQ(getFrameArrayByte(reader, 2, 0), 6);
    EXPECT_EQ(registry.getEntry(3, 0), uuid);
    // Id 4 is not in the archive, and sub-index 40 of id 3 has no filtered file. Both give an
    // empty handle.
    EXPECT_FALSE(registry.openFrameArrayFile(4, folder, -1));
    EXPECT_FALSE(registry.openFrameArrayFile(3, folder, 40));
    // Reader and records are released before the database is closed.
    reader.reset();
    registry.clearFrameArrayFiles(0);
    Archive::cleanupDatabase(db);
}

TEST_F(FrameArrayFiles, ClearingDropsTheRecords)
{
    render(13, 3, 1);
    auto reader = registry.openFrameArrayFile(13, folder, -1);
    registry.clearFrameArrayFiles(0);
    EXPECT_TRUE(registry.getEntry(13, 0).isNull());
    // An open handle keeps its mapping.
    EXPECT_EQ(getFrameArrayByte(reader, 1, 0), 1);
}

TEST_F(FrameArrayFiles, ReadersAndAWriterOnSeveralThreads)
{
    const QUuid stable = render(20, 64, 4);
    // Written by several threads and checked once they are joined, so the threads themselves make
    // no test assertions.
    std::atomic<bool> failed{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                // Frame array 20 is not rewritten, so each open has to succeed and byte 5 of the
                // last frame has to be 53.
                auto handle = registry.openFrameArrayFile(20, folder, -1);
                if (!handle || getFrameArrayByte(handle, 5, 65536) != 3 * 16 + 5)
                    failed = true;
                // Another frame array being rewritten meanwhile: its reads
                // are whatever is there, never outside the file.
                auto other = registry.openFrameArrayFile(21, folder, -1);
                getFrameArrayByte(other, 1, 32768);
            }
        });
    }
    std::thread writer([&] {
        for (int i = 0; i < 50; ++i) {
            FrameArrayRegistry::Handle out;
            // A new id on each turn, so each render replaces the one before, often while a reader
            // holds it. The handle is dropped at the end of the turn, which publishes the file.
            if (registry.prepareFrameArrayFile(21, folder, QUuid::createUuid(), 8, 2, out) == 1) {
                const std::uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
                writeFrameArrayBytes(out, 1, 0, 8, row);
            }
        }
    });
    writer.join();
    for (std::thread& t : readers)
        t.join();
    EXPECT_FALSE(failed);
    // Only the last render of the rewritten frame array is left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(QFileInfo::exists(path(stable, ".fa")));
}

} // namespace FrameArrayRegistryTestFile
