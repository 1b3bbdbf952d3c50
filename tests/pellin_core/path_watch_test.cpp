// Folders and files followed on disk: what another program writes, rewrites
// and deletes there is told by the path watched, a file deleted and written
// again is followed again once watched again, and a watch that ends gives
// its descriptor back.

#include "os/path_watch.h"

#include "support/temp_dir.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace PathWatchTestFile {

constexpr int WaitMs = 5000;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The descriptors the process holds open.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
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
    const int before = openDescriptors();
    {
        PathWatch ending;
        ASSERT_TRUE(ending.isWatching());
        ending.addPaths({folder.path()});
        EXPECT_EQ(openDescriptors(), before + 1);
    }
    EXPECT_TRUE(TestSupport::waitUntil([&] { return openDescriptors() == before; }, WaitMs));
}

} // namespace PathWatchTestFile
