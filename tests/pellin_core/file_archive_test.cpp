/*
 * Checks packing, listing and extraction in tar.gz, tar, zip and 7-Zip, through devices, files and
 * caller functions. Good archives are written by FileArchive itself from a small tree, while
 * hostile ones come from libarchive's own writer. After an extraction the tests compare a snapshot
 * of the folder with the expected tree. A call that fails returns false and leaves its reason in a
 * per-thread code, so several tests clear that code first to be sure that it belongs to the call
 * under test.
 */
#include "pellin_core/io/file_archive.h"

#include "pellin_core/progress_handler.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <sys/stat.h>
#include <thread>
#include <vector>

using TestSupport::TempDir;

namespace FileArchiveTestFile {

// Creates the parent folders as well. A failed ASSERT leaves only this helper; the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The marker keeps a missing file apart from an empty one in comparisons.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Bytes that neither repeat nor compress much, the same on every run.
QByteArray noise(int size, std::uint32_t seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        // The unsigned product wraps at 32 bits by definition, so the bytes are the same on every
        // platform. The top byte is used because the low bits of such a generator repeat after
        // short periods.
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Every file and folder below root: relative path -> contents ("<dir>" for folders).
std::map<QString, QByteArray> snapshot(const QString& root)
{
    std::map<QString, QByteArray> tree;
    // Hidden and System are needed to see dot files and broken links, which would otherwise slip
    // through the safety checks.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(root).relativeFilePath(path);
        // Links are tested first, because isDir follows a link and would report the folder behind
        // it.
        if (info.isSymLink())
            tree[relative] = "<link>";
        else
            tree[relative] = info.isDir() ? QByteArray("<dir>") : readFile(path);
    }
    return tree;
}

// Formats may list a folder with or without a slash at its end. The set also removes the order,
// which is not part of what the callers check.
std::set<QString> withoutTrailingSlash(const QStringList& names)
{
    std::set<QString> set;
    for (QString name : names) {
        if (name.endsWith('/'))
            name.chop(1);
        set.insert(name);
    }
    return set;
}

// Archives with entries FileArchive would never write, made with libarchive's
// own writer.
struct Crafted
{
    // Parameters and members share their names: in the initialiser list the outer name is the
    // member and the inner one the parameter.
    Crafted(QByteArray name, unsigned type, QByteArray data = {}, QByteArray symlink = {}, QByteArray hardlink = {},
            unsigned perm = 0644)
        : name(std::move(name)), type(type), data(std::move(data)), symlink(std::move(symlink)),
          hardlink(std::move(hardlink)), perm(perm)
    {
    }
    QByteArray name;
    unsigned type;
    QByteArray data;
    // An empty link target means that the entry is not a link of that kind.
    QByteArray symlink;
    QByteArray hardlink;
    unsigned perm;
};

// The full length tells libarchive that the block was taken; a negative value would report a
// failed write.
la_ssize_t appendToByteArray(struct archive*, void* data, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(data)->append(static_cast<const char*>(buffer), static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

// Writes the entries in the given order, with names and links as they stand. The order matters to
// the tests where one entry prepares the path for the next.
QByteArray craftTarGz(const std::vector<Crafted>& entries)
{
    QByteArray out;
    struct archive* a = archive_write_new();
    archive_write_add_filter_gzip(a);
    // Restricted pax writes plain ustar headers and adds extended ones only where an entry needs
    // them.
    archive_write_set_format_pax_restricted(a);
    EXPECT_EQ(archive_write_open2(a, &out, nullptr, appendToByteArray, nullptr, nullptr), ARCHIVE_OK);
    for (const Crafted& c : entries) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, c.name.constData());
        archive_entry_set_filetype(e, c.type);
        archive_entry_set_perm(e, c.perm);
        // The size belongs to the header, so it must be set before the header is written.
        archive_entry_set_size(e, c.data.size());
        if (!c.symlink.isEmpty())
            archive_entry_set_symlink(e, c.symlink.constData());
        if (!c.hardlink.isEmpty())
            archive_entry_set_hardlink(e, c.hardlink.constData());
        EXPECT_EQ(archive_write_header(a, e), ARCHIVE_OK) << c.name.constData();
        if (!c.data.isEmpty()) {
            EXPECT_EQ(archive_write_data(a, c.data.constData(), c.data.size()), c.data.size());
        }
        archive_entry_free(e);
    }
    // The close writes the end of the tar and the gzip trailer into out, so out is complete only
    // after it.
    EXPECT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
    return out;
}

// Runs the static extraction on bytes in memory. The buffer is opened here because FileArchive
// refuses a device that is not open.
bool extractBytes(const QByteArray& bytes, const QString& targetDir, FileArchive::Format format = FileArchive::TarGz)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return FileArchive::extractArchive(targetDir, buffer, format);
}

struct FormatCase
{
    // Used in failure messages and also in file and folder names.
    const char* name;
    FileArchive::Format format;
    FileArchive::CompressionMode compression;
};

// Only tar.gz appears with Store, as the other formats refuse it. The first row is the plain
// tar.gz that the damage test takes by its index.
const std::vector<FormatCase> allFormats{
    {"tar.gz", FileArchive::TarGz, FileArchive::Default},
    {"tar.gz stored", FileArchive::TarGz, FileArchive::Store},
    {"tar", FileArchive::Tar, FileArchive::Default},
    {"zip", FileArchive::Zip, FileArchive::Default},
    {"7-Zip", FileArchive::SevenZip, FileArchive::Default},
};

// A small project-like tree: nested folders, a hidden file, an empty file and
// an empty folder.
void makeSourceTree(const QString& root)
{
    writeFile(root + "/proj/a.txt", "A");
    writeFile(root + "/proj/.hidden", "hid");
    writeFile(root + "/proj/empty", "");
    // 20,000 bytes that compress to almost nothing and 3,000 that hardly compress. The total of
    // 23,000 is what the size and limit tests count on.
    writeFile(root + "/proj/sub/big.bin", QByteArray(20000, 'z') + noise(3000));
    QDir().mkpath(root + "/proj/emptydir");
}

// Uses each way of adding: a folder from disk, bytes in memory and an empty file. The folder is
// stored under its last name, "proj", and not under its full path.
QByteArray writeArchive(const QString& sourceRoot, FileArchive::Format format, FileArchive::CompressionMode compression)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    EXPECT_TRUE(archive.open(FileArchive::Write, buffer, format, compression));
    EXPECT_TRUE(archive.addFile(sourceRoot + "/proj"));
    EXPECT_TRUE(archive.addData("hello", "notes/readme.txt"));
    EXPECT_TRUE(archive.addEmptyFile("placeholder"));
    // The closing call writes the last blocks, so bytes may be returned only after it.
    EXPECT_TRUE(archive.close()) << FileArchive::getOperationErrno();
    return bytes;
}

// The sample tree in every format, written once: 7-Zip's encoder is slow to start.
const QByteArray& sampleArchive(const FormatCase& c)
{
    static std::map<std::pair<int, int>, QByteArray> cache;
    // operator[] creates an empty array for a new key, and an empty array means that this format
    // has not been written yet.
    QByteArray& bytes = cache[{c.format, c.compression}];
    if (bytes.isEmpty()) {
        TempDir temp;
        makeSourceTree(temp.path());
        bytes = writeArchive(temp.path(), c.format, c.compression);
    }
    return bytes;
}

// "notes" is not among the names: addData stores only the file. Extraction still has to create
// that folder, so the expected tree on disk has one entry more than this list.
const std::set<QString> expectedNames{"proj", "proj/a.txt", "proj/.hidden", "proj/empty", "proj/sub",
                                      "proj/sub/big.bin", "proj/emptydir", "notes/readme.txt", "placeholder"};

TEST(FileArchive, EveryFormatRoundTripsATree)
{
    TempDir temp;
    makeSourceTree(temp.path() + "/src");
    for (const auto& c : allFormats) {
        SCOPED_TRACE(c.name);
        // The cached archive was packed from another temporary folder, but makeSourceTree gives
        // the same bytes each time, so this test's own tree serves for comparison.
        const QByteArray& bytes = sampleArchive(c);
        ASSERT_FALSE(bytes.isEmpty());

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive reader;
        ASSERT_TRUE(reader.open(FileArchive::Read, buffer, c.format));
        QStringList names;
        ASSERT_TRUE(reader.list(names)) << FileArchive::getOperationErrno();
        EXPECT_EQ(withoutTrailingSlash(names), expectedNames);
        EXPECT_TRUE(reader.close());

        const QString out = temp.path() + "/out-" + c.name;
        // A separate folder for each format keeps files from an earlier round from hiding a
        // missing one.
        ASSERT_TRUE(extractBytes(bytes, out, c.format)) << FileArchive::getOperationErrno();
        auto tree = snapshot(out);
        const std::map<QString, QByteArray> expected{
            {"proj", "<dir>"}, {"proj/a.txt", "A"}, {"proj/.hidden", "hid"}, {"proj/empty", ""},
            {"proj/sub", "<dir>"}, {"proj/sub/big.bin", readFile(temp.path() + "/src/proj/sub/big.bin")},
            {"proj/emptydir", "<dir>"}, {"notes", "<dir>"}, {"notes/readme.txt", "hello"}, {"placeholder", ""}};
        EXPECT_EQ(tree, expected);
    }
}

TEST(FileArchive, StoredGzipIsNotCompressed)
{
    TempDir temp;
    makeSourceTree(temp.path());
    const QByteArray compressed = writeArchive(temp.path(), FileArchive::TarGz, FileArchive::Default);
    const QByteArray stored = writeArchive(temp.path(), FileArchive::TarGz, FileArchive::Store);
    EXPECT_GT(stored.size(), 23000); // the 23,000 bytes of big.bin are all there
    // The 20,000 equal bytes shrink to almost nothing, which leaves about 3,000 bytes of noise and
    // some headers.
    EXPECT_LT(compressed.size(), 10000);
    EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0x1f); // still a gzip stream
    EXPECT_EQ(static_cast<unsigned char>(stored[1]), 0x8b);
}

// The padded count rounds each file up to a multiple of 4,096: 4,097 bytes count as 8,192, and an
// empty file counts as 0.
TEST(FileArchive, CountersAddFileSizesPlainAndPadded)
{
    struct Case
    {
        int size;
        std::uint64_t plain;
        std::uint64_t padded;
    };
    const std::vector<Case> cases{{0, 0, 0}, {1, 1, 4096}, {4096, 4096, 4096}, {4097, 4097, 8192}};
    TempDir temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = temp.file(QString("f%1").arg(c.size));
        writeFile(path, QByteArray(c.size, 'x'));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::TarGz));
        ASSERT_TRUE(archive.addFile(path));
        // The empty entry checks that a file without data adds nothing to either counter.
        ASSERT_TRUE(archive.addEmptyFile("placeholder"));
        ASSERT_TRUE(archive.close());
        EXPECT_EQ(archive.getUncompressedSize(), c.plain);
        EXPECT_EQ(archive.getUncompressedPaddedSize(), c.padded);
    }

    // Directories add nothing, data in memory counts like a file, and the
    // counters start again at every open.
    QDir().mkpath(temp.file("dir"));
    writeFile(temp.file("dir/one"), "1");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::Tar));
    ASSERT_TRUE(archive.addDirectory(temp.file("dir"), "top"));
    ASSERT_TRUE(archive.addData(QByteArray(5000, 'd'), "data"));
    ASSERT_TRUE(archive.close());
    // 1 byte from dir/one and 5,000 from memory. They are padded one by one, to 4,096 and 8,192;
    // the sum 5,001 padded once would give only 8,192.
    EXPECT_EQ(archive.getUncompressedSize(), 5001u);
    EXPECT_EQ(archive.getUncompressedPaddedSize(), 4096u + 8192u);
    // The counters were still readable after the close above; it is the next open that sets them
    // to zero.
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::Tar));
    EXPECT_EQ(archive.getUncompressedSize(), 0u);
    EXPECT_EQ(archive.getUncompressedPaddedSize(), 0u);
}

// Goes through one archive's life and checks the code for each refused call: 1 for a call in the
// wrong state, 2 for a path that is missing or of the wrong kind, 3 for an unsupported mode,
// format or compression.
TEST(FileArchive, WrongStateAndBadArgumentsGiveTheirCodes)
{
    TempDir temp;
    writeFile(temp.file("file"), "x");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Open both ways, so that the archive written first can be read back from the same buffer.
    buffer.open(QIODevice::ReadWrite);

    FileArchive never;
    // Closing an archive that was not opened counts as success.
    EXPECT_TRUE(never.close());

    FileArchive archive;
    // The old entry must be gone after the first successful list, so the result replaces the
    // contents and is not appended to them.
    QStringList names{"stale"};
    EXPECT_FALSE(archive.list(names));
    EXPECT_EQ(FileArchive::getOperationErrno(), 1);
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::TarGz));
    EXPECT_FALSE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz));
    EXPECT_EQ(FileArchive::getOperationErrno(), 1);
    EXPECT_FALSE(archive.list(names));
    EXPECT_EQ(FileArchive::getOperationErrno(), 1);
    EXPECT_FALSE(archive.addFile(temp.file("missing")));
    EXPECT_EQ(FileArchive::getOperationErrno(), 2);
    EXPECT_FALSE(archive.addDirectory(temp.file("file")));
    EXPECT_EQ(FileArchive::getOperationErrno(), 2);
    // The open archive was left untouched by the refused open.
    ASSERT_TRUE(archive.addFile(temp.file("file"), "renamed"));
    ASSERT_TRUE(archive.close());

    // Writing left the position at the end, and reading starts wherever the device stands.
    buffer.seek(0);
    ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz));
    EXPECT_FALSE(archive.addFile(temp.file("file")));
    EXPECT_EQ(FileArchive::getOperationErrno(), 1);
    ASSERT_TRUE(archive.list(names));
    EXPECT_EQ(names, QStringList{"renamed"});
    ASSERT_TRUE(archive.close());
    EXPECT_FALSE(archive.list(names));
    EXPECT_EQ(FileArchive::getOperationErrno(), 1);

    // Plain integers, because some rows use values outside the enumerations. They are cast at the
    // call.
    struct OpenCase
    {
        const char* name;
        int mode;
        int format;
        int compression;
    };
    const std::vector<OpenCase> unsupported{
        {"format 4", 0, 4, 0},
        {"mode 2", 2, 0, 0},
        {"write format 4", 1, 4, 0},
        {"stored zip on a device", 1, 2, 1},
        {"stored tar on a device", 1, 1, 1},
        {"compression 2", 1, 0, 2},
    };
    for (const auto& c : unsupported) {
        SCOPED_TRACE(c.name);
        buffer.seek(0);
        // Cleared so that the 3 must come from this open and not from the row before.
        FileArchive::clearOperationErrno();
        EXPECT_FALSE(archive.open(static_cast<FileArchive::Mode>(c.mode), buffer,
                                  static_cast<FileArchive::Format>(c.format),
                                  static_cast<FileArchive::CompressionMode>(c.compression)));
        EXPECT_EQ(FileArchive::getOperationErrno(), 3);
        EXPECT_FALSE(archive.isOpen());
    }
    // The caller functions go through the same check: 7-Zip works with a writer function, but not
    // together with Store.
    EXPECT_FALSE(archive.openWriter([](const void*, size_t n) { return ssize_t(n); }, FileArchive::SevenZip,
                                    FileArchive::Store));
    EXPECT_EQ(FileArchive::getOperationErrno(), 3);
    EXPECT_FALSE(archive.openReader([](const void**) { return ssize_t(0); }, static_cast<FileArchive::Format>(4)));
    EXPECT_EQ(FileArchive::getOperationErrno(), 3);

    EXPECT_TRUE(FileArchive::formatSupportsCompressionMode(FileArchive::TarGz, FileArchive::Store));
    EXPECT_TRUE(FileArchive::formatSupportsCompressionMode(FileArchive::Zip, FileArchive::Default));
    EXPECT_FALSE(FileArchive::formatSupportsCompressionMode(FileArchive::Tar, FileArchive::Store));
}

// FileArchive does not open the device itself; the caller must have done so.
TEST(FileArchive, DeviceThatIsNotOpenIsRefused)
{
    QBuffer closed;
    FileArchive archive;
    EXPECT_FALSE(archive.open(FileArchive::Read, closed, FileArchive::TarGz));
    EXPECT_EQ(FileArchive::getOperationErrno(), 9);
    EXPECT_FALSE(archive.isOpen());
}

// A project file may begin with its own header. Zip and 7-Zip keep offsets inside the archive, so
// these must be counted from where the archive begins and not from the start of the file.
TEST(FileArchive, ArchiveBehindAHeaderIsReadFromTheDevicePosition)
{
    const QByteArray header("KIVORRA-PROJECT-HEADER-29-BY");
    // 28 characters and the line feed written after them make the 29 bytes that are read and
    // skipped below.
    ASSERT_EQ(header.size() + 1, 29);
    TempDir temp;
    // Large enough that the tar reader skips over it by seeking.
    const QByteArray big = noise(70000, 7);
    writeFile(temp.file("big.bin"), big);
    writeFile(temp.file("small.txt"), "small");

    for (const auto& c : allFormats) {
        SCOPED_TRACE(c.name);
        const QString path = temp.file(QString("project-%1").arg(c.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The header leaves the device at byte 29, and the archive is written from there.
            file.write(header + '\n');
            FileArchive archive;
            ASSERT_TRUE(archive.open(FileArchive::Write, file, c.format, c.compression));
            ASSERT_TRUE(archive.addFile(temp.file("big.bin")));
            ASSERT_TRUE(archive.addFile(temp.file("small.txt")));
            ASSERT_TRUE(archive.close());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(29), header + '\n');
        FileArchive reader;
        ASSERT_TRUE(reader.open(FileArchive::Read, file, c.format));
        QStringList names;
        ASSERT_TRUE(reader.list(names)) << FileArchive::getOperationErrno();
        EXPECT_EQ(names, (QStringList{"big.bin", "small.txt"}));
        reader.close();

        // Listing moved the position, so it is set back to the archive's first byte.
        ASSERT_TRUE(file.seek(29));
        const QString out = temp.file(QString("out-%1").arg(c.name));
        ASSERT_TRUE(FileArchive::extractArchive(out, file, c.format)) << FileArchive::getOperationErrno();
        EXPECT_EQ(readFile(out + "/big.bin"), big);
        EXPECT_EQ(readFile(out + "/small.txt"), "small");
    }
}

TEST(FileArchive, CallerFunctionsCarryTheBytes)
{
    // 7-Zip is left out: its directory stands at the end of the archive, so reading it needs
    // seeking, which a function that only hands out the next block cannot offer.
    const std::vector<FormatCase> streamable{{"tar.gz", FileArchive::TarGz, FileArchive::Store},
                                             {"tar", FileArchive::Tar, FileArchive::Default},
                                             {"zip", FileArchive::Zip, FileArchive::Default}};
    TempDir temp;
    for (const auto& c : streamable) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        FileArchive writer;
        ASSERT_TRUE(writer.openWriter(
            [&bytes](const void* data, size_t length) {
                bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(length));
                // Returning the length says that the whole block was taken.
                return static_cast<ssize_t>(length);
            },
            c.format, c.compression));
        ASSERT_TRUE(writer.addData(noise(30000, 3), "dir/data.bin"));
        ASSERT_TRUE(writer.close());

        qsizetype position = 0;
        const QString out = temp.file(QString("out-%1").arg(c.name));
        const bool ok = FileArchive::extractArchive(
            out,
            [&bytes, &position](const void** block) {
                // Small blocks of 700 bytes make headers and data straddle the borders. The last
                // block is shorter, and after it the length is 0, which marks the end.
                const qsizetype length = std::min<qsizetype>(700, bytes.size() - position);
                *block = bytes.constData() + position;
                position += length;
                return static_cast<ssize_t>(length);
            },
            c.format);
        ASSERT_TRUE(ok) << FileArchive::getOperationErrno();
        EXPECT_EQ(readFile(out + "/dir/data.bin"), noise(30000, 3));
    }
}

// Extracting one file creates the folders on its way and nothing else. A name that is absent or is
// a folder gives false with code 0, so the caller can tell "not found" from a real failure.
TEST(FileArchive, ExtractFileTakesOnlyTheNamedEntry)
{
    TempDir temp;
    makeSourceTree(temp.file("src"));
    const QString archivePath = temp.file("project.tar.gz");
    {
        QFile file(archivePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Write, file, FileArchive::TarGz));
        ASSERT_TRUE(archive.addFile(temp.file("src/proj")));
        ASSERT_TRUE(archive.close());
    }
    QStringList names;
    ASSERT_TRUE(FileArchive::listArchive(archivePath, names));
    // The folder proj, its four direct files and folders besides sub, then sub and big.bin.
    EXPECT_EQ(withoutTrailingSlash(names).size(), 7u);

    ASSERT_TRUE(FileArchive::extractArchiveFile(archivePath, "proj/sub/big.bin", temp.file("one")));
    const std::map<QString, QByteArray> expected{
        {"proj", "<dir>"}, {"proj/sub", "<dir>"}, {"proj/sub/big.bin", readFile(temp.file("src/proj/sub/big.bin"))}};
    EXPECT_EQ(snapshot(temp.file("one")), expected);

    EXPECT_FALSE(FileArchive::extractArchiveFile(archivePath, "proj/nothing", temp.file("none")));
    EXPECT_EQ(FileArchive::getOperationErrno(), 0);
    EXPECT_FALSE(FileArchive::extractArchiveFile(archivePath, "proj/sub", temp.file("none"))); // a folder
    EXPECT_EQ(FileArchive::getOperationErrno(), 0);
    // A search without a match must not even create the target folder.
    EXPECT_FALSE(QFileInfo::exists(temp.file("none")));

    EXPECT_FALSE(FileArchive::listArchive(temp.file("missing.tar.gz"), names));
    EXPECT_EQ(FileArchive::getOperationErrno(), 13);
    EXPECT_FALSE(FileArchive::extractArchive(temp.file("x"), temp.file("missing.tar.gz"), FileArchive::TarGz));
    EXPECT_EQ(FileArchive::getOperationErrno(), 13);
}

TEST(FileArchive, ExtractionAppliesPermissionBitsWithoutSetIdOrSticky)
{
    TempDir temp;
    // The two modes carry the set-user-ID bit and the sticky bit on top of 0755 and 0600.
    const QByteArray bytes = craftTarGz({{"tool.sh", AE_IFREG, "#!/bin/sh\n", {}, {}, 04755},
                                         {"secret", AE_IFREG, "s", {}, {}, 01600}});
    ASSERT_TRUE(extractBytes(bytes, temp.file("out")));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(temp.file("out/tool.sh")).constData(), &info), 0);
    // The mask 07777 keeps the special bits in view; with 0777 a leftover one would go unnoticed.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat(QFile::encodeName(temp.file("out/secret")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// Extraction never writes outside its target folder, whatever the archive says.
class ExtractionSafety : public ::testing::Test
{
protected:
    // Target and outside are neighbours below one root, so that "../outside" from the target
    // reaches a real file worth overwriting.
    void SetUp() override
    {
        QDir().mkpath(target());
        QDir().mkpath(outside());
        writeFile(outside() + "/keep.txt", "original");
        before = snapshot(outside());
    }
    QString target() const { return temp.file("root/target"); }
    QString outside() const { return temp.file("root/outside"); }
    // Looks at two places: the neighbour's contents, and the root itself, where a file that climbs
    // one level would land. The two names come back in sorted order.
    void expectOutsideUntouched()
    {
        EXPECT_EQ(snapshot(outside()), before);
        const QStringList rootEntries = QDir(temp.file("root")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        EXPECT_EQ(rootEntries, (QStringList{"outside", "target"}));
    }

    TempDir temp;
    std::map<QString, QByteArray> before;
};

TEST_F(ExtractionSafety, NamesThatLeaveTheTargetFailWith13)
{
    const QByteArray absolute = QFile::encodeName(outside() + "/abs.txt");
    // The relative names climb out in different ways. "a/../../x" starts harmlessly and ends in
    // root, and "sub/../../../root/x" leaves root and enters it again.
    const std::vector<QByteArray> names{"../x", "../outside/keep.txt", "a/../../x", "sub/../../../root/x", absolute, "/x"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.constData());
        // The good entry comes first, so the failure has to come from the second one.
        const QByteArray bytes = craftTarGz({{"ok.txt", AE_IFREG, "fine"}, {name, AE_IFREG, "evil"}});
        FileArchive::clearOperationErrno();
        EXPECT_FALSE(extractBytes(bytes, target()));
        EXPECT_EQ(FileArchive::getOperationErrno(), 13);
        expectOutsideUntouched();

        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz));
        // Asking for the bad name directly is refused with 13 as well, and not reported as "not
        // found", which would leave the code at 0.
        EXPECT_FALSE(archive.extractFile(QString::fromUtf8(name), target()));
        EXPECT_EQ(FileArchive::getOperationErrno(), 13);
        expectOutsideUntouched();
    }
}

TEST_F(ExtractionSafety, LinksInTheArchiveAreNotCreated)
{
    const QByteArray outsideLocal = QFile::encodeName(outside());
    // Each link is followed by an entry that would pass through it. If the link were created, the
    // data would land outside the target.
    const QByteArray bytes = craftTarGz({
        {"link", AE_IFLNK, {}, outsideLocal},
        {"link/planted.txt", AE_IFREG, "evil"},
        {"up", AE_IFLNK, {}, ".."},
        {"up/outside/keep.txt", AE_IFREG, "overwritten"},
        {"hard", AE_IFREG, {}, {}, QFile::encodeName(outside() + "/keep.txt")},
        {"inside.txt", AE_IFREG, "fine"},
    });
    // Skipped links are not an error; the other entries are still extracted.
    ASSERT_TRUE(extractBytes(bytes, target())) << FileArchive::getOperationErrno();
    expectOutsideUntouched();
    // Where a link was skipped, the later entries made real folders of the same names, so
    // "up/outside/keep.txt" lies inside the target. The hard link left no file at all.
    const std::map<QString, QByteArray> expected{{"link", "<dir>"},
                                                 {"link/planted.txt", "evil"},
                                                 {"up", "<dir>"},
                                                 {"up/outside", "<dir>"},
                                                 {"up/outside/keep.txt", "overwritten"},
                                                 {"inside.txt", "fine"}};
    EXPECT_EQ(snapshot(target()), expected);
}

TEST_F(ExtractionSafety, LinksAlreadyInTheTargetAreNotFollowed)
{
    // These links are on the disk before the extraction, so checking the archive's names alone
    // would not be enough.
    ASSERT_TRUE(QFile::link(outside(), target() + "/pre"));
    ASSERT_TRUE(QFile::link(outside() + "/keep.txt", target() + "/keep.txt"));
    // The link stands as a parent folder, as the file itself, and above a folder that would still
    // have to be created.
    const std::vector<QByteArray> names{"pre/new.txt", "pre/keep.txt", "keep.txt", "pre/deeper/x"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.constData());
        FileArchive::clearOperationErrno();
        EXPECT_FALSE(extractBytes(craftTarGz({{name, AE_IFREG, "evil"}}), target()));
        EXPECT_EQ(FileArchive::getOperationErrno(), 13);
        expectOutsideUntouched();
    }
    // A folder entry writes no data, but it must not be created behind the link either.
    EXPECT_FALSE(extractBytes(craftTarGz({{"pre/newdir", AE_IFDIR}}), target()));
    expectOutsideUntouched();
}

TEST(FileArchive, WriteFailuresAreReported)
{
    // A sink that refuses everything: the failure shows at the latest on close.
    // (Zip keeps to data that fits the library's buffers: libarchive's zip
    // writer leaks its deflate state when the output fails in mid-entry.)
    for (const auto& c : allFormats) {
        SCOPED_TRACE(c.name);
        FileArchive archive;
        ASSERT_TRUE(archive.openWriter([](const void*, size_t) { return ssize_t(-1); }, c.format, c.compression));
        const bool added = archive.addData(noise(c.format == FileArchive::Zip ? 500 : 50000), "data");
        const bool closed = archive.close();
        // Buffering decides which call meets the failure first, so only the pair is checked.
        EXPECT_FALSE(added && closed);
        EXPECT_NE(FileArchive::getOperationErrno(), 0);
        // A failed close must still leave the archive closed.
        EXPECT_FALSE(archive.isOpen());
    }

    // A device that cannot be written.
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    FileArchive archive;
    // The refusal may come at the open or later, so either path is accepted as long as a reason is
    // set afterwards.
    if (archive.open(FileArchive::Write, readOnly, FileArchive::Tar)) {
        const bool added = archive.addData("x", "x");
        EXPECT_FALSE(added && archive.close());
    }
    EXPECT_NE(FileArchive::getOperationErrno(), 0);
}

TEST(FileArchive, FullDiskFailsTheClose)
{
    // The file device keeps the last blocks in its own buffer; close pushes them
    // out and reports when they do not fit.
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full";
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, full, FileArchive::TarGz));
    // So few bytes stay in buffers, so the add cannot know of the failure yet.
    EXPECT_TRUE(archive.addData("small", "small"));
    EXPECT_FALSE(archive.close());
    EXPECT_EQ(FileArchive::getOperationErrno(), ENOSPC);
    EXPECT_EQ(FileArchive::operationErrorText(FileArchive::getOperationErrno()),
              QStringLiteral("The disk is full. Free some space on it, or choose another disk."));
}

// What the user reads for each reason an operation can fail: words, never the
// bare number.
TEST(FileArchive, EachFailureCodeHasItsTextInWords)
{
    // Several codes may share one text: -1, EILSEQ and EINVAL all say that the file is damaged.
    // Code 0 gives an empty text.
    const struct
    {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "The archive was used out of order (an internal error)."},
        {2, "A file to pack or unpack is missing, or is neither a file nor a folder."},
        {3, "The archive's format or compression is not supported."},
        {13, "The file could not be read as an archive, or a file could not be written from it: the file may be "
             "damaged, or the folder may be read-only or not yours to write to."},
        {EFBIG, "The archive unpacks to more files or data than the disk can take."},
        {-1, "The file is damaged, or it is not a file of this kind."},
        {EILSEQ, "The file is damaged, or it is not a file of this kind."},
        {EINVAL, "The file is damaged, or it is not a file of this kind."},
        {ENOSPC, "The disk is full. Free some space on it, or choose another disk."},
        {EIO, "The disk could not be read or written. Check the disk, or choose another one."},
        {ENOMEM, "There is not enough memory. Close some programs and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FileArchive::operationErrorText(c.code), QString::fromUtf8(c.text));
    }
}

// Damaged archives, made for real: what the user reads names the damage.
TEST(FileArchive, ADamagedArchiveIsReportedAsDamaged)
{
    const QByteArray whole = sampleArchive(allFormats[0]);
    // The cuts hit different layers: a stream that ends too early, a valid 10-byte gzip header
    // with no valid data behind it, and bytes without any known beginning.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut in half", whole.left(whole.size() / 2)},
        {"gzip header, then noise", whole.left(10) + noise(4000)},
        {"no archive at all", noise(4000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        EXPECT_FALSE(extractBytes(c.bytes, out.path()));
        const QString text = FileArchive::operationErrorText(FileArchive::getOperationErrno());
        // Only the word is checked, because the text for code 13 and the one for damaged data both
        // contain it.
        EXPECT_TRUE(text.contains(QStringLiteral("damaged"))) << text.toStdString();
    }
}

TEST(FileArchive, OperationErrnoIsPerThread)
{
    FileArchive::clearOperationErrno();
    int inThread = -1;
    std::thread worker([&inThread] {
        FileArchive archive;
        QStringList names;
        // Listing without an open archive sets code 1, but only in the worker's thread.
        archive.list(names);
        inThread = FileArchive::getOperationErrno();
    });
    // The join comes before inThread is read, so the two threads do not touch it at once.
    worker.join();
    EXPECT_EQ(inThread, 1);
    EXPECT_EQ(FileArchive::getOperationErrno(), 0);
}

TEST(FileArchive, FileWhoseSizeDisagreesWithItsDataFailsTheAdd)
{
    // Files in /proc report size 0 but have contents: stored as they are, the
    // library would silently cut the data.
    const QString path = "/proc/self/status";
    // Skips where the file does not exist or reports a real size, since the test needs a size of 0
    // with contents behind it.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0)
        GTEST_SKIP() << "no /proc";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::Tar));
    EXPECT_FALSE(archive.addFile(path));
    EXPECT_NE(FileArchive::getOperationErrno(), 0);
    // A file whose add failed is not counted.
    EXPECT_EQ(archive.getUncompressedSize(), 0u);
}

TEST(FileArchive, ExtractionFailuresAreReported)
{
    TempDir temp;
    // A file where the next entry needs a folder.
    EXPECT_FALSE(extractBytes(craftTarGz({{"a", AE_IFREG, "file"}, {"a/b", AE_IFREG, "x"}}), temp.file("out")));
    EXPECT_EQ(FileArchive::getOperationErrno(), 13);

    // An entry whose data ends early.
    QByteArray whole = craftTarGz({{"big", AE_IFREG, noise(40000)}});
    // Half of the stream holds the complete header and only part of the data, since noise hardly
    // compresses.
    EXPECT_FALSE(extractBytes(whole.left(whole.size() / 2), temp.file("cut")));
    EXPECT_NE(FileArchive::getOperationErrno(), 0);
}

TEST(FileArchive, BadArchivesFailWithoutHarm)
{
    TempDir temp;
    for (const auto& c : allFormats) {
        SCOPED_TRACE(c.name);
        const QByteArray& good = sampleArchive(c);
        // Bytes of no format, a good archive cut in half, one cut after 40 bytes, and a single
        // zero byte.
        const std::vector<QByteArray> broken{noise(4096, 11), good.left(good.size() / 2), good.left(40),
                                             QByteArray(1, '\0')};
        for (const QByteArray& bytes : broken) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            FileArchive archive;
            QStringList names;
            // Some damage shows at the open and some only while listing, so one of the two must
            // fail.
            const bool ok = archive.open(FileArchive::Read, buffer, c.format) && archive.list(names);
            EXPECT_FALSE(ok) << bytes.size();
        }

        // Damaged copies of a good archive: whatever the outcome, no crash and
        // nothing outside the target folder.
        std::uint32_t seed = 99;
        for (int round = 0; round < 16; ++round) {
            QByteArray damaged = good;
            for (int flip = 0; flip < 4; ++flip) {
                seed = seed * 1664525u + 1013904223u;
                // One generator step supplies both position and value: the upper 24 bits choose
                // the byte and the top 8 replace it. The fixed seed makes a failing round
                // repeatable.
                damaged[(seed >> 8) % damaged.size()] = static_cast<char>(seed >> 24);
            }
            const QString root = temp.file(QString("fuzz-%1-%2").arg(c.name).arg(round));
            // The result is ignored on purpose, as some changes may hit bytes that do not matter.
            extractBytes(damaged, root + "/target", c.format);
            const QStringList top = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            // The root is empty when the archive fails before anything is created.
            EXPECT_TRUE(top.isEmpty() || top == QStringList{"target"});
            QDir(root).removeRecursively();
        }
    }
}

TEST(FileArchive, SymbolicLinkLoopInATreeFailsInsteadOfRecursing)
{
    TempDir temp;
    writeFile(temp.file("tree/a.txt"), "a");
    // The link leads back to the folder that contains it, so following it would visit
    // tree/loop/loop and so on without end.
    ASSERT_TRUE(QFile::link(temp.file("tree"), temp.file("tree/loop")));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, buffer, FileArchive::Tar));
    EXPECT_FALSE(archive.addDirectory(temp.file("tree")));
    EXPECT_EQ(FileArchive::getOperationErrno(), 2);
}

// Records each report in order. The handler takes a plain function, so the object is passed along
// as the user pointer.
struct ProgressLog
{
    std::vector<std::pair<unsigned long long, unsigned long long>> reports;
    static void onProgress(unsigned long long done, unsigned long long total, void* user)
    {
        static_cast<ProgressLog*>(user)->reports.emplace_back(done, total);
    }
};

// The first number counts steps and the second is the total, which stays 0 until the end. Adding
// counts the data chunks of a file, while extracting counts entries.
TEST(FileArchive, ProgressCountsChunksAndEntries)
{
    TempDir temp;
    writeFile(temp.file("file.bin"), noise(20000)); // three chunks of 8,192 bytes
    ProgressLog log;
    ProgressHandler handler(&ProgressLog::onProgress, nullptr, &log);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive writer;
    writer.setProgressHandler(&handler);
    ASSERT_TRUE(writer.open(FileArchive::Write, buffer, FileArchive::TarGz));
    ASSERT_TRUE(writer.addFile(temp.file("file.bin")));
    ASSERT_TRUE(writer.addData("x", "second"));
    ASSERT_TRUE(writer.close());
    // 20,000 bytes are 8,192 + 8,192 + 3,616, so three steps. The last pair sets the total to 3,
    // and the entry from memory adds no report.
    const std::vector<std::pair<unsigned long long, unsigned long long>> adding{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}};
    EXPECT_EQ(log.reports, adding);

    log.reports.clear();
    // Reopening puts the position back to the start for the reader.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    FileArchive reader;
    reader.setProgressHandler(&handler);
    ASSERT_TRUE(reader.open(FileArchive::Read, buffer, FileArchive::TarGz));
    ASSERT_TRUE(reader.extractAll(temp.file("out")));
    // Two entries give two steps, whatever their size.
    const std::vector<std::pair<unsigned long long, unsigned long long>> extracting{{0, 0}, {1, 0}, {2, 0}, {2, 2}};
    EXPECT_EQ(log.reports, extracting);
    // No stage may stay open after an operation, or the next one would report inside it.
    EXPECT_EQ(handler.getStageCount(), 0u);
}

TEST(FileArchive, NonAsciiNamesSurviveTheRoundTrip)
{
    TempDir temp;
    // Written as UTF-8 bytes, so the test does not depend on the source file's encoding. It has
    // characters of two and of three bytes.
    const QString name = QString::fromUtf8("Plan \xc3\xa9t\xc3\xa9 \xe2\x98\x80.txt");
    writeFile(temp.file(name), "sun");
    const std::vector<FormatCase> formats{{"tar.gz", FileArchive::TarGz, FileArchive::Default},
                                          {"zip", FileArchive::Zip, FileArchive::Default}};
    for (const auto& c : formats) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        FileArchive writer;
        ASSERT_TRUE(writer.open(FileArchive::Write, buffer, c.format, c.compression));
        ASSERT_TRUE(writer.addFile(temp.file(name)));
        ASSERT_TRUE(writer.close());

        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        FileArchive reader;
        ASSERT_TRUE(reader.open(FileArchive::Read, in, c.format));
        QStringList names;
        ASSERT_TRUE(reader.list(names));
        // The name is compared in the listing and again on disk, since the two could be converted
        // differently.
        EXPECT_EQ(names, QStringList{name});
        const QString out = temp.file(QString("out-%1").arg(c.name));
        ASSERT_TRUE(extractBytes(bytes, out, c.format));
        EXPECT_EQ(readFile(out + "/" + name), "sun");
    }
}

// Goes through an object because the limits are set on an open archive before extractAll.
bool extractLimited(const QByteArray& bytes, const QString& targetDir, const FileArchive::ExtractionLimits& limits,
                    FileArchive::Format format = FileArchive::TarGz)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    if (!archive.open(FileArchive::Read, buffer, format))
        return false;
    archive.setExtractionLimits(limits);
    const bool extracted = archive.extractAll(targetDir);
    // The close stands first in the expression, so it also runs when the extraction failed.
    return archive.close() && extracted;
}

TEST(FileArchive, ExtractionLimitsStopAtTheEntryThatPassesThem)
{
    // 9 entries; the largest file holds 23,000 bytes, all files 23,009.
    struct Case
    {
        const char* name;
        FileArchive::ExtractionLimits limits;
        bool extracts;
    };
    // The limits are the number of entries, the size of one file and the size of all files, and 0
    // means no limit. Each failing row is one below the exact value, so an entry that just reaches
    // a limit must pass.
    const Case cases[] = {
        {"no limits", {}, true},
        {"exact bounds", {9, 23000, 23009}, true},
        {"one entry too many", {8, 0, 0}, false},
        {"a file one byte too large", {0, 22999, 0}, false},
        {"all files one byte too many", {0, 0, 23008}, false},
    };
    for (const FormatCase& format : allFormats) {
        for (const Case& c : cases) {
            TempDir target;
            // The archive comes from the cache, so the limits can be tried in every format without
            // packing again.
            const bool extracted = extractLimited(sampleArchive(format), target.path(), c.limits, format.format);
            EXPECT_EQ(extracted, c.extracts) << format.name << ": " << c.name;
            if (!c.extracts)
                EXPECT_EQ(FileArchive::getOperationErrno(), EFBIG) << format.name << ": " << c.name;
            else
                EXPECT_EQ(readFile(target.path() + "/proj/sub/big.bin").size(), 23000) << format.name;
        }
    }
}

TEST(FileArchive, AnEntryLargerThanItsHeaderSaysIsStoppedByTheByteCount)
{
    // The announced size is checked first; the data are counted as they come.
    const QByteArray bytes = craftTarGz({Crafted("big", AE_IFREG, noise(5000))});
    TempDir target;
    // Only the limit for a single file is set, and 5,000 bytes pass its 4,096.
    EXPECT_FALSE(extractLimited(bytes, target.path(), {0, 4096, 0}));
    EXPECT_EQ(FileArchive::getOperationErrno(), EFBIG);
    // A file that was not created reports size 0 and passes too; what counts is that no more than
    // the limit reached the disk.
    EXPECT_LE(QFileInfo(target.path() + "/big").size(), 4096);
}

} // namespace FileArchiveTestFile
