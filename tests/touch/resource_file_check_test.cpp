/*
 * Tests the check that decides whether the bytes of a theme's resource file may be handed to Qt.
 * Small files are built in memory with the place of their fields kept; then a field or a
 * compressed block is damaged, and the check must refuse the result or name the fault. Several
 * accepted files are registered with Qt and read, to show that the two agree. A built theme is
 * also cut at every length and changed at random, and two tests follow damaged files on disk
 * through the theme library to the words a user is shown.
 */
#include "support/built_path.h"
#include "touch/resource_file_check.h"
#include "touch/theme_check.h"
#include "touch/theme_library.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QResource>
#include <QTemporaryDir>
#include <QUuid>
#include <QtEndian>

#include <gtest/gtest.h>

#include <zstd.h>

#include <functional>

namespace ResourceFileCheckTestFile {

using namespace Touch;

// The name hash Qt's resource reader compares before the name itself.
quint32 resourceNameHash(const QString& name)
{
    quint32 h = 0;
    for (const QChar c : name) {
        // Shifts the hash by four bits and adds the UTF-16 unit: "ab" gives 97, then 97 * 16 + 98
        // = 1650.
        h = (h << 4) + c.unicode();
        // Folds the top four bits back into bits 5 to 8 before the next line clears them. That
        // keeps the hash below 2^28, so the next shift by four pushes no bit out.
        h ^= (h & 0xf0000000u) >> 23;
        h &= 0x0fffffffu;
    }
    return h;
}

void putU16(QByteArray& bytes, qsizetype at, quint16 value)
{
    // Overwrites two bytes in place and does not grow the array, so at + 2 must lie within it.
    // data() detaches a shared array first, so other copies keep their bytes.
    qToBigEndian(value, bytes.data() + at);
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

// A version-2 resource file as rcc writes one: the root folder holds
// "ProjectWindow.qml" and the folder "images", which holds "dot.svg". Where
// each field lies is kept, so that a case can damage one of them.
struct ResourceFile
{
    // A node is the name offset (4 bytes), the flags (2), eight bytes that differ between folder
    // and file, and the time of last change (8), which stays zero here.
    static constexpr qsizetype NodeBytes = 22;
    static constexpr int Root = 0;
    static constexpr int Images = 1; // the root's children in the order of their hashes, as Qt searches them
    static constexpr int Window = 2;
    static constexpr int Dot = 3;
    static constexpr int Nodes = 4;

    QByteArray bytes;
    qsizetype tree = 0;
    qsizetype data = 0;
    qsizetype names = 0;
    qsizetype windowData = 0; // the data block of ProjectWindow.qml, from the data offset

    // With the default content the names take 78 bytes after the 20-byte header, so the tree
    // starts at 98 and the node of dot.svg at 98 + 3 * 22 = 164.
    qsizetype node(int index) const { return tree + index * NodeBytes; }
    qsizetype childCountField(int folder) const { return node(folder) + 6; }
    qsizetype firstChildField(int folder) const { return node(folder) + 10; }
    qsizetype nameOffsetField(int index) const { return node(index); }
    // The same place as firstChildField(): a file node keeps its data offset where a folder node
    // keeps the index of its first child.
    qsizetype dataOffsetField(int file) const { return node(file) + 10; }
};

// Builds names and data first, because the tree nodes store offsets into both, and the header
// last, because it stores where the three parts ended up. The content passed in is stored as it
// is, with the node marked uncompressed; compressedFile() relies on this and changes just the
// flag.
ResourceFile makeResourceFile(const QByteArray& window = "import QtQuick 2.15\nItem {}\n")
{
    ResourceFile file;
    QByteArray names;
    const auto addName = [&names](const QString& name) {
        const qsizetype at = names.size();
        // A name entry is the length in UTF-16 units (2 bytes), the hash (4 bytes) and then the
        // units, big-endian. "images" takes 6 + 2 * 6 = 18 bytes.
        QByteArray entry(6 + 2 * name.size(), '\0');
        putU16(entry, 0, quint16(name.size()));
        putU32(entry, 2, resourceNameHash(name));
        for (qsizetype i = 0; i < name.size(); ++i)
            putU16(entry, 6 + 2 * i, name[i].unicode());
        names += entry;
        // The offset counts from the start of the names, not of the file. The three names land at
        // 0, 40 and 58.
        return quint32(at);
    };
    QByteArray data;
    const auto addData = [&data](const QByteArray& bytes) {
        const qsizetype at = data.size();
        QByteArray head(4, '\0');
        // The length in front of a block does not count its own four bytes: the 28 bytes of the
        // default window take 32, so dot.svg's block starts at 32.
        putU32(head, 0, quint32(bytes.size()));
        data += head + bytes;
        return quint32(at);
    };
    const quint32 windowName = addName(QStringLiteral("ProjectWindow.qml"));
    const quint32 imagesName = addName(QStringLiteral("images"));
    const quint32 dotName = addName(QStringLiteral("dot.svg"));
    file.windowData = addData(window);
    const quint32 dotData = addData("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");

    QByteArray tree(ResourceFile::Nodes * ResourceFile::NodeBytes, '\0');
    const auto folder = [&tree](int index, quint32 name, quint32 count, quint32 first) {
        const qsizetype at = index * ResourceFile::NodeBytes;
        putU32(tree, at, name);
        // Flag 0x02 marks a folder, which is what makes Qt read the next eight bytes as a child
        // count and a first child.
        putU16(tree, at + 4, 0x02);
        putU32(tree, at + 6, count);
        putU32(tree, at + 10, first);
    };
    const auto leaf = [&tree](int index, quint32 name, quint32 dataAt) {
        const qsizetype at = index * ResourceFile::NodeBytes;
        putU32(tree, at, name);
        putU16(tree, at + 4, 0x00);
        putU16(tree, at + 8, QLocale::C); // no language of its own, as rcc writes it
        putU32(tree, at + 10, dataAt);
    };
    // Qt finds a child by searching the hashes in order, and the node numbers are fixed by hand.
    // If a name is changed so that this order turns, the test fails here rather than at a lookup
    // that finds nothing.
    EXPECT_LT(resourceNameHash(QStringLiteral("images")), resourceNameHash(QStringLiteral("ProjectWindow.qml")));
    // The root has two children from node 1 on, "images" and the window; "images" has one child,
    // node 3. Children of a folder must lie next to each other, as a node stores just the first
    // index and the count.
    folder(ResourceFile::Root, 0, 2, 1);
    folder(ResourceFile::Images, imagesName, 1, ResourceFile::Dot);
    leaf(ResourceFile::Window, windowName, file.windowData);
    leaf(ResourceFile::Dot, dotName, dotData);

    QByteArray header(20, '\0');
    header.replace(0, 4, "qres");
    putU32(header, 4, 2);
    // For the default content the names start at 20, the tree at 98 and the data at 186. The
    // header stores them in another order: tree, data, names.
    file.names = header.size();
    file.tree = file.names + names.size();
    file.data = file.tree + tree.size();
    putU32(header, 8, quint32(file.tree));
    putU32(header, 12, quint32(file.data));
    putU32(header, 16, quint32(file.names));
    file.bytes = header + names + tree + data;
    return file;
}

// Every file below the registered root, read whole: what a QML engine does
// with a theme's tree.
qsizetype readEverything(const QString& root)
{
    qsizetype read = 0;
    QDirIterator it(QLatin1Char(':') + root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // The iterator returns folders too; they do not open as files and add nothing to the sum.
        if (file.open(QIODevice::ReadOnly))
            read += file.readAll().size();
    }
    return read;
}

TEST(ResourceFileCheck, AFileAsRccWritesItIsSoundAndQtReadsItsTree)
{
    const ResourceFile file = makeResourceFile();
    ASSERT_TRUE(ResourceFileCheck::isSound(file.bytes));
    const QString root = QStringLiteral("/resource-check-sound");
    // Qt keeps the pointer and does not copy the bytes, so file must stay alive and unchanged
    // until it is unregistered with the same pointer and root.
    ASSERT_TRUE(QResource::registerResource(reinterpret_cast<const uchar*>(file.bytes.constData()), root));
    QFile window(QStringLiteral(":") + root + QStringLiteral("/ProjectWindow.qml"));
    ASSERT_TRUE(window.open(QIODevice::ReadOnly));
    EXPECT_EQ(window.readAll(), QByteArray("import QtQuick 2.15\nItem {}\n"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":") + root + QStringLiteral("/images/dot.svg")));
    QResource::unregisterResource(reinterpret_cast<const uchar*>(file.bytes.constData()), root);
}

TEST(ResourceFileCheck, TheThemesTheProgramBuildsAreSound)
{
    for (const char* folder : {TOUCH_STANDARD_THEME, TOUCH_TEST_THEME, TOUCH_TEST_THEME_PLAIN}) {
        // The macros name theme folders that the build fills; the path leads to the resource file
        // of each.
        const QString path = TestSupport::builtPath(folder) + QStringLiteral("/theme.rcc");
        EXPECT_TRUE(ResourceFileCheck::isSoundFile(path)) << path.toStdString();
    }
}

// Each case damages one field of a sound file the way a hostile or broken
// theme can; each is refused before Qt reads it.
TEST(ResourceFileCheck, ADamagedTreeIsRefused)
{
    struct Case
    {
        const char* what;
        std::function<void(ResourceFile&)> damage;
    };
    // The small tree makes the numbers easy to follow. Its nodes are 0 to 3, and "images" holds
    // one child from node 3 on: a count of 2 would reach node 4, one past the end, and a first
    // child of 9 lies far outside. First children 0, 1 and 2 point at the root, at "images" itself
    // and at the window, which the root already holds.
    const Case cases[] = {
        {"a root claiming four thousand million children",
         [](ResourceFile& f) { putU32(f.bytes, f.childCountField(ResourceFile::Root), 0xFFFFC12Bu); }},
        {"a child count one past the tree",
         [](ResourceFile& f) { putU32(f.bytes, f.childCountField(ResourceFile::Images), 2); }},
        {"a first child past the tree",
         [](ResourceFile& f) { putU32(f.bytes, f.firstChildField(ResourceFile::Images), 9); }},
        {"a folder that holds its own parent (a cycle)",
         [](ResourceFile& f) { putU32(f.bytes, f.firstChildField(ResourceFile::Images), 0); }},
        {"a folder that holds itself",
         [](ResourceFile& f) { putU32(f.bytes, f.firstChildField(ResourceFile::Images), ResourceFile::Images); }},
        {"a node reached twice",
         [](ResourceFile& f) { putU32(f.bytes, f.firstChildField(ResourceFile::Images), ResourceFile::Window); }},
        {"a name offset past the end",
         [](ResourceFile& f) { putU32(f.bytes, f.nameOffsetField(ResourceFile::Dot), 0x00FFFFFFu); }},
        {"a name offset that Qt reads as negative",
         [](ResourceFile& f) { putU32(f.bytes, f.nameOffsetField(ResourceFile::Window), 0xFFFFFFF0u); }},
        {"a name whose length runs past the end", [](ResourceFile& f) { putU16(f.bytes, f.names, 0xFFFF); }},
        {"a data offset past the end",
         [](ResourceFile& f) { putU32(f.bytes, f.dataOffsetField(ResourceFile::Window), 0x7FFFFFFFu); }},
        {"a data block whose size runs past the end",
         [](ResourceFile& f) { putU32(f.bytes, f.data + f.windowData, 0x10000000u); }},
        {"a compressed block that unpacks to four gigabytes",
         [](ResourceFile& f) {
             // Marks the window's plain text as zlib-compressed, so that the first four bytes of
             // the block are now read as the unpacked size.
             putU16(f.bytes, f.node(ResourceFile::Window) + 4, 0x01);
             // The added 4 steps over the block's own length to the stated unpacked size behind
             // it.
             putU32(f.bytes, f.data + f.windowData + 4, 0xFFFFFFFFu);
         }},
        {"a zstd block that states no size",
         [](ResourceFile& f) { putU16(f.bytes, f.node(ResourceFile::Window) + 4, 0x04); }},
        {"a node flag Qt does not know", [](ResourceFile& f) { putU16(f.bytes, f.node(ResourceFile::Dot) + 4, 0x10); }},
        {"a root that is no folder", [](ResourceFile& f) { putU16(f.bytes, f.node(ResourceFile::Root) + 4, 0x00); }},
        {"a tree offset past the end", [](ResourceFile& f) { putU32(f.bytes, 8, quint32(f.bytes.size())); }},
        {"a tree offset inside the header", [](ResourceFile& f) { putU32(f.bytes, 8, 4); }},
        {"a version Qt does not read", [](ResourceFile& f) { putU32(f.bytes, 4, 4); }},
        {"cut short inside the tree", [](ResourceFile& f) { f.bytes.truncate(f.node(ResourceFile::Dot) + 3); }},
        {"cut short inside the data", [](ResourceFile& f) { f.bytes.chop(3); }},
    };
    for (const Case& c : cases) {
        // A fresh file for each case, so that a refusal comes from this one damage and not from an
        // earlier one.
        ResourceFile file = makeResourceFile();
        c.damage(file);
        EXPECT_FALSE(ResourceFileCheck::isSound(file.bytes)) << c.what;
    }
}

// The smallest file of the report: a header that passes Qt's own check and a
// root that claims 4,294,951,467 children, 87 bytes in all.
TEST(ResourceFileCheck, TheEightySevenByteFileIsRefused)
{
    QByteArray bytes(87, '\0');
    bytes.replace(0, 4, "qres");
    putU32(bytes, 4, 2);
    // The tree starts at 40, the data at 80 and the names at 20. The root node fills bytes 40 to
    // 61, node 1 ends at 84, and node 2 would end at 106, past the 87 bytes, so a reader that
    // believed the child count would soon leave the file.
    putU32(bytes, 8, 40);
    putU32(bytes, 12, 80);
    putU32(bytes, 16, 20);
    // Flags lie 4 bytes into the node, the child count 6 and the first child 10, the same layout
    // as in makeResourceFile().
    putU16(bytes, 40 + 4, 0x02);
    putU32(bytes, 40 + 6, 0xFFFFC12Bu);
    putU32(bytes, 40 + 10, 1);
    EXPECT_FALSE(ResourceFileCheck::isSound(bytes));
}

// A built theme cut at every length, and with bytes changed at random: the
// check never reads outside the bytes (the sanitizer stops the test if it
// does), and whatever it lets through Qt registers and reads whole.
TEST(ResourceFileCheck, CutAndGarbledThemesNeverReadOutsideTheFile)
{
    QFile built(TestSupport::builtPath(TOUCH_TEST_THEME) + QStringLiteral("/theme.rcc"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray sound = built.readAll();
    ASSERT_TRUE(ResourceFileCheck::isSound(sound));
    // Starts at the empty file and stops one byte short of the whole one, which was just found
    // sound.
    for (qsizetype length = 0; length < sound.size(); ++length) {
        // A copy of its own, so that a read past its end is one the sanitizer sees.
        const QByteArray cut(sound.constData(), length);
        EXPECT_FALSE(ResourceFileCheck::isSound(cut)) << "cut at " << length;
    }
    // The seed is fixed, so each run makes the same changes and a failure can be repeated.
    QRandomGenerator random(20270102);
    const QString root = QStringLiteral("/resource-check-garbled");
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray garbled = sound;
        // bounded(4) gives 0 to 3, so one to four bytes are written per round. A byte may be hit
        // twice or get the value it had.
        const int changes = 1 + random.bounded(4);
        for (int i = 0; i < changes; ++i)
            garbled[random.bounded(int(garbled.size()))] = char(random.bounded(256));
        // A refused file is done with; the rounds that go on are those where Qt has to cope with
        // what the check let through.
        if (!ResourceFileCheck::isSound(garbled))
            continue;
        ++accepted;
        const auto* data = reinterpret_cast<const uchar*>(garbled.constData());
        // The pointer is into garbled, which lives to the end of the round, so the file has to be
        // unregistered within the same round.
        if (QResource::registerResource(data, root)) {
            // The number of bytes read does not matter here; the reading itself is the test.
            readEverything(root);
            QResource::unregisterResource(data, root);
        }
    }
    // Without this a check that refused everything would pass, as Qt would not have been handed a
    // single file.
    EXPECT_GT(accepted, 0) << "changes to file contents alone keep a file sound";
}

// What the station's preview and the theme page read: the damaged-theme
// words, for a file on disk, and no registration.
TEST(ResourceFileCheck, ADamagedThemeOnDiskIsCalledDamaged)
{
    QTemporaryDir folder;
    const QUuid id = QUuid::createUuid();
    QFile manifest(folder.filePath(QStringLiteral("theme.json")));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(
        QStringLiteral(R"({"status": "release", "uuid": "%1", "name": "Tree"})").arg(id.toString()).toUtf8());
    // Closing writes out what is still buffered, so the library finds the whole manifest when it
    // loads the folder.
    manifest.close();
    ResourceFile file = makeResourceFile();
    // The file is otherwise sound, so the words expected below can come from the child count
    // alone.
    putU32(file.bytes, file.childCountField(ResourceFile::Root), 0xFFFFC12Bu);
    QFile resources(folder.filePath(QStringLiteral("theme.rcc")));
    ASSERT_TRUE(resources.open(QIODevice::WriteOnly));
    resources.write(file.bytes);
    resources.close();

    QTemporaryDir scratch;
    ThemeLibrary themes{false, scratch.path()};
    // Loading succeeds although the resource file is damaged; the damage comes to light when the
    // check is asked for the theme's problem.
    ASSERT_TRUE(themes.loadThemeFolder(folder.path()));
    ThemeCheck check(themes);
    EXPECT_EQ(check.problem(id),
              QStringLiteral("The theme \"Tree\" cannot be used: its file theme.rcc is damaged or is no theme file."));
}

// The node flags by which Qt tells how a block is packed; they are written to the same field as
// the 0x00 of a plain file.
constexpr std::uint16_t ZlibFlag = 0x01;
constexpr std::uint16_t ZstdFlag = 0x04;
// 51 bytes repeated 20 times make 1020. The length matters: from 256 to 65791 bytes a zstd frame
// can state its size in two bytes, which the size-changing helper further down expects.
const QByteArray WindowText = QByteArray("import QtQuick 2.15\nItem { width: 10; height: 10 }\n").repeated(20);

// A zstd frame of the text as rcc writes one (its content size stated),
// with a checksum when asked.
QByteArray zstdFrame(const QByteArray& text, bool checksum)
{
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), &ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, checksum ? 1 : 0);
    // The size has to be in the frame, since the check refuses a zstd block that states none.
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_contentSizeFlag, 1);
    // Room for the worst case, as the packed length is not known beforehand; the array is cut to
    // the written length afterwards.
    QByteArray frame(qsizetype(ZSTD_compressBound(std::size_t(text.size()))), '\0');
    const std::size_t written = ZSTD_compress2(context.get(), frame.data(), std::size_t(frame.size()), text.constData(),
                                               std::size_t(text.size()));
    // ZSTD_compress2 returns either a length or an error code in the same number, and ZSTD_isError
    // tells them apart.
    EXPECT_FALSE(ZSTD_isError(written));
    frame.truncate(qsizetype(written));
    return frame;
}

// A resource file whose ProjectWindow.qml is the compressed block given.
ResourceFile compressedFile(const QByteArray& block, std::uint16_t flag)
{
    ResourceFile file = makeResourceFile(block);
    // The block is stored under its packed length like any other content; the flag in the window's
    // node is what makes a reader unpack it.
    putU16(file.bytes, file.node(ResourceFile::Window) + 4, flag);
    return file;
}

// Returns the window's text as Qt unpacks it, or words for the step that failed, so that a failed
// comparison shows the cause instead of an empty text.
QString windowReadByQt(const QByteArray& bytes)
{
    const QString root = QStringLiteral("/resource-check-compressed");
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (!QResource::registerResource(data, root))
        return QStringLiteral("not registered");
    QFile window(QStringLiteral(":") + root + QStringLiteral("/ProjectWindow.qml"));
    // The text is copied out before the root is unregistered.
    const QString text = window.open(QIODevice::ReadOnly) ? QString::fromUtf8(window.readAll()) : window.errorString();
    QResource::unregisterResource(data, root);
    return text;
}

// The blocks as rcc writes them pass, and Qt reads back what was packed.
TEST(ResourceFileCheck, WholeZlibAndZstdBlocksPassAndQtUnpacksThem)
{
    // The checksum is optional in a zstd frame, so both forms are tried.
    for (const auto& [block, flag] :
         {std::pair{qCompress(WindowText), ZlibFlag}, std::pair{zstdFrame(WindowText, false), ZstdFlag},
          std::pair{zstdFrame(WindowText, true), ZstdFlag}}) {
        const ResourceFile file = compressedFile(block, flag);
        EXPECT_EQ(ResourceFileCheck::faultOf(file.bytes), ResourceFileCheck::Fault::None) << flag;
        EXPECT_EQ(windowReadByQt(file.bytes), QString::fromUtf8(WindowText)) << flag;
    }
}

// Each damage of a compressed block is found by unpacking it before Qt is
// handed the file, and named.
TEST(ResourceFileCheck, ADamagedCompressedBlockIsFoundBeforeQtReadsIt)
{
    using Fault = ResourceFileCheck::Fault;
    const QByteArray zlib = qCompress(WindowText);
    const QByteArray zstd = zstdFrame(WindowText, true);
    const auto stating = [](QByteArray block, quint32 size) {
        // qCompress() puts the unpacked size as four big-endian bytes before the zlib stream.
        // Overwriting them changes the claim and leaves the stream whole; the block is passed by
        // value, so the shared original stays as it was.
        putU32(block, 0, size);
        return block;
    };
    const auto flipped = [](QByteArray block, qsizetype from) {
        // Changes every seventh byte from the given place on; XOR with a value other than zero is
        // certain to change a byte. Starting at 6 skips the stated size (4 bytes) and the zlib
        // header (2), and starting at 12 skips the zstd magic number and frame header, so the
        // damage falls behind them.
        for (qsizetype at = from; at < block.size(); at += 7)
            block[at] = char(block[at] ^ 0x5A);
        return block;
    };
    // The zstd frame's stated content size: one byte after the descriptor
    // for a single-segment frame of fewer than 256 bytes, two (less 256) up
    // to 65791.
    const auto zstdStating = [](QByteArray frame, int delta) {
        // The descriptor follows the four-byte magic number. Its top two bits give the width of
        // the size field, where 1 means two bytes; with another width the lines below would change
        // the wrong bytes.
        const auto descriptor = std::uint8_t(frame[4]);
        EXPECT_EQ(descriptor >> 6, 1) << "a two-byte content size";
        // Bit 5 marks a single-segment frame, which has no window byte, so the size starts at 5;
        // otherwise it starts at 6.
        const qsizetype at = 5 + (((descriptor >> 5) & 1) ? 0 : 1);
        // The two bytes hold the size less 256, low byte first. For 1020 they hold 764, the bytes
        // FC 02; a delta of -1 makes them FB 02, which states 1019.
        const int stated = (std::uint8_t(frame[at]) | (std::uint8_t(frame[at + 1]) << 8)) + 256 + delta;
        frame[at] = char((stated - 256) & 0xFF);
        frame[at + 1] = char((stated - 256) >> 8);
        return frame;
    };
    // The cuts are chosen by what lies at the end. Nine bytes take the four-byte zlib checksum and
    // some of the stream, six take the four-byte zstd checksum and two bytes before it. For the
    // stated sizes the text's 1020 becomes 1019 or 1021, and three zero bytes are too short even
    // for the size that comes before a zlib stream.
    const struct
    {
        const char* what;
        QByteArray block;
        std::uint16_t flag;
        Fault fault;
    } cases[] = {
        {"zlib, its stream bit-flipped", flipped(zlib, 6), ZlibFlag, Fault::BlockDoesNotUnpack},
        {"zlib, its stream cut short", zlib.left(zlib.size() - 9), ZlibFlag, Fault::BlockDoesNotUnpack},
        {"zlib, bytes after its end", zlib + QByteArray(5, 'x'), ZlibFlag, Fault::BlockDoesNotUnpack},
        {"zlib, unpacking to more than stated", stating(zlib, quint32(WindowText.size() - 1)), ZlibFlag,
         Fault::BlockLargerThanStated},
        {"zlib, unpacking to less than stated", stating(zlib, quint32(WindowText.size() + 1)), ZlibFlag,
         Fault::BlockOfAnotherSize},
        {"zlib, stating more than a theme holds", stating(zlib, 0xFFFFFFFFu), ZlibFlag, Fault::BlockTooLarge},
        {"zlib, no stream at all", QByteArray(3, '\0'), ZlibFlag, Fault::BlockDoesNotUnpack},
        {"zstd, its frame bit-flipped", flipped(zstd, 12), ZstdFlag, Fault::BlockDoesNotUnpack},
        {"zstd, its frame cut short", zstd.left(zstd.size() - 6), ZstdFlag, Fault::BlockDoesNotUnpack},
        {"zstd, bytes after its frame", zstd + QByteArray(5, 'x'), ZstdFlag, Fault::BlockDoesNotUnpack},
        // zstd holds a frame to the size it states itself: either way the
        // frame does not unpack.
        {"zstd, unpacking to more than stated", zstdStating(zstd, -1), ZstdFlag, Fault::BlockDoesNotUnpack},
        {"zstd, unpacking to less than stated", zstdStating(zstd, +1), ZstdFlag, Fault::BlockDoesNotUnpack},
    };
    for (const auto& c : cases) {
        const ResourceFile file = compressedFile(c.block, c.flag);
        EXPECT_EQ(ResourceFileCheck::faultOf(file.bytes), c.fault) << c.what;
        EXPECT_FALSE(ResourceFileCheck::isSound(file.bytes)) << c.what;
    }
    // An empty file has a fault of its own, which the theme's message words differently from
    // damage.
    EXPECT_EQ(ResourceFileCheck::faultOf(QByteArray()), Fault::Empty);
}

// The station's preview and the theme page say in words what is wrong with
// a theme's file, for every kind of damage; never the system's error of a
// read that failed, and nothing is registered.
TEST(ResourceFileCheck, ADamagedThemeIsRefusedInWordsThatNameTheFault)
{
    QFile built(TestSupport::builtPath(TOUCH_STANDARD_THEME) + QStringLiteral("/theme.rcc"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray shipped = built.readAll();
    QByteArray twentyFlipped = shipped;
    // The shipped theme's blocks lie between the header and its names.
    const qsizetype dataStart = qFromBigEndian<quint32>(shipped.constData() + 12);
    const qsizetype namesStart = qFromBigEndian<quint32>(shipped.constData() + 16);
    // The last flip is at 40 + 19 * 97 = 1883 bytes into the data, below the 1940 asked for here,
    // so all twenty hit file contents and leave the names alone.
    ASSERT_LT(dataStart + 20 * 97, namesStart);
    for (int i = 0; i < 20; ++i)
        twentyFlipped[dataStart + 40 + i * 97] = char(twentyFlipped[dataStart + 40 + i * 97] ^ 0xFF);
    const QString prefix = QStringLiteral("The theme \"Tree\" cannot be used: ");
    const struct
    {
        const char* what;
        QByteArray bytes;
        // Where the fault found depends on what the damage happens to hit, the exact words are
        // left open and just the prefix and the absence of the system's error are checked.
        QString said; // empty: any words but the system's
    } cases[] = {
        {"empty", QByteArray(), prefix + QStringLiteral("its file theme.rcc is empty.")},
        {"cut", shipped.left(shipped.size() / 2), {}},
        // Its stream's header flipped: no zlib stream.
        {"a zlib block flipped",
         compressedFile(QByteArray(qCompress(WindowText)).replace(4, 2, "\xff\xff"), ZlibFlag).bytes,
         prefix + QStringLiteral("the theme file is damaged: a compressed block does not unpack (theme.rcc).")},
        {"a block unpacking to more than stated",
         compressedFile(
             [] {
                 QByteArray block = qCompress(WindowText);
                 // The block claims 510 bytes and unpacks to 1020.
                 putU32(block, 0, quint32(WindowText.size() / 2));
                 return block;
             }(),
             ZlibFlag)
             .bytes,
         prefix
             + QStringLiteral("the theme file is damaged: a compressed block unpacks to more than it states "
                              "(theme.rcc).")},
        {"a block unpacking to another size",
         compressedFile(
             [] {
                 QByteArray block = qCompress(WindowText);
                 // The block claims 2040 bytes and unpacks to 1020, so the stream ends well before
                 // the stated size is reached.
                 putU32(block, 0, quint32(WindowText.size() * 2));
                 return block;
             }(),
             ZlibFlag)
             .bytes,
         prefix
             + QStringLiteral("the theme file is damaged: a compressed block unpacks to another size than it "
                              "states (theme.rcc).")},
        {"twenty bytes of the shipped theme flipped", twentyFlipped, {}},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, id and library, so that no theme loaded for an earlier
        // case can answer for this one.
        QTemporaryDir folder;
        const QUuid id = QUuid::createUuid();
        QFile manifest(folder.filePath(QStringLiteral("theme.json")));
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
        manifest.write(
            QStringLiteral(R"({"status": "release", "uuid": "%1", "name": "Tree"})").arg(id.toString()).toUtf8());
        manifest.close();
        QFile resources(folder.filePath(QStringLiteral("theme.rcc")));
        ASSERT_TRUE(resources.open(QIODevice::WriteOnly));
        // For the empty case this writes nothing, but opening has created the file, so the theme
        // has a resource file of zero bytes rather than none.
        resources.write(c.bytes);
        resources.close();
        QTemporaryDir scratch;
        ThemeLibrary themes{false, scratch.path()};
        // The folder has to load in each case; otherwise the check would have no theme named
        // "Tree" to speak of.
        ASSERT_TRUE(themes.loadThemeFolder(folder.path())) << c.what;
        ThemeCheck check(themes);
        const QString said = check.problem(id);
        EXPECT_TRUE(said.startsWith(prefix)) << c.what << ": " << said.toStdString();
        // "Input/output" is how the system words a failed read. Its absence shows that the fault
        // was put into the program's own words.
        EXPECT_FALSE(said.contains(QStringLiteral("Input/output"))) << c.what << ": " << said.toStdString();
        if (!c.said.isEmpty())
            EXPECT_EQ(said.toStdString(), c.said.toStdString()) << c.what;
    }
}

} // namespace ResourceFileCheckTestFile
