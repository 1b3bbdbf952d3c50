// The project life cycle of the application object over real project files
// in a temporary folder: new, open, save with backups, save as new, archive,
// revert and close, each failure shown with its message.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/register_project_model_types.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "pellin_widgets/app/project_backups.h"
#include "pellin_widgets/app/run_on_main_event.h"
#include "archive/change_signals.h"
#include "pellin_widgets/persistent_recent_files.h"
#include "pellin_widgets/shell_test_app.h"
#include "pellin_widgets/signal_recorder.h"
#include "project_file/default_objects.h"
#include "support/temp_dir.h"
#include "support/without_file_access_override.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QStandardPaths>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace ProjectLifeCycleTestFile {

using namespace ShellTest;

// googletest runs this once before the first test. The model types must be registered before a
// project is created or read, and test mode moves the standard paths to test locations, away from
// the user's own settings.
class ShellEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        QStandardPaths::setTestModeEnabled(true);
    }
};
// Runs during static initialisation, so the environment is known before the tests start.
// googletest takes ownership of the object, which is why nothing deletes it, and the pointer
// itself is never read.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

// A file that cannot be opened reads as empty, the same as a file of no bytes, so a caller that
// needs the difference must check for the file itself.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed, and its bytes written out, when the function returns. A failed ASSERT leaves
// only this helper; the calling test goes on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The name of group 1 is the content marker of these tests: it is changed here, then read back
// with nameIn() to tell which version of which project is in the database. Without the commit the
// edit would be dropped when the context ends.
void rename(Archive::DatabaseId db, const QString& name)
{
    Archive::EditContext edit(db);
    Archive::editObject<Group>(1, db)->setUserName(name);
    edit.commit();
}

QString nameIn(Archive::DatabaseId db)
{
    return Archive::findObject<Group>(1, db)->getUserName();
}

// Runs before any test of the program launches the application.
TEST(ShellLaunch, AFileOpenRequestBeforeLaunchOpensOnceAfterInitialise)
{
    // Launching happens once per process and cannot be undone, so this test has nothing to examine
    // when a shuffled or repeated run has already launched the application.
    if (app().isLaunched())
        GTEST_SKIP() << "the application was launched by an earlier test";
    app().script();
    TestSupport::TempDir temp;
    const QString path = temp.file(QStringLiteral("early.kivorra"));
    {
        // The file is made with the project functions directly, without the application, which
        // must still be unlaunched. The block ends the project object before the application opens
        // the same file.
        ProjectFileTest::TestProject project;
        TarnelProjectInitialiser initialiser;
        QString error;
        ASSERT_TRUE(::createProject(project, initialiser, error)) << error.toStdString();
        ASSERT_TRUE(::saveProject(project, path, error)) << error.toStdString();
    }
    // Linux never sends this itself: the request as the system would post it,
    // with a relative path that launch must not break.
    QDir::setCurrent(temp.path());
    // Only the file name is sent, so it has to be resolved against the current folder set above;
    // the later check expects the full path.
    QFileOpenEvent request(QStringLiteral("early.kivorra"));
    QCoreApplication::sendEvent(&app(), &request);
    QCoreApplication::processEvents();
    // Until launch the request is only kept: handling events opens no project and does not
    // initialise the application.
    EXPECT_EQ(app().project(), nullptr);
    EXPECT_EQ(app().initialised, 0);

    const int activatedBefore = app().activated;
    ProgressHandler progress(nullptr, nullptr, nullptr);
    app().launch(progress);
    EXPECT_EQ(app().initialised, 1);
    // Two rounds, so that an event posted while the first is handled gets its turn as well. A
    // second opening of the file would then show in the activated count.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_NE(app().project(), nullptr);
    EXPECT_EQ(app().projectFilePath(), path);
    EXPECT_EQ(app().activated, activatedBefore + 1) << "opened once";
    ASSERT_TRUE(app().closeProject());
}

// The application object is shared by all tests of the process, while a fixture object lives for
// one test. SetUp therefore puts back the settings that tests change, and TearDown closes the
// project while the temporary folder member still exists.
class LifeCycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first fixture test to run launches the application; later ones find it launched and
        // must not do so again.
        if (!app().isLaunched()) {
            ProgressHandler progress(nullptr, nullptr, nullptr);
            app().launch(progress);
        }
        app().backups = 0;
        app().hooks = {};
        app().activationChanges = false;
        dialogs = &app().script();
    }
    void TearDown() override
    {
        // A test may end with unsaved edits, and closing then asks what to do with them. Discard
        // lets the project go, so the next test starts with none open.
        app().script().answers = {QMessageBox::Discard};
        app().closeProject();
    }

    // A new project with group 1 named, saved to path, left open.
    void makeProject(const QString& target, const QString& name)
    {
        // With a modified project open, this first asks about its changes, so such a caller must
        // have set an answer beforehand. A failed ASSERT returns from this helper only, not from
        // the test.
        ASSERT_TRUE(app().newProject());
        ASSERT_TRUE(app().project());
        // Group 1 is one of the project's built-in groups.
        rename(db(), name);
        // A new project has no file yet, so saving it asks for a path and takes this one. Later
        // saves of the same project go to that path without asking.
        dialogs->paths = {target};
        ASSERT_TRUE(app().saveProject());
    }
    // Needs an open project, since project() is null after a close. Tests that compare the
    // database before and after a command keep the earlier id in a local variable.
    Archive::DatabaseId db() const { return app().project()->getDatabaseId(); }

    TestSupport::TempDir temp;
    // Must stay below temp: members are initialised in the order of their declaration, and this
    // one uses the folder.
    QString path = temp.file(QStringLiteral("atrium.kivorra"));
    ScriptedDialogs* dialogs = nullptr;
};

TEST_F(LifeCycle, ANewProjectIsModifiedAndASavedOneReopensWithItsContent)
{
    SignalRecorder<bool> modified;
    SignalRecorder<QString> pathChanged;
    // The context of both connections. It is declared after the recorders and so destroyed before
    // them, which ends the connections while the recorders still exist; the application outlives
    // all three.
    QObject guard;
    QObject::connect(&app(), &PellinApp::projectModifiedChanged, &guard, modified.slot());
    QObject::connect(&app(), &PellinApp::projectPathChanged, &guard, pathChanged.slot());
    ASSERT_TRUE(app().newProject());
    EXPECT_TRUE(app().project()->isModified());
    EXPECT_TRUE(PellinApp::saveProjectAction->isEnabled());
    EXPECT_TRUE(PellinApp::closeProjectAction->isEnabled());
    ASSERT_GT(modified.count(), 0);
    EXPECT_TRUE(std::get<0>(modified.calls.back()));
    EXPECT_EQ(Archive::getCurrentDatabase(), db());

    // The first new project is still modified, so makeProject() meets the question about its
    // changes when it creates the second one.
    dialogs->answers = {QMessageBox::Discard};
    makeProject(path, QStringLiteral("Stairs"));
    EXPECT_FALSE(app().project()->isModified());
    EXPECT_FALSE(PellinApp::saveProjectAction->isEnabled());
    EXPECT_EQ(app().projectFilePath(), path);
    EXPECT_EQ(std::get<0>(pathChanged.calls.back()), path);
    EXPECT_TRUE(app().recentFiles()->getFiles().contains(path));

    // Forgets the question answered with Discard above, so that an empty list after the close
    // speaks for this close alone.
    dialogs->asked.clear();
    ASSERT_TRUE(app().closeProject());
    EXPECT_EQ(app().project(), nullptr);
    EXPECT_FALSE(PellinApp::closeProjectAction->isEnabled());
    EXPECT_TRUE(dialogs->asked.empty()) << "an unmodified project closes without a question";

    dialogs->paths = {path};
    ASSERT_TRUE(app().openProjectFile());
    EXPECT_EQ(nameIn(db()), QStringLiteral("Stairs"));
    EXPECT_FALSE(app().project()->isModified());
    EXPECT_EQ(Archive::getCurrentDatabase(), db());
}

TEST_F(LifeCycle, SavingAnUnnamedProjectWithTheDialogCancelledCancelsClose)
{
    ASSERT_TRUE(app().newProject());
    // Save is chosen but no path is prepared, so the file dialog that follows returns none, as if
    // cancelled. That must cancel the close too, or the unsaved project would be lost.
    dialogs->answers = {QMessageBox::Save};
    EXPECT_FALSE(app().closeProject());
    ASSERT_NE(app().project(), nullptr);
    EXPECT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].title, QStringLiteral("Project is modified"));
    dialogs->answers = {QMessageBox::Cancel};
    EXPECT_FALSE(app().closeProject());
    EXPECT_NE(app().project(), nullptr);
}

TEST_F(LifeCycle, AfterTheFourthSaveTheThreeNewestBackupsRemain)
{
    makeProject(path, QStringLiteral("One"));
    // Raised only after the first save, which ran with the count 0 from SetUp. The backups found
    // at the end thus come from the four saves of the loop alone.
    app().backups = 3;
    // Another project's backups next to it are never touched.
    const QString foreign = temp.file(QStringLiteral("atriumX_bak_2001-01-01_00-00-00.kivorra"));
    writeFile(foreign, "other");
    QStringList written;
    for (int save = 0; save < 4; ++save) {
        rename(db(), QStringLiteral("Save %1").arg(save));
        app().setProjectModified(true);
        // The time is supplied by the test, so four saves get four different names without
        // waiting. They fall on 10:00:00 to 10:00:03, and with a limit of three the one of
        // 10:00:00 has to go.
        const QDateTime when(QDate(2026, 3, 1), QTime(10, 0, save));
        written << QFileInfo(ProjectBackups::backupPath(path, when)).fileName();
        app().backupAt = when;
        ASSERT_TRUE(app().saveProject());
    }
    // Sorting by name is sorting by time here, because the date and time in the names have a fixed
    // width with the largest unit first. The order therefore matches that of written, whose first
    // entry is skipped in the comparison.
    QStringList backups = QDir(temp.path()).entryList({QStringLiteral("atrium_bak_*")}, QDir::Files, QDir::Name);
    EXPECT_EQ(backups, written.mid(1));
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(LifeCycle, BackupCountZeroDeletesOnlyThisProjectsBackups)
{
    // The plus sign is a legal character in a file name but an operator in a regular expression.
    // The backup count stays at the 0 set in SetUp.
    const QString odd = temp.file(QStringLiteral("a+b.kivorra"));
    makeProject(odd, QStringLiteral("One"));
    const QStringList mine = {QStringLiteral("a+b_bak_2020-01-01_00-00-00.kivorra"),
                              QStringLiteral("a+b_bak_2020-01-02_00-00-00.kivorra")};
    // "a+b" read as a pattern would match "aab"; only the literal name counts.
    const QStringList others = {QStringLiteral("aab_bak_2020-01-01_00-00-00.kivorra"),
                                QStringLiteral("a+b_bak_2020-01-01_00-00-00.other"),
                                QStringLiteral("a+b_bak_notadate.kivorra")};
    // Written only after makeProject(), since its own save already runs with the count 0 and would
    // delete the first two files before the save under test.
    for (const QString& name : mine + others)
        writeFile(temp.file(name), "x");
    app().setProjectModified(true);
    ASSERT_TRUE(app().saveProject());
    for (const QString& name : mine)
        EXPECT_FALSE(QFile::exists(temp.file(name))) << name.toStdString();
    // The other two survivors fail on one part each: one has the right name and date but another
    // ending, the other has no date after the marker.
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(temp.file(name))) << name.toStdString();
}

TEST_F(LifeCycle, ACorruptFileFailsWithItsMessageAndThePreviousProjectStays)
{
    makeProject(path, QStringLiteral("Kept"));
    const Archive::DatabaseId previous = db();
    const QString broken = temp.file(QStringLiteral("broken.kivorra"));
    const QByteArray whole = readFile(path);
    // Three kinds of damage: text that was never a project, a real project cut off at half its
    // length, and an empty file. Each must fail with one message that carries some detail.
    for (const QByteArray& bytes : {QByteArray("not a project"), whole.left(whole.size() / 2), QByteArray()}) {
        writeFile(broken, bytes);
        dialogs->paths = {broken};
        // The messages add up over the rounds, so the list is emptied for the count of one to
        // concern this round only.
        dialogs->informed.clear();
        EXPECT_FALSE(app().openProjectFile());
        ASSERT_EQ(dialogs->informed.size(), 1u) << bytes.size();
        EXPECT_EQ(dialogs->informed[0].text, QStringLiteral("Failed to open the project"));
        EXPECT_FALSE(dialogs->informed[0].informative.isEmpty());
        ASSERT_NE(app().project(), nullptr);
        // The open project may be given up only once the new one has loaded. The same id, still
        // the current database and still holding its group name, shows that it was neither closed
        // nor reloaded.
        EXPECT_EQ(db(), previous);
        EXPECT_EQ(Archive::getCurrentDatabase(), previous);
        EXPECT_EQ(nameIn(previous), QStringLiteral("Kept"));
        EXPECT_FALSE(app().recentFiles()->getFiles().contains(broken));
    }
}

// A path that is no readable project file, given each way a file is opened
// (the open dialog, a recent file, the command line): the message names the
// real cause, and the open project stays. The permission case runs without
// the superuser's exemption, so it holds when the tests run as root.
TEST_F(LifeCycle, AnUnopenableFileIsReportedWithItsCauseEveryWayIn)
{
    makeProject(path, QStringLiteral("Kept"));
    const QString folder = temp.file(QStringLiteral("folder.kivorra"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString unreadable = temp.file(QStringLiteral("unreadable.kivorra"));
    ASSERT_TRUE(QFile::copy(path, unreadable));
    // Mode 0 denies reading even to the owner. The copy was made first, from a valid project, so
    // permission is the only thing wrong with this file.
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    const QString missing = temp.file(QStringLiteral("missing.kivorra"));

    const struct
    {
        const char* name;
        QString path;
        QString cause;
    } files[] = {
        {"folder", folder, QLatin1Char('"') + folder + QStringLiteral("\" is a folder, not a project file")},
        {"unreadable", unreadable, QLatin1Char('"') + unreadable + QStringLiteral("\" cannot be read: permission denied")},
        {"missing", missing, QStringLiteral("File doesn't exist")},
    };
    const struct
    {
        const char* name;
        std::function<void(const QString&)> open;
    } ways[] = {
        {"open dialog",
         [&](const QString& file) {
             dialogs->paths = {file};
             EXPECT_FALSE(app().openProjectFile());
         }},
        {"recent file", [](const QString& file) { EXPECT_FALSE(app().openFile(file)); }},
        {"command line",
         [](const QString& file) {
             // Sending the event gives no success value to check here, unlike the other two ways,
             // so this one is judged by the message and the unchanged project alone.
             FileOpenedEvent request(file);
             QCoreApplication::sendEvent(&app(), &request);
         }},
    };
    // Taken before the nine rounds, three ways by three files: a failed open must not leave the
    // project in another working folder.
    const QString workingFolder = app().workingFolderPath();
    for (const auto& way : ways) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(way.name) + ", " + file.name);
            dialogs->informed.clear();
            {
                // Lasts for the open alone, so that the checks after the block run with the normal
                // rights again. holds() confirms that the exemption is really off; as root, the
                // unreadable file would otherwise simply open.
                const TestSupport::WithoutFileAccessOverride asUser;
                ASSERT_TRUE(asUser.holds());
                way.open(file.path);
            }
            ASSERT_EQ(dialogs->informed.size(), 1u);
            EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Open project"));
            EXPECT_EQ(dialogs->informed[0].text, QStringLiteral("Failed to open the project"));
            EXPECT_EQ(dialogs->informed[0].informative, file.cause);
            EXPECT_EQ(app().workingFolderPath(), workingFolder);
            EXPECT_EQ(nameIn(db()), QStringLiteral("Kept"));
        }
    }
    ::chmod(QFile::encodeName(unreadable).constData(), 0600);
}

TEST_F(LifeCycle, AFileOfANewerProgramCannotBeOpenedAndLeavesTheRecentFiles)
{
    makeProject(path, QStringLiteral("One"));
    // Closed so that the file can be changed from outside, and so that the checks at the end find
    // no project open after the refusal.
    ASSERT_TRUE(app().closeProject());
    {
        ProjectFileTest::TestProject editor;
        QString error;
        ASSERT_TRUE(::openProject(editor, path, {}, error, nullptr)) << error.toStdString();
        // The number has to be higher than the version this program writes, and the 790 of the
        // next test lower. Both depend on that version and must be looked at again when it
        // changes.
        ProjectFileTest::setMemberVersions(editor.folderPath() + QStringLiteral("/archive.tarn"), 792);
        ASSERT_TRUE(editor.save(path, nullptr));
    }
    // The earlier save put the file in the recent list. Checked first, because its absence after
    // the refusal would otherwise prove nothing.
    ASSERT_TRUE(app().recentFiles()->getFiles().contains(path));
    EXPECT_FALSE(app().openFile(path));
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_EQ(dialogs->informed[0].title, QStringLiteral("Cannot open the project"));
    EXPECT_TRUE(dialogs->informed[0].informative.startsWith(QStringLiteral("You must use version ")));
    EXPECT_FALSE(app().recentFiles()->getFiles().contains(path));
    EXPECT_EQ(app().project(), nullptr);
    EXPECT_FALSE(PellinApp::closeProjectAction->isEnabled());
}

TEST_F(LifeCycle, AnOlderFileAnsweredIgnoreOpensModifiedAndCancelKeepsThePreviousProject)
{
    makeProject(path, QStringLiteral("Old"));
    ASSERT_TRUE(app().closeProject());
    {
        ProjectFileTest::TestProject editor;
        QString error;
        ASSERT_TRUE(::openProject(editor, path, {}, error, nullptr));
        // The archive is changed in the editor's unpacked folder and then packed again to the same
        // path, so the application meets a complete project file that differs only in its
        // versions.
        ProjectFileTest::setMemberVersions(editor.folderPath() + QStringLiteral("/archive.tarn"), 790);
        ASSERT_TRUE(editor.save(path, nullptr));
    }
    const QString other = temp.file(QStringLiteral("other.kivorra"));
    makeProject(other, QStringLiteral("Other"));
    const Archive::DatabaseId previous = db();

    // Cancelling is a choice and not a failure: the open returns false, no message is shown, and
    // the project that was open stays.
    dialogs->answers = {QMessageBox::Cancel};
    EXPECT_FALSE(app().openFile(path));
    EXPECT_EQ(dialogs->asked.at(0).title, QStringLiteral("Save a backup"));
    EXPECT_TRUE(dialogs->informed.empty());
    EXPECT_EQ(db(), previous);
    EXPECT_EQ(nameIn(db()), QStringLiteral("Other"));

    dialogs->answers = {QMessageBox::Ignore};
    ASSERT_TRUE(app().openFile(path));
    EXPECT_EQ(nameIn(db()), QStringLiteral("Old"));
    // The upgraded content exists only in the open project, while the file still holds the old
    // version. The project therefore counts as modified and can be saved at once.
    EXPECT_TRUE(app().project()->isModified());
    EXPECT_TRUE(PellinApp::saveProjectAction->isEnabled());

    // Save: a copy of the file as it was before the upgrade.
    dialogs->answers = {QMessageBox::Discard};
    // Discarding keeps the upgrade out of the file, so the next open of the same path finds the
    // old version and asks again.
    ASSERT_TRUE(app().closeProject());
    const QString copy = temp.file(QStringLiteral("copy.kivorra"));
    // Read before the open, as the reference for two checks: the copy must have exactly these
    // bytes, and the original must not be rewritten by the open.
    const QByteArray before = readFile(path);
    dialogs->answers = {QMessageBox::Save};
    dialogs->paths = {copy};
    ASSERT_TRUE(app().openFile(path));
    EXPECT_TRUE(dialogs->proposals.last().startsWith(QStringLiteral("atrium.bck_")));
    EXPECT_EQ(readFile(copy), before);
    EXPECT_EQ(readFile(path), before);
}

TEST_F(LifeCycle, NewOrOpenWhileAnotherRunsDoesNothing)
{
    // Starts as true, so the test also fails if the dialog callback never runs.
    bool nested = true;
    int calls = 0;
    // Called while the outer command is waiting in its file dialog. With each call returning
    // false, the expression goes on to the next, so all three commands are tried. If the nested
    // open reached the dialog, this callback would run again and the count would exceed 1.
    dialogs->onChoose = [&] {
        ++calls;
        nested = app().newProject() || app().openProjectFile() || app().openFile(path);
    };
    EXPECT_FALSE(app().openProjectFile());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(app().project(), nullptr);
}

TEST_F(LifeCycle, RevertFromTheRecentFilesAsksAndReloadsTheSavedVersion)
{
    makeProject(path, QStringLiteral("Saved"));
    rename(db(), QStringLiteral("Unsaved"));
    app().setProjectModified(true);
    // Opening the file of the project that is already open means going back to its saved version.
    // Cancel must leave the edit in the database, and Ok must replace it with the file's content.
    dialogs->answers = {QMessageBox::Cancel};
    EXPECT_FALSE(app().openFile(path));
    EXPECT_EQ(nameIn(db()), QStringLiteral("Unsaved"));
    EXPECT_EQ(dialogs->asked.at(0).title, QStringLiteral("Revert project"));

    dialogs->answers = {QMessageBox::Ok};
    ASSERT_TRUE(app().openFile(path));
    EXPECT_EQ(nameIn(db()), QStringLiteral("Saved"));
    EXPECT_FALSE(app().project()->isModified());
}

TEST_F(LifeCycle, SaveAsNewWritesACopyThatTheProjectFollows)
{
    makeProject(path, QStringLiteral("First"));
    // Kept to show that the copy gets an identity of its own, so that the two files are not taken
    // for the same project.
    const QUuid first = app().project()->getProjectUuid();
    rename(db(), QStringLiteral("Second"));
    app().setProjectModified(true);
    const QString copy = temp.file(QStringLiteral("copy.kivorra"));
    dialogs->paths = {copy};
    ASSERT_TRUE(app().saveProjectAsNew());
    EXPECT_EQ(dialogs->proposals.last(), path);
    EXPECT_EQ(app().projectFilePath(), copy);
    EXPECT_NE(app().project()->getProjectUuid(), first);
    EXPECT_FALSE(app().project()->isModified());
    ASSERT_TRUE(app().closeProject());

    // The paths are used up in order, one for each dialog: the first open gets the original, the
    // second the copy. The original still says First because the rename came after its last save.
    dialogs->paths = {path, copy};
    ASSERT_TRUE(app().openProjectFile());
    EXPECT_EQ(nameIn(db()), QStringLiteral("First"));
    ASSERT_TRUE(app().openProjectFile());
    EXPECT_EQ(nameIn(db()), QStringLiteral("Second"));
}

// What a command's progress reported, on a clock of the test's: standing
// still, or past the grace period from the moment the command's stage opens.
struct ProgressRecord
{
    // Pairs of done and total in the order they arrived. A finished report is one whose done has
    // reached a total other than 0.
    std::vector<std::pair<unsigned long long, unsigned long long>> reports;
    QStringList texts;
    // False makes the clock stand still, so a command seems to take no time at all. True makes
    // each reading after a handler's first one lie beyond the grace period.
    bool pastGrace = false;

    // The callbacks and the clock keep a plain pointer to this record, so the record must outlive
    // the handlers made from it and stay at the same address.
    std::unique_ptr<ProgressHandler> handler()
    {
        auto progress = std::make_unique<ProgressHandler>(
            [](unsigned long long done, unsigned long long total, void* record) {
                static_cast<ProgressRecord*>(record)->reports.emplace_back(done, total);
            },
            [](const QString& text, const QString&, void* record) {
                static_cast<ProgressRecord*>(record)->texts << text;
            },
            this);
        const ProgressHandler::Clock::time_point start = ProgressHandler::Clock::now();
        // Shared, so that copies of the clock function count together. The first reading gives 0 >
        // 0, which is false, and returns start; the second gives 1 > 0 and returns start plus
        // twice the grace period, as do those after it.
        auto calls = std::make_shared<int>(0);
        progress->setClock([this, start, calls] {
            const bool later = pastGrace && (*calls)++ > 0;
            return later ? start + std::chrono::milliseconds(2 * PellinApp::ProgressGraceMs) : start;
        });
        return progress;
    }
    // A total of 0 is left out, since 0 of 0 would otherwise pass as finished. For example, 3 of
    // 10 does not count, while 10 of 10 does.
    int doneReports() const
    {
        return int(std::count_if(reports.begin(), reports.end(), [](const auto& report) {
            return report.second != 0 && report.first >= report.second;
        }));
    }
};

// Each command once, as the menu runs it, over a project of many array files.
void runSaveCommands(ScriptedDialogs& dialogs, TestSupport::TempDir& temp, ProgressRecord& record,
                     const std::function<void(const char*)>& check)
{
    app().product.progress = [&record] { return record.handler(); };
    rename(app().project()->getDatabaseId(), QStringLiteral("Saved"));
    // Needed before the trigger, because the save action is disabled while the project is
    // unmodified.
    app().setProjectModified(true);
    // Empties what was recorded but keeps the choice of clock. Assigning in place keeps the
    // address that the progress function refers to.
    record = ProgressRecord{{}, {}, record.pastGrace};
    PellinApp::saveProjectAction->trigger();
    // Triggering an action returns no result, so this shows that the save really took place;
    // otherwise an empty progress record could also mean that nothing ran.
    EXPECT_FALSE(app().project()->isModified());
    check("Save");

    rename(app().project()->getDatabaseId(), QStringLiteral("Saved as new"));
    app().setProjectModified(true);
    const QString copy = temp.file(QStringLiteral("copy.kivorra"));
    dialogs.paths = {copy};
    record = ProgressRecord{{}, {}, record.pastGrace};
    PellinApp::saveProjectAsNewAction->trigger();
    EXPECT_EQ(app().projectFilePath(), copy);
    check("Save as New");
}

TEST_F(LifeCycle, ASaveThatEndsWithinTheGracePeriodShowsNoProgress)
{
    makeProject(path, QStringLiteral("Atrium"));
    // Makes sure that the save has many files to write. With hardly any steps, a missing progress
    // report would say little about the grace period.
    ASSERT_GT(QDir(app().workingFolderPath() + QStringLiteral("/archive.tarn")).count(), 10u);
    ProgressRecord record;
    runSaveCommands(*dialogs, temp, record, [&record](const char* command) {
        EXPECT_TRUE(record.reports.empty()) << command << ": " << record.reports.size() << " progress reports";
        EXPECT_TRUE(record.texts.empty()) << command << ": " << record.texts.size() << " texts shown";
    });
}

TEST_F(LifeCycle, ASaveBeyondTheGracePeriodShowsItsProgressOnceUntilItEnds)
{
    makeProject(path, QStringLiteral("Atrium"));
    ProgressRecord record;
    record.pastGrace = true;
    runSaveCommands(*dialogs, temp, record, [&record](const char* command) {
        // Must be an ASSERT, because the checks below read the last report, which an empty list
        // does not have. It leaves only this function object, and the command after it is still
        // run.
        ASSERT_FALSE(record.reports.empty()) << command;
        // A report of done hides the progress: only the command's end may say it.
        EXPECT_EQ(record.doneReports(), 1) << command;
        // Together with the single finished report above, this means that nothing is reported
        // after the end, so the progress cannot appear again once it is hidden.
        EXPECT_EQ(record.reports.back().first, record.reports.back().second) << command;
        EXPECT_TRUE(record.texts.contains(QStringLiteral("Saving project"))) << command;
    });
}

TEST_F(LifeCycle, ACloseThatEndsWithinTheGracePeriodShowsNoProgress)
{
    makeProject(path, QStringLiteral("Atrium"));
    ProgressRecord record;
    app().product.progress = [&record] { return record.handler(); };
    // As the program's deactivation does: its steps as one stage.
    app().product.deactivate = [](ProgressHandler& progress) {
        // Three steps that do nothing, run on a clock that stands still: the stage opens and ends
        // within the grace period, so not even its finish may be reported.
        ProgressHandler::run(&progress, {[] {}, [] {}, [] {}});
    };
    ASSERT_TRUE(app().closeProject());
    EXPECT_TRUE(record.reports.empty()) << record.reports.size() << " progress reports";
}

TEST_F(LifeCycle, SaveAsNewMovesTheProjectToAFolderOfItsOwn)
{
    makeProject(path, QStringLiteral("Original"));
    const QString firstFolder = app().workingFolderPath();
    // Kept because the project object is replaced by the command while the database must not be;
    // holders of this id go on working with the copy.
    const Archive::DatabaseId database = db();
    app().saveAsNewSteps.clear();
    QSignalSpy moved(&app(), &PellinApp::projectLocationChanged);
    dialogs->paths = {temp.file(QStringLiteral("copy.kivorra"))};
    ASSERT_TRUE(app().saveProjectAsNew());
    // The order matters to the product's own code: it hears of the switch before and after the
    // folder changes, and of the save only when both are over.
    EXPECT_EQ(app().saveAsNewSteps,
              (QStringList{"about to save", "about to switch", "switched", "saved"}));
    EXPECT_NE(app().workingFolderPath(), firstFolder);
    EXPECT_FALSE(QDir(firstFolder).exists()); // released with the previous project object
    EXPECT_EQ(db(), database);                 // the same database, now the copy's
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toString(), app().workingFolderPath());
    // The original file opens again at once: its folder is free.
    rename(db(), QStringLiteral("Edited"));
    // Saved into the copy, so that opening the next file raises no question. The original then
    // still shows its old name, which proves that the edit went only to the copy.
    ASSERT_TRUE(app().saveProject());
    dialogs->paths = {path};
    ASSERT_TRUE(app().openProjectFile());
    EXPECT_EQ(nameIn(db()), QStringLiteral("Original"));
}

// A file the database's saves set aside (another computer's, never the
// program's) goes with the project into its copy: Save As New never drops
// what a save kept.
TEST_F(LifeCycle, SaveAsNewKeepsTheFilesASaveSetAside)
{
    makeProject(path, QStringLiteral("Original"));
    const QString kept = QStringLiteral("archive.tarn/Set aside/group/.DS_Store");
    // Placed straight into the working folder, without the database knowing of it, so only a copy
    // of the whole folder content can bring it along.
    const QString original = app().workingFolderPath() + QLatin1Char('/') + kept;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(original).absolutePath()));
    {
        // The block closes the file, which writes its bytes out before the project is copied.
        QFile file(original);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("another computer's notes");
    }
    const QString copy = temp.file(QStringLiteral("copy.kivorra"));
    dialogs->paths = {copy};
    ASSERT_TRUE(app().saveProjectAsNew());
    // The project is closed and opened again from the copy, so the file must come out of the saved
    // project file itself and not merely lie in a folder left from before.
    ASSERT_TRUE(app().closeProject());
    dialogs->paths = {copy};
    ASSERT_TRUE(app().openProjectFile());
    QFile reopened(app().workingFolderPath() + QLatin1Char('/') + kept);
    ASSERT_TRUE(reopened.open(QIODevice::ReadOnly)) << "the copy lost " << kept.toStdString();
    EXPECT_EQ(reopened.readAll(), QByteArray("another computer's notes"));
}

TEST_F(LifeCycle, AFailedSaveAsNewKeepsTheProjectInItsFolder)
{
    makeProject(path, QStringLiteral("Kept"));
    const QString folder = app().workingFolderPath();
    app().saveAsNewSteps.clear();
    const QString blocked = temp.file(QStringLiteral("blocked2"));
    // This creates a folder under the very name the project file should get, so the file cannot be
    // put there and the save fails at its target.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/x.kivorra")));
    dialogs->paths = {blocked + QStringLiteral("/x.kivorra")};
    EXPECT_FALSE(app().saveProjectAsNew());
    // The failure comes before the switch, so the two steps about switching must be absent and the
    // product is told that nothing was saved.
    EXPECT_EQ(app().saveAsNewSteps, (QStringList{"about to save", "not saved"}));
    ASSERT_EQ(dialogs->informed.size(), 1u); // the failed save only
    const QUuid databaseUuid = Archive::getDatabaseUniqueId(db());
    EXPECT_EQ(app().workingFolderPath(), folder);
    rename(db(), QStringLiteral("Later"));
    // A failed command could leave the database pointing at the folder of the copy. This save, and
    // the reopening from the original path below, show that later edits still reach the original
    // file.
    ASSERT_TRUE(app().saveProject()); // the database writes into its own folder again
    EXPECT_EQ(Archive::getDatabaseUniqueId(db()), databaseUuid);
    ASSERT_TRUE(app().closeProject());
    dialogs->paths = {path};
    ASSERT_TRUE(app().openProjectFile());
    EXPECT_EQ(nameIn(db()), QStringLiteral("Later"));
}

TEST_F(LifeCycle, ARemoteEditIsReportedOnTheApplicationsThread)
{
    makeProject(path, QStringLiteral("Remote"));
    app().archiveEdits.clear();
    const Archive::DatabaseId database = db();
    // An edit that reaches the database from outside, applied on another
    // thread as a controller connection would.
    std::thread remote([database] {
        auto group = Archive::findObject<Group>(1, database);
        // The stored object is not changed in place: a copy is edited and handed over as its
        // replacement, as happens with an edit that arrives from elsewhere.
        auto changed = std::make_shared<Group>(*group);
        changed->setUserName(QStringLiteral("From afar"));
        Archive::RecordList records;
        // The record carries the number the object was read with and, for its replacement, the
        // next one. An object read at 7 is thus replaced by one numbered 8.
        records[Archive::EditKey{Group::_getArrayId(), 1}] =
            Archive::EditRecord{Archive::Swap, Archive::PointerBase(changed, group.getSequenceNumber() + 1), group.getSequenceNumber(), 0};
        Archive::getDb(database).handleRemoteEdit(records, 1000);
    });
    // Joined before any event is handled. The list can then be read without a race, and its being
    // empty shows that the report did not run directly on the other thread.
    remote.join();
    EXPECT_TRUE(app().archiveEdits.isEmpty()); // queued, not run on the editing thread
    QCoreApplication::processEvents();
    ASSERT_EQ(app().archiveEdits.size(), 1);
    // Each entry is the thread on which a report ran, so this compares threads and not the content
    // of the edit.
    EXPECT_EQ(app().archiveEdits[0], app().thread());
    EXPECT_EQ(nameIn(database), QStringLiteral("From afar"));
}

TEST_F(LifeCycle, EveryCommitOfTheOpenProjectEndsInOneReportOnTheApplicationsThread)
{
    makeProject(path, QStringLiteral("Local"));
    app().archiveEdits.clear();
    const Archive::DatabaseId database = db();
    // Hides the function of the same name on purpose of its captured id: the worker thread can use
    // it without going through the application object to find the database.
    auto rename = [database](const QString& name) {
        Archive::EditContext edit(database);
        Archive::editObject<Group>(1, database)->setUserName(name);
        edit.commit();
    };
    // A command's commit on the application's thread: reported before the
    // commit returns, once.
    rename(QStringLiteral("Here"));
    ASSERT_EQ(app().archiveEdits.size(), 1);
    EXPECT_EQ(app().archiveEdits[0], app().thread());
    // A worker's commit (the timeline builder's): queued to the application's thread.
    std::thread worker([&rename] { rename(QStringLiteral("There")); });
    worker.join();
    // Still one after the worker has ended: its report is waiting in the event queue and arrives
    // with the next round of events.
    EXPECT_EQ(app().archiveEdits.size(), 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(app().archiveEdits.size(), 2);
    EXPECT_EQ(app().archiveEdits[1], app().thread());
    // A cancelled edit reports nothing.
    {
        // The context leaves its block without a commit, which cancels the edit. The events are
        // handled before the check, so a report that was merely queued would be noticed too.
        Archive::EditContext edit(database);
        Archive::editObject<Group>(1, database)->setUserName(QStringLiteral("Never"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(app().archiveEdits.size(), 2);
}

TEST_F(LifeCycle, ArchiveWithoutAnArchiveDatabaseLeavesNoFile)
{
    makeProject(path, QStringLiteral("One"));
    const QString archive = temp.file(QStringLiteral("atrium.archive.kivorra"));
    dialogs->paths = {archive};
    // The project has no archive database, so the command fails after the path was chosen. No file
    // may remain at that path, and the project keeps its own.
    EXPECT_FALSE(app().archiveProject());
    // The proposed name puts ".archive" before the ending, so atrium.kivorra becomes
    // atrium.archive.kivorra. It is a bare file name, whereas Save As New proposes the full path.
    EXPECT_EQ(dialogs->proposals.last(), QStringLiteral("atrium.archive.kivorra"));
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_EQ(app().projectFilePath(), path);
}

TEST_F(LifeCycle, AFailedSaveKeepsThePreviousFileAndTheModifiedState)
{
    makeProject(path, QStringLiteral("One"));
    const QByteArray before = readFile(path);
    rename(db(), QStringLiteral("Two"));
    app().setProjectModified(true);
    // A folder where the file's atomic replacement would go.
    const QString blocked = temp.file(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/atrium.kivorra")));
    dialogs->paths = {blocked + QStringLiteral("/atrium.kivorra")};
    EXPECT_FALSE(app().saveProjectAsNew());
    // The three checks belong together: the old file is untouched, the edit still counts as
    // unsaved so that closing will ask about it, and the project does not take over the path that
    // failed.
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(app().project()->isModified());
    EXPECT_EQ(app().projectFilePath(), path);
}

TEST_F(LifeCycle, AFileOpenRequestWithNoProjectOpensTheFile)
{
    makeProject(path, QStringLiteral("Requested"));
    ASSERT_TRUE(app().closeProject());
    QFileOpenEvent request(path);
    // Once the application is launched, the request is handled within the call, so the project can
    // be checked without handling events first.
    QCoreApplication::sendEvent(&app(), &request);
    ASSERT_NE(app().project(), nullptr);
    EXPECT_EQ(nameIn(db()), QStringLiteral("Requested"));
    // With a project open the request leaves it untouched and starts
    // another instance: an argument list, never a shell command.
    app().started.clear();
    const QString other = temp.file(QStringLiteral("other project.kivorra"));
    QFileOpenEvent second(other);
    QCoreApplication::sendEvent(&app(), &second);
    EXPECT_EQ(nameIn(db()), QStringLiteral("Requested"));
    ASSERT_EQ(app().started.size(), 1);
    // The path contains a space and must still be a single argument. The two dashes end the
    // options, so that a file name beginning with a dash would not be read as one.
    EXPECT_EQ(app().started[0], (QStringList{QString(), QStringLiteral("--"), other}));
}

TEST_F(LifeCycle, TwoBindingsForOneArrayLeaveOnlyTheLaterRelay)
{
    int first = 0;
    int second = 0;
    int object = 0;
    // Set before the project is made, since the relays are created as it becomes active. Two
    // bindings are for the whole of array 5 and one is for object 1 in it, the group that rename()
    // edits.
    app().bindings = {
        PellinApp::TransponderBinding(5, [&](const Archive::ArrayChangeSignal&) { ++first; }),
        PellinApp::TransponderBinding(5, [&](const Archive::ArrayChangeSignal&) { ++second; }),
        PellinApp::TransponderBinding(5, 1, [&](const Archive::ObjectChangeSignal&) { ++object; }),
    };
    makeProject(path, QStringLiteral("Relayed"));
    // Creating and saving the project may already have counted, so the counters start again at 0
    // just before the one edit that is judged.
    first = second = object = 0;
    rename(db(), QStringLiteral("Changed"));
    // The later binding for the array replaces the earlier one, while the binding for a single
    // object is separate and still hears the same edit.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(object, 1);
    // Closing drops the relays with the project.
    ASSERT_TRUE(app().closeProject());
    // The functions refer to local counters of this test. Left in the application, they would be
    // called for the next project after those counters are gone.
    app().bindings.clear();
}

// The relays exist only between the end of activation and the start of
// closing: what the product edits while it activates or deactivates is
// its own doing and reaches none of them.
TEST_F(LifeCycle, EditsWhileActivatingOrDeactivatingReachNoRelay)
{
    int heard = 0;
    app().bindings = {PellinApp::TransponderBinding(5, [&](const Archive::ArrayChangeSignal&) { ++heard; })};
    app().product.activate = [](ProgressHandler&) {
        // The new project's database is already the current one at this point, so the edit lands
        // in it although activation has not ended.
        rename(Archive::getCurrentDatabase(), QStringLiteral("Activating"));
        return false;
    };
    app().product.deactivate = [](ProgressHandler&) {
        rename(Archive::getCurrentDatabase(), QStringLiteral("Deactivating"));
    };
    ASSERT_TRUE(app().newProject());
    // Shows that the edit during activation really happened, so the count of 0 below means that it
    // was not relayed and not that it was never made.
    EXPECT_EQ(nameIn(db()), QStringLiteral("Activating"));
    EXPECT_EQ(heard, 0);
    // The counterpart: the same kind of edit on the open project is heard at once, which shows
    // that the binding itself works.
    rename(db(), QStringLiteral("Open"));
    EXPECT_EQ(heard, 1);
    // The project was never saved and so is modified; without this answer it would not close and
    // the deactivation edit would not take place.
    app().script().answers = {QMessageBox::Discard};
    ASSERT_TRUE(app().closeProject());
    EXPECT_EQ(heard, 1);
    // The application outlives this test, so its hooks are taken out again; later tests would
    // otherwise have their group renamed while opening and closing.
    app().product.activate = nullptr;
    app().product.deactivate = nullptr;
    app().bindings.clear();
}

TEST(ShellEvents, ARunOnMainEventRunsOnTheGuiThreadAndFulfilsItsPromise)
{
    std::thread::id ranOn;
    // Shared between this test and the event, so the promise stays alive until the last of them
    // lets go, whichever that is.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread poster([&] {
        // Posting is allowed from any thread, and the event queue takes ownership of the event, so
        // nothing here deletes it.
        QCoreApplication::postEvent(&app(), new RunOnMainEvent([&] { ranOn = std::this_thread::get_id(); }, done));
    });
    // The poster does not wait for its function to run. It must not, since the events are handled
    // only after this join.
    poster.join();
    // At most 100 rounds, each limited to 10 ms, so an event that is never handled ends in a
    // failed check and not in a test that hangs.
    for (int i = 0; i < 100 && finished.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(finished.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ShellTexts, UnknownTextIdsAndActionsAtStart)
{
    // An id without a text gives a visible placeholder and not an empty string; the next line is
    // the counterpart with a known id.
    EXPECT_EQ(app().uiText(29), QStringLiteral("???"));
    EXPECT_EQ(app().uiText(22), QStringLiteral("Project is modified"));
    EXPECT_TRUE(PellinApp::newProjectAction->isEnabled());
    EXPECT_TRUE(PellinApp::openProjectAction->isEnabled());
    // Worked out at run time, because the key for saving and the way it is written differ between
    // platforms. An action without a shortcut, such as Archive, has the bare text as its tool tip,
    // without the separating spaces.
    const QString save = QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText);
    EXPECT_EQ(PellinApp::saveProjectAction->toolTip(), QStringLiteral("Save Project   ") + save);
    EXPECT_EQ(PellinApp::archiveProjectAction->toolTip(), QStringLiteral("Archive Project"));
    EXPECT_EQ(PellinApp::aboutAction->text(), QStringLiteral("About"));
}

TEST(ShellResources, AreFoundBesideTheBinaryAndNeverOutsideTheDataFolders)
{
    const QString name = QStringLiteral("kivorra_resource_probe.txt");
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    writeFile(beside, "probe");
    EXPECT_EQ(PellinApp::resourcePath(name), beside);
    // Cleans up the probe and also sets up the next check: the same name, now found nowhere, must
    // give an empty path and not the earlier result.
    QFile::remove(beside);
    EXPECT_TRUE(PellinApp::resourcePath(name).isEmpty());
    // Climbing out with relative steps and naming an absolute path must both give nothing, even on
    // a system where the file exists.
    EXPECT_TRUE(PellinApp::resourcePath(QStringLiteral("../../../../etc/passwd")).isEmpty());
    EXPECT_TRUE(PellinApp::resourcePath(QStringLiteral("/etc/passwd")).isEmpty());
}

} // namespace ProjectLifeCycleTestFile
