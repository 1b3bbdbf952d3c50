// The working folder of an open project: naming, locking, unpacking, atomic
// saving, pruning of abandoned folders and removal at the end.

#include "pellin_core/framework/working_folder.h"
#include "pellin_core/io/file_archive.h"
#include "support/temp_dir.h"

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

namespace {

// A project file here is the 4 bytes "TEST" and a tar.gz of the folder.
class TestFolder : public WorkingFolder
{
public:
    TestFolder(const QString& root, const QUuid& uuid, bool keep = false)
        : WorkingFolder(keep, 6)
        , root(root)
        , uuid(uuid)
    {
    }

    QUuid projectUuid() const override { return uuid; }
    QString projectsRootFolder() const override { return root; }
    QDateTime workingFolderTimestamp(const QString& folder) const override
    {
        QFile stamp(folder + QStringLiteral("/stamp"));
        if (!stamp.open(QIODevice::ReadOnly))
            return QDateTime();
        return QDateTime::fromSecsSinceEpoch(stamp.readAll().toLongLong(), Qt::UTC);
    }
    bool confirmBreakLock() override
    {
        ++breakLockQuestions;
        return allowBreak;
    }
    bool writeFileHeader(QIODevice& device) override { return device.write("TEST", 4) == 4; }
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
        if (failContents) {
            error = QStringLiteral("contents failed");
            return false;
        }
        FileArchive archive;
        const bool ok = archive.open(FileArchive::Write, device, FileArchive::TarGz)
            && archive.addFile(folderPath() + QStringLiteral("/member.txt"), QStringLiteral("member.txt"));
        return archive.close() && ok;
    }

    using WorkingFolder::pruneOrphans;

    QString root;
    QUuid uuid;
    bool allowBreak = false;
    bool failContents = false;
    int breakLockQuestions = 0;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WorkingFolderTest : public ::testing::Test
{
protected:
    TestSupport::TempDir temp;
    QString root = temp.path() + QStringLiteral("/projects/");
    QUuid uuid = QUuid::fromString(QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));

    // Saves a project file holding one member with the given text.
    QString makeProjectFile(const QString& name, const QByteArray& text)
    {
        TestFolder source(root, uuid);
        EXPECT_TRUE(source.open(uuid, QString(), nullptr));
        writeFile(source.folderPath() + QStringLiteral("/member.txt"), text);
        const QString path = temp.file(name);
        EXPECT_TRUE(source.save(path, nullptr)) << source.errorText().toStdString();
        return path;
    }
};

} // namespace

TEST(WorkingFolderName, UnsavedAndSavedProjects)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));
    EXPECT_EQ(WorkingFolder::folderName(QString(), uuid), QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));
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
    QString folder;
    {
        TestFolder project(root, uuid);
        ASSERT_TRUE(project.open(uuid, QString(), nullptr));
        folder = project.folderPath();
        EXPECT_EQ(folder, root + uuid.toString(QUuid::WithBraces));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/.lock")));
        EXPECT_TRUE(project.isLocked());
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(WorkingFolderTest, SaveThenExtractGivesTheSameMembers)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "hello");
    EXPECT_TRUE(readFile(path).startsWith("TEST"));

    TestFolder opened(root, QUuid(), true);
    ASSERT_EQ(opened.extractFrom(path, nullptr), WorkingFolder::Extracted) << opened.errorText().toStdString();
    EXPECT_EQ(opened.folderPath(), root + WorkingFolder::folderName(path, QUuid()));
    EXPECT_EQ(opened.filePath(), path);
    EXPECT_EQ(readFile(opened.folderPath() + QStringLiteral("/member.txt")), QByteArray("hello"));
}

TEST_F(WorkingFolderTest, MissingFileAndBadHeaderFailWithTheirTexts)
{
    TestFolder project(root, uuid);
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("none.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_EQ(project.errorText(), QStringLiteral("File doesn't exist"));

    writeFile(temp.file(QStringLiteral("bad.proj")), "XXXXrest");
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("bad.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_EQ(project.errorText(), QStringLiteral("bad header"));
}

TEST_F(WorkingFolderTest, ABodyThatDoesNotUnpackFailsAndLeavesTheFile)
{
    const QByteArray bytes = QByteArrayLiteral("TEST") + QByteArray(300, 'z');
    writeFile(temp.file(QStringLiteral("broken.proj")), bytes);
    TestFolder project(root, uuid);
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("broken.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_FALSE(project.errorText().isEmpty());
    EXPECT_FALSE(project.isLocked());
    EXPECT_EQ(readFile(temp.file(QStringLiteral("broken.proj"))), bytes);
}

TEST_F(WorkingFolderTest, ALinkInsideTheBodyFailsTheOpen)
{
    const QString content = temp.file(QStringLiteral("content"));
    QDir().mkpath(content);
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), content + QStringLiteral("/passwd")));
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), temp.file(QStringLiteral("body.tgz")),
                                      QStringLiteral("-C"), content, QStringLiteral(".")});
    ASSERT_TRUE(tar.waitForFinished());
    ASSERT_EQ(tar.exitCode(), 0);
    writeFile(temp.file(QStringLiteral("link.proj")),
              QByteArrayLiteral("TEST") + readFile(temp.file(QStringLiteral("body.tgz"))));

    TestFolder project(root, uuid, true);
    EXPECT_EQ(project.extractFrom(temp.file(QStringLiteral("link.proj")), nullptr), WorkingFolder::ExtractFailed);
    EXPECT_EQ(project.errorText(), QStringLiteral("The project file holds entries other than files and folders."));
    EXPECT_FALSE(QFileInfo(project.folderPath() + QStringLiteral("/passwd")).isSymLink());
}

TEST_F(WorkingFolderTest, ALockedFolderIsRefusedUnlessTheLockIsBroken)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    {
        TestFolder first(root, QUuid(), true);
        ASSERT_EQ(first.extractFrom(path, nullptr), WorkingFolder::Extracted);

        TestFolder second(root, QUuid(), true);
        EXPECT_EQ(second.extractFrom(path, nullptr), WorkingFolder::LockNotBroken);
        EXPECT_EQ(second.breakLockQuestions, 1);
        EXPECT_TRUE(second.errorText().isEmpty());

        // The lock of an instance that is still running holds even when the
        // user agrees to break it: two instances never share a folder.
        TestFolder third(root, QUuid(), true);
        third.allowBreak = true;
        EXPECT_EQ(third.extractFrom(path, nullptr), WorkingFolder::ExtractFailed);
        EXPECT_EQ(third.errorText(), QStringLiteral("The lock couldn't be broken."));
        EXPECT_TRUE(first.isLocked());
    }

    // A lock file that names a running program of ours but that nothing
    // holds (a folder copied from elsewhere, a reused process id) is broken
    // once the user agrees.
    const QString folder = root + WorkingFolder::folderName(path, QUuid());
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + "\n"
        + QCoreApplication::applicationName().toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    writeFile(folder + QStringLiteral("/.lock"), owner);
    TestFolder declined(root, QUuid(), true);
    EXPECT_EQ(declined.extractFrom(path, nullptr), WorkingFolder::LockNotBroken);
    TestFolder breaking(root, QUuid(), true);
    breaking.allowBreak = true;
    EXPECT_EQ(breaking.extractFrom(path, nullptr), WorkingFolder::Extracted) << breaking.errorText().toStdString();
    EXPECT_EQ(breaking.breakLockQuestions, 1);
}

TEST_F(WorkingFolderTest, AStaleLockIsTakenWithoutAsking)
{
    const QString path = makeProjectFile(QStringLiteral("site.proj"), "one");
    const QString folder = root + WorkingFolder::folderName(path, QUuid());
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
    project.failContents = true;
    EXPECT_FALSE(project.save(path, nullptr));
    EXPECT_EQ(project.errorText(), QStringLiteral("contents failed"));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList({QStringLiteral("site.proj")}));
}

TEST_F(WorkingFolderTest, PruningKeepsFiveDatedFoldersAndNoUndatedOnes)
{
    QDir().mkpath(root);
    for (int i = 0; i < 8; ++i)
        writeFile(root + QStringLiteral("dated%1/stamp").arg(i), QByteArray::number(1000 + i));
    for (int i = 0; i < 2; ++i)
        writeFile(root + QStringLiteral("undated%1/x").arg(i), "x");
    // A folder locked by a live process stays, dated or not.
    QDir().mkpath(root + QStringLiteral("inuse"));
    QLockFile inUse(root + QStringLiteral("inuse/.lock"));
    ASSERT_TRUE(inUse.tryLock(0));

    TestFolder project(root, uuid);
    project.pruneOrphans(root);
    QStringList left = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, QStringList({QStringLiteral("dated3"), QStringLiteral("dated4"), QStringLiteral("dated5"),
                                 QStringLiteral("dated6"), QStringLiteral("dated7"), QStringLiteral("inuse")}));
}

TEST_F(WorkingFolderTest, ANewFilePathRenamesTheFolderAtTheEnd)
{
    const QString path = temp.file(QStringLiteral("new.proj"));
    QString folder;
    {
        TestFolder project(root, uuid);
        ASSERT_TRUE(project.open(uuid, QString(), nullptr));
        folder = project.folderPath();
        writeFile(folder + QStringLiteral("/member.txt"), "kept");
        project.setFilePath(path);
        EXPECT_EQ(project.filePath(), path);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(readFile(root + WorkingFolder::folderName(path, uuid) + QStringLiteral("/member.txt")),
              QByteArray("kept"));
}
