/*
 * Runs the file helpers against real files and folders in a temporary directory that each disk
 * test creates for itself, and checks both the returned value and what is left on disk. Most disk
 * tests build their input with writeFile or makeTree, call one helper and read the result back
 * through readFile or QFileInfo. The name, path and error-text helpers are checked with tables of
 * input and expected output. Where a helper would print a message or start a program, a test swaps
 * in a recording function that stores its input in globals, and puts the previous one back before
 * checking them.
 */
#include "os/file_system.h"

#include "pellin_core/diagnostics.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <unistd.h>

namespace FileSystemTestFile {

// Creates the parent folders first, so a test can name a nested path directly. The assertion
// returns from this helper alone: the calling test carries on after a failed open, though it is
// marked as failed.
void writeFile(const QString& path, const QByteArray& bytes = "data")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison can
// tell an absent file from an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A tree with a hidden file, a nested folder and a read-only file.
void makeTree(const QString& root)
{
    writeFile(root + "/a.txt", "a");
    writeFile(root + "/.hidden", "h");
    writeFile(root + "/sub/b.txt", "b");
    writeFile(root + "/sub/deeper/readonly.txt", "r");
    QFile::setPermissions(root + "/sub/deeper/readonly.txt", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
}

// The sink is a plain function pointer without a context argument, so the text goes to a global.
// Each message replaces the one before it.
std::string g_lastDebugPrint;
void captureDebugPrint(const char* text)
{
    g_lastDebugPrint = text;
}

QString g_startedProgram;
QStringList g_startedArguments;
// Counts calls since the test last set it to zero. The program and arguments above are not
// cleared, so they mean something only once this count shows that a start took place.
int g_starts = 0;
// Stands in for the real process starter: it notes the request, starts nothing and reports
// success.
bool recordStart(const QString& program, const QStringList& arguments)
{
    g_startedProgram = program;
    g_startedArguments = arguments;
    ++g_starts;
    return true;
}

TEST(RemovePath, RemovesTreesWithOrWithoutTheTopFolder)
{
    TestSupport::TempDir dir;
    const QString root = dir.file("tree");
    makeTree(root);
    // With true as the second argument the folder is emptied but stays; with false, as further
    // down, the folder goes as well.
    ASSERT_TRUE(removePath(root, true));
    EXPECT_TRUE(QFileInfo(root).isDir());
    // The filter names hidden and system entries because the default one skips them, and a
    // left-over .hidden would then go unnoticed.
    EXPECT_TRUE(QDir(root).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // Rebuilding in the same place relies on the first removal having deleted readonly.txt, since
    // an ordinary user could not open that file for writing again.
    makeTree(root);
    ASSERT_TRUE(removePath(root, false));
    EXPECT_FALSE(QFileInfo::exists(root));

    writeFile(dir.file("single.txt"));
    QFile::setPermissions(dir.file("single.txt"), QFileDevice::ReadOwner);
    EXPECT_TRUE(removePath(dir.file("single.txt"), false));
    EXPECT_FALSE(QFileInfo::exists(dir.file("single.txt")));

    // A path that does not exist counts as a failure in both modes, not as a removal with nothing
    // to do.
    EXPECT_FALSE(removePath(dir.file("missing"), false));
    EXPECT_FALSE(removePath(dir.file("missing"), true));
}

TEST(RemovePath, RemovesLinksWithoutTouchingTheirTargets)
{
    TestSupport::TempDir dir;
    const QString outside = dir.file("outside");
    writeFile(outside + "/keep.txt", "keep");
    // The missing write permission serves as a marker: a removal that made entries writable
    // through the link would show up in the last check.
    QFile::setPermissions(outside + "/keep.txt", QFileDevice::ReadOwner);
    const QString root = dir.file("tree");
    QDir().mkpath(root);
    // Three kinds of link are covered: to a folder, which must not be walked into, to a file, and
    // to nothing. The last is easily missed, because QFileInfo::exists follows links and reports a
    // dangling one as absent.
    ASSERT_TRUE(QFile::link(outside, root + "/folder-link"));
    ASSERT_TRUE(QFile::link(outside + "/keep.txt", root + "/file-link"));
    ASSERT_TRUE(QFile::link(dir.file("nowhere"), root + "/dangling"));

    ASSERT_TRUE(removePath(root, false));
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_EQ(readFile(outside + "/keep.txt"), "keep");
    // The link's target keeps its permissions.
    EXPECT_FALSE(QFileInfo(outside + "/keep.txt").permissions() & QFileDevice::WriteOwner);
}

TEST(RemovePath, RefusesRelativePaths)
{
    TestSupport::TempDir dir;
    writeFile(dir.file("victim/inside.txt"));
    const QString previous = QDir::currentPath();
    // From this folder "victim" names a real directory, so a false result has to come from the
    // refusal and not from a path that leads nowhere.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const auto previousSink = Pellin::setDebugPrintSink(captureDebugPrint);
    g_lastDebugPrint.clear();

    const bool removed = removePath("victim", false);
    const bool removedEmpty = removePath(QString(), false);

    // The sink and the current directory belong to the whole process, so both go back before the
    // checks and later tests are not affected.
    Pellin::setDebugPrintSink(previousSink);
    QDir::setCurrent(previous);

    EXPECT_FALSE(removed);
    EXPECT_FALSE(removedEmpty);
    EXPECT_TRUE(QFileInfo::exists(dir.file("victim/inside.txt")));
    EXPECT_NE(g_lastDebugPrint.find("Tried to delete non-absolute path"), std::string::npos) << g_lastDebugPrint;
}

TEST(RemovePath, StopsAtTheFirstEntryThatStays)
{
    // The superuser can delete entries from a folder without write permission, so the removal
    // below would succeed and the test would fail for no good reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    TestSupport::TempDir dir;
    const QString locked = dir.file("tree/locked");
    writeFile(locked + "/stuck.txt");
    // Deleting an entry needs write permission on its folder, not on the entry itself. Read and
    // execute stay on, so the folder can still be listed and entered while stuck.txt cannot be
    // unlinked.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(removePath(dir.file("tree"), false));
    EXPECT_TRUE(QFileInfo::exists(locked + "/stuck.txt"));
    // Gives write permission back so that the temporary tree can be deleted after the test.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(CopyPath, CopiesTreesAndFiles)
{
    TestSupport::TempDir dir;
    const QString source = dir.file("source");
    makeTree(source);
    // No file lies in this folder, so it reaches the copy only if folders are created for their
    // own sake and not just on the way to a file.
    QDir().mkpath(source + "/empty");

    // Neither "copy" nor "copy/nested" exists yet, so the call also has to create the missing
    // parent of the destination.
    ASSERT_TRUE(copyPath(source, dir.file("copy/nested"), true));
    EXPECT_EQ(readFile(dir.file("copy/nested/a.txt")), "a");
    EXPECT_EQ(readFile(dir.file("copy/nested/.hidden")), "h");
    EXPECT_EQ(readFile(dir.file("copy/nested/sub/b.txt")), "b");
    EXPECT_EQ(readFile(dir.file("copy/nested/sub/deeper/readonly.txt")), "r");
    EXPECT_TRUE(QFileInfo(dir.file("copy/nested/empty")).isDir());

    EXPECT_TRUE(copyPath(source + "/a.txt", dir.file("a-copy.txt"), true));
    EXPECT_EQ(readFile(dir.file("a-copy.txt")), "a");
    // A missing source fails before anything is created at the destination.
    EXPECT_FALSE(copyPath(dir.file("missing"), dir.file("never"), true));
    EXPECT_FALSE(QFileInfo::exists(dir.file("never")));
}

TEST(CopyPath, ExistingFilesFailOnlyWhenStoppingAtTheFirstFailure)
{
    TestSupport::TempDir dir;
    writeFile(dir.file("source/clash.txt"), "new");
    writeFile(dir.file("source/other.txt"), "other");
    writeFile(dir.file("target/clash.txt"), "old");

    // A single file whose destination exists fails with either flag. For a folder, false means
    // carrying on past the clash: the call returns true although clash.txt was not copied, the old
    // content stays and other.txt still arrives. A true result in this mode therefore does not
    // prove that every file was copied.
    EXPECT_FALSE(copyPath(dir.file("source/clash.txt"), dir.file("target/clash.txt"), true));
    EXPECT_FALSE(copyPath(dir.file("source/clash.txt"), dir.file("target/clash.txt"), false));
    EXPECT_TRUE(copyPath(dir.file("source"), dir.file("target"), false));
    EXPECT_EQ(readFile(dir.file("target/clash.txt")), "old");
    EXPECT_EQ(readFile(dir.file("target/other.txt")), "other");
}

TEST(CopyPath, NeverWalksIntoItself)
{
    TestSupport::TempDir dir;
    const QString source = dir.file("source");
    writeFile(source + "/a.txt", "a");
    // A link back to its own folder would make a following copy endless.
    ASSERT_TRUE(QFile::link(source, source + "/loop"));

    ASSERT_TRUE(copyPath(source, dir.file("copy"), true));
    EXPECT_EQ(readFile(dir.file("copy/a.txt")), "a");
    // The link is copied as a link. Had it been followed, the copy would hold a folder here.
    EXPECT_TRUE(QFileInfo(dir.file("copy/loop")).isSymLink());

    // A destination inside the source is not copied into itself again.
    ASSERT_TRUE(copyPath(dir.file("copy"), dir.file("copy/inner"), true));
    EXPECT_EQ(readFile(dir.file("copy/inner/a.txt")), "a");
    // The destination lies in the tree being walked, so the walk has to leave it out; otherwise
    // inner would turn up again inside itself.
    EXPECT_FALSE(QFileInfo::exists(dir.file("copy/inner/inner")));
}

TEST(MakeUniqueFolder, TakesTheFirstFreeNumber)
{
    TestSupport::TempDir dir;
    QDir().mkpath(dir.file("job"));
    QDir().mkpath(dir.file("job0"));
    // The bare name is tried first, then numbers from 0 upwards. With job and job0 taken, the
    // result is job1, and the folder already exists when the call returns.
    const QString made = makeUniqueFolder("job", dir.path());
    EXPECT_EQ(made, QDir(dir.path()).absoluteFilePath("job1"));
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(makeUniqueFolder("fresh", dir.path()), QDir(dir.path()).absoluteFilePath("fresh"));

    // A missing parent is not created; the null string is how the caller learns of the failure.
    EXPECT_TRUE(makeUniqueFolder("job", dir.file("no/such/parent")).isNull());

    // The system's temporary folder is shared with other programs, so a random name makes sure
    // that the bare name is free and the expected path can be known beforehand.
    const QString base = "kivorra-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString inTemp = makeUniqueFolder(base, QString());
    EXPECT_EQ(inTemp, QDir(QDir::tempPath()).absoluteFilePath(base));
    // This folder lies outside the test's own directory, so it has to be removed by hand.
    EXPECT_TRUE(QDir().rmdir(inTemp));
}

TEST(FileNames, ForbiddenCharacters)
{
    struct Row
    {
        QString name;
        bool valid;
        QString sanitised;
    };
    // Validity concerns forbidden characters alone, while sanitising also drops one leading dot:
    // "..x" is valid yet becomes ".x", and ".a:b" loses its dot before the colon turns into "_".
    // Each bad character gets its own replacement, so the five between "B2" and "x" give five
    // underscores. A NUL in front becomes "_", and the dot after it is no longer leading and
    // stays.
    const Row rows[] = {
        {"plain name.txt", true, "plain name.txt"},
        {".a:b", false, "a_b"},
        {"..x", true, ".x"},
        {"a\\b/c?d|e*f^g<h>i:j\"k", false, "a_b_c_d_e_f_g_h_i_j_k"},
        {"caf\u00e9 #1", true, "caf\u00e9 #1"},
        {"/", false, "_"},
        // Control characters and NUL are replaced like the others.
        {QStringLiteral("A1\tB2\r\n") + QChar(0) + QChar(0x1F) + QChar(0x7F) + "x", false, "A1_B2_____x"},
        {QString(QChar(0)) + ".upload", false, "_.upload"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(isValidFileName(row.name), row.valid);
        QString name = row.name;
        QString& returned = sanitiseFileName(name, u'_');
        // The name is changed in place and the same object is returned, so calls can be chained.
        // makeSafeFileName must agree with it but leaves its input alone.
        EXPECT_EQ(&returned, &name);
        EXPECT_EQ(name, row.sanitised);
        EXPECT_EQ(FileSystem::makeSafeFileName(row.name, u'_'), row.sanitised);
    }
}

TEST(FileNames, InvalidCharacterRuns)
{
    struct Row
    {
        QString name;
        bool invalid;
        QString replaced;
    };
    // Unlike sanitiseFileName, this pair collapses a whole run into one replacement: two spaces
    // become one "_", and so do the three characters "é!!". It is also stricter, as spaces and
    // accented letters count as invalid.
    const Row rows[] = {
        {"a b  c", true, "a_b_c"},
        {"Report-2024_v1.2", false, "Report-2024_v1.2"},
        {"caf\u00e9!!", true, "caf_"},
        {"", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(Pellin::hasFileNameInvalidChars(row.name), row.invalid);
        QString name = row.name;
        Pellin::replaceInvalidFileNameChars(name, "_");
        EXPECT_EQ(name, row.replaced);
    }
}

TEST(FileNames, CreateUniqueFileNameCountsInBrackets)
{
    TestSupport::TempDir dir;
    // The call only works out a name and creates nothing, so the test writes each file itself
    // before it expects the next number. Counting starts at 1, and the extension may come with or
    // without its dot.
    EXPECT_EQ(Pellin::createUniqueFileName("photo", "png", dir.path()), "photo.png");
    writeFile(dir.file("photo.png"));
    EXPECT_EQ(Pellin::createUniqueFileName("photo", "png", dir.path()), "photo(1).png");
    EXPECT_EQ(Pellin::createUniqueFileName("photo", ".png", dir.path()), "photo(1).png");
    writeFile(dir.file("photo(1).png"));
    EXPECT_EQ(Pellin::createUniqueFileName("photo", "png", dir.path()), "photo(2).png");
    EXPECT_EQ(Pellin::createUniqueFileName("photo", ".png", dir.path()), "photo(2).png");

    writeFile(dir.file("notes"));
    // With no extension, no dot is added after the number.
    EXPECT_EQ(Pellin::createUniqueFileName("notes", QString(), dir.path()), "notes(1)");
    // A dangling link holds its name too.
    ASSERT_TRUE(QFile::link(dir.file("nowhere"), dir.file("link.txt")));
    EXPECT_EQ(Pellin::createUniqueFileName("link", "txt", dir.path()), "link(1).txt");
    // Without the folder nothing is checked.
    EXPECT_EQ(Pellin::createUniqueFileName("photo", "png", dir.file("missing")), "photo.png");
}

TEST(FileNames, AStoredPathShowsOnlyItsFileNameFromAnySystem)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } rows[] = {
        {"/home/ana/Pictures/floor.png", "floor.png"},
        {"C:\\Users\\Ana\\Pictures\\floor plan.png", "floor plan.png"},
        {"\\\\server\\share/mixed\\floor.png", "floor.png"},
        {"floor.png", "floor.png"},
        {"/home/ana/Pictures/", "Pictures"},
        {"C:\\plans\\\\", "plans"},
        {"/", ""},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Pellin::storedFileName(QString::fromUtf8(row.stored)), QString::fromUtf8(row.shown)) << row.stored;
}

TEST(FileErrors, TextsOfTheFileDeviceCodes)
{
    // The position in this list is the error code, so the order has to follow the values of
    // QFileDevice::FileError from 0 to 14.
    const char* const texts[] = {
        "No error occurred",
        "An error occurred when reading from the file",
        "An error occurred when writing to the file",
        "A fatal error occurred",
        "Out of resources",
        "The file could not be opened",
        "The operation was aborted",
        "A timeout occurred",
        "An unspecified error occurred",
        "The file could not be removed",
        "The file could not be renamed",
        "The position in the file could not be changed",
        "The file could not be resized",
        "The file could not be accessed",
        "The file could not be copied",
    };
    for (int code = 0; code < int(std::size(texts)); ++code)
        EXPECT_EQ(Pellin::getFileErrorString(code), QString::fromLatin1(texts[code])) << code;
    // Ties the end of the list to the Qt enumeration. The next two lines step just outside the
    // range on either side, to 15 and -1.
    EXPECT_EQ(Pellin::getFileErrorString(QFileDevice::CopyError), "The file could not be copied");
    EXPECT_EQ(Pellin::getFileErrorString(15), "Unknown error");
    EXPECT_EQ(Pellin::getFileErrorString(-1), "Unknown error");
}

// A failed file operation's system error, as the user reads it: what happened
// and what to do, never the bare number.
TEST(FileErrors, SystemErrorNumbersSayWhatHappenedInWords)
{
    const struct
    {
        int error;
        const char* text;
    } cases[] = {
        {ENOSPC, "The disk is full. Free some space on it, or choose another disk."},
        {EDQUOT, "Your disk quota is used up. Free some space, or choose another disk."},
        {EACCES, "Permission denied: your account may not use this file or folder. Choose another place, or ask for "
                 "access."},
        {EPERM, "Permission denied: your account may not use this file or folder. Choose another place, or ask for "
                "access."},
        {EROFS, "The disk is read-only. Choose another disk."},
        {ENOENT, "The file or folder does not exist."},
        {EIO, "The disk could not be read or written. Check the disk, or choose another one."},
        {ENAMETOOLONG, "The name or the path of the file is too long."},
        {EMFILE, "Too many files are open. Close some programs and try again."},
        // Without a text of its own: the system's description, in words.
        {EHOSTDOWN, "The system reported: Host is down."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const QString text = Pellin::getSystemErrorString(c.error);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_FALSE(text.contains(QString::number(c.error))) << "no bare number";
    }
}

TEST(RevealInFinder, StartsTheFileManagerWithAnArgumentList)
{
    TestSupport::TempDir dir;
    // Quotes, a semicolon, a command substitution and backticks would each change the meaning of a
    // shell command, so the path has to travel as one list item and arrive unaltered.
    const QString folder = dir.file("it's \"here\"; $(rm -rf x) `y`");
    const QString file = folder + "/plan one.png";
    writeFile(file);

    const auto previous = Pellin::setDetachedStarter(recordStart);
    g_starts = 0;
    revealInFinder(file);
    // Restored before the assertion below, which leaves the test at once when it fails and would
    // otherwise keep the recorder installed.
    Pellin::setDetachedStarter(previous);

    ASSERT_EQ(g_starts, 1);
#if defined(Q_OS_MACOS)
    EXPECT_EQ(g_startedProgram, "osascript");
    EXPECT_EQ(g_startedArguments, Pellin::getFinderRevealArguments(file));
#else
    EXPECT_EQ(g_startedProgram, "xdg-open");
    // Here the containing folder is opened, because xdg-open on the file itself would open the
    // picture in its viewer.
    EXPECT_EQ(g_startedArguments, QStringList{QFileInfo(folder).absoluteFilePath()});
#endif
}

TEST(RevealInFinder, FinderScriptQuotesThePath)
{
    // Inside the AppleScript string each quote and each backslash of the path gets a backslash in
    // front. Only the argument list is built, so the check runs on any platform.
    const QStringList expected = {
        "-e", "tell application \"Finder\"",
        "-e", "activate",
        "-e", "select POSIX file \"/Users/me/a \\\"b\\\" c\\\\d.png\"",
        "-e", "end tell",
    };
    EXPECT_EQ(Pellin::getFinderRevealArguments("/Users/me/a \"b\" c\\d.png"), expected);
}

} // namespace FileSystemTestFile
