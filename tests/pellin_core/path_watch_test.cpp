// Folders and files followed on disk: what another program writes, rewrites
// and deletes there is told by the path watched, a file deleted and written
// again is followed again once watched again, and a watch that ends gives
// its descriptor back.

#include "os/path_watch.h"

#include "support/temp_dir.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace PathWatchTestFile {

constexpr int WaitMs = 5000;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The descriptors that hold a watch on `path`, by number, read from the
// kernel's own account of each (a descriptor's count alone is not enough:
// listing /proc opens one of its own, and a watch of an earlier test may
// still be giving its own back on its thread).
QSet<int> descriptorsWatching(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    const QByteArray inode = "ino:" + QByteArray::number(qulonglong(status.st_ino), 16) + ' ';
    QSet<int> numbers;
    const QDir fdInfo(QStringLiteral("/proc/self/fdinfo"));
    for (const QString& name : fdInfo.entryList(QDir::Files)) {
        QFile info(fdInfo.filePath(name));
        if (info.open(QIODevice::ReadOnly) && info.readAll().contains(inode))
            numbers.insert(name.toInt());
    }
    return numbers;
}

class PathWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&watch, &PathWatch::changed, &watch, [this](const QString& path) { toldPaths << path; });
    }
    // True once `path` was told, waiting for it.
    bool told(const QString& path)
    {
        return TestSupport::waitUntil([&] { return toldPaths.contains(path); }, WaitMs);
    }

    TestSupport::TempDir folder;
    PathWatch watch;
    QStringList toldPaths;
};

TEST_F(PathWatchTest, AFileWrittenIntoAWatchedFolderTellsTheFolder)
{
    ASSERT_TRUE(watch.isWatching());
    EXPECT_EQ(watch.addPaths({folder.path()}), QStringList{folder.path()});
    ASSERT_TRUE(writeFile(folder.file(QStringLiteral("wash.txt")), "fixture = Wash\n"));
    EXPECT_TRUE(told(folder.path()));
}

TEST_F(PathWatchTest, AWatchedFileRewrittenTellsTheFileAndNotItsFolder)
{
    const QString file = folder.file(QStringLiteral("spot.txt"));
    ASSERT_TRUE(writeFile(file, "fixture = Spot\n"));
    watch.addPaths({file});
    ASSERT_TRUE(writeFile(file, "fixture = Spot 2\n"));
    EXPECT_TRUE(told(file));
    EXPECT_EQ(toldPaths.filter(folder.path()), toldPaths.filter(file));
}

TEST_F(PathWatchTest, AFileDeletedAndWrittenAgainIsFollowedOnceWatchedAgain)
{
    const QString file = folder.file(QStringLiteral("beam.txt"));
    ASSERT_TRUE(writeFile(file, "fixture = Beam\n"));
    watch.addPaths({file});
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(told(file));
    // The kernel took the watch off with the file: the path is free again.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !watch.paths().contains(file); }, WaitMs));
    ASSERT_TRUE(writeFile(file, "fixture = Beam 2\n"));
    EXPECT_EQ(watch.addPaths({file}), QStringList{file});
    toldPaths.clear();
    ASSERT_TRUE(writeFile(file, "fixture = Beam 3\n"));
    EXPECT_TRUE(told(file));
}

TEST_F(PathWatchTest, APathThatIsNotThereIsLeftOutAndAPathIsWatchedOnce)
{
    const QString missing = folder.file(QStringLiteral("gone"));
    EXPECT_EQ(watch.addPaths({missing, folder.path(), folder.path()}), QStringList{folder.path()});
    EXPECT_EQ(watch.addPaths({folder.path()}), QStringList{folder.path()});
}

TEST_F(PathWatchTest, AWatchThatEndsGivesItsDescriptorBackOnAThreadOfItsOwn)
{
    ASSERT_TRUE(descriptorsWatching(folder.path()).isEmpty());
    {
        PathWatch ending;
        ASSERT_TRUE(ending.isWatching());
        ending.addPaths({folder.path()});
        EXPECT_EQ(descriptorsWatching(folder.path()).size(), 1);
    }
    EXPECT_TRUE(TestSupport::waitUntil([&] { return descriptorsWatching(folder.path()).isEmpty(); }, WaitMs));
}

} // namespace PathWatchTestFile
