// The program as a user installs it: this build folder installed with
// `cmake --install` into a temporary DESTDIR, far from the build folder, and
// the installed program started from there on a project with spaces and
// letters beyond ASCII in its path. It must read its fixture library, its
// touch theme and its texts from the prefix it was installed into, and say
// in words when that prefix's data folder is missing or damaged. The
// desktop's own validators check the installed menu entry, file type,
// AppStream record and manual page where they are on the machine.

#include "application/loopback_program_settings.h"
#include "model/register_project_model_types.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/shell_test_app.h"
#include "support/built_path.h"
#include "support/temp_dir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

#ifndef KIVORRA_BUILD_FOLDER
#define KIVORRA_BUILD_FOLDER ""
#endif
#ifndef KIVORRA_CMAKE
#define KIVORRA_CMAKE "cmake"
#endif
#ifndef KIVORRA_CPACK
#define KIVORRA_CPACK "cpack"
#endif

namespace InstalledProgramTestFile {

constexpr int InstallTimeoutMs = 120000;
constexpr int StartTimeoutMs = 120000;
const char* const DesktopId = "com.lumeri_controls.Kivorra";
const char* const ProjectType = "application/x-kivorra-project";

struct Outcome
{
    int exitCode = -1;
    QByteArray output;
};

// A command run to its end, its output and errors together.
Outcome runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {},
                int timeoutMs = InstallTimeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.output = "did not finish: " + process.errorString().toUtf8();
        return result;
    }
    result.output = process.readAll();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool onMachine(const char* tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

int freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// `cmake --install` of this build folder, as the README gives it, into the
// staging folder given.
Outcome install(const QString& destDir, const QString& prefix)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), destDir);
    return runTool(
        QStringLiteral(KIVORRA_CMAKE),
        {QStringLiteral("--install"), TestSupport::builtPath(KIVORRA_BUILD_FOLDER), QStringLiteral("--prefix"), prefix},
        environment);
}

// One install for the whole suite: copying the program is the slow part.
class InstalledProgram : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_stage = std::make_unique<TestSupport::TempDir>();
        const Outcome installed = install(s_stage->path(), QStringLiteral("/usr"));
        s_installOutput = installed.output;
        s_installed = installed.exitCode == 0;
    }
    static void TearDownTestSuite() { s_stage.reset(); }

    void SetUp() override { ASSERT_TRUE(s_installed) << s_installOutput.toStdString(); }

    static QString prefix() { return s_stage->file(QStringLiteral("usr")); }
    static QString share() { return prefix() + QStringLiteral("/share"); }
    static QString dataFolder() { return share() + QStringLiteral("/kivorra"); }
    static QString program() { return prefix() + QStringLiteral("/bin/kivorra"); }

    static std::unique_ptr<TestSupport::TempDir> s_stage;
    static QByteArray s_installOutput;
    static bool s_installed;
};

std::unique_ptr<TestSupport::TempDir> InstalledProgram::s_stage;
QByteArray InstalledProgram::s_installOutput;
bool InstalledProgram::s_installed = false;

// The installed program in a process of its own, with settings in a scratch home.
class Started
{
public:
    Started()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.file(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.file(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.file(QStringLiteral("cache")));
        environment.remove(QStringLiteral("KIVORRA_DATA_DIR"));
        m_process.setProcessEnvironment(environment);
        // Started from the home folder: nothing of the build folder in reach.
        m_process.setWorkingDirectory(m_home.path());
        AppTest::writeLoopbackProgramSettings(settingsFile(), std::uint16_t(freePort()), std::uint16_t(freePort()));
    }
    ~Started()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    bool start(const QString& program, const QStringList& arguments)
    {
        m_process.start(program, arguments);
        return m_process.waitForStarted(10000);
    }
    // Until the line shows in the error output or the process ends.
    bool waitForLine(const QByteArray& text)
    {
        QDeadlineTimer deadline(StartTimeoutMs);
        while (!deadline.hasExpired()) {
            m_errors += m_process.readAllStandardError();
            if (m_errors.contains(text))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(200);
        }
        return false;
    }
    bool quit()
    {
        m_process.terminate();
        const bool finished = m_process.waitForFinished(60000);
        m_errors += m_process.readAllStandardError();
        return finished && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    const QByteArray& errors() const { return m_errors; }
    QString settingsFile() const { return m_home.file(QStringLiteral("config/Lumeri Controls/KivorraSystem.conf")); }

private:
    TestSupport::TempDir m_home;
    QProcess m_process;
    QByteArray m_errors;
};

// A saved project of this program's kind, made by the framework's own shell.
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

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

TEST_F(InstalledProgram, OpensAProjectWithTheLibraryThemeAndTextsOfItsPrefix)
{
    TestSupport::TempDir projects;
    ASSERT_TRUE(QDir().mkpath(projects.file(QStringLiteral("Café Ålesund"))));
    const QString path = projects.file(QStringLiteral("Café Ålesund/Lobby Ω été.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(path));

    Started started;
    ASSERT_TRUE(started.start(program(), {QStringLiteral("--lang"), QStringLiteral("en-GB"), path}));
    ASSERT_TRUE(started.waitForLine("project activated")) << started.errors().toStdString();
    const QByteArray errors = started.errors();
    const QString data = QDir(dataFolder()).canonicalPath();
    EXPECT_TRUE(errors.contains("Kivorra reads its data from " + utf8(QDir::cleanPath(dataFolder()))))
        << errors.toStdString();
    // The fixture library that ships, from the prefix, with its types.
    const qsizetype library = errors.indexOf("Fixture library: ");
    ASSERT_GE(library, 0) << errors.toStdString();
    const QByteArray libraryLine = errors.mid(library, errors.indexOf('\n', library) - library);
    EXPECT_TRUE(libraryLine.endsWith("the program's own from " + utf8(data + QStringLiteral("/system_library"))))
        << libraryLine.toStdString();
    EXPECT_GT(libraryLine.mid(17).split(' ').first().toInt(), 0) << libraryLine.toStdString();
    // The program's own touch theme, from the prefix.
    EXPECT_TRUE(errors.contains("from " + utf8(QDir::cleanPath(dataFolder()) + QStringLiteral("/themes/standard"))))
        << errors.toStdString();
    // Its texts in the language asked for, and nothing said against its data.
    EXPECT_TRUE(errors.contains("The program's texts are in en_GB")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("data folder")) << errors.toStdString();
    // Nothing of the folder the program was built in is named.
    EXPECT_FALSE(errors.contains(utf8(QDir(TestSupport::builtPath(KIVORRA_BUILD_FOLDER)).canonicalPath())))
        << errors.toStdString();
    EXPECT_TRUE(started.quit()) << started.errors().toStdString();
    // The project opened is the one named, its path as given.
    const QSettings saved(started.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("2.1.1/File/RecentFile1")).toString(), path);
}

struct DamageCase
{
    const char* name;
    const char* removed; // below the data folder; empty: the data folder itself
    const char* said;
};

class DamagedDataFolder : public InstalledProgram, public ::testing::WithParamInterface<DamageCase>
{
};

// The damage is undone after each case: the suite shares one install.
class MovedAside
{
public:
    explicit MovedAside(const QString& path)
        : m_path(path)
        , m_aside(path + QStringLiteral(".aside"))
    {
        m_moved = QDir().rename(m_path, m_aside);
    }
    ~MovedAside()
    {
        if (m_moved)
            QDir().rename(m_aside, m_path);
    }
    bool moved() const { return m_moved; }

private:
    QString m_path;
    QString m_aside;
    bool m_moved = false;
};

TEST_P(DamagedDataFolder, IsSaidInWordsAndTheProgramStillStarts)
{
    const DamageCase& damage = GetParam();
    const QString removed = QString::fromUtf8(damage.removed);
    const MovedAside aside(removed.isEmpty() ? dataFolder() : dataFolder() + QLatin1Char('/') + removed);
    ASSERT_TRUE(aside.moved());

    Started started;
    ASSERT_TRUE(started.start(program(), {}));
    ASSERT_TRUE(started.waitForLine("main window shown on its landing page")) << started.errors().toStdString();
    const QByteArray said = QByteArray(damage.said).replace("DATA", utf8(QDir::cleanPath(dataFolder())));
    EXPECT_TRUE(started.errors().contains(said)) << started.errors().toStdString();
    EXPECT_TRUE(started.errors().contains("Reinstall the program.")) << started.errors().toStdString();
    EXPECT_TRUE(started.quit()) << started.errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDataFolder,
    ::testing::Values(
        DamageCase{"DataFolderMissing", "",
                   "The program's data folder DATA is missing: the fixture library, the touch themes and the help "
                   "are not there."},
        DamageCase{"FixtureLibraryMissing", "system_library",
                   "The program's data folder DATA is damaged: the fixture library cannot be read "
                   "(system_library/fixtures/manufacturers.txt, system_library/fixtures/functions.txt missing"},
        DamageCase{"ThemeMissing", "themes/standard/theme.rcc",
                   "The program's data folder DATA is damaged: the program's touch theme cannot be read "
                   "(themes/standard/theme.rcc missing"},
        DamageCase{"HelpMissing", "help", "is damaged: the help cannot be read (help/Default.htm missing"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A prefix this user may not write to: the install says so and why, and
// leaves nothing there. Root may write anywhere, so as root the install runs
// as the unprivileged user "nobody".
TEST_F(InstalledProgram, APrefixWithoutWriteAccessIsSaidInWords)
{
    TestSupport::TempDir scratch;
    const QString locked = scratch.file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const auto readOnly =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(scratch.path(), readOnly | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    QStringList command{QStringLiteral(KIVORRA_CMAKE), QStringLiteral("--install"),
                        TestSupport::builtPath(KIVORRA_BUILD_FOLDER), QStringLiteral("--prefix"),
                        locked + QStringLiteral("/opt")};
    if (geteuid() == 0) {
        if (!onMachine("setpriv"))
            GTEST_SKIP() << "setpriv is needed to install as another user than root";
        const QStringList asNobody{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                   QStringLiteral("--clear-groups")};
        // A build folder in a home that only root may enter cannot be
        // installed from by another user at all.
        const QString script = TestSupport::builtPath(KIVORRA_BUILD_FOLDER) + QStringLiteral("/cmake_install.cmake");
        if (runTool(QStringLiteral("setpriv"),
                    asNobody + QStringList{QStringLiteral("test"), QStringLiteral("-r"), script})
                .exitCode
            != 0)
            GTEST_SKIP() << "the unprivileged user cannot read " << script.toStdString();
        command = asNobody + command;
        command.prepend(QStringLiteral("setpriv"));
    }
    const QString tool = command.takeFirst();
    const Outcome installed = runTool(tool, command, QProcessEnvironment::systemEnvironment());
    EXPECT_NE(installed.exitCode, 0) << installed.output.toStdString();
    // CMake wraps its messages.
    const QByteArray said = installed.output.simplified();
    EXPECT_TRUE(said.contains("Kivorra cannot be installed into " + utf8(locked + QStringLiteral("/opt"))))
        << installed.output.toStdString();
    EXPECT_TRUE(said.contains("Nothing was installed.")) << installed.output.toStdString();
    EXPECT_TRUE(QDir(locked).isEmpty());
}

// The lines of a file list; none when it cannot be read.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The package made after a plain install (CPack installs the build once
// more, into a folder of its own) leaves the plain install's file list as it
// was, and the README's removal through that list takes the plain install's
// files away and none of the package's.
TEST_F(InstalledProgram, MakingThePackageLeavesThePlainInstallsFileListForItsRemoval)
{
    const QString build = TestSupport::builtPath(KIVORRA_BUILD_FOLDER);
    const QString manifest = build + QStringLiteral("/install_manifest.txt");
    // Straight into a prefix, as the README's removal is for: the list
    // names the files where they are (a DESTDIR is not in it).
    TestSupport::TempDir stage;
    const QString plainPrefix = stage.file(QStringLiteral("usr/local"));
    const Outcome installed =
        runTool(QStringLiteral(KIVORRA_CMAKE), {QStringLiteral("--install"), build, QStringLiteral("--prefix"), plainPrefix},
                QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
    const QStringList listed = linesOf(manifest);
    const QString installedProgram = plainPrefix + QStringLiteral("/bin/kivorra");
    ASSERT_TRUE(listed.contains(installedProgram)) << listed.join(QLatin1Char('\n')).toStdString();

    // Staged only, not packed: the install is what writes the lists.
    QFile::remove(build + QStringLiteral("/install_manifest_kivorra.txt"));
    TestSupport::TempDir packages;
    const Outcome packed = runTool(
        QStringLiteral(KIVORRA_CPACK),
        {QStringLiteral("-G"), QStringLiteral("External"), QStringLiteral("-D"),
         QStringLiteral("CPACK_EXTERNAL_ENABLE_STAGING=ON"), QStringLiteral("-B"), packages.path(),
         QStringLiteral("--config"), build + QStringLiteral("/CPackConfig.cmake")},
        QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(packed.exitCode, 0) << packed.output.toStdString();
    const QString packageStage = packages.path() + QStringLiteral("/_CPack_Packages");
    EXPECT_EQ(linesOf(manifest), listed) << "the package's install wrote over the plain install's list";
    // The package's own list names its files.
    const QStringList packageListed = linesOf(build + QStringLiteral("/install_manifest_kivorra.txt"));
    ASSERT_FALSE(packageListed.isEmpty());
    for (const QString& path : packageListed)
        EXPECT_TRUE(path.startsWith(packageStage)) << path.toStdString();
    QString packagedBinary;
    for (const QString& path : packageListed)
        if (path.endsWith(QStringLiteral("/usr/bin/kivorra")))
            packagedBinary = path;
    ASSERT_FALSE(packagedBinary.isEmpty());

    // The README's removal, as it is written there.
    const Outcome removed = runTool(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("xargs -d '\\n' rm -f < \"$1\""), QStringLiteral("sh"), manifest});
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    for (const QString& path : listed)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(packagedBinary)) << "the removal took a file of the package";
}

// Each validator where the machine has it (scripts/setup.sh installs them).
TEST_F(InstalledProgram, TheDesktopEntryIsValidAndOpensProjectFiles)
{
    if (!onMachine("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const QString entry =
        share() + QStringLiteral("/applications/") + QLatin1String(DesktopId) + QStringLiteral(".desktop");
    const Outcome validated = runTool(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validated.exitCode, 0) << validated.output.toStdString();
    EXPECT_TRUE(validated.output.trimmed().isEmpty()) << validated.output.toStdString();
    QFile desktop(entry);
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = desktop.readAll().split('\n');
    EXPECT_TRUE(lines.contains("Exec=kivorra %f"));
    EXPECT_TRUE(lines.contains("MimeType=" + QByteArray(ProjectType) + ';'));
    // The icon it names, at every usual size and as a scalable picture.
    for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
        EXPECT_TRUE(QFileInfo::exists(share() + QStringLiteral("/icons/hicolor/") + QLatin1String(size)
                                      + QStringLiteral("/apps/") + QLatin1String(DesktopId) + QStringLiteral(".png")))
            << size;
    EXPECT_TRUE(QFileInfo::exists(share() + QStringLiteral("/icons/hicolor/scalable/apps/") + QLatin1String(DesktopId)
                                  + QStringLiteral(".svg")));
}

TEST_F(InstalledProgram, AProjectFileIsNamedByItsTypeAndOpensWithTheProgram)
{
    if (!onMachine("update-mime-database") || !onMachine("xdg-mime") || !onMachine("update-desktop-database")
        || !onMachine("gio"))
        GTEST_SKIP() << "shared-mime-info, desktop-file-utils, xdg-utils and gio (libglib2.0-bin) are needed";
    // The desktop's caches of this staging prefix only, as the package's
    // triggers make them in /usr.
    TestSupport::TempDir caches;
    ASSERT_TRUE(QDir().mkpath(caches.file(QStringLiteral("mime/packages"))));
    ASSERT_TRUE(QDir().mkpath(caches.file(QStringLiteral("applications"))));
    const QString packages =
        share() + QStringLiteral("/mime/packages/") + QLatin1String(DesktopId) + QStringLiteral(".xml");
    ASSERT_TRUE(QFile::copy(packages, caches.file(QStringLiteral("mime/packages/kivorra.xml"))));
    ASSERT_TRUE(QFile::copy(
        share() + QStringLiteral("/applications/") + QLatin1String(DesktopId) + QStringLiteral(".desktop"),
        caches.file(QStringLiteral("applications/") + QLatin1String(DesktopId) + QStringLiteral(".desktop"))));
    const Outcome mime = runTool(QStringLiteral("update-mime-database"), {caches.file(QStringLiteral("mime"))});
    ASSERT_EQ(mime.exitCode, 0) << mime.output.toStdString();
    const Outcome applications =
        runTool(QStringLiteral("update-desktop-database"), {caches.file(QStringLiteral("applications"))});
    ASSERT_EQ(applications.exitCode, 0) << applications.output.toStdString();

    TestSupport::TempDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), caches.path());
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), caches.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.file(QStringLiteral("config")));
    // As on a GNOME desktop: xdg-mime asks GLib, which reads the
    // shared-mime-info database (names and magic); elsewhere it asks file(1),
    // which knows no type of ours.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    environment.remove(QStringLiteral("DESKTOP_SESSION"));
    environment.remove(QStringLiteral("KDE_FULL_SESSION"));

    // A saved project, by its name; and by its header alone under another name.
    TestSupport::TempDir projects;
    const QString project = projects.file(QStringLiteral("Site plan é.kvproj"));
    ASSERT_NO_FATAL_FAILURE(makeProjectFile(project));
    const QString renamed = projects.file(QStringLiteral("site-copy"));
    ASSERT_TRUE(QFile::copy(project, renamed));
    for (const QString& file : {project, renamed}) {
        const Outcome type = runTool(QStringLiteral("xdg-mime"),
                                     {QStringLiteral("query"), QStringLiteral("filetype"), file}, environment);
        EXPECT_EQ(type.exitCode, 0) << type.output.toStdString();
        EXPECT_EQ(type.output.trimmed(), QByteArray(ProjectType)) << file.toStdString();
    }
    const Outcome opener =
        runTool(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(ProjectType)}, environment);
    EXPECT_EQ(opener.exitCode, 0) << opener.output.toStdString();
    EXPECT_EQ(opener.output.trimmed(), QByteArray(DesktopId) + ".desktop");
}

TEST_F(InstalledProgram, TheAppStreamRecordIsValid)
{
    if (!onMachine("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    const Outcome validated =
        runTool(QStringLiteral("appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--explain"),
                 share() + QStringLiteral("/metainfo/") + QLatin1String(DesktopId) + QStringLiteral(".metainfo.xml")});
    EXPECT_EQ(validated.exitCode, 0) << validated.output.toStdString();
    // Its release is the program's own version.
    QFile record(share() + QStringLiteral("/metainfo/") + QLatin1String(DesktopId) + QStringLiteral(".metainfo.xml"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        record.readAll().contains("<release version=\"" + SoftwareVersion::program().toString(false).toUtf8() + '"'));
}

TEST_F(InstalledProgram, TheManualPageNamesTheCommandLine)
{
    const QString page = share() + QStringLiteral("/man/man1/kivorra.1");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    const QByteArray text = file.readAll();
    for (const char* option : {"\\-\\-lang", "\\-d", "\\-\\-developer", "\\-\\-help", ".I project"})
        EXPECT_TRUE(text.contains(option)) << option;
    EXPECT_FALSE(text.contains('@')) << "a placeholder was left unfilled";
    EXPECT_TRUE(text.contains("\"Kivorra " + SoftwareVersion::program().toString(false).toUtf8() + '"'));
    if (!onMachine("groff"))
        GTEST_SKIP() << "groff is not installed";
    // Typeset with every warning on: none may come.
    const Outcome typeset =
        runTool(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), page});
    EXPECT_EQ(typeset.exitCode, 0) << typeset.output.toStdString();
    EXPECT_TRUE(typeset.output.trimmed().isEmpty()) << typeset.output.toStdString();
}

} // namespace InstalledProgramTestFile
