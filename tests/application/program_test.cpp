#include "appengine/app/vesko_project.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/gui/vesko_gui.h"
#include "application/lock_prompt.h"
#include "application/loopback_program_settings.h"
#include "application/virtual_display.h"
#include "fixture_library/fake_fixture_service.h"
#include "fixture_library/online_fixture_library.h"
#include "model/register_project_model_types.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/persistent_recent_files.h"
#include "pellin_widgets/recent_files_model.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/built_path.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#ifndef KIVORRA_PROGRAM
#define KIVORRA_PROGRAM ""
#endif
#ifndef KIVORRA_SILENT_RESOLVER
#define KIVORRA_SILENT_RESOLVER ""
#endif

namespace ProgramTestFile {

constexpr int StartTimeoutMs = 120000;

int freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}
const char* const ShownLine = "main window shown on its landing page";

// The real program in a process of its own, with settings in a temporary home.
class Program
{
public:
    explicit Program(const QString& platform, const QString& display = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.file(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.file(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.file(QStringLiteral("cache")));
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
            // The X and OpenGL client libraries leave allocations behind in
            // modules they unload at exit, which cannot be named in the
            // suppressions; leaks of our own are found by the offscreen run.
            environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        }
        m_process.setProcessEnvironment(environment);
        // Controller discovery of the program stays on the loopback interface,
        // and nothing leaves this computer.
        AppTest::writeLoopbackProgramSettings(settingsFile(), std::uint16_t(freePort()), std::uint16_t(freePort()));
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void start(const QStringList& arguments = {})
    {
        m_process.start(TestSupport::builtPath(KIVORRA_PROGRAM), arguments);
        ASSERT_TRUE(m_process.waitForStarted(10000)) << m_process.errorString().toStdString();
    }
    // Until the line shows in the error output or the process ends.
    bool waitForLine(const char* text) { return waitForEither(text, text); }
    // Until either line shows.
    bool waitForEither(const char* text, const char* other)
    {
        QDeadlineTimer deadline(StartTimeoutMs);
        while (!deadline.hasExpired()) {
            m_errors += m_process.readAllStandardError();
            if (m_errors.contains(text) || m_errors.contains(other))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(200);
        }
        return false;
    }
    bool finish(int timeoutMs = 60000)
    {
        const bool finished = m_process.waitForFinished(timeoutMs);
        m_errors += m_process.readAllStandardError();
        return finished;
    }

    QProcess& process() { return m_process; }
    const QByteArray& errors() const { return m_errors; }
    QString settingsFile() const
    {
        return m_home.file(QStringLiteral("config/Lumeri Controls/KivorraSystem.conf"));
    }

private:
    TestSupport::TempDir m_home;
    QProcess m_process;
    QByteArray m_errors;
};

TEST(Program, StartsOffscreenShowsTheLandingPageAndQuitsCleanly)
{
    Program program(QStringLiteral("offscreen"));
    program.start();
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
    // No OpenGL offscreen: Quick scenes fall back to the software scene graph.
    EXPECT_TRUE(program.errors().contains("Quick scenes draw with the software scene graph"));
    // A termination request quits like the Exit command.
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.errors().toStdString();
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
    // The teardown ran: the window saved its place into the program's one store.
    const QSettings saved(program.settingsFile(), QSettings::IniFormat);
    EXPECT_TRUE(saved.contains(QStringLiteral("2.1.1/Geometry/VeskoGui/Size"))) << program.settingsFile().toStdString();
}

// The start-up trace names each step once, in the order of the start, up to
// the first paint of the main window; without the variable nothing is traced.
TEST(Program, AStartupTraceNamesEachStepUpToThePaintedWindow)
{
    Program traced(QStringLiteral("offscreen"));
    traced.process().setProcessEnvironment([&] {
        QProcessEnvironment environment = traced.process().processEnvironment();
        environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
        return environment;
    }());
    traced.start();
    ASSERT_TRUE(traced.waitForLine("startup: main window painted")) << traced.errors().toStdString();
    std::vector<std::pair<std::string, double>> steps;
    for (const QByteArray& line : traced.errors().split('\n')) {
        if (!line.startsWith("startup: "))
            continue;
        const int space = line.lastIndexOf(' ');
        steps.emplace_back(line.mid(9, space - 9).toStdString(), line.mid(space + 1).toDouble());
    }
    std::vector<std::string> main;
    for (const auto& [step, at] : steps) {
        if (step == "main entered" || step == "application constructed" || step == "launch"
            || step == "engine constructed" || step == "main window shown" || step == "main window painted")
            main.push_back(step);
    }
    EXPECT_EQ(main, (std::vector<std::string>{"main entered", "application constructed", "launch",
                                              "engine constructed", "main window shown", "main window painted"}));
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i - 1].second, steps[i].second) << steps[i].first;
    traced.process().terminate();
    ASSERT_TRUE(traced.finish());

    Program quiet(QStringLiteral("offscreen"));
    quiet.start();
    ASSERT_TRUE(quiet.waitForLine(ShownLine)) << quiet.errors().toStdString();
    quiet.process().terminate();
    ASSERT_TRUE(quiet.finish());
    EXPECT_FALSE(quiet.errors().contains("startup: ")) << quiet.errors().toStdString();
}

TEST(Program, ALanguageWithoutValueEndsWithAFailure)
{
    Program program(QStringLiteral("offscreen"));
    program.start({QStringLiteral("--lang")});
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.process().exitCode(), 0);
    EXPECT_TRUE(program.errors().contains("lang")) << program.errors().toStdString();
}

// A saved project of this program's kind, made by the test's own shell.
void makeProjectFile(const QString& path)
{
    Tarnel::registerProjectModelTypes();
    ShellTest::TestApp& shell = ShellTest::app();
    if (!shell.isLaunched()) {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        shell.launch(progress);
    }
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    ASSERT_TRUE(shell.newProject());
    dialogs.paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());
}

// The window is there before the project named on the command line opens.
TEST(Program, AProjectNamedOnTheCommandLineOpensAfterTheWindowIsShown)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Site.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    Program program(QStringLiteral("offscreen"));
    // A relative path: made absolute before the program changes its folder.
    program.process().setWorkingDirectory(projects.path());
    program.start({QStringLiteral("Site.kvproj"), QStringLiteral("Other.kvproj")});
    ASSERT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();
    const qsizetype shown = program.errors().indexOf(ShownLine);
    ASSERT_GE(shown, 0) << program.errors().toStdString();
    EXPECT_LT(shown, program.errors().indexOf("project activated"));
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
    // Only the first file was opened: the program's recent files name it alone.
    const QSettings saved(program.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("2.1.1/File/RecentFile1")).toString(), path);
    EXPECT_FALSE(saved.contains(QStringLiteral("2.1.1/File/RecentFile2")));
}

// A project named on the command line is traced too: its opening, its
// activation, then the window painted with it, then the work the program
// leaves until after that paint, in this order.
TEST(Program, AStartupTraceWithAProjectMarksItsOpeningThePaintAndTheDeferredWork)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Site.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    Program traced(QStringLiteral("offscreen"));
    traced.process().setProcessEnvironment([&] {
        QProcessEnvironment environment = traced.process().processEnvironment();
        environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
        return environment;
    }());
    traced.start({path});
    ASSERT_TRUE(traced.waitForLine("startup: deferred start-up run")) << traced.errors().toStdString();
    std::vector<std::string> marks;
    for (const QByteArray& line : traced.errors().split('\n')) {
        if (!line.startsWith("startup: "))
            continue;
        const std::string step = line.mid(9, line.lastIndexOf(' ') - 9).toStdString();
        if (step == "main window shown" || step == "project opening" || step == "project opened"
            || step == "main window painted" || step == "deferred start-up run")
            marks.push_back(step);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"main window shown", "project opening", "project opened",
                                               "main window painted", "deferred start-up run"}));
    traced.process().terminate();
    ASSERT_TRUE(traced.finish());
}

// The start's requests to services on the internet (the release feed, the
// online fixture library's tables) go out once the window shows the
// project, after the start-up work left until its first paint: none is read
// before that paint, and each is still asked for once.
TEST(Program, TheStartAsksItsOnlineServicesOnceTheWindowShowsTheProject)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Site.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    FakeFixtureService service;
    Program program(QStringLiteral("offscreen"));
    {
        QSettings settings(program.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("2.1.1/Network/ReleaseFeed"),
                          service.baseUrl() + "/kivorra_notifications.json");
        settings.setValue(QStringLiteral("2.1.1/Network/FixtureLibrary"), service.baseUrl());
    }
    program.process().setProcessEnvironment([&] {
        QProcessEnvironment environment = program.process().processEnvironment();
        environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
        return environment;
    }());
    program.start({path});
    const QStringList tables = OnlineFixtureLibrary::libraryFiles();
    // Served from this process's loop while the program starts.
    ASSERT_TRUE(service.waitForRequests(std::size_t(tables.size()) + 1, StartTimeoutMs))
        << program.errors().toStdString();
    ASSERT_TRUE(program.waitForLine("startup: deferred start-up run")) << program.errors().toStdString();
    double painted = 0;
    for (const QByteArray& line : program.errors().split('\n')) {
        if (line.startsWith("startup: main window painted "))
            painted = line.mid(line.lastIndexOf(' ') + 1).toDouble();
    }
    ASSERT_GT(painted, 0.0) << program.errors().toStdString();
    for (const FakeFixtureService::Request& request : service.requests())
        EXPECT_GT(request.receivedAtMs, painted) << request.path.toStdString();
    EXPECT_EQ(service.requestsTo("/kivorra_notifications.json").size(), 1u);
    for (const QString& table : tables)
        EXPECT_EQ(service.requestsTo("/fixture_library/v4" + table.toLatin1()).size(), 1u) << table.toStdString();
    EXPECT_EQ(service.requests().size(), std::size_t(tables.size()) + 1);
    program.process().terminate();
    ASSERT_TRUE(program.finish());
}

// What the start writes to the settings (here the project opened, first of
// the recent files) reaches their file once the project shows, not at the
// program's end: a program killed then has lost nothing.
TEST(Program, TheProjectOpenedAtStartIsKeptInTheRecentFilesWhenTheProgramIsKilledOnceItShows)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Site.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    Program program(QStringLiteral("offscreen"));
    program.process().setProcessEnvironment([&] {
        QProcessEnvironment environment = program.process().processEnvironment();
        environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
        return environment;
    }());
    program.start({path});
    ASSERT_TRUE(program.waitForLine("startup: deferred start-up run")) << program.errors().toStdString();
    const auto fileNamesTheProject = [&] {
        QFile file(program.settingsFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(QFile::encodeName(path));
    };
    EXPECT_TRUE(TestSupport::waitUntil(fileNamesTheProject, StartTimeoutMs)) << program.errors().toStdString();
    program.process().kill();
    ASSERT_TRUE(program.finish());
    const QSettings saved(program.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("2.1.1/File/RecentFile1")).toString(), path);
    EXPECT_FALSE(saved.contains(QStringLiteral("2.1.1/File/RecentFile2")));
}

// The project's runtimes start with it and stop when the program quits:
// quitting closes the project before the process ends.
TEST(Program, QuittingDeactivatesTheOpenProjectFirst)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Atrium.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    Program program(QStringLiteral("offscreen"));
    program.start({path});
    ASSERT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
    const qsizetype activated = program.errors().indexOf("project activated");
    const qsizetype deactivated = program.errors().indexOf("project deactivated");
    EXPECT_GT(deactivated, activated) << program.errors().toStdString();
}

// A quit while a host-name lookup is unanswered (a name server that drops
// the query, as one without a network does) ends at once: the program's end
// never waits for the lookup. Nothing is lost on the way: the project was
// closed and unlocked, its file is as it was, the window's place is saved.
TEST(Program, QuittingWhileANameLookupIsUnansweredEndsAtOnceAndKeepsEverything)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Foyer.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    Program program(QStringLiteral("offscreen"));
    {
        // The online fixture library's tables are asked for as the program
        // starts; its server's name is one the resolver never answers.
        QSettings settings(program.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("2.1.1/Network/FixtureLibrary"),
                          QStringLiteral("https://library.unanswered.invalid"));
    }
    QProcessEnvironment environment = program.process().processEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), TestSupport::builtPath(KIVORRA_SILENT_RESOLVER));
    program.process().setProcessEnvironment(environment);
    program.start({path});
    ASSERT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();
    ASSERT_TRUE(program.waitForLine("silent resolver: holding library.unanswered.invalid"))
        << program.errors().toStdString();

    // The resolver holds the lookup for a minute: a program that waited for
    // it would still run long after this.
    program.process().terminate();
    ASSERT_TRUE(program.finish(20000)) << program.errors().toStdString();
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.errors().toStdString();
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
    EXPECT_GT(program.errors().indexOf("project deactivated"), program.errors().indexOf("project activated"));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    const QSettings saved(program.settingsFile(), QSettings::IniFormat);
    EXPECT_TRUE(saved.contains(QStringLiteral("2.1.1/Geometry/VeskoGui/Size")));
    EXPECT_EQ(saved.value(QStringLiteral("2.1.1/File/RecentFile1")).toString(), path);
    // No working folder is left locked against the next start.
    const QString data = QFileInfo(program.settingsFile()).dir().absoluteFilePath(QStringLiteral("../../data"));
    QDirIterator locks(data, {QStringLiteral(".lock")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(locks.hasNext()) << locks.next().toStdString();
}

// A project open in the running program is locked against a second instance
// (this process, with the same data folder): a lock its owner still holds
// cannot be broken, so the second does not offer to break it; it says where
// the project is open and keeps its own project.
TEST(Program, AProjectOpenInTheProgramIsLockedAgainstASecondInstance)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Locked.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    Program program(QStringLiteral("offscreen"));
    QProcessEnvironment environment = program.process().processEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    program.process().setProcessEnvironment(environment);
    program.start({path});
    ASSERT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();

    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    const std::unique_ptr<FlavourDefinition> flavour = chooseFlavour(false, QString());
    shell.product.createProject = [&flavour](bool forOpening) {
        return std::make_unique<VeskoProject>(*flavour, false, forOpening);
    };
    ASSERT_TRUE(shell.newProject());
    const QString folder = shell.workingFolderPath();
    shell.setProjectModified(false);

    // Any prompt that opens is noted and closed, so that the test cannot hang on it.
    QString prompted;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QMessageBox* box = AppTest::shownPrompt()) {
            prompted = box->text();
            AppTest::answerLockPrompt(*box, false);
        }
    });
    answer.start();
    dialogs.informed.clear();
    shell.recentFiles()->add(path);
    EXPECT_FALSE(shell.openFile(path));
    answer.stop();
    EXPECT_TRUE(prompted.isEmpty()) << prompted.toStdString();
    ASSERT_EQ(dialogs.informed.size(), 1u);
    EXPECT_EQ(dialogs.informed[0].text, QStringLiteral("Failed to open the project"));
    // It names the copy that holds it: its process on this computer.
    const QString holder = QStringLiteral("The project is open in another running copy of the program (process %1 on "
                                          "%2). Close it there to open it here.")
                               .arg(program.process().processId())
                               .arg(QSysInfo::machineHostName());
    EXPECT_EQ(dialogs.informed[0].informative, holder);
    EXPECT_EQ(shell.workingFolderPath(), folder);
    EXPECT_NE(shell.projectFilePath(), path);
    // The file stays offered, with the reason in its tip on the landing page.
    ASSERT_TRUE(shell.recentFiles()->getFiles().contains(RecentFiles::normalisedPath(path)));
    RecentFilesModel recent(shell.recentFiles());
    const QModelIndex entry = recent.index(int(shell.recentFiles()->getFiles().indexOf(RecentFiles::normalisedPath(path))));
    EXPECT_EQ(entry.data(RecentFilesModel::FailureRole).toString(), holder);
    EXPECT_TRUE(entry.data(Qt::ToolTipRole).toString().contains(holder)) << entry.data(Qt::ToolTipRole).toString().toStdString();
    // The program still runs with its project.
    EXPECT_EQ(program.process().state(), QProcess::Running);

    // The holder ends as a crash ends it: its lock stays, held by no one,
    // and the next open takes it and opens the project.
    program.process().kill();
    ASSERT_TRUE(program.finish());
    dialogs.informed.clear();
    dialogs.answers = {QMessageBox::Discard};
    answer.start();
    EXPECT_TRUE(shell.openFile(path));
    answer.stop();
    EXPECT_TRUE(dialogs.informed.empty()) << dialogs.informed[0].informative.toStdString();
    EXPECT_EQ(shell.projectFilePath(), path);
    EXPECT_TRUE(shell.recentFiles()->failure(path).isEmpty()) << "opened, it says no reason any more";
    ASSERT_TRUE(shell.closeProject());
}

// One lock per project file, whatever working folder each copy of the
// program uses and whichever path it came by. Here the test's shell, with
// the program's own project class, is one copy and the program started on
// the file (as the desktop's `kivorra FILE` starts it) the other.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProjectFileLock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        ShellTest::TestApp& shell = ShellTest::app();
        if (!shell.isLaunched()) {
            ProgressHandler progress(nullptr, nullptr, nullptr);
            shell.launch(progress);
        }
        static const std::unique_ptr<FlavourDefinition> flavour = chooseFlavour(false, QString());
        shell.product.createProject = [](bool forOpening) {
            return std::make_unique<VeskoProject>(*flavour, false, forOpening);
        };
        shell.script().informed.clear();
        shell.script().answers.clear();
    }
    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        shell.setProjectModified(false);
        EXPECT_TRUE(shell.closeProject());
        shell.product.createProject = nullptr;
    }

    // The refusal of a copy to open a file this test's shell holds, in the
    // words the user reads.
    static QString heldHereText()
    {
        return QStringLiteral("The project is open in another running copy of the program (process %1 on %2). "
                              "Close it there to open it here.")
            .arg(QCoreApplication::applicationPid())
            .arg(QSysInfo::machineHostName());
    }

    // The program started on the path (with this process's data folder, so
    // that both copies share their working folders' root as one user's
    // copies do) says why it does not open it, and opens nothing.
    static void expectProgramRefuses(const QString& path)
    {
        Program program(QStringLiteral("offscreen"));
        QProcessEnvironment environment = program.process().processEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
        program.process().setProcessEnvironment(environment);
        program.start({path});
        // Opened, it would say so at once: the wait ends on either line.
        ASSERT_TRUE(program.waitForEither("was not opened", "project activated")) << program.errors().toStdString();
        EXPECT_TRUE(program.waitForEither(heldHereText().toUtf8().constData(), "project activated"))
            << program.errors().toStdString();
        EXPECT_TRUE(program.errors().contains(heldHereText().toUtf8())) << program.errors().toStdString();
        EXPECT_FALSE(program.errors().contains("project activated")) << program.errors().toStdString();
    }

    // The program started on the path opens it.
    static void expectProgramOpens(const QString& path)
    {
        Program program(QStringLiteral("offscreen"));
        program.start({path});
        EXPECT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();
        program.process().terminate();
        EXPECT_TRUE(program.finish());
    }

    TestSupport::TempDir projects;
};

// The user's own report: made with New Project and saved in one copy, then
// opened from the desktop in another; the working folders' names differ
// ("{uuid}" and "{uuid}-<hash>"), the file's lock does not.
TEST_F(ProjectFileLock, ANewProjectSavedInOneCopyIsRefusedToTheNextFromItsFirstSave)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ASSERT_TRUE(shell.newProject());
    const QString path = projects.file(QStringLiteral("Made here.kvproj"));
    shell.script().paths = {path};
    ASSERT_TRUE(shell.saveProject());
    const QByteArray saved = fileBytes(path);
    ASSERT_NO_FATAL_FAILURE(expectProgramRefuses(path));
    EXPECT_EQ(fileBytes(path), saved);
}

// Saved under a new name (Save As New), the project holds the new file; the
// file it left is free for another copy.
TEST_F(ProjectFileLock, AProjectSavedUnderANewNameHoldsTheNewFile)
{
    const QString first = projects.file(QStringLiteral("First.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(first));
    ShellTest::TestApp& shell = ShellTest::app();
    ASSERT_TRUE(shell.openFile(first));
    const QString renamed = projects.file(QStringLiteral("Renamed.kvproj"));
    shell.script().paths = {renamed};
    ASSERT_TRUE(shell.saveProjectAsNew());
    ASSERT_EQ(shell.projectFilePath(), renamed);
    ASSERT_NO_FATAL_FAILURE(expectProgramRefuses(renamed));
    ASSERT_NO_FATAL_FAILURE(expectProgramOpens(first));
    // Saved as new onto its own file, it keeps holding it.
    shell.script().paths = {renamed};
    ASSERT_TRUE(shell.saveProjectAsNew()) << (shell.script().informed.empty() ? std::string()
                                                  : shell.script().informed.back().informative.toStdString());
    ASSERT_NO_FATAL_FAILURE(expectProgramRefuses(renamed));
}

// The user chose, in a second copy's save dialog, a file the first copy
// holds: the refusal comes at once, never after a question whether to
// overwrite it that the save would then refuse.
TEST_F(ProjectFileLock, ASaveDialogChoosingAFileAnotherCopyHoldsRefusesItBeforeAskingToOverwrite)
{
    // Named with the extension this shell's save dialog gives every file.
    const QString path = projects.file(QStringLiteral("Held by the other.kivorra"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    const QString free = projects.file(QStringLiteral("Free.kivorra"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(free));
    Program program(QStringLiteral("offscreen"));
    program.start({path});
    ASSERT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();
    const QByteArray before = fileBytes(path);

    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    ASSERT_TRUE(shell.newProject());
    dialogs.throughSaveDialog = true;
    dialogs.paths = {path};
    // Were the overwrite question asked, this answer would agree to it.
    dialogs.choices = {0};
    EXPECT_FALSE(shell.saveProject());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("\"%1\" is open in another running copy of the program (process %2 on %3), so it was "
                             "not saved over: its edits there would be lost. Save under another name, or close it "
                             "there first.")
                  .arg(QFileInfo(path).canonicalFilePath())
                  .arg(program.process().processId())
                  .arg(QSysInfo::machineHostName()));
    EXPECT_TRUE(dialogs.informed.empty());
    EXPECT_EQ(fileBytes(path), before);

    // A file no other copy holds is still asked about, as before.
    dialogs.messages.clear();
    dialogs.paths = {free};
    dialogs.choices = {1};
    EXPECT_FALSE(shell.saveProject());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].informative, QStringLiteral("Do you want to overwrite it?"));
    program.process().terminate();
    EXPECT_TRUE(program.finish());
}

// Opened through a symbolic link in one copy and by its own path in the
// other: one file, one lock.
TEST_F(ProjectFileLock, AFileOpenedThroughALinkIsTheFileItLinksTo)
{
    const QString path = projects.file(QStringLiteral("Site.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    ASSERT_TRUE(QDir().mkpath(projects.file(QStringLiteral("Desktop"))));
    const QString link = projects.file(QStringLiteral("Desktop/Site link.kvproj"));
    ASSERT_TRUE(QFile::link(path, link));
    ShellTest::TestApp& shell = ShellTest::app();
    ASSERT_TRUE(shell.openFile(link));
    ASSERT_NO_FATAL_FAILURE(expectProgramRefuses(path));
}

// The program holds the file, its working folders under a data folder of its
// own (another copy's, another user's): the second copy is refused all the
// same, naming the process and computer that hold it. A copy of the file is
// another file: it opens.
TEST_F(ProjectFileLock, AFileOpenInACopyWithOtherWorkingFoldersIsRefusedAndACopyOfItOpens)
{
    const QString path = projects.file(QStringLiteral("Held.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    Program program(QStringLiteral("offscreen"));
    program.start({path});
    ASSERT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();

    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    EXPECT_FALSE(shell.openFile(path));
    ASSERT_EQ(dialogs.informed.size(), 1u);
    EXPECT_EQ(dialogs.informed[0].informative,
              QStringLiteral("The project is open in another running copy of the program (process %1 on %2). "
                             "Close it there to open it here.")
                  .arg(program.process().processId())
                  .arg(QSysInfo::machineHostName()));
    EXPECT_EQ(shell.project(), nullptr);

    // Nor can this copy save a project of its own over it.
    const QByteArray before = fileBytes(path);
    ASSERT_TRUE(shell.newProject());
    dialogs.informed.clear();
    dialogs.paths = {path};
    EXPECT_FALSE(shell.saveProject());
    ASSERT_FALSE(dialogs.informed.empty());
    EXPECT_EQ(dialogs.informed.back().informative,
              QStringLiteral("\"%1\" is open in another running copy of the program (process %2 on %3), so it was "
                             "not saved over: its edits there would be lost. Save under another name, or close it "
                             "there first.")
                  .arg(QFileInfo(path).canonicalFilePath())
                  .arg(program.process().processId())
                  .arg(QSysInfo::machineHostName()));
    EXPECT_EQ(fileBytes(path), before);

    const QString copy = projects.file(QStringLiteral("Held copy.kvproj"));
    ASSERT_TRUE(QFile::copy(path, copy));
    dialogs.informed.clear();
    dialogs.answers = {QMessageBox::Discard};
    EXPECT_TRUE(shell.openFile(copy)) << (dialogs.informed.empty() ? std::string()
                                                                  : dialogs.informed[0].informative.toStdString());
    EXPECT_EQ(shell.projectFilePath(), copy);
    program.process().terminate();
    EXPECT_TRUE(program.finish());
}

// A project named on the command line whose file's lock a copy on another
// computer left behind: nothing proves it stale, so the user is asked before
// it is broken. The program unpacks such a file beside its own start, where
// no question can be asked: it asks once its window shows, as before, and
// until the user answers nothing of the lock is touched. Asked to quit
// meanwhile, it ends as it should with the lock as it found it.
TEST(Program, AStartOnAFileLockedOnAnotherComputerShowsTheWindowAndLeavesTheLockToTheUser)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Site.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    const QString lockPath = WorkingFolder::fileLockPath(WorkingFolder::fileKey(path));
    const QByteArray foreign("4242\nkivorra\nplan-office-pc\n");
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        ASSERT_EQ(lock.write(foreign), foreign.size());
    }
    Program program(QStringLiteral("offscreen"));
    program.start({path});
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
    EXPECT_EQ(program.process().state(), QProcess::Running) << program.errors().toStdString();
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << program.errors().toStdString();
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
    EXPECT_FALSE(program.errors().contains("project activated")) << program.errors().toStdString();
    EXPECT_EQ(fileBytes(lockPath), foreign);
}

TEST(Program, AnUnreadableSettingsStoreIsReportedAndTheProgramOpens)
{
    Program program(QStringLiteral("offscreen"));
    QFile::remove(program.settingsFile());
    // A folder where the store's file belongs cannot be read as settings.
    ASSERT_TRUE(QDir().mkpath(program.settingsFile()));
    program.start();
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
    EXPECT_TRUE(program.errors().contains("could not be read")) << program.errors().toStdString();
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
}

TEST(Program, AMissingThemeOverrideIsReportedAndTheProgramOpens)
{
    Program program(QStringLiteral("offscreen"));
    program.start({QStringLiteral("-d"), QStringLiteral("--theme_rcc"), QStringLiteral("/nonexistent/theme.rcc")});
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
    EXPECT_TRUE(program.errors().contains("theme override")) << program.errors().toStdString();
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0);
}

// The screen, grabbed by this executable in a second process on the display
// (see application_test_app.cpp).
QImage grabScreen(const QString& display, const QString& file)
{
    QProcess grab;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KIVORRA_TEST_GRAB_TO"), file);
    grab.setProcessEnvironment(environment);
    grab.start(QCoreApplication::applicationFilePath(), {});
    if (!grab.waitForFinished(60000) || grab.exitCode() != 0)
        return {};
    return QImage(file);
}

// The window once it is painted and has settled: two equal grabs of it.
QImage settledWindowShot(const QString& display, const QRect& window, const QString& file)
{
    QImage last;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        QCoreApplication::processEvents();
        const QImage shot = grabScreen(display, file).copy(window);
        if (!shot.isNull() && shot == last && shot.pixel(window.width() / 2, window.height() / 2) != qRgb(0, 0, 0))
            return shot;
        last = shot;
        QThread::msleep(300);
    }
    return last;
}

// A window size saved larger than the screen (saved on a larger screen or
// at a smaller scale factor) comes up fitted to the screen with the window
// manager's frame around it: the title bar no longer pushes the window's
// bottom off the screen.
TEST(Program, ASavedSizeLargerThanTheScreenIsFittedWithItsFrame)
{
    if (TestSupport::FramingWindowManager::program().isEmpty())
        GTEST_SKIP() << "no window manager (Debian openbox) to frame the window";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::FramingWindowManager framing(display.display());
    ASSERT_TRUE(framing.started());
    Program program(QStringLiteral("xcb"), display.display());
    {
        QSettings settings(program.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("2.1.1/Geometry/VeskoGui/Position"), QPoint(-40, -30));
        settings.setValue(QStringLiteral("2.1.1/Geometry/VeskoGui/Size"), QSize(3000, 2000));
        settings.setValue(QStringLiteral("2.1.1/Geometry/VeskoGui/Maximised"), false);
    }
    program.process().setProcessEnvironment([&] {
        QProcessEnvironment environment = program.process().processEnvironment();
        environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
        return environment;
    }());
    program.start();
    // The window is fitted once framed, by the work after its first paint.
    ASSERT_TRUE(program.waitForLine("startup: deferred start-up run")) << program.errors().toStdString();
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    framing.stop();
    // Saved again as it quit: the frame's corner and the window's own size.
    const QSettings saved(program.settingsFile(), QSettings::IniFormat);
    const QPoint corner = saved.value(QStringLiteral("2.1.1/Geometry/VeskoGui/Position")).toPoint();
    const QSize size = saved.value(QStringLiteral("2.1.1/Geometry/VeskoGui/Size")).toSize();
    const QRect screen(0, 0, 1280, 800);
    EXPECT_GE(corner.y(), screen.top());
    EXPECT_GE(corner.x(), screen.left());
    // Below the frame's top its title bar, then the window: all on the screen.
    EXPECT_LT(corner.y() + size.height(), screen.bottom() + 1) << size.width() << "x" << size.height();
    EXPECT_LE(corner.x() + size.width(), screen.right() + 1) << size.width() << "x" << size.height();
}

TEST(Program, ShowsAPaintedWindowOnAVirtualDisplay)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    Program program(QStringLiteral("xcb"), display.display());
    program.start();
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();

    // Fresh settings: the default place on the 1280 by 800 screen.
    const QRect screen(0, 0, 1280, 800);
    const QRect expected = VeskoGui::placement({screen}, screen, std::nullopt, std::nullopt);
    TestSupport::TempDir pictures;
    QRect painted;
    QSet<QRgb> colours;
    QElapsedTimer waited;
    waited.start();
    // Painting follows the first show within a few turns of the program's loop.
    while (waited.elapsed() < 30000) {
        const QImage shot = grabScreen(display.display(), pictures.file(QStringLiteral("screen.png")));
        ASSERT_FALSE(shot.isNull()) << "the screen could not be grabbed";
        ASSERT_EQ(shot.size(), screen.size());
        painted = QRect();
        colours.clear();
        for (int y = 0; y < shot.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == 0)
                    continue; // the server's black background
                painted |= QRect(x, y, 1, 1);
                if (colours.size() < 16)
                    colours.insert(line[x]);
            }
        }
        if (painted == expected && colours.size() > 1)
            break;
        QThread::msleep(300);
    }
    EXPECT_EQ(painted, expected);
    EXPECT_GT(colours.size(), 1);
    // The look for OpenGL waits for the painted window, and then runs.
    EXPECT_TRUE(program.waitForLine("Quick scenes draw with")) << program.errors().toStdString();
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
}

// With a project named on the command line the window first shows the
// workspace, whose pages cover the whole window: the work held back until
// the window is painted (the look for OpenGL) still runs once it is.
TEST(Program, TheWorkAfterTheFirstPaintRunsWithAProjectOnTheCommandLine)
{
    TestSupport::TempDir projects;
    const QString path = projects.file(QStringLiteral("Site.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    Program program(QStringLiteral("xcb"), display.display());
    program.start({path});
    ASSERT_TRUE(program.waitForLine("project activated")) << program.errors().toStdString();
    EXPECT_TRUE(program.waitForLine("Quick scenes draw with")) << program.errors().toStdString();
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
}

// The look for OpenGL makes its context in a process of its own: the program
// answers which graphics its Quick scenes use, yet neither the OpenGL client
// library nor a graphics driver (Mesa's software renderer among them, with
// its compiler and its threads) is loaded into the program itself (only the
// dispatch library that Qt's X platform links comes with the program).
TEST(Program, TheLookForOpenGlLeavesTheGraphicsDriversOutOfTheProgram)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    Program program(QStringLiteral("xcb"), display.display());
    program.start();
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
    // The virtual display draws OpenGL with Mesa's software renderer.
    ASSERT_TRUE(program.waitForLine("Quick scenes draw with OpenGL")) << program.errors().toStdString();
    const QString process = QStringLiteral("/proc/%1/").arg(program.process().processId());
    QFile maps(process + QStringLiteral("maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_FALSE(mapped.contains("libGLX_")) << "an OpenGL vendor library is loaded";
    EXPECT_FALSE(mapped.contains("_dri.so")) << "a graphics driver is loaded";
    EXPECT_FALSE(mapped.contains("libLLVM")) << "the software renderer's compiler is loaded";
    QDirIterator threads(process + QStringLiteral("task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (threads.hasNext()) {
        QFile name(threads.next() + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly))
            EXPECT_FALSE(name.readAll().startsWith("llvmpipe")) << "a thread of the software renderer runs";
    }
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
}

// The look for OpenGL starts as the program enters main, before the
// application object is made, on the platform the program's own command
// line or environment chooses: a platform given on the command line wins
// over the environment, with one dash or two, and offscreen no probe starts.
TEST(Program, TheLookForOpenGlStartsBeforeTheApplicationOnThePlatformTheProgramChooses)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    struct Case
    {
        const char* environment;
        QStringList arguments;
        bool probed;
        const char* graphics;
    };
    const Case cases[] = {
        {"xcb", {}, true, "Quick scenes draw with OpenGL"},
        {"offscreen", {QStringLiteral("-platform"), QStringLiteral("xcb")}, true, "Quick scenes draw with OpenGL"},
        {"xcb", {QStringLiteral("--platform"), QStringLiteral("offscreen")}, false,
         "Quick scenes draw with the software scene graph"},
        {"offscreen", {}, false, "Quick scenes draw with the software scene graph"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.environment) + " " + each.arguments.join(QLatin1Char(' ')).toStdString());
        Program program(QString::fromLatin1(each.environment), display.display());
        program.process().setProcessEnvironment([&] {
            QProcessEnvironment environment = program.process().processEnvironment();
            environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
            return environment;
        }());
        program.start(each.arguments);
        ASSERT_TRUE(program.waitForLine(each.graphics)) << program.errors().toStdString();
        std::vector<std::string> steps;
        for (const QByteArray& line : program.errors().split('\n')) {
            if (!line.startsWith("startup: "))
                continue;
            const std::string step = line.mid(9, line.lastIndexOf(' ') - 9).toStdString();
            if (step == "main entered" || step == "OpenGL probe started" || step == "application constructed")
                steps.push_back(step);
        }
        const std::vector<std::string> expected =
            each.probed ? std::vector<std::string>{"main entered", "OpenGL probe started", "application constructed"}
                        : std::vector<std::string>{"main entered", "application constructed"};
        EXPECT_EQ(steps, expected) << program.errors().toStdString();
        program.process().terminate();
        ASSERT_TRUE(program.finish());
        EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
    }
}

// A program that cannot reach its display says so once: the OpenGL probe,
// started before the program knew, keeps its own word of it to itself.
TEST(Program, AnUnreachableDisplayIsSaidOnceNotAgainByTheOpenGlProbe)
{
    int number = 900;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
           || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    Program program(QStringLiteral("xcb"), QStringLiteral(":%1").arg(number));
    program.start();
    ASSERT_TRUE(program.finish());
    EXPECT_FALSE(program.process().exitStatus() == QProcess::NormalExit && program.process().exitCode() == 0);
    EXPECT_EQ(program.errors().count("could not connect to display"), 1) << program.errors().toStdString();
}

// The landing page of the real program on a virtual display lists the recent
// projects as cards: the part of the window where the list sits is painted
// in many colours (card fills, names and folders), not one background.
TEST(Program, TheLandingPageShowsTheRecentProjectsAsCards)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir projects;
    Program program(QStringLiteral("xcb"), display.display());
    {
        QSettings settings(program.settingsFile(), QSettings::IniFormat);
        int position = 1;
        for (const char* name : {"Atrium.kvproj", "Lobby.kvproj", "Car Park.kvproj"}) {
            const QString file = projects.file(QString::fromLatin1(name));
            QFile(file).open(QIODevice::WriteOnly);
            settings.setValue(QStringLiteral("2.1.1/File/RecentFile%1").arg(position++), file);
        }
    }
    program.start();
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();

    const QRect screen(0, 0, 1280, 800);
    const QRect window = VeskoGui::placement({screen}, screen, std::nullopt, std::nullopt);
    // The list fills the middle of the page's centred column, half the page
    // wide, below the New and Open cards.
    const QRect listArea(window.left() + window.width() / 4, window.top() + window.height() * 2 / 5,
                         window.width() / 2, window.height() / 2);
    TestSupport::TempDir pictures;
    const QString file = pictures.file(QStringLiteral("landing.png"));
    std::map<QRgb, int> counts;
    int background = 0;
    const int total = listArea.width() * listArea.height();
    QElapsedTimer waited;
    waited.start();
    // Painting follows the first show within a few turns of the program's loop.
    while (waited.elapsed() < 30000) {
        const QImage shot = grabScreen(display.display(), file);
        ASSERT_FALSE(shot.isNull()) << "the screen could not be grabbed";
        counts.clear();
        for (int y = listArea.top(); y <= listArea.bottom(); ++y)
            for (int x = listArea.left(); x <= listArea.right(); ++x)
                ++counts[shot.pixel(x, y) & 0xFFFFFF];
        background = 0;
        for (const auto& [colour, count] : counts)
            background = std::max(background, count);
        if (counts.size() > 8 && total - background > listArea.width() * 4)
            break;
        QThread::msleep(300);
    }
    if (const QByteArray keep = qgetenv("KIVORRA_KEEP_LANDING_PICTURE"); !keep.isEmpty())
        QFile::copy(file, QString::fromLocal8Bit(keep));
    EXPECT_GT(counts.size(), 8u);
    // Three cards across most of the column: more than four full rows' worth
    // of pixels differ from the background.
    EXPECT_GT(total - background, listArea.width() * 4);
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
}

// The real program on a virtual display, started with no project, reads
// its release feed from a server on this computer: the landing page then
// draws the release and notifications cards, which a start without a feed
// does not.
TEST(Program, TheLandingPageDrawsTheReleaseCardFedByALoopbackFeed)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    FakeFixtureService server;
    server.answer("/kivorra_notifications.json", 200,
                  "{\"releases\":[{\"version\":\"2.2.0\",\"platforms\":[{\"os\":\"linux\",\"downloadpage\":"
                  "\"https://example.com/2.2.0\"}]},{\"version\":\"2.1.3\",\"platforms\":[{\"os\":\"linux\"}]}],"
                  "\"messages\":[{\"title\":\"Planned maintenance\",\"subtitle\":\"The download site is down tonight\","
                  "\"content\":\"<p>Sorry</p>\",\"version\":\"RELEASE\",\"priority\":\"high\"}]}");
    const QRect screen(0, 0, 1280, 800);
    const QRect window = VeskoGui::placement({screen}, screen, std::nullopt, std::nullopt);
    TestSupport::TempDir pictures;
    const auto landingShot = [&](const QString& name) {
        return settledWindowShot(display.display(), window, pictures.file(name));
    };

    QImage plain;
    {
        Program program(QStringLiteral("xcb"), display.display());
        program.start();
        ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
        plain = landingShot(QStringLiteral("plain.png"));
        program.process().terminate();
        ASSERT_TRUE(program.finish());
    }
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(server.requests().empty()) << "an empty feed address asks nothing";

    Program program(QStringLiteral("xcb"), display.display());
    {
        QSettings settings(program.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("2.1.1/Network/ReleaseFeed"), server.baseUrl() + "/kivorra_notifications.json");
    }
    program.start();
    // Served from this process's loop while the program starts.
    ASSERT_TRUE(server.waitForRequests(1, StartTimeoutMs)) << program.errors().toStdString();
    ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
    const QImage fed = landingShot(QStringLiteral("fed.png"));
    if (const QByteArray keep = qgetenv("KIVORRA_KEEP_RELEASE_PICTURE"); !keep.isEmpty())
        fed.save(QString::fromLocal8Bit(keep));
    ASSERT_EQ(fed.size(), plain.size());
    // The two cards, each a column wide, differ from the plain page.
    int differing = 0;
    QRect changed;
    for (int y = 0; y < fed.height(); ++y)
        for (int x = 0; x < fed.width(); ++x)
            if (fed.pixel(x, y) != plain.pixel(x, y)) {
                ++differing;
                changed |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(differing, window.width() / 2 * 6);
    // In the centred column, half the page wide.
    EXPECT_GE(changed.left(), window.width() / 4 - 20);
    EXPECT_LE(changed.right(), window.width() * 3 / 4 + 20);
    // The urgent message's red band: some pixels of the style's strong red.
    int red = 0;
    for (int y = 0; y < fed.height(); ++y)
        for (int x = 0; x < fed.width(); ++x) {
            const QColor colour = fed.pixelColor(x, y);
            red += colour.red() > 150 && colour.green() < 110 && colour.blue() < 110 ? 1 : 0;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(server.requests().size(), 1u) << "one GET per start";
    program.process().terminate();
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.process().exitCode(), 0) << program.errors().toStdString();
}

// Started with a language the program has no texts in, the program says so
// once in its log and on its landing page, which otherwise looks as it does
// in a language it has: the notice stands in the page's centred column.
TEST(Program, ALanguageWithoutTextsIsSaidOnTheLandingPage)
{
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    const QRect screen(0, 0, 1280, 800);
    const QRect window = VeskoGui::placement({screen}, screen, std::nullopt, std::nullopt);
    TestSupport::TempDir pictures;
    const QByteArray notice = "The program has no texts in the language \u201cde-DE\u201d";
    QImage shots[2];
    int index = 0;
    for (const char* language : {"en-GB", "de-DE"}) {
        SCOPED_TRACE(language);
        Program program(QStringLiteral("xcb"), display.display());
        program.start({QStringLiteral("--lang"), QString::fromLatin1(language)});
        ASSERT_TRUE(program.waitForLine(ShownLine)) << program.errors().toStdString();
        shots[index] = settledWindowShot(display.display(), window,
                                         pictures.file(QStringLiteral("%1.png").arg(QLatin1String(language))));
        ASSERT_FALSE(shots[index].isNull());
        program.process().terminate();
        ASSERT_TRUE(program.finish());
        EXPECT_EQ(program.errors().count(notice), index == 0 ? 0 : 1) << program.errors().toStdString();
        ++index;
    }
    ASSERT_EQ(shots[0].size(), shots[1].size());
    // The notice's line: pixels that differ, in the column half the page wide.
    int differing = 0;
    QRect changed;
    for (int y = 0; y < shots[0].height(); ++y)
        for (int x = 0; x < shots[0].width(); ++x)
            if (shots[0].pixel(x, y) != shots[1].pixel(x, y)) {
                ++differing;
                changed |= QRect(x, y, 1, 1);
            }
    if (const QByteArray keep = qgetenv("KIVORRA_KEEP_LANGUAGE_PICTURE"); !keep.isEmpty())
        shots[1].save(QString::fromLocal8Bit(keep));
    EXPECT_GT(differing, 200);
    EXPECT_GE(changed.left(), window.width() / 4 - 20);
    EXPECT_LE(changed.right(), window.width() * 3 / 4 + 20);
}

} // namespace ProgramTestFile
