// A save killed at any moment leaves the previous project file whole: a
// child process saves over an existing project and is killed (SIGKILL) at
// several points of the save; each time the file must open with the
// content of one of the two saves.

#include "archive/typed_access.h"
#include "model/core/group.h"
#include "pellin_core/progress_handler.h"
#include "project_file/default_objects.h"
#include "support/temp_dir.h"
#include "test_project.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace KillTestFile {

using namespace ProjectFileTest;

const char* const ChildVariable = "KIVORRA_KILL_TEST_CHILD";

// Enough objects that a save takes a while and has many progress steps.
void fill(Archive::DatabaseId db, const QString& name)
{
    Archive::EditContext edit(db);
    for (Archive::ObjectId id = 3; id < 1500; ++id) {
        auto group = std::make_shared<Group>();
        group->setUserName(name + QString::number(id));
        group->setUserNumber(id);
        Archive::ObjectId wanted = id;
        if (Archive::get(5, id, db).holdsObject())
            Archive::editObject<Group>(id, db)->setUserName(name + QString::number(id));
        else
            Archive::addObject(5, wanted, Archive::PointerBase(group), db);
    }
    edit.commit();
}

struct KillPoint
{
    int callbacks = 0;
    int killAt = 0;
};

void countAndKill(void* data)
{
    auto* point = static_cast<KillPoint*>(data);
    if (++point->callbacks == point->killAt)
        ::raise(SIGKILL);
}

// The names the file's groups carry: "first" or "second", "" when it does not open.
QString contentOf(const QString& path)
{
    TestProject project;
    QString error;
    if (!openProject(project, path, {}, error, nullptr)) {
        ADD_FAILURE() << "the project does not open: " << error.toStdString();
        return QString();
    }
    const auto group = Archive::findObject<Group>(1499, project.getDatabaseId());
    return group ? group->getUserName().chopped(4) : QString();
}

// Runs only as the child of the test below: saves "first", then saves
// "second" over it and dies at the given progress callback or after the given
// delay (then saving again and again until it is killed from outside).
TEST(KilledSave, Child)
{
    const QByteArray setting = qgetenv(ChildVariable);
    if (setting.isEmpty())
        GTEST_SKIP() << "runs as a child process only";
    const QList<QByteArray> parts = setting.split(';');
    const QString path = QString::fromUtf8(parts[0]);
    KillPoint point;
    point.killAt = parts[1].toInt();

    TestProject project;
    QString error;
    ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error));
    fill(project.getDatabaseId(), QStringLiteral("first"));
    ASSERT_TRUE(saveProject(project, path, error, nullptr)) << error.toStdString();
    fill(project.getDatabaseId(), QStringLiteral("second"));
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    ProgressHandler progress([](unsigned long long, unsigned long long, void* data) { countAndKill(data); },
                             [](const QString&, const QString&, void* data) { countAndKill(data); }, &point);
    for (;;)
        saveProject(project, path, error, point.killAt > 0 ? &progress : nullptr);
}

TEST(KilledSave, ThePreviousFileSurvivesAKillAtAnyPoint)
{
    TestSupport::TempDir temp;
    // Progress callback numbers, then (negative) delays in milliseconds.
    for (int point : {1, 2, 3, 5, 8, 13, 21, 34, 55, -1, -5, -20, -60, -150}) {
        const QString path = temp.file(QStringLiteral("site%1.kivorra").arg(point));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable),
                           path + QLatin1Char(';') + QString::number(point > 0 ? point : 0));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=KilledSave.Child"), QStringLiteral("--gtest_brief=1")});
        ASSERT_TRUE(child.waitForStarted());
        // The child's first save is complete once it reports the second.
        QByteArray output;
        while (!output.contains("saving\n")) {
            ASSERT_TRUE(child.waitForReadyRead(120000)) << "the child did not reach its save";
            output += child.readAllStandardOutput();
        }
        if (point < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(-point));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        }
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "point " << point;

        const QString content = contentOf(path);
        EXPECT_TRUE(content == QStringLiteral("first") || content == QStringLiteral("second"))
            << "point " << point << ": " << content.toStdString();
        if (point == 1) {
            EXPECT_EQ(content, QStringLiteral("first")) << "killed inside the first save over it";
        }
    }
}

} // namespace KillTestFile
