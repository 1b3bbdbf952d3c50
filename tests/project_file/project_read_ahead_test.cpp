// A project file unpacked on a thread of its own while the program builds
// itself, and the open that takes it from there: through real working
// folders, real locks and the real project database.

#include "archive/typed_access.h"
#include "model/core/group.h"
#include "project_file/default_objects.h"
#include "project_file/project_read_ahead.h"
#include "support/temp_dir.h"
#include "test_project.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace ProjectReadAheadTestFile {

using namespace ProjectFileTest;

class ProjectReadAheadTest : public ::testing::Test
{
protected:
    // A saved project holding one group, "Stairs".
    void makeSavedProject(const QString& file)
    {
        TestProject project;
        TarnelProjectInitialiser initialiser;
        initialiser.projectName = QStringLiteral("Atrium");
        QString error;
        ASSERT_TRUE(createProject(project, initialiser, error)) << error.toStdString();
        const Archive::DatabaseId db = project.getDatabaseId();
        {
            Archive::EditContext edit(db);
            auto group = std::make_shared<Group>();
            group->setUserName(QStringLiteral("Stairs"));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(5, id, Archive::PointerBase(group), db);
            ensureDefaultObjects(db);
            edit.commit();
        }
        ASSERT_TRUE(saveProject(project, file, error)) << error.toStdString();
        savedUuid = project.projectUuid();
        saved = snapshot(db);
    }

    TestSupport::TempDir temp;
    QString path = temp.file(QStringLiteral("atrium.kivorra"));
    QUuid savedUuid;
    std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> saved;
};

TEST_F(ProjectReadAheadTest, AFileUnpackedAheadOpensWithEveryObjectOfTheFile)
{
    makeSavedProject(path);
    ProjectReadAhead ahead;
    ahead.start(std::make_unique<TestProject>(true), path);
    std::unique_ptr<TarnelEditorProject> unpacked = ahead.take(path);
    ASSERT_TRUE(unpacked);
    EXPECT_TRUE(QFileInfo(unpacked->folderPath()).isDir());
    EXPECT_TRUE(unpacked->holdsFileLock(path));
    QString error;
    ASSERT_TRUE(openUnpackedProject(*unpacked, {}, error, nullptr)) << error.toStdString();
    EXPECT_EQ(unpacked->projectUuid(), savedUuid);
    EXPECT_EQ(snapshot(unpacked->getDatabaseId()), saved);
    EXPECT_FALSE(unpacked->isModified());
    // Taken once: a second open of the file unpacks it itself.
    EXPECT_FALSE(ahead.take(path));
}

TEST_F(ProjectReadAheadTest, AnUnpackingOfAnotherFileIsDroppedWithItsLocks)
{
    makeSavedProject(path);
    ProjectReadAhead ahead;
    ahead.start(std::make_unique<TestProject>(true), path);
    EXPECT_FALSE(ahead.take(temp.file(QStringLiteral("other.kivorra"))));
    // The file and its folder are free for the open that follows.
    TestProject opened(true);
    QString error;
    ASSERT_TRUE(openProject(opened, path, {}, error, nullptr)) << error.toStdString();
    EXPECT_EQ(snapshot(opened.getDatabaseId()), saved);
}

// A file that another opener holds: the unpacking ahead fails and is
// dropped, and the open that follows says why, as it did without it.
TEST_F(ProjectReadAheadTest, AFileAnotherOpenerHoldsIsLeftToTheOpenToRefuse)
{
    makeSavedProject(path);
    TestProject holder(true);
    QString error;
    ASSERT_TRUE(openProject(holder, path, {}, error, nullptr)) << error.toStdString();
    ProjectReadAhead ahead;
    ahead.start(std::make_unique<TestProject>(true), path);
    EXPECT_FALSE(ahead.take(path));
    TestProject second(true);
    EXPECT_FALSE(openProject(second, path, {}, error, nullptr));
    EXPECT_TRUE(error.contains(QStringLiteral("open in another running copy of the program"))) << error.toStdString();
    // The holder keeps its project whole.
    EXPECT_TRUE(holder.holdsFileLock(path));
    EXPECT_EQ(snapshot(holder.getDatabaseId()), saved);
}

// Quitting before the open took the unpacked project: the unpacking is
// waited for and its locks let go, so that the next start opens the file.
TEST_F(ProjectReadAheadTest, AnUnpackingNeverTakenLetsGoOfTheFileWhenItGoes)
{
    makeSavedProject(path);
    {
        ProjectReadAhead ahead;
        ahead.start(std::make_unique<TestProject>(true), path);
    }
    TestProject opened(true);
    QString error;
    ASSERT_TRUE(openProject(opened, path, {}, error, nullptr)) << error.toStdString();
    EXPECT_EQ(snapshot(opened.getDatabaseId()), saved);
}

// The program's project, which asks before a lock is broken (and breaks
// it); the thread each question came on.
class AskingProject : public TestProject
{
public:
    explicit AskingProject(std::vector<QThread*>& askedOn) : TestProject(true), m_askedOn(askedOn) {}
    bool confirmBreakLock() override
    {
        m_askedOn.push_back(QThread::currentThread());
        return true;
    }

private:
    std::vector<QThread*>& m_askedOn;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A lock left beside the file by a copy on another computer cannot be
// proved stale: the user is asked before it is broken, and only from the
// GUI thread, by the open that follows the unpacking ahead, never from the
// unpacking's own thread, which leaves the lock as it was.
TEST_F(ProjectReadAheadTest, ALockLeftOnAnotherComputerIsAskedAboutOnlyByTheOpen)
{
    makeSavedProject(path);
    const QString lockPath = WorkingFolder::fileLockPath(WorkingFolder::fileKey(path));
    const QByteArray foreign("4242\nkivorra\nplan-office-pc\n");
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        ASSERT_EQ(lock.write(foreign), foreign.size());
    }
    std::vector<QThread*> askedAhead;
    ProjectReadAhead ahead;
    ahead.start(std::make_unique<AskingProject>(askedAhead), path);
    EXPECT_FALSE(ahead.take(path));
    EXPECT_TRUE(askedAhead.empty());
    EXPECT_EQ(fileBytes(lockPath), foreign);

    std::vector<QThread*> askedByOpen;
    AskingProject opened(askedByOpen);
    QString error;
    ASSERT_TRUE(openProject(opened, path, {}, error, nullptr)) << error.toStdString();
    EXPECT_EQ(askedByOpen, std::vector<QThread*>{QThread::currentThread()});
    EXPECT_EQ(snapshot(opened.getDatabaseId()), saved);
}

// A missing file: nothing is handed over, and the open says what is wrong.
TEST_F(ProjectReadAheadTest, AMissingFileIsLeftToTheOpenToSayWhy)
{
    const QString missing = temp.file(QStringLiteral("gone.kivorra"));
    ProjectReadAhead ahead;
    ahead.start(std::make_unique<TestProject>(true), missing);
    EXPECT_FALSE(ahead.take(missing));
    TestProject opened(true);
    QString error;
    EXPECT_FALSE(openProject(opened, missing, {}, error, nullptr));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace ProjectReadAheadTestFile
