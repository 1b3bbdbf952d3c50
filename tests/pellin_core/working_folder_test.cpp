// The working folder of an open project: naming, locking, unpacking, atomic
// saving, pruning of abandoned folders and removal at the end.

#include "pellin_core/framework/working_folder.h"
#include "pellin_core/io/file_archive.h"
#include "support/hostile_tar.h"
#include "support/temp_dir.h"
#include "support/without_file_access_override.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WorkingFolderTestFile {

// A project file here is the 4 bytes "TEST" and a tar.gz of the folder.
class TestFolder : public WorkingFolder
{
public:
    // With keep false the working folder goes when the object does; with keep true it stays on
    // disk and only the lock is let go. Tests that look into a folder again through a later object
    // therefore pass true.
    TestFolder(const QString& root, const QUuid& uuid, bool keep = false)
        : WorkingFolder(keep, 6)
        , root(root)
        , uuid(uuid)
    {
    }

    QUuid projectUuid() const override { return uuid; }
    QString projectsRootFolder() const override { return root; }
    // The stamp file holds decimal seconds since 1970, so "1003" reads as 00:16:43 on 1 January
    // 1970 UTC. A folder without a readable stamp gives an invalid date, and the pruning test
    // counts such a folder as undated.
    QDateTime workingFolderTimestamp(const QString& folder) const override
    {
        QFile stamp(folder + QStringLiteral("/stamp"));
        if (!stamp.open(QIODevice::ReadOnly))
            return QDateTime();
        return QDateTime::fromSecsSinceEpoch(stamp.readAll().toLongLong(), Qt::UTC);
    }
    // Counting the question apart from its answer lets a test tell an open that was refused
    // outright (count 0) from one that asked and was declined (count 1).
    bool confirmBreakLock() override
    {
        ++breakLockQuestions;
        return allowBreak;
    }
    bool writeFileHeader(QIODevice& device) override { return device.write("TEST", 4) == 4; }
    // Returns the length of the header, 4, or -1 with a text in error. A file shorter than four
    // bytes reads as fewer bytes, so it fails the same comparison as a wrong header.
    int readFileHeader(QIODevice& device, QString& error) override
    {
        if (device.read(4) != "TEST") {
            error = QStringLiteral("bad header");
            return -1;
        }
        return 4;
    }
    bool saveContents(QIODevice& device, QString& error, ProgressHandler*) override
    {
        // Fails before any byte of the body is written, so the caller's handling of a save that
        // breaks off after the header can be tested.
        if (failContents) {
            error = QStringLiteral("contents failed");
            return false;
        }
        FileArchive archive;
        const bool ok = archive.open(FileArchive::Write, device, FileArchive::TarGz)
            && archive.addFile(folderPath() + QStringLiteral("/member.txt"), QStringLiteral("member.txt"));
        // close() stands first so that it runs even when adding the member failed; with the
        // operands swapped, a false ok would skip it. Either failure makes the whole save fail.
        return archive.close() && ok;
    }

    // Counts how often a folder is made ready and then does the real work of the base class. A
    // count of 0 after a refused open shows that the folder's contents were left alone.
    bool clearCachedData(const QString& folder, QString& error) override
    {
        ++preparedFolders;
        return WorkingFolder::clearCachedData(folder, error);
    }

    using WorkingFolder::pruneOrphans;

    QString root;
    QUuid uuid;
    bool allowBreak = false;
    bool failContents = false;
    int breakLockQuestions = 0;
    int preparedFolders = 0;
};

// Makes the parent folders too, and replaces a file that is already there. It returns void because
// ASSERT_TRUE needs that; a failed assertion leaves only this helper, and the calling test runs
// on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array, so a comparison with expected text
// fails for either.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WorkingFolderTest : public ::testing::Test
{
protected:
    // Has to stay above root: members are initialised in the order they are declared, and root is
    // built from temp.path().
    TestSupport::TempDir temp;
    // Ends in a slash because the tests append folder names to it directly. It lies inside the
    // temporary folder but is not created here; a test that lists it before any project was opened
    // makes it first.
    QString root = temp.path() + QStringLiteral("/projects/");
    QUuid uuid = QUuid::fromString(QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));

    // Saves a project file holding one member with the given text.
    QString makeProjectFile(const QString& name, const QByteArray& text)
    {
        // The object is destroyed on return, which removes its working folder and releases its
        // locks. The caller can therefore open the new file at once, and several calls in a row
        // can share the same uuid.
        TestFolder source(root, uuid);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns a QString.
        EXPECT_TRUE(source.open(uuid, QString(), nullptr));
        writeFile(source.folderPath() + QStringLiteral("/member.txt"), text);
        const QString path = temp.file(name);
        EXPECT_TRUE(source.save(path, nullptr)) << source.errorText().toStdString();
        return path;
    }

    // The file's folder is held by a running owner: its lock cannot be
    // broken, so breaking it is not offered whatever the user would answer;
    // the open fails, says where the project is open (the holder's process
    // and computer) and prepares nothing.
    void expectHeldElsewhere(const QString& path, qint64 holder)
    {
        // The whole sentence is compared, with the process id in place of %1 and the computer's
        // name in place of %2, so a wrong holder fails the test as surely as a wrong wording.
        const QString where = QStringLiteral("The project is open in another running copy of the program (process "
                                             "%1 on %2). Close it there to open it here.")
                                  .arg(holder)
                                  .arg(QSysInfo::machineHostName());
        for (const bool allowBreak : {false, true}) {
            // A fresh object for each answer starts its counters at 0, so the checks below belong
            // to this one attempt.
            TestFolder opening(root, QUuid(), true);
            opening.allowBreak = allowBreak;
            EXPECT_EQ(opening.extractFrom(path, nullptr), WorkingFolder::ExtractFailed);
            EXPECT_EQ(opening.breakLockQuestions, 0);
            EXPECT_EQ(opening.errorText(), where);
            EXPECT_FALSE(opening.isLocked());
            EXPECT_EQ(opening.preparedFolders, 0);
        }
    }
};

TEST(WorkingFolderName, UnsavedAndSavedProjects)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));
    // A project without a file is named by its identity alone: 36 characters and two braces, 38 in
    // all.
    EXPECT_EQ(WorkingFolder::folderName(QString(), uuid), QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));
    // The digest is taken over the text of the path, so the file need not exist. Its 32 hex digits
    // after a dash bring the name to 71 characters, and one project saved at two paths gets two
    // folders.
    const QString md5 = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("C:/sites/hall.tarnel"), QCryptographicHash::Md5).toHex());
    EXPECT_EQ(WorkingFolder::folderName(QStringLiteral("C:/sites/hall.tarnel"), uuid),
              QStringLiteral("{12345678-1234-5678-9abc-def012345678}-") + md5);
    // The two separators name the same folder.
    EXPECT_EQ(WorkingFolder::folderName(QStringLiteral("C:\\sites\\hall.tarnel"), uuid),
              WorkingFolder::folderName(QStringLiteral("C:/sites/hall.tarnel"), uuid));
}

TEST_F(WorkingFolderTest, OpenMakesALockedFolderThatGoesWithTheObject)
{
    // Kept outside the inner block because the path is still needed after the project object,
    // which could give it, is gone.
    QString folder;
    {
        TestFolder project(root, uuid);
        ASSERT_TRUE(project.open(uuid, QString(), nullptr));
        folder = project.folderPath();
        EXPECT_EQ(folder, root + uuid.toString(QUuid::WithBraces));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/.lock")));
        EXPECT_TRUE(project.isLocked());
    }
    // The project was made with keep at its default, false, and never got a file path, so its end
    // removes the folder together with the lock file in it.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(WorkingFolderTest, SaveThenExtractGivesTheSameMembers)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "hello");
    EXPECT_TRUE(readFile(path).startsWith("TEST"));

    // The null uuid stands for a caller that does not yet know which project the file holds. The
    // expected folder name below is built from the path and that same null uuid.
    TestFolder opened(root, QUuid(), true);
    ASSERT_EQ(opened.extractFrom(path, nullptr), WorkingFolder::Extracted) << opened.errorText().toStdString();
    EXPECT_EQ(opened.folderPath(), root + WorkingFolder::folderName(path, QUuid()));
    EXPECT_EQ(opened.filePath(), path);
    // The text went from the source folder through the tar.gz into a different folder, since the
    // source worked under its uuid alone and was removed before this open.
    EXPECT_EQ(readFile(opened.folderPath() + QStringLiteral("/member.txt")), QByteArray("hello"));
}

TEST_F(WorkingFolderTest, MissingFileAndBadHeaderFailWithTheirTexts)
{
    TestFolder project(root, uuid);
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("none.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_EQ(project.errorText(), QStringLiteral("File doesn't exist"));

    writeFile(temp.file(QStringLiteral("bad.proj")), "XXXXrest");
    // Runs on the object that has just failed, so the text checked next must have replaced the
    // earlier one. It is the text readFileHeader() set, passed on unchanged.
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("bad.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_EQ(project.errorText(), QStringLiteral("bad header"));
}

// The text for each answer the system may give to opening a project file.
TEST(WorkingFolderOpenFailure, EachErrorNumberHasItsText)
{
    // Nothing exists at this path and nothing needs to: openFailureText() is given the error
    // number and the path, so answers that are hard to provoke, such as EIO, can be checked too.
    const QString path = QStringLiteral("/site/Atrium.proj");
    // Several numbers share a text: ENOENT and ENOTDIR both mean that there is no such file,
    // EACCES and EPERM both that permission is denied. The EIO text speaks of the disk and does
    // not name the file.
    const struct
    {
        int error;
        QString text;
    } cases[] = {
        {ENOENT, QStringLiteral("File doesn't exist")},
        {ENOTDIR, QStringLiteral("File doesn't exist")},
        {EISDIR, QStringLiteral("\"/site/Atrium.proj\" is a folder, not a project file")},
        {ENODEV, QStringLiteral("\"/site/Atrium.proj\" is not a project file")},
        {EACCES, QStringLiteral("\"/site/Atrium.proj\" cannot be read: permission denied")},
        {EPERM, QStringLiteral("\"/site/Atrium.proj\" cannot be read: permission denied")},
        {EIO, QStringLiteral("The disk could not be read or written. Check the disk, or choose another one.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(WorkingFolder::openFailureText(c.error, path), c.text);
    }
}

// Paths that cannot be opened as a project file, made for real: the reason
// the user reads is the one the system gives. The permission cases run
// without the superuser's exemption, so they hold when the tests run as root.
TEST_F(WorkingFolderTest, AnUnopenableFileIsReportedWithItsRealCause)
{
    const QString locked = temp.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // Has to be written before the folder loses its permissions further down; with mode 0 an
    // ordinary user could no longer create anything inside it.
    writeFile(locked + QStringLiteral("/inside.proj"), "TEST");
    writeFile(temp.file(QStringLiteral("unreadable.proj")), "TEST");
    writeFile(temp.file(QStringLiteral("plain.proj")), "TEST");
    ASSERT_TRUE(QDir().mkpath(temp.file(QStringLiteral("folder.proj"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(temp.file(QStringLiteral("pipe.proj"))).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(temp.file(QStringLiteral("unreadable.proj"))).constData(), 0), 0);
    // Without search permission on the folder the system refuses even to look up inside.proj,
    // although that file's own mode would allow reading. The mode is given back at the end of the
    // test.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);

    const auto quoted = [](const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); };
    // Each row pairs a path with the text the user must read and with the error number a plain
    // opening must give. The number is checked as well, so a row whose setup did not produce the
    // intended situation fails by itself.
    const struct
    {
        const char* name;
        QString path;
        QString text;
        // Zero: the plain opening succeeds (a folder, a named pipe).
        int systemError;
    } cases[] = {
        {"missing", temp.file(QStringLiteral("none.proj")), QStringLiteral("File doesn't exist"), ENOENT},
        {"below a file", temp.file(QStringLiteral("plain.proj/x.proj")), QStringLiteral("File doesn't exist"), ENOTDIR},
        {"folder", temp.file(QStringLiteral("folder.proj")),
         quoted(temp.file(QStringLiteral("folder.proj"))) + QStringLiteral(" is a folder, not a project file"), 0},
        {"named pipe", temp.file(QStringLiteral("pipe.proj")),
         quoted(temp.file(QStringLiteral("pipe.proj"))) + QStringLiteral(" is not a project file"), 0},
        {"no read permission", temp.file(QStringLiteral("unreadable.proj")),
         quoted(temp.file(QStringLiteral("unreadable.proj"))) + QStringLiteral(" cannot be read: permission denied"),
         EACCES},
        {"folder without search permission", locked + QStringLiteral("/inside.proj"),
         quoted(locked + QStringLiteral("/inside.proj")) + QStringLiteral(" cannot be read: permission denied"),
         EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder project(root, uuid);
        // Both results are carried out of the inner block, so the expectations run after the
        // permission override has been put back.
        int openError = 0;
        int result = -1;
        {
            // Lives only to the end of this block, so just the plain opening and extractFrom() run
            // without the exemption.
            const TestSupport::WithoutFileAccessOverride asUser;
            ASSERT_TRUE(asUser.holds());
            // The system's own answer to a plain opening of the path.
            const int plain = ::open(QFile::encodeName(c.path).constData(), O_RDONLY | O_NONBLOCK);
            // errno is copied at once, because a later system call may overwrite it.
            openError = plain < 0 ? errno : 0;
            if (plain >= 0)
                ::close(plain);
            result = project.extractFrom(c.path, nullptr);
        }
        EXPECT_EQ(openError, c.systemError);
        // A folder and a pipe can be opened for reading, so there is no error number to translate.
        // For those two rows only the text that extractFrom() itself reports is checked.
        if (c.systemError != 0) {
            EXPECT_EQ(WorkingFolder::openFailureText(openError, c.path), c.text);
        }
        EXPECT_EQ(result, WorkingFolder::ExtractFailed);
        EXPECT_EQ(project.errorText(), c.text);
        EXPECT_FALSE(project.isLocked());
    }
    ::chmod(QFile::encodeName(locked).constData(), 0700);
    ::chmod(QFile::encodeName(temp.file(QStringLiteral("unreadable.proj"))).constData(), 0600);
}

TEST_F(WorkingFolderTest, ABodyThatDoesNotUnpackFailsAndLeavesTheFile)
{
    // The header is right, so the open gets past readFileHeader() and fails in the body: gzip data
    // must begin with the bytes 1f 8b, and these are all 'z'.
    const QByteArray bytes = QByteArrayLiteral("TEST") + QByteArray(300, 'z');
    writeFile(temp.file(QStringLiteral("broken.proj")), bytes);
    TestFolder project(root, uuid);
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("broken.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_FALSE(project.errorText().isEmpty());
    EXPECT_FALSE(project.isLocked());
    // The whole 304 bytes are compared: an open that fails must not write to the project file.
    EXPECT_EQ(readFile(temp.file(QStringLiteral("broken.proj"))), bytes);
}

TEST_F(WorkingFolderTest, ALinkInsideTheBodyFailsTheOpen)
{
    const QString content = temp.file(QStringLiteral("content"));
    QDir().mkpath(content);
    // The link is made in a folder that is then packed, as tar stores a link as an entry of its
    // own and does not replace it with the file it points to.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), content + QStringLiteral("/passwd")));
    QProcess tar;
    // Uses the system's tar, since the test's own saveContents() packs just one plain member. The
    // -C option with "." keeps the names in the archive relative to the folder.
    tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), temp.file(QStringLiteral("body.tgz")),
                                      QStringLiteral("-C"), content, QStringLiteral(".")});
    ASSERT_TRUE(tar.waitForFinished());
    ASSERT_EQ(tar.exitCode(), 0);
    writeFile(temp.file(QStringLiteral("link.proj")),
              QByteArrayLiteral("TEST") + readFile(temp.file(QStringLiteral("body.tgz"))));

    TestFolder project(root, uuid, true);
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("link.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_EQ(project.errorText(), QStringLiteral("The project file holds entries other than files and folders."));
    // isSymLink() looks at the entry itself. A check for existence would follow the link and
    // report on its target instead.
    EXPECT_FALSE(QFileInfo(project.folderPath() + QStringLiteral("/passwd")).isSymLink());
}

TEST_F(WorkingFolderTest, AFileUnpackingBeyondItsBoundsFailsWithItsTextAndNoLock)
{
    // A thousand equal bytes compress to far fewer, so a limit of 999 can only be exceeded when
    // the unpacked data is counted, not the size of the project file.
    const QString path = makeProjectFile(QStringLiteral("big.proj"), QByteArray(1000, 'x'));
    struct Case
    {
        std::uint64_t entries;
        std::uint64_t bytes;
        bool opens;
    };
    // The member alone is 1000 bytes; the defaults (0) take the disk's room.
    for (const Case& bound : {Case{0, 999, false}, Case{0, 1000, true}, Case{0, 0, true}}) {
        // The bound itself is allowed: 1000 bytes fail against 999 and pass against 1000. The
        // value 0 is no limit of zero bytes, as the last case opens.
        SCOPED_TRACE(bound.bytes);
        // Made anew for each case. The one before is destroyed at the end of its turn, which frees
        // the locks on the same file and folder for the next.
        TestFolder project(root, uuid);
        project.setUnpackLimits(bound.entries, bound.bytes);
        const int result = project.extractFrom(path, nullptr);
        EXPECT_EQ(result, bound.opens ? WorkingFolder::Extracted : WorkingFolder::ExtractFailed);
        if (!bound.opens) {
            EXPECT_EQ(project.errorText(),
                      QStringLiteral("The project file unpacks to more files or data than the disk can take."));
            EXPECT_FALSE(project.isLocked());
        }
    }

    // Many small files: past the entry bound.
    const QString content = temp.file(QStringLiteral("many"));
    // Five files of one byte each are over the limit of 3 entries used below, while their data
    // stays tiny, so it is the number of entries that stops the unpacking.
    for (int i = 0; i < 5; ++i)
        writeFile(content + QStringLiteral("/f%1").arg(i), "x");
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), temp.file(QStringLiteral("many.tgz")),
                                      QStringLiteral("-C"), content, QStringLiteral(".")});
    ASSERT_TRUE(tar.waitForFinished());
    ASSERT_EQ(tar.exitCode(), 0);
    writeFile(temp.file(QStringLiteral("many.proj")),
              QByteArrayLiteral("TEST") + readFile(temp.file(QStringLiteral("many.tgz"))));
    TestFolder many(root, uuid);
    // Only the entry limit is set; the 0 leaves the limit on bytes at its default.
    many.setUnpackLimits(3, 0);
    EXPECT_EQ(many.extractFrom(temp.file(QStringLiteral("many.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_EQ(many.errorText(),
              QStringLiteral("The project file unpacks to more files or data than the disk can take."));
    // The object that failed is still alive here, so this open also shows that the failed attempt
    // let go of its locks. With the default limits the same file opens.
    TestFolder enough(root, uuid);
    EXPECT_EQ(enough.extractFrom(temp.file(QStringLiteral("many.proj")), nullptr), WorkingFolder::Extracted)
        << enough.errorText().toStdString();
}

TEST_F(WorkingFolderTest, ALockedFolderIsRefusedUnlessTheLockIsBroken)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    {
        // Declared in a block of its own so that its locks are released at the end of it; the
        // second half of the test needs a lock file that nobody holds.
        TestFolder first(root, QUuid(), true);
        ASSERT_EQ(first.extractFrom(path, nullptr), WorkingFolder::Extracted);

        // The lock of an instance that is still running: two instances never share a folder.
        expectHeldElsewhere(path, QCoreApplication::applicationPid());
        EXPECT_TRUE(first.isLocked());
    }

    // A lock file that names a running program of ours but that nothing
    // holds (a folder copied from elsewhere, a reused process id) is broken
    // once the user agrees.
    const QString folder = root + WorkingFolder::folderName(path, QUuid());
    // QLockFile records its owner as process id, program name and computer name, one to a line.
    // This text names the running test itself, so the owner looks alive although no lock is held
    // on the file.
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + "\n"
        + QCoreApplication::applicationName().toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    writeFile(folder + QStringLiteral("/.lock"), owner);
    // allowBreak is false by default, so the question is answered with no. The result is
    // LockNotBroken and not ExtractFailed, which keeps the user's refusal apart from an error.
    TestFolder declined(root, QUuid(), true);
    EXPECT_EQ(declined.extractFrom(path, nullptr), WorkingFolder::LockNotBroken);
    TestFolder breaking(root, QUuid(), true);
    breaking.allowBreak = true;
    EXPECT_EQ(breaking.extractFrom(path, nullptr), WorkingFolder::Extracted) << breaking.errorText().toStdString();
    // One open asks once, even though it has both the file and the working folder to lock.
    EXPECT_EQ(breaking.breakLockQuestions, 1);
}

TEST_F(WorkingFolderTest, AStaleLockIsTakenWithoutAsking)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    const QString folder = root + WorkingFolder::folderName(path, QUuid());
    // The lock written next names process 999999999, more than the highest id Linux gives out
    // (4194304), so no such process can be running. It also names this computer, because only here
    // can the absence of the process be checked.
    QDir().mkpath(folder);
    // A lock whose owner process has ended.
    writeFile(folder + QStringLiteral("/.lock"),
              "999999999\nkivorra\n" + QSysInfo::machineHostName().toUtf8() + "\n");

    TestFolder project(root, QUuid(), true);
    EXPECT_EQ(project.extractFrom(path, nullptr), WorkingFolder::Extracted) << project.errorText().toStdString();
    EXPECT_EQ(project.breakLockQuestions, 0);
}

TEST_F(WorkingFolderTest, AFailedSaveLeavesThePreviousFile)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "first");
    const QByteArray before = readFile(path);
    TestFolder project(root, uuid);
    ASSERT_TRUE(project.open(uuid, QString(), nullptr));
    // Set after the open and before the save, so the save has a sound project to work on and fails
    // only while the contents are written.
    project.failContents = true;
    EXPECT_FALSE(project.save(path, nullptr));
    EXPECT_EQ(project.errorText(), QStringLiteral("contents failed"));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList({QStringLiteral("site.proj")}));
}

TEST_F(WorkingFolderTest, PruningKeepsFiveDatedFoldersAndNoUndatedOnes)
{
    QDir().mkpath(root);
    // The stamps run from 1000 for dated0 to 1007 for dated7. The five newest are 1003 to 1007,
    // which is why dated3 to dated7 are expected to stay.
    for (int i = 0; i < 8; ++i)
        writeFile(root + QStringLiteral("dated%1/stamp").arg(i), QByteArray::number(1000 + i));
    for (int i = 0; i < 2; ++i)
        writeFile(root + QStringLiteral("undated%1/x").arg(i), "x");
    // A folder locked by a live process stays, dated or not.
    QDir().mkpath(root + QStringLiteral("inuse"));
    // Held by this test process until the end of the test, so the lock has a live owner while the
    // pruning runs.
    QLockFile inUse(root + QStringLiteral("inuse/.lock"));
    ASSERT_TRUE(inUse.tryLock(0));

    // Never opened: pruning needs neither a working folder nor a lock of its own.
    TestFolder project(root, uuid);
    project.pruneOrphans(root);
    // Sorted by name, so the comparison does not depend on the order in which the system lists
    // folders. Five dated folders remain beside "inuse", so the locked folder does not use up one
    // of the five places.
    QStringList left = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, QStringList({QStringLiteral("dated3"), QStringLiteral("dated4"), QStringLiteral("dated5"),
                                 QStringLiteral("dated6"), QStringLiteral("dated7"), QStringLiteral("inuse")}));
}

TEST_F(WorkingFolderTest, ANewFilePathRenamesTheFolderAtTheEnd)
{
    const QString path = temp.file(QStringLiteral("new.proj"));
    QString folder;
    {
        // keep is false, yet the contents survive: a project that has been given a file path has
        // its folder renamed at the end and not removed.
        TestFolder project(root, uuid);
        ASSERT_TRUE(project.open(uuid, QString(), nullptr));
        folder = project.folderPath();
        writeFile(folder + QStringLiteral("/member.txt"), "kept");
        // Records the path while the folder keeps its unsaved name. The folder moves when the
        // object is destroyed, so the new name is looked for only after this block.
        project.setFilePath(path);
        EXPECT_EQ(project.filePath(), path);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(readFile(root + WorkingFolder::folderName(path, uuid) + QStringLiteral("/member.txt")),
              QByteArray("kept"));
}

// Run as a child process by the tests below: takes the lock named in the
// environment, reports it on standard output and holds it until its standard
// input closes or it is killed.
TEST(WorkingFolderLockHolder, HoldsTheLockForItsParent)
{
    // In an ordinary run of the tests the variable is not set and the test skips itself; otherwise
    // it would sit waiting on the standard input of whoever started the run.
    const QString lockPath = qEnvironmentVariable("KIVORRA_TEST_HOLD_LOCK");
    if (lockPath.isEmpty())
        GTEST_SKIP() << "only run as a child of the working-folder tests";
    QLockFile lock(lockPath);
    // With a wait of 0 a lock that is already taken fails the child at once, and the parent sees
    // it end without the "locked" line.
    ASSERT_TRUE(lock.tryLock(0));
    std::fputs("locked\n", stdout);
    // Standard output to a pipe is buffered in full, so without the flush the line would stay in
    // this process while the parent waits for it.
    std::fflush(stdout);
    char buffer[16];
    // The parent sends nothing, so the read blocks until the pipe closes and then returns 0. The
    // function then ends normally and QLockFile removes the lock file, which a killed process
    // never gets to do.
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
}

// Another program instance holding a folder's lock: this test executable run
// again with only the holder test.
class LockHolder
{
public:
    explicit LockHolder(const QString& lockPath)
    {
        // Starts from a copy of the parent's environment, because setting an environment on
        // QProcess replaces the whole of it and the child would lose variables it may need to
        // start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVORRA_TEST_HOLD_LOCK"), lockPath);
        m_process.setProcessEnvironment(environment);
        // The child's error output goes straight to that of the parent, where its messages can be
        // read, while standard output stays a pipe for waitUntilLocked().
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=WorkingFolderLockHolder.*")});
    }
    ~LockHolder()
    {
        // False after kill(), which has already waited for the end; then nothing is left to do.
        if (m_process.state() != QProcess::NotRunning) {
            // Closing the child's standard input ends its reading loop, so it leaves normally and
            // gives the lock back. Killing it, after 10 seconds without an end, is the last
            // resort.
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool waitUntilLocked()
    {
        // The test framework prints its own lines to the same output, and "locked" may arrive in
        // two pieces. So everything read is collected and searched as a whole.
        while (!m_output.contains("locked\n")) {
            // The 60 seconds count anew for each wait, not for the whole loop. A child that ends
            // without reporting the lock also gives false here.
            if (!m_process.waitForReadyRead(60000))
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }
    // QProcess gives 0 once the process has ended, so ask while the child is running.
    qint64 processId() const { return m_process.processId(); }
    // Ends the way a crash does: the lock file stays behind.
    void kill()
    {
        m_process.kill();
        // Waiting also collects the ended child. Until then its process id would still count as
        // existing, and the lock it left could look as if its owner were alive.
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

using TestSupport::HostileTar;

TEST_F(WorkingFolderTest, AFolderHeldByAnotherInstanceIsNeverShared)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    const QString folder = root + WorkingFolder::folderName(path, QUuid());
    // Has to exist before the child starts: QLockFile does not create missing folders, and the
    // holder would fail to take the lock.
    QDir().mkpath(folder);
    LockHolder other(folder + QStringLiteral("/.lock"));
    ASSERT_TRUE(other.waitUntilLocked());

    // Another process holds it.
    expectHeldElsewhere(path, other.processId());
    // The lock file is still there after both refused attempts, so neither of them removed it on
    // its way out.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/.lock")));
}

TEST_F(WorkingFolderTest, TakingAHeldLockWaitsABoundedTimeThenFails)
{
    // The name for an empty path, which is the folder that open() uses for an unsaved project, so
    // the child holds exactly the lock the project will try to take.
    const QString folder = root + WorkingFolder::folderName(QString(), uuid);
    QDir().mkpath(folder);
    LockHolder other(folder + QStringLiteral("/.lock"));
    ASSERT_TRUE(other.waitUntilLocked());

    TestFolder project(root, uuid);
    // Shortens the wait for the lock so that the test does not take long. This must be set before
    // open(), which is where the waiting happens.
    project.setLockWaitTime(200);
    EXPECT_FALSE(project.open(uuid, QString(), nullptr));
    EXPECT_EQ(project.errorText(),
              QStringLiteral("The project's working folder is in use by another running copy of the program."));
    EXPECT_FALSE(project.isLocked());
    // The folder was not made by this attempt, so it stays for its owner.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/.lock")));
}

// The lock of the project file itself: one per file, whatever working folder
// each copy of the program uses and whichever path it came by.
class ProjectFileLockTest : public WorkingFolderTest
{
protected:
    // Another copy's projects root: another user's data folder, or a copy
    // whose folder names differ.
    QString otherRoot = temp.path() + QStringLiteral("/other/");

    // Tries to open the file as a second copy working under inRoot. The holder is an object in
    // this same process, so the expected text carries the test's own process id.
    void expectRefused(const QString& path, const QString& inRoot)
    {
        const QByteArray before = readFile(path);
        TestFolder second(inRoot, QUuid(), true);
        // Willing to break the lock, so the count of 0 below means that no question was put, not
        // that it was answered with no.
        second.allowBreak = true;
        EXPECT_EQ(second.extractFrom(path, nullptr), WorkingFolder::ExtractFailed);
        EXPECT_EQ(second.breakLockQuestions, 0) << "a lock its holder still holds is never offered";
        EXPECT_EQ(second.errorText(),
                  QStringLiteral("The project is open in another running copy of the program (process %1 on %2). "
                                 "Close it there to open it here.")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QSysInfo::machineHostName()));
        EXPECT_FALSE(second.isLocked());
        EXPECT_EQ(readFile(path), before);
    }
};

TEST_F(ProjectFileLockTest, AnOpenFileIsRefusedToACopyWorkingInAnotherFolder)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    TestFolder first(root, QUuid(), true);
    ASSERT_EQ(first.extractFrom(path, nullptr), WorkingFolder::Extracted);
    EXPECT_TRUE(first.holdsFileLock(path));
    // Under the other root no working folder is in use, so nothing but the lock of the file can
    // cause this refusal. The next line repeats it with the root both share.
    expectRefused(path, otherRoot);
    expectRefused(path, root);
}

TEST_F(ProjectFileLockTest, ANewProjectHoldsItsFileFromItsFirstSave)
{
    const QString path = temp.file(QStringLiteral("new.proj"));
    TestFolder made(root, uuid);
    ASSERT_TRUE(made.open(uuid, QString(), nullptr));
    writeFile(made.folderPath() + QStringLiteral("/member.txt"), "made here");
    // Opening a project without a file takes no file lock, and working out the path of the lock
    // does not create it.
    EXPECT_FALSE(QFileInfo::exists(WorkingFolder::fileLockPath(WorkingFolder::fileKey(path))));
    // The save both writes the file and takes its lock, which the project then keeps.
    ASSERT_TRUE(made.save(path, nullptr)) << made.errorText().toStdString();
    made.setFilePath(path);
    // The folder keeps its unsaved name while the project is open; the file's lock does not depend on it.
    EXPECT_EQ(QFileInfo(made.folderPath()).fileName(), WorkingFolder::folderName(QString(), uuid));
    // The first project works in the folder named by its uuid alone, so its folder lock would not
    // stop a second copy that goes by the file's path. The refusal has to come from the file lock.
    expectRefused(path, root);
    expectRefused(path, otherRoot);
}

TEST_F(ProjectFileLockTest, SaveUnderANewNameMovesTheLockToTheNewFile)
{
    const QString first = makeProjectFile(QStringLiteral("first.proj"), "one");
    const QString renamed = temp.file(QStringLiteral("renamed.proj"));
    TestFolder project(root, QUuid(), true);
    ASSERT_EQ(project.extractFrom(first, nullptr), WorkingFolder::Extracted);
    // The lock moves within save() itself; setFilePath() has not been called when the next two
    // lines look at it.
    ASSERT_TRUE(project.save(renamed, nullptr)) << project.errorText().toStdString();
    EXPECT_TRUE(project.holdsFileLock(renamed));
    EXPECT_FALSE(project.holdsFileLock(first));
    expectRefused(renamed, otherRoot);
    // The file left behind is no longer this project's: another copy opens it.
    TestFolder other(otherRoot, QUuid(), true);
    // Opened while the first project is still alive, so the old file must have been freed by the
    // save and not by the project's end.
    EXPECT_EQ(other.extractFrom(first, nullptr), WorkingFolder::Extracted) << other.errorText().toStdString();
}

TEST_F(ProjectFileLockTest, AFileOpenedThroughALinkIsTheSameFile)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    ASSERT_TRUE(QDir().mkpath(temp.file(QStringLiteral("links"))));
    const QString link = temp.file(QStringLiteral("links/shortcut.proj"));
    ASSERT_TRUE(QFile::link(path, link));
    const QString linkedFolder = temp.file(QStringLiteral("linked-folder"));
    // A link inside the temporary folder that points back to that folder, so each file in it can
    // be reached by a second path.
    ASSERT_TRUE(QFile::link(temp.path(), linkedFolder));
    // The key comes out the same for the link and its target. As the place of the lock is worked
    // out from the key, both paths lead to one lock.
    EXPECT_EQ(WorkingFolder::fileKey(link), WorkingFolder::fileKey(path));
    EXPECT_EQ(WorkingFolder::fileKey(linkedFolder + QStringLiteral("/site.proj")), WorkingFolder::fileKey(path));
    // Also a file not yet written, by its folder.
    EXPECT_EQ(WorkingFolder::fileKey(linkedFolder + QStringLiteral("/later.proj")),
              WorkingFolder::fileKey(temp.file(QStringLiteral("later.proj"))));

    TestFolder first(root, QUuid(), true);
    ASSERT_EQ(first.extractFrom(path, nullptr), WorkingFolder::Extracted);
    expectRefused(link, root);
    expectRefused(linkedFolder + QStringLiteral("/site.proj"), otherRoot);
}

TEST_F(ProjectFileLockTest, ACopyOfAnOpenFileIsAnotherFileAndOpens)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    TestFolder first(root, QUuid(), true);
    ASSERT_EQ(first.extractFrom(path, nullptr), WorkingFolder::Extracted);
    // The copy has the same bytes and the same project inside. It counts as another file because
    // the lock goes by where a file is, not by what it holds.
    const QString copy = temp.file(QStringLiteral("site copy.proj"));
    ASSERT_TRUE(QFile::copy(path, copy));
    // Even under the same root the two do not meet, as the name of a working folder depends on the
    // path of the file.
    TestFolder second(root, QUuid(), true);
    EXPECT_EQ(second.extractFrom(copy, nullptr), WorkingFolder::Extracted) << second.errorText().toStdString();
    EXPECT_TRUE(second.holdsFileLock(copy));
    EXPECT_TRUE(first.holdsFileLock(path));
}

TEST_F(ProjectFileLockTest, AFileHeldElsewhereIsNeverSavedOver)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "theirs");
    const QByteArray before = readFile(path);
    // Takes only the lock of the project file; the working folder of the project below stays free.
    LockHolder other(WorkingFolder::fileLockPath(WorkingFolder::fileKey(path)));
    ASSERT_TRUE(other.waitUntilLocked());

    TestFolder project(root, uuid);
    project.allowBreak = true;
    // Succeeds although the target file is held, because an unsaved project locks just its own
    // folder. The conflict comes up only when save() is given the path.
    ASSERT_TRUE(project.open(uuid, QString(), nullptr));
    writeFile(project.folderPath() + QStringLiteral("/member.txt"), "mine");
    EXPECT_FALSE(project.save(path, nullptr));
    EXPECT_EQ(project.breakLockQuestions, 0);
    // The text names the file by its key, with links resolved, and not by the path as it was
    // passed in.
    EXPECT_EQ(project.errorText(),
              QStringLiteral("\"%1\" is open in another running copy of the program (process %2 on %3), so it was "
                             "not saved over: its edits there would be lost. Save under another name, or close it "
                             "there first.")
                  .arg(WorkingFolder::fileKey(path))
                  .arg(other.processId())
                  .arg(QSysInfo::machineHostName()));
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(project.holdsFileLock(path));
}

// What a save dialog asks before its overwrite question: another copy's
// file is named as held, this process's own file (a Save As onto the file it
// has open) and a file nobody holds are not.
TEST_F(ProjectFileLockTest, OnlyAFileAnotherCopyHoldsIsNamedAsHeldBeforeASave)
{
    const QString theirs = makeProjectFile(QStringLiteral("theirs.proj"), "theirs");
    const QString mine = makeProjectFile(QStringLiteral("mine.proj"), "mine");
    const QString nobodys = makeProjectFile(QStringLiteral("nobodys.proj"), "free");
    LockHolder other(WorkingFolder::fileLockPath(WorkingFolder::fileKey(theirs)));
    // Until the child reports the lock, the file could still look free and the check below would
    // depend on timing.
    ASSERT_TRUE(other.waitUntilLocked());
    TestFolder project(root, QUuid(), true);
    ASSERT_EQ(project.extractFrom(mine, nullptr), WorkingFolder::Extracted);

    EXPECT_EQ(WorkingFolder::heldByAnotherCopyText(theirs),
              QStringLiteral("\"%1\" is open in another running copy of the program (process %2 on %3), so it was "
                             "not saved over: its edits there would be lost. Save under another name, or close it "
                             "there first.")
                  .arg(WorkingFolder::fileKey(theirs))
                  .arg(other.processId())
                  .arg(QSysInfo::machineHostName()));
    // An empty text means that the save may go ahead. The lock on this file exists, but its owner
    // is this very process.
    EXPECT_EQ(WorkingFolder::heldByAnotherCopyText(mine), QString());
    EXPECT_EQ(WorkingFolder::heldByAnotherCopyText(nobodys), QString());
    EXPECT_EQ(WorkingFolder::heldByAnotherCopyText(temp.file(QStringLiteral("not there.proj"))), QString());
}

TEST_F(ProjectFileLockTest, ALockOfACopyThatWasKilledIsTakenWithoutAsking)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    const QString lockPath = WorkingFolder::fileLockPath(WorkingFolder::fileKey(path));
    {
        LockHolder killed(lockPath);
        ASSERT_TRUE(killed.waitUntilLocked());
        killed.kill();
    }
    // Makes sure that the killed process really left its lock file; without one the open would
    // succeed for a reason that proves nothing.
    ASSERT_TRUE(QFileInfo::exists(lockPath));
    TestFolder project(root, QUuid(), true);
    EXPECT_EQ(project.extractFrom(path, nullptr), WorkingFolder::Extracted) << project.errorText().toStdString();
    EXPECT_EQ(project.breakLockQuestions, 0) << "its holder is gone from this computer: nothing can be lost";
    EXPECT_TRUE(project.holdsFileLock(path));
}

// A lock that nothing holds but that cannot be proved stale (a copy on
// another computer that ended without letting it go) is offered to be
// broken; declined, nothing is opened or changed.
TEST_F(ProjectFileLockTest, ALockLeftOnAnotherComputerIsBrokenOnlyWhenTheUserAgrees)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    const QByteArray before = readFile(path);
    const QString lockPath = WorkingFolder::fileLockPath(WorkingFolder::fileKey(path));
    // The owner named here is on another computer, so whether process 4242 still runs cannot be
    // looked up from here. That sets it apart from the killed copy above, whose lock is taken
    // without asking.
    writeFile(lockPath, "4242\nkivorra\nplan-office-pc\n");

    TestFolder declined(root, QUuid(), true);
    EXPECT_EQ(declined.extractFrom(path, nullptr), WorkingFolder::LockNotBroken);
    EXPECT_EQ(declined.breakLockQuestions, 1);
    EXPECT_FALSE(declined.isLocked());
    // A declined question leaves the lock file byte for byte as it was, so the next open meets the
    // same situation and asks again.
    EXPECT_EQ(readFile(lockPath), QByteArray("4242\nkivorra\nplan-office-pc\n"));
    EXPECT_EQ(readFile(path), before);

    TestFolder breaking(root, QUuid(), true);
    breaking.allowBreak = true;
    EXPECT_EQ(breaking.extractFrom(path, nullptr), WorkingFolder::Extracted) << breaking.errorText().toStdString();
    EXPECT_EQ(breaking.breakLockQuestions, 1);
    EXPECT_TRUE(breaking.holdsFileLock(path));
}

TEST_F(ProjectFileLockTest, TheLockGoesWithTheProjectAndLeavesNothingBesideTheFile)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    {
        TestFolder project(root, QUuid(), true);
        ASSERT_EQ(project.extractFrom(path, nullptr), WorkingFolder::Extracted);
        // Checked while the project is open; otherwise the empty listing further down could just
        // mean that no lock file was ever made.
        EXPECT_TRUE(QFileInfo::exists(WorkingFolder::fileLockPath(WorkingFolder::fileKey(path))));
    }
    // Hidden files are listed here as well, so a lock file with a name that starts with a dot
    // would be noticed.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("site.proj")}));
    // A failed open lets the lock go too.
    writeFile(temp.file(QStringLiteral("bad.proj")), QByteArrayLiteral("TEST") + QByteArray(300, 'z'));
    TestFolder failed(root, QUuid(), true);
    EXPECT_EQ(failed.extractFrom(temp.file(QStringLiteral("bad.proj")), nullptr), WorkingFolder::ExtractFailed);
    // The failed object is still alive, so its lock was released by the failure itself and not by
    // the destructor.
    EXPECT_FALSE(failed.holdsFileLock(temp.file(QStringLiteral("bad.proj"))));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("bad.proj"), QStringLiteral("site.proj")}));
}

// A project file in a folder this user may not write: no lock can be made
// beside it. It opens, saying so; a save there fails in words and the file
// stays as it was.
TEST_F(ProjectFileLockTest, AFileInAReadOnlyFolderOpensUnlockedAndIsNeverLost)
{
    const QString folder = temp.file(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/site.proj");
    {
        TestFolder source(root, uuid);
        ASSERT_TRUE(source.open(uuid, QString(), nullptr));
        writeFile(source.folderPath() + QStringLiteral("/member.txt"), "one");
        ASSERT_TRUE(source.save(path, nullptr));
    }
    const QByteArray before = readFile(path);
    // Comes after the project file was written and its lock released, as both need a writable
    // folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    struct Restore
    {
        QString folder;
        // Gives the permissions back on each way out of the test, including a failed assertion and
        // the skip below, so the folder can be emptied afterwards.
        ~Restore() { ::chmod(QFile::encodeName(folder).constData(), 0755); }
    } restore{folder};
    // The superuser can write whatever the mode says, so the case cannot be set up this way and
    // the test skips itself.
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        GTEST_SKIP() << "this user writes into any folder (run as root)";

    TestFolder project(root, QUuid(), true);
    ASSERT_EQ(project.extractFrom(path, nullptr), WorkingFolder::Extracted) << project.errorText().toStdString();
    // The open succeeds without a lock, so a caller cannot conclude from Extracted that the file
    // is held. lockNotice() carries the warning.
    EXPECT_FALSE(project.holdsFileLock(path));
    EXPECT_EQ(project.lockNotice(),
              QStringLiteral("The folder of \"%1\" is read-only, so the project is not locked against other copies "
                             "of the program, and it cannot be saved there. Save it under another name to keep "
                             "your changes.")
                  .arg(WorkingFolder::fileKey(path)));
    writeFile(project.folderPath() + QStringLiteral("/member.txt"), "edited");
    EXPECT_FALSE(project.save(path, nullptr));
    EXPECT_FALSE(project.errorText().isEmpty());
    EXPECT_EQ(readFile(path), before);
    // Saved under another name, the project holds that file's lock.
    const QString elsewhere = temp.file(QStringLiteral("site.proj"));
    // The earlier failure does not spoil the project: the edited member is still in its working
    // folder and can be saved where writing is allowed.
    ASSERT_TRUE(project.save(elsewhere, nullptr)) << project.errorText().toStdString();
    EXPECT_TRUE(project.holdsFileLock(elsewhere));
}

TEST_F(WorkingFolderTest, AFolderLeftByACrashedInstanceIsTakenAndPrepared)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "fresh");
    const QString folder = root + WorkingFolder::folderName(path, QUuid());
    // Also creates the folder the child needs for its lock. The old text serves as a marker: if
    // the folder were reused without unpacking into it, "stale" would still be read at the end.
    writeFile(folder + QStringLiteral("/member.txt"), "stale");
    {
        LockHolder crashed(folder + QStringLiteral("/.lock"));
        ASSERT_TRUE(crashed.waitUntilLocked());
        crashed.kill();
    }
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/.lock")));

    TestFolder project(root, QUuid(), true);
    EXPECT_EQ(project.extractFrom(path, nullptr), WorkingFolder::Extracted) << project.errorText().toStdString();
    EXPECT_EQ(project.breakLockQuestions, 0);
    // Exactly one preparation: the leftover folder is made ready before the project is unpacked
    // into it.
    EXPECT_EQ(project.preparedFolders, 1);
    EXPECT_EQ(project.folderPath(), folder);
    EXPECT_EQ(readFile(folder + QStringLiteral("/member.txt")), QByteArray("fresh"));
}

// The folder of an instance killed with the project open says so at the
// next open; one whose project was closed (its folder kept, its lock let
// go) and a folder opened the first time do not.
TEST_F(WorkingFolderTest, AFolderLeftByAKilledInstanceIsToldFromOneClosedProperly)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "fresh");
    const QString folder = root + WorkingFolder::folderName(path, QUuid());
    {
        // Keeps its folder, so the next open finds one that already exists but has no lock file.
        // That is the trace of a proper close.
        TestFolder first(root, QUuid(), true);
        ASSERT_EQ(first.extractFrom(path, nullptr), WorkingFolder::Extracted) << first.errorText().toStdString();
        EXPECT_FALSE(first.foundLeftByEndedInstance());
    }
    {
        TestFolder closedProperly(root, QUuid(), true);
        ASSERT_EQ(closedProperly.extractFrom(path, nullptr), WorkingFolder::Extracted);
        EXPECT_FALSE(closedProperly.foundLeftByEndedInstance());
    }
    {
        // Plays the killed instance: it takes the lock in the kept folder and dies, so a lock file
        // whose owner has ended is all that differs from the case before.
        LockHolder killed(folder + QStringLiteral("/.lock"));
        ASSERT_TRUE(killed.waitUntilLocked());
        killed.kill();
    }
    TestFolder afterKill(root, QUuid(), true);
    ASSERT_EQ(afterKill.extractFrom(path, nullptr), WorkingFolder::Extracted) << afterKill.errorText().toStdString();
    EXPECT_TRUE(afterKill.foundLeftByEndedInstance());
    EXPECT_EQ(afterKill.breakLockQuestions, 0);
}

// A new project saved once and killed lived on in the folder of the unsaved
// project (named by its identity alone): the open of its file says so too.
TEST_F(WorkingFolderTest, ANewProjectKilledAfterItsFirstSaveIsTold)
{
    // Hides the fixture's uuid of the same name. makeProjectFile() still works with the fixture's
    // one, so making the files does not touch the folder prepared for this project.
    const QUuid uuid = QUuid::createUuid();
    const QString path = makeProjectFile(QStringLiteral("first.proj"), "fresh");
    {
        TestFolder unsaved(root, uuid, true);
        ASSERT_TRUE(unsaved.open(uuid, QString(), nullptr)) << unsaved.errorText().toStdString();
    }
    {
        LockHolder killed(root + WorkingFolder::folderName(QString(), uuid) + QStringLiteral("/.lock"));
        ASSERT_TRUE(killed.waitUntilLocked());
        killed.kill();
    }
    // The folder named after the file was never left behind, so the answer must come from the
    // unsaved folder, which is found through the uuid that projectUuid() returns.
    TestFolder opened(root, uuid, true);
    ASSERT_EQ(opened.extractFrom(path, nullptr), WorkingFolder::Extracted) << opened.errorText().toStdString();
    EXPECT_TRUE(opened.foundLeftByEndedInstance());
    // Has an identity of its own under the same root, where the other project has just been
    // opened, and must not report a leftover folder that it has no part in.
    TestFolder other(root, QUuid::createUuid(), true);
    const QString second = makeProjectFile(QStringLiteral("second.proj"), "fresh");
    ASSERT_EQ(other.extractFrom(second, nullptr), WorkingFolder::Extracted);
    EXPECT_FALSE(other.foundLeftByEndedInstance()) << "another project's orphan says nothing of this one";
}

TEST_F(WorkingFolderTest, HostileBodiesWriteNothingOutsideAndLeaveNoLock)
{
    struct Case
    {
        const char* name;
        std::function<void(HostileTar&)> fill;
    };
    // Relative names are resolved from the working folder, which lies directly in root.
    // "a/../../escape-inner" enters a, leaves it and climbs once more, so it would end up in root,
    // as would a file written through the link "out" to "..".
    const Case cases[] = {
        {"absolute name", [](HostileTar& t) { t.file("/tmp/kivorra-escape-absolute", "x"); }},
        {"climbing name", [](HostileTar& t) { t.file("../escape-climb", "x"); }},
        {"climbing inner name", [](HostileTar& t) { t.file("a/../../escape-inner", "x"); }},
        {"symbolic link", [](HostileTar& t) { t.symlink("out", ".."); t.file("out/escape-link", "x"); }},
        {"hard link", [](HostileTar& t) { t.hardlink("passwd", "/etc/passwd"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostileTar tar;
        // An ordinary member comes first, so each archive is well formed and begins normally; what
        // has to stop the open is the entry added after it.
        tar.file("member.txt", "fine");
        c.fill(tar);
        const QString path = temp.file(QStringLiteral("hostile.proj"));
        QFile::remove(path);
        writeFile(path, QByteArrayLiteral("TEST") + tar.bytes());

        TestFolder project(root, uuid);
        EXPECT_EQ(project.extractFrom(path, nullptr), WorkingFolder::ExtractFailed);
        EXPECT_FALSE(project.errorText().isEmpty());
        EXPECT_FALSE(project.isLocked());
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/kivorra-escape-absolute")));
        // The three names are looked for directly in root, the place each would have reached if it
        // had been followed as written.
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("escape-climb")));
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("escape-inner")));
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("escape-link")));
        EXPECT_FALSE(QFileInfo(project.folderPath() + QStringLiteral("/passwd")).isSymLink());
    }

    // A truncated body fails the same way.
    HostileTar tar;
    tar.file("member.txt", QByteArray(100000, 'a'));
    const QByteArray whole = tar.bytes();
    const QString path = temp.file(QStringLiteral("short.proj"));
    // Keeps the header and the first half of the archive, so unpacking can start but the data ends
    // too early.
    writeFile(path, QByteArrayLiteral("TEST") + whole.left(whole.size() / 2));
    TestFolder project(root, uuid);
    EXPECT_EQ(project.extractFrom(path, nullptr), WorkingFolder::ExtractFailed);
    EXPECT_FALSE(project.errorText().isEmpty());
    EXPECT_FALSE(project.isLocked());
}

TEST_F(WorkingFolderTest, RemovingTheFolderNeverFollowsLinksOutOfIt)
{
    const QString outside = temp.file(QStringLiteral("outside"));
    writeFile(outside + QStringLiteral("/precious.txt"), "keep");
    QString folder;
    {
        TestFolder project(root, uuid);
        ASSERT_TRUE(project.open(uuid, QString(), nullptr));
        folder = project.folderPath();
        // One link to a folder and one to a file. Removal has to delete the links themselves;
        // going through the first would empty the outside folder.
        ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/link")));
        ASSERT_TRUE(QFile::link(outside + QStringLiteral("/precious.txt"), folder + QStringLiteral("/file-link")));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(readFile(outside + QStringLiteral("/precious.txt")), QByteArray("keep"));

    // Pruning an abandoned folder is no different.
    writeFile(root + QStringLiteral("abandoned/x"), "x");
    // The folder has no stamp and no lock, so it counts as undated and abandoned and will be
    // pruned whatever else lies in root.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("abandoned/link")));
    TestFolder pruner(root, uuid);
    pruner.pruneOrphans(root);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("abandoned")));
    EXPECT_EQ(readFile(outside + QStringLiteral("/precious.txt")), QByteArray("keep"));
}

TEST_F(WorkingFolderTest, ACommitThatCannotRenameKeepsWhatWasThere)
{
    const QString path = temp.file(QStringLiteral("site.proj"));
    // Something takes the file's place while the project is written: the
    // final rename fails and what is there stays as it was.
    class Racing : public TestFolder
    {
    public:
        using TestFolder::TestFolder;
        // Runs in the middle of save(), after it has accepted the path and before the finished
        // file is moved into place.
        bool saveContents(QIODevice& device, QString& error, ProgressHandler* progress) override
        {
            // Creates a folder at the path of the project file with another folder inside. A file
            // cannot be renamed over a folder, so the last step of the save has to fail.
            QDir().mkpath(target + QStringLiteral("/inside"));
            return TestFolder::saveContents(device, error, progress);
        }
        QString target;
    };
    Racing project(root, uuid);
    // Set after construction, because the inherited constructors take only the arguments of
    // TestFolder, and before save(), which uses it.
    project.target = path;
    ASSERT_TRUE(project.open(uuid, QString(), nullptr));
    writeFile(project.folderPath() + QStringLiteral("/member.txt"), "x");
    EXPECT_FALSE(project.save(path, nullptr));
    EXPECT_EQ(project.errorText(),
              QStringLiteral("Failed to save file. If it already exists, it might not be writable."));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
    // The folder that took the place is not listed as a file, so an empty list means that the
    // unfinished file of the failed save was removed.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList());
}

} // namespace WorkingFolderTestFile
