// Start-up of the real program as a user feels it: from starting the
// executable (build/bench's optimised `kivorra`) to the first paint of its
// main window, offscreen, with a settings folder of its own that earlier
// starts have filled. The program's start-up trace (KIVORRA_STARTUP_TRACE)
// splits the time: loading the shared libraries and static initialisation
// before main, the application object, the engine with its services, the
// translations, the main window built and shown, its first paint. Beside
// the times at which these steps were reached (*_at_ms), the time a few of
// the engine's services took (*_ms: the theme with its fonts, the fixture
// libraries, the preset catalogue, the plan's scene, the main window's
// object). One start first warms the file cache.
//
// And a project opened as a user opens one, `kivorra PROJECT` with a home
// of its own made for each start (nothing left by an earlier one): from the
// start of the executable to the window painted with the project's
// workspace, its plan painted with the project, and the start-up work the program leaves until after that paint
// done, over alternating starts of a small project and of a site of 2,000
// fixtures drawn on its plan (and, with KIVORRA_BASELINE_PROGRAM naming
// another build's executable, of that program too, in turn with this one,
// to compare two builds on a machine whose speed drifts). The median, fastest and slowest start, the median
// time at which each step of the start was reached, and the median and
// slowest quit (the termination request to the process gone) and the median
// time after the request at which each step of the quit was reached (the
// program's quit trace: the project closed, the event loop left, the engine
// destroyed, the settings written, the application object destroyed), also
// with a Lua IO module running, without and with a cleanup handler.
#include "appengine/app/vesko_project.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/application_identity.h"
#include "application/virtual_display.h"
#include "archive/access.h"
#include "bench_direct_controller.h"
#include "bench_median.h"
#include "bench_plan_project.h"
#include "bench_program_project.h"
#include "bench_temporary_home.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/register_project_model_types.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/app/pellin_app.h"
#include "tools/fake_controller/played_options.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double PlanSize = 200000; // millimetres

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// One start: the time after the executable was started at which each step
// was reached, and the time each step took since the step before it, in
// milliseconds; empty when the program did not reach every awaited step
// within 30 seconds.
struct Start
{
    std::map<std::string, double> reached;
    std::map<std::string, double> took;
    // The process's peak resident memory (KiB) and its threads once every
    // awaited step was reached, just before it was asked to quit.
    double peakKiB = 0;
    double threads = 0;
    // From the termination request (what the desktop sends when the user
    // logs out, handled like the Exit command) to the process gone.
    double quitMs = 0;
    // The time after the termination request at which each step of the
    // quit was reached (the program's quit trace).
    std::map<std::string, double> quitReached;
};

// The steps of the quit the benchmarks give the median time of, in order;
// the process gone is the quit's own figure.
constexpr const char* QuitSteps[] = {"requested",        "project closed",   "event loop left",
                                     "engine destroyed", "settings written", "application destroyed"};

// The quit trace's lines ("quit: <step> <ms>") of `said`, as times after
// `asked`.
std::map<std::string, double> quitSteps(const QByteArray& said, double asked)
{
    std::map<std::string, double> reached;
    for (const QByteArray& line : said.split('\n')) {
        if (!line.startsWith("quit: "))
            continue;
        const int space = line.lastIndexOf(' ');
        reached[line.mid(6, space - 6).toStdString()] = line.mid(space + 1).toDouble() - asked;
    }
    return reached;
}

// A figure of /proc/PID/status ("VmHWM", "Threads"); 0 when unread.
double statusFigure(qint64 pid, const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// The program's environment: this one's, `extra`, a home of its own and
// the start-up trace on.
QProcessEnvironment programEnvironment(const QTemporaryDir& home, const QProcessEnvironment& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    environment.insert(QStringLiteral("HOME"), home.path());
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KIVORRA_STARTUP_TRACE"), QStringLiteral("1"));
    return environment;
}

// Ends a process of the benchmark: asked first, then killed; false when it
// had to be killed.
bool endProcess(QProcess& process)
{
    process.terminate();
    if (process.waitForFinished(10000))
        return true;
    process.kill();
    process.waitForFinished(5000);
    return false;
}

// `beforeQuit`, when given, runs once every awaited step was reached and
// before the quit is asked; false ends the start as one that did not reach
// what it waited for.
Start startOnce(const QString& executable, const QTemporaryDir& home, const QStringList& arguments,
                const std::set<std::string>& awaited, const QProcessEnvironment& extra = {},
                const std::function<bool()>& beforeQuit = {})
{
    QProcess program;
    program.setProcessEnvironment(programEnvironment(home, extra));
    program.setProcessChannelMode(QProcess::SeparateChannels);
    Start start;
    std::set<std::string> missing = awaited;
    const double started = monotonicMs();
    double previous = started;
    program.start(executable, arguments);
    QByteArray pending;
    QByteArray errors;
    while (!missing.empty() && monotonicMs() - started < 30000.0) {
        if (!program.waitForReadyRead(100) && program.state() == QProcess::NotRunning)
            break;
        const QByteArray read = program.readAllStandardError();
        pending += read;
        errors += read;
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!line.startsWith("startup: "))
                continue;
            const int space = line.lastIndexOf(' ');
            const std::string step = line.mid(9, space - 9).toStdString();
            const double at = line.mid(space + 1).toDouble();
            start.reached[step] = at - started;
            start.took[step] = at - previous;
            previous = at;
            missing.erase(step);
        }
    }
    if (missing.empty() && beforeQuit && !beforeQuit())
        missing.insert("what the benchmark waits for before the quit");
    start.peakKiB = statusFigure(program.processId(), "VmHWM");
    start.threads = statusFigure(program.processId(), "Threads");
    const double quitAsked = monotonicMs();
    const bool quit = endProcess(program);
    start.quitMs = monotonicMs() - quitAsked;
    start.quitReached = quitSteps(pending + program.readAllStandardError(), quitAsked);
    if (missing.empty() && !quit) {
        std::fprintf(stderr, "%s did not end within 10 s of the termination request\n", qPrintable(executable));
        missing.insert("quit");
    }
    if (!missing.empty()) {
        // Why, for whoever runs the benchmark.
        std::fprintf(stderr, "%s did not reach \"%s\":\n%s\n", qPrintable(executable), missing.begin()->c_str(),
                     errors.right(4000).constData());
        start = Start();
    }
    return start;
}

std::string counterName(const char* step, const char* suffix)
{
    std::string name = step;
    for (char& c : name)
        c = c == ' ' || c == ':' || c == '-' ? '_' : c;
    return name + suffix;
}

// Where the quit spends its time: the median time after the request at
// which each step of it was reached (quit_<step>_at_ms).
void addQuitStepCounters(benchmark::State& state, const std::string& prefix,
                         const std::map<std::string, std::vector<double>>& reached)
{
    for (const char* step : QuitSteps) {
        const auto found = reached.find(step);
        if (found != reached.end())
            state.counters[prefix + "quit_" + counterName(step, "_at_ms")] = BenchSupport::median(found->second);
    }
}

void ProgramStartToPaintedMainWindow(benchmark::State& state)
{
    const QString executable = QStringLiteral(KIVORRA_PROGRAM);
    const std::set<std::string> painted = {"main window painted"};
    QTemporaryDir home;
    if (startOnce(executable, home, {}, painted).reached.empty()) {
        state.SkipWithError("the program did not show its main window");
        return;
    }
    std::map<std::string, double> reached;
    std::map<std::string, double> took;
    for (auto _ : state) {
        const Start start = startOnce(executable, home, {}, painted);
        if (start.reached.empty()) {
            state.SkipWithError("the program did not show its main window");
            return;
        }
        state.SetIterationTime(start.reached.at("main window painted") / 1000.0);
        for (const auto& [step, ms] : start.reached)
            reached[step] += ms;
        for (const auto& [step, ms] : start.took)
            took[step] += ms;
    }
    // The means over the starts (the trace names every service the engine
    // builds as well).
    const double n = double(state.iterations());
    for (const char* step : {"main entered", "application constructed", "engine constructed", "translations installed",
                             "layout created", "main window shown", "main window painted"})
        state.counters[counterName(step, "_at_ms")] = reached[step] / n;
    for (const char* step : {"translations installed", "layout created", "VeskoAppTheme", "FixtureLibrary",
                             "OnlineFixtureLibrary", "VeskoPresetLibrary", "VeskoPlanScene", "VeskoGui"})
        state.counters[counterName(step, "_ms")] = took[step] / n;
}
BENCHMARK(ProgramStartToPaintedMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The played controller of the live-output starts: its model (the played
// controller's) and the serial number the project assigns.
constexpr std::uint8_t LiveControllerModel = 7;
const QString LiveControllerSerial = QStringLiteral("START-1");
// Each fixture of a live site: four channels, the fourth held at a constant
// level, so that every engine pass has a level to send; 128 fixtures fill
// one Art-Net universe of 512 channels.
constexpr Archive::ObjectId LiveModelId = 3;
constexpr std::uint16_t LiveChannels = 4;
constexpr int LiveConstantChannel = 3;
constexpr std::uint8_t LiveConstantLevel = 77;
constexpr std::uint32_t LiveFixturesPerUniverse = 128;
constexpr double LiveFixtureSpacing = 300; // millimetres, 64 to a row

// A TCP port free on loopback now, for the controller of every start; 0
// when none could be had.
std::uint16_t freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The site of `fixtures` fixtures on the plan, each patched to an Art-Net
// universe of controller 0, which is the played controller at `port`.
void addLiveSite(Archive::DatabaseId db, std::uint32_t fixtures, std::uint16_t port)
{
    Archive::EditContext edit(db);
    addNestedSpacesAndFixtures(PlanSize, 0);
    assignDirectController(db, LiveControllerModel, LiveControllerSerial, port);
    FixtureModelElement element;
    element.patchPoints = {{0, LiveChannels}};
    element.constantChannels = {{LiveConstantChannel, LiveConstantLevel}};
    auto model = std::make_shared<FixtureModel>();
    model->addElement(element);
    Archive::ObjectId modelId = LiveModelId;
    Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model), db);
    std::vector<std::shared_ptr<Universe>> universes;
    for (std::uint32_t i = 0; i < fixtures; ++i) {
        auto fixture = std::make_shared<Fixture>();
        Archive::ObjectId id = i;
        fixture->setObjectId(id);
        if (!fixture->initialiseFromModel(modelId))
            return;
        const std::uint32_t elementId = fixture->getElementIds().at(0);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(
            SpaceLocation{i % 5, QPointF(1000 + (i % 64) * LiveFixtureSpacing, 1000 + (i / 64) * LiveFixtureSpacing)});
        instance->setWidth(240);
        instance->setHeight(240);
        Archive::ObjectId instanceId = i;
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
        const std::size_t u = i / LiveFixturesPerUniverse;
        if (u == universes.size())
            universes.push_back(
                std::make_shared<Universe>(0, Universe::Address(OutputProtocol::ArtNet, std::uint32_t(u))));
        PatchRecord record;
        record.objectId = elementId;
        record.value = 0;
        record.startChannel = std::uint16_t(1 + (i % LiveFixturesPerUniverse) * LiveChannels);
        record.channelCount = LiveChannels;
        universes[u]->addPatchRecord(record);
    }
    for (const std::shared_ptr<Universe>& universe : universes) {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe), db);
    }
    edit.commit();
}

// A Lua IO module (id 1) with one instance (id 10) of package `uuid`. A
// project file holds no IO-module package: the package stays in the
// project's working folder, where `installModulePackage` puts it.
void addLuaIoModule(Archive::DatabaseId db, const QUuid& uuid)
{
    Archive::EditContext edit(db);
    auto module = std::make_shared<IoModule>();
    IoMPackage& record = module->getPackage();
    record.uuid = uuid;
    record.name = QStringLiteral("Relay");
    record.ioModuleApiVersion = SoftwareVersion(2, 8, 0);
    record.controllerApiVersion = 12;
    record.setInstanceMain(QStringLiteral("main.lua"));
    Archive::ObjectId id = 1;
    Archive::addObject(IoModule::_getArrayId(), id, Archive::PointerBase(module), db);
    auto instance = std::make_shared<IoMInstance>();
    instance->setModuleId(1);
    Archive::ObjectId instanceId = 10;
    Archive::addObject(IoMInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
    edit.commit();
}

// The package of `uuid` written into the working folder of the one project
// a start in `home` opened: its instance's script loads and, with `cleanup`,
// leaves a cleanup handler behind, which the quit then waits for. The path
// of the script; empty without that working folder.
QString installModulePackage(const QTemporaryDir& home, const QUuid& uuid, bool cleanup)
{
    QString workingFolder;
    QDirIterator folders(home.path(), {QStringLiteral("archive.tarn")}, QDir::Dirs, QDirIterator::Subdirectories);
    while (folders.hasNext())
        workingFolder = QFileInfo(folders.next()).absolutePath();
    const QString package = workingFolder + QStringLiteral("/io_modules/") + uuid.toString();
    if (workingFolder.isEmpty() || !QDir().mkpath(package))
        return QString();
    QFile script(package + QStringLiteral("/main.lua"));
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "print('relay loaded')\n";
    if (cleanup)
        text += "instance.cleanup = function() print('cleaned up') end\n";
    return script.write(text) == text.size() ? script.fileName() : QString();
}

// Tells when a file was read: the program compiles an IO module's script
// from its package as its runtime loads the instance, and runs it at once.
// A module has no other way out of the program (its network objects send
// nothing here), so the read is what the benchmark can see of it.
class FileReadWatch
{
public:
    explicit FileReadWatch(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE) < 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~FileReadWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileReadWatch(const FileReadWatch&) = delete;
    FileReadWatch& operator=(const FileReadWatch&) = delete;

    // True once the file was read (opened without writing and closed)
    // within `timeoutMs`.
    bool waitForRead(int timeoutMs)
    {
        pollfd polled{m_fd, POLLIN, 0};
        if (m_fd < 0 || poll(&polled, 1, timeoutMs) <= 0)
            return false;
        alignas(inotify_event) char events[4096];
        return read(m_fd, events, sizeof events) > 0;
    }

private:
    int m_fd;
};

// Saved projects of one fixture and of 2,000 (the fixture array's capacity)
// with 4,000 instances on the plan, 100 scenes and 20 stations, written once with the program's own hooks by an engine
// of this process, which is gone before the first start is timed.
struct ProjectFiles
{
    QTemporaryDir folder;
    QString small;
    QString large;
    // Sites by the fixtures drawn on their plan: so many fixtures, each with
    // one instance on the plan, and the largest site a project holds (the
    // large project: 2,000 fixtures, each drawn twice).
    std::map<std::uint32_t, QString> sites;
    // The same sites with every fixture patched to the Art-Net universes of
    // the project's controller, which is reached directly at this loopback
    // port.
    std::map<std::uint32_t, QString> liveSites;
    std::uint16_t controllerPort = 0;
    // The small project with a Lua IO module of one instance, for the quit
    // with a module running (without and with a cleanup handler, which the
    // package gives); the module's package.
    QString moduleProject;
    QUuid modulePackage = QUuid::createUuid();
};

// The site sizes the virtual-display starts open: the fixture array holds
// at most 2,000, the fixture-instance array 4,000 (so no project draws
// 8,000; the largest one is started instead).
constexpr std::uint32_t SiteSizes[] = {500, 2000};
constexpr std::uint32_t LargestFixtures = 2000;
constexpr std::uint32_t LargestOnPlan = 4000;
const std::map<std::uint32_t, double> StartTargetsMs = {{500, 85}, {2000, 100}};

ProjectFiles& projectFiles()
{
    static ProjectFiles files = [] {
        ProjectFiles made;
        QTemporaryDir home;
        useTemporaryHome(home);
        Tarnel::registerProjectModelTypes();
        static char programName[] = "kivorra";
        static char* arguments[] = {programName, nullptr};
        int argc = 1;
        const std::unique_ptr<FlavourDefinition> flavour = chooseFlavour(false, QString());
        class Shell : public PellinApp
        {
        public:
            Shell(int& argc, char** argv, const FlavourDefinition& flavour)
                : PellinApp(argc, argv)
                , m_flavour(flavour)
            {
            }
            const QString& projectFileExtension() const override { return VeskoIdentity::projectFileExtension; }
            VersionedSettings& settings() override { return VersionedSettings::instance(); }
            std::unique_ptr<TarnelEditorProject> createProject(bool) override
            {
                return std::make_unique<VeskoProject>(m_flavour, false);
            }

        private:
            const FlavourDefinition& m_flavour;
        };
        const KeepCurrentFolder current;
        Shell shell(argc, arguments, *flavour);
        for (const char* name : {"system", "user", "downloads"})
            QDir().mkpath(home.filePath(QString::fromLatin1(name)));
        VeskoEngineOptions options;
        options.systemLibraryFolder = home.filePath(QStringLiteral("system"));
        options.userLibraryFolder = home.filePath(QStringLiteral("user"));
        options.downloadsFolder = home.filePath(QStringLiteral("downloads"));
        VeskoAppEngine engine(shell, *flavour, options);
        // The plan's objects replace the layout and the spaces a new project
        // starts with, and its scenes and stations.
        const auto clear = [](Archive::DatabaseId db) {
            Archive::EditContext edit(db);
            for (const Archive::ArrayId array : {23, 45, 34, 48, 50})
                for (Archive::ObjectId id = 0; id < 8; ++id)
                    if (const Archive::PointerBase object = Archive::get(array, id, db); object.holdsObject())
                        Archive::removeObject(array, object, db);
            edit.commit();
        };
        const auto small = [clear](Archive::DatabaseId db) {
            clear(db);
            Archive::EditContext edit(db);
            addNestedSpacesAndFixtures(PlanSize, 1);
            edit.commit();
        };
        const auto site = [clear](Archive::DatabaseId db) {
            clear(db);
            Archive::EditContext edit(db);
            addDensePlanProject(PlanSize, LargestFixtures, LargestOnPlan);
            edit.commit();
        };
        made.small = made.folder.filePath(QStringLiteral("Small.kvproj"));
        made.large = made.folder.filePath(QStringLiteral("Site.kvproj"));
        if (!BenchSupport::writeProgramProject(engine, made.small, small)
            || !BenchSupport::writeProgramProject(engine, made.large, site))
            made.small = made.large = QString();
        for (const std::uint32_t fixtures : SiteSizes) {
            const QString path = made.folder.filePath(QStringLiteral("Site-%1.kvproj").arg(fixtures));
            const auto fill = [clear, fixtures](Archive::DatabaseId db) {
                clear(db);
                Archive::EditContext edit(db);
                addDensePlanProject(PlanSize, fixtures, fixtures);
                edit.commit();
            };
            if (BenchSupport::writeProgramProject(engine, path, fill))
                made.sites[fixtures] = path;
        }
        if (!made.large.isEmpty())
            made.sites[LargestOnPlan] = made.large;
        made.controllerPort = freeLoopbackPort();
        for (const std::uint32_t fixtures : SiteSizes) {
            const QString path = made.folder.filePath(QStringLiteral("Live-%1.kvproj").arg(fixtures));
            const auto fill = [clear, fixtures, port = made.controllerPort](Archive::DatabaseId db) {
                clear(db);
                addLiveSite(db, fixtures, port);
            };
            if (made.controllerPort != 0 && BenchSupport::writeProgramProject(engine, path, fill))
                made.liveSites[fixtures] = path;
        }
        made.moduleProject = made.folder.filePath(QStringLiteral("Module.kvproj"));
        const auto withModule = [small, uuid = made.modulePackage](Archive::DatabaseId db) {
            small(db);
            addLuaIoModule(db, uuid);
        };
        if (!BenchSupport::writeProgramProject(engine, made.moduleProject, withModule))
            made.moduleProject.clear();
        return made;
    }();
    return files;
}

// The starts of one program and one project: the time to the shown project
// and the times at which each step was reached.
struct Starts
{
    std::vector<double> shown;
    std::map<std::string, std::vector<double>> reached, quitReached;
    void add(const Start& start, const std::set<std::string>& ends)
    {
        double last = 0;
        for (const std::string& end : ends)
            last = std::max(last, start.reached.at(end));
        shown.push_back(last);
        for (const auto& [step, ms] : start.reached)
            reached[step].push_back(ms);
        for (const auto& [step, ms] : start.quitReached)
            quitReached[step].push_back(ms);
    }
};

// The steps a start of program `program` (0 this build, 1 the baseline)
// ends with: a baseline built before the plan's paint was marked never
// prints it, and KIVORRA_BASELINE_WITHOUT_PLAN_PAINT set times its starts
// without that step (an earlier end than this build's).
std::set<std::string> endsOf(std::set<std::string> ends, std::size_t program)
{
    if (program != 0 && qEnvironmentVariableIsSet("KIVORRA_BASELINE_WITHOUT_PLAN_PAINT"))
        ends.erase("plan painted");
    return ends;
}

void ProgramStartToShownProject(benchmark::State& state)
{
    const ProjectFiles& files = projectFiles();
    if (files.large.isEmpty()) {
        state.SkipWithError("the projects could not be made");
        return;
    }
    // The project shown in the painted window (the plan painted with it),
    // and the work left until after that paint done.
    const std::set<std::string> ends = {"project opened", "main window painted", "plan painted",
                                        "deferred start-up run"};
    std::vector<QString> programs = {QStringLiteral(KIVORRA_PROGRAM)};
    if (const QString baseline = qEnvironmentVariable("KIVORRA_BASELINE_PROGRAM"); !baseline.isEmpty())
        programs.push_back(baseline);
    std::map<std::pair<std::size_t, bool>, Starts> starts;
    std::map<std::pair<std::size_t, bool>, std::vector<double>> quits;
    const auto once = [&](std::size_t program, bool large) {
        const QTemporaryDir home;
        const std::set<std::string> awaited = endsOf(ends, program);
        const Start start = startOnce(programs[program], home, {large ? files.large : files.small}, awaited);
        if (start.reached.empty())
            return false;
        starts[{program, large}].add(start, awaited);
        quits[{program, large}].push_back(start.quitMs);
        return true;
    };
    // The file cache warmed for every program.
    for (std::size_t program = 0; program < programs.size(); ++program) {
        if (!once(program, true) || !once(program, false)) {
            state.SkipWithError("the program did not show the project");
            return;
        }
    }
    starts.clear();
    quits.clear();
    std::size_t round = 0;
    for (auto _ : state) {
        // Each program, each project, in turn; the order turns each round.
        for (std::size_t i = 0; i < programs.size() * 2; ++i) {
            const std::size_t turn = (i + round) % (programs.size() * 2);
            if (!once(turn / 2, turn % 2 == 0)) {
                state.SkipWithError("the program did not show the project");
                return;
            }
        }
        ++round;
        state.SetIterationTime(starts[{0, true}].shown.back() / 1000.0);
    }
    for (std::size_t program = 0; program < programs.size(); ++program) {
        for (const bool large : {true, false}) {
            const Starts& measured = starts[{program, large}];
            const std::string prefix = std::string(program == 0 ? "" : "baseline_") + (large ? "" : "small_");
            state.counters[prefix + "median_ms"] = BenchSupport::median(measured.shown);
            state.counters[prefix + "fastest_ms"] = *std::min_element(measured.shown.begin(), measured.shown.end());
            state.counters[prefix + "slowest_ms"] = *std::max_element(measured.shown.begin(), measured.shown.end());
            const std::vector<double>& quit = quits[{program, large}];
            state.counters[prefix + "quit_median_ms"] = BenchSupport::median(quit);
            state.counters[prefix + "quit_slowest_ms"] = *std::max_element(quit.begin(), quit.end());
        }
    }
    // Where the 2,000-fixture start of this program spends its time.
    const Starts& large = starts[{0, true}];
    for (const char* step :
         {"main entered", "application constructed", "launch", "engine constructed", "main window shown",
          "project opening", "project opened", "main window painted", "plan painted", "deferred start-up run"}) {
        const auto found = large.reached.find(step);
        if (found != large.reached.end())
            state.counters[counterName(step, "_at_ms")] = BenchSupport::median(found->second);
    }
    addQuitStepCounters(state, "", large.quitReached);
}
BENCHMARK(ProgramStartToShownProject)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The quit with an IO module running: `kivorra PROJECT` on the small project
// holding a Lua IO module of one instance, without a cleanup handler
// (argument 0) and with one (1). Once the project is shown and the
// instance's script was read by the program (and given 50 ms to run), the
// termination request is sent and the time to the process gone is taken.
// Without a cleanup the runtime's end is joined at once; with one, the quit
// waits (bounded) for the handler to run. Every quit under 100 ms.
void ProgramQuitWithAnIoModule(benchmark::State& state)
{
    const ProjectFiles& files = projectFiles();
    const bool cleanup = state.range(0) != 0;
    if (files.moduleProject.isEmpty()) {
        state.SkipWithError("the project with the IO module could not be made");
        return;
    }
    const std::set<std::string> ends = {"project opened", "main window painted", "deferred start-up run"};
    // One home for every start: the project's working folder, with the
    // module's package, stays there between them as it does for a user.
    const QTemporaryDir home;
    const QString executable = QStringLiteral(KIVORRA_PROGRAM);
    const QStringList arguments = {files.moduleProject};
    // The file cache warmed and the working folder made; then the package.
    const QString script = startOnce(executable, home, arguments, ends).reached.empty()
                               ? QString()
                               : installModulePackage(home, files.modulePackage, cleanup);
    if (script.isEmpty()) {
        state.SkipWithError("the IO module's package could not be put into the project's working folder");
        return;
    }
    const auto once = [&] {
        FileReadWatch watch(script);
        return startOnce(executable, home, arguments, ends, {}, [&watch] {
            if (!watch.waitForRead(10000))
                return false;
            // The script, read, runs on the module's runtime thread now.
            QThread::msleep(50);
            return true;
        });
    };
    if (once().reached.empty()) {
        state.SkipWithError("the program did not load the IO module's instance");
        return;
    }
    std::vector<double> quit;
    for (auto _ : state) {
        const Start start = once();
        if (start.reached.empty()) {
            state.SkipWithError("the program did not load the IO module's instance");
            return;
        }
        quit.push_back(start.quitMs);
        state.SetIterationTime(start.quitMs / 1000.0);
    }
    state.counters["cleanup_handler"] = cleanup ? 1 : 0;
    state.counters["quit_median_ms"] = BenchSupport::median(quit);
    state.counters["quit_fastest_ms"] = *std::min_element(quit.begin(), quit.end());
    state.counters["quit_slowest_ms"] = *std::max_element(quit.begin(), quit.end());
    state.counters["quit_target_ms"] = 100;
}
BENCHMARK(ProgramQuitWithAnIoModule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// One live-output start: the time after the executable was started at which
// the played controller reported the first live-output frame and the main
// window was painted, and the program's peak resident memory then.
struct LiveStart
{
    double firstFrame = 0;
    double painted = 0;
    // When the user's clicks were made: Play pressed, live output on (after
    // the helper's Finish, when the controller was not usable at the click).
    double playPressed = 0;
    double liveOutputOn = 0;
    bool helperFinished = false;
    double peakKiB = 0;
    // From the termination request, with the controller session open and
    // the simulation playing, to the process gone.
    double quitMs = 0;
};

// The time after `started` that the line of the program's standard error
// beginning with `prefix` gives at its end; 0 without one.
double saidAt(const QByteArray& said, const QByteArray& prefix, double started)
{
    const int at = said.indexOf(prefix);
    if (at < 0)
        return 0;
    const int end = said.indexOf('\n', at);
    const QByteArray line = said.mid(at, end < 0 ? -1 : end - at);
    return line.mid(line.lastIndexOf(' ') + 1).toDouble() - started;
}

std::optional<LiveStart> liveFailed(const char* why, const QByteArray& said)
{
    // Why, for whoever runs the benchmark.
    std::fprintf(stderr, "start to live output: %s\n%s\n", why, said.right(4000).constData());
    return std::nullopt;
}

// The played controller started on the site's port, the program started on
// the site; none when the controller did not start or no frame reached it
// within 30 seconds.
std::optional<LiveStart> liveStartOnce(const QString& site, std::uint16_t port, const QTemporaryDir& home,
                                       const QProcessEnvironment& desktop)
{
    QProcess controller;
    controller.setProcessChannelMode(QProcess::MergedChannels);
    controller.start(QStringLiteral(KIVORRA_FAKE_CONTROLLER),
                     {playedArgument(PlayedOption::Serial), LiveControllerSerial, playedArgument(PlayedOption::SessionPort),
                      QString::number(port), playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"),
                      playedArgument(PlayedOption::Open), playedArgument(PlayedOption::RunsProject), site});
    QByteArray heard;
    const auto waitFor = [&](const QByteArray& line, double since) {
        while (!heard.contains(line) && monotonicMs() - since < 30000.0) {
            if (!controller.waitForReadyRead(100) && controller.state() == QProcess::NotRunning)
                return false;
            heard += controller.readAll();
        }
        return heard.contains(line);
    };
    if (!waitFor("answers discovery", monotonicMs())) {
        endProcess(controller);
        return liveFailed("the played controller did not start", heard);
    }
    QProcess program;
    program.setProcessEnvironment(programEnvironment(home, desktop));
    program.setProcessChannelMode(QProcess::SeparateChannels);
    const double started = monotonicMs();
    program.start(QStringLiteral(KIVORRA_PROGRAM), {site});
    LiveStart start;
    QByteArray said;
    bool framed = false;
    while (!framed && monotonicMs() - started < 30000.0 && program.state() != QProcess::NotRunning) {
        controller.waitForReadyRead(2);
        heard += controller.readAll();
        framed = heard.contains("live output on");
        if (framed)
            start.firstFrame = monotonicMs() - started;
        said += program.readAllStandardError();
    }
    start.peakKiB = statusFigure(program.processId(), "VmHWM");
    const double quitAsked = monotonicMs();
    const bool quit = endProcess(program);
    start.quitMs = monotonicMs() - quitAsked;
    endProcess(controller);
    said += program.readAllStandardError();
    if (!framed)
        return liveFailed("no live-output frame reached the played controller", said + heard);
    if (!quit)
        return liveFailed("the program did not end within 10 s of the termination request", said + heard);
    start.painted = saidAt(said, "startup: main window painted ", started);
    start.playPressed = saidAt(said, "live output starter: Play pressed ", started);
    start.liveOutputOn = saidAt(said, "live output starter: live output on ", started);
    start.helperFinished = said.contains("live output starter: Finish pressed");
    return start;
}

// The site of the benchmark's size (its argument) among `sites`, and the
// environment of a program started on `display`; false, the benchmark
// skipped with the reason, when either is missing.
bool siteOnADesktop(benchmark::State& state, const std::map<std::uint32_t, QString>& sites,
                    const TestSupport::VirtualDisplay& display, QString& site, QProcessEnvironment& desktop)
{
    const auto found = sites.find(std::uint32_t(state.range(0)));
    if (found == sites.end()) {
        state.SkipWithError("the site could not be made");
        return false;
    }
    if (display.display().isEmpty()) {
        state.SkipWithError("no virtual X display (Xvfb) could be started");
        return false;
    }
    site = found->second;
    desktop.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    desktop.insert(QStringLiteral("DISPLAY"), display.display());
    return true;
}

// The program as a user starts it on a desktop: `kivorra SITE` on an X
// display of its own (Xvfb, the graphics of Mesa's software renderer), so
// that the start-up step the program defers until after the first paint
// (the choice of the Quick scenes' graphics) runs as it does there. Timed to
// the site's plan shown in the painted window with the deferred work done
// and the graphics chosen, for sites of 500 and 2,000 fixtures and the
// largest a project holds, 2,000 fixtures drawn 4,000 times (the argument:
// the fixtures on the plan); beside it the process's peak resident memory
// and its threads at that moment, and the time from the termination request
// to the process gone (quit_*), of every start. With KIVORRA_BASELINE_PROGRAM naming another build's
// executable, that program starts in turn with this one (baseline_*).
// The start ends with the plan painted with the site (its viewport's paint
// handler done after the project opened), the window painted and the
// deferred work done. Targets: 85 ms at 500 fixtures, 100 ms at 2,000, the
// deferred step included, also on a loaded machine; every quit under 100 ms.
void ProgramStartOnAVirtualDisplay(benchmark::State& state)
{
    const TestSupport::VirtualDisplay display;
    QString site;
    QProcessEnvironment desktop;
    if (!siteOnADesktop(state, projectFiles().sites, display, site, desktop))
        return;
    const std::set<std::string> ends = {"project opened", "main window painted", "plan painted",
                                        "deferred start-up run", "graphics chosen"};
    std::vector<QString> programs = {QStringLiteral(KIVORRA_PROGRAM)};
    if (const QString baseline = qEnvironmentVariable("KIVORRA_BASELINE_PROGRAM"); !baseline.isEmpty())
        programs.push_back(baseline);
    const auto once = [&](std::size_t program) {
        const QTemporaryDir home;
        return startOnce(programs[program], home, {site}, endsOf(ends, program), desktop);
    };
    // The file cache warmed for every program.
    for (std::size_t program = 0; program < programs.size(); ++program) {
        if (once(program).reached.empty()) {
            state.SkipWithError("the program did not show the site");
            return;
        }
    }
    struct Figures
    {
        std::vector<double> shown, painted, peak, threads, quit;
        // The time at which each step of the trace was reached, and each
        // step of the quit after its request.
        std::map<std::string, std::vector<double>> reached, quitReached;
    };
    std::vector<Figures> figures(programs.size());
    std::size_t round = 0;
    for (auto _ : state) {
        // Each program in turn; the order turns each round.
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::size_t program = (i + round) % programs.size();
            const Start start = once(program);
            if (start.reached.empty()) {
                state.SkipWithError("the program did not show the site");
                return;
            }
            double last = 0;
            for (const std::string& end : endsOf(ends, program))
                last = std::max(last, start.reached.at(end));
            Figures& into = figures[program];
            into.shown.push_back(last);
            const auto plan = start.reached.find("plan painted");
            into.painted.push_back(plan != start.reached.end() ? plan->second
                                                               : start.reached.at("main window painted"));
            into.peak.push_back(start.peakKiB / 1024.0);
            into.threads.push_back(start.threads);
            into.quit.push_back(start.quitMs);
            for (const auto& [step, ms] : start.reached)
                into.reached[step].push_back(ms);
            for (const auto& [step, ms] : start.quitReached)
                into.quitReached[step].push_back(ms);
        }
        ++round;
        state.SetIterationTime(figures[0].shown.back() / 1000.0);
    }
    state.counters["fixtures"] = double(std::min(std::uint32_t(state.range(0)), LargestFixtures));
    state.counters["fixtures_on_plan"] = double(state.range(0));
    for (std::size_t program = 0; program < programs.size(); ++program) {
        const std::string prefix = program == 0 ? "" : "baseline_";
        const Figures& measured = figures[program];
        state.counters[prefix + "median_ms"] = BenchSupport::median(measured.shown);
        state.counters[prefix + "painted_median_ms"] = BenchSupport::median(measured.painted);
        state.counters[prefix + "peak_rss_mib"] = BenchSupport::median(measured.peak);
        // Not "threads": the library writes a field of that name (its own
        // thread count) beside the counters in its JSON.
        state.counters[prefix + "process_threads"] = BenchSupport::median(measured.threads);
        state.counters[prefix + "quit_median_ms"] = BenchSupport::median(measured.quit);
        state.counters[prefix + "quit_slowest_ms"] = *std::max_element(measured.quit.begin(), measured.quit.end());
        // Where the start spends its time: the median time each step was reached.
        for (const char* step :
             {"main entered", "application constructed", "launch", "engine constructed", "translations installed",
              "layout created", "main window shown", "project opening", "project opened", "main window painted",
              "plan painted", "deferred start-up run", "graphics chosen"}) {
            const auto found = measured.reached.find(step);
            if (found != measured.reached.end())
                state.counters[prefix + counterName(step, "_at_ms")] = BenchSupport::median(found->second);
        }
        addQuitStepCounters(state, prefix, measured.quitReached);
    }
    // The largest site has no target: its growth over the smaller ones is
    // read across the three.
    if (const auto target = StartTargetsMs.find(std::uint32_t(state.range(0))); target != StartTargetsMs.end())
        state.counters["target_ms"] = target->second;
    state.counters["quit_target_ms"] = 100;
}
BENCHMARK(ProgramStartOnAVirtualDisplay)
    ->Arg(SiteSizes[0])
    ->Arg(SiteSizes[1])
    ->Arg(LargestOnPlan)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);

// The program started as a user starts it on a desktop (`kivorra SITE` on
// a virtual X display) on a site of 500 or 2,000 fixtures (the argument)
// patched to the Art-Net universes of its controller, timed from the start
// of the executable to the first live-output frame at that controller. The
// controller is the played one (kivorra_fake_controller), started before
// each start as a process of its own on loopback at the direct connection
// address the site names, running the site from the start as a controller
// it was uploaded to before, with security off; the time ends when it
// reports the first live-output record it received ("live output on").
// The program keeps no live-output state across starts and has no option to
// start it, so a small library loaded into it (kivorra_live_output_starter)
// plays the user's clicks as soon as the program offers them: Play, Live
// Output, and the live-output helper's Finish once the controller is
// usable. The median, fastest and slowest start; beside them the median
// times at which the window was painted, Play pressed and live output on,
// the starts that needed the helper, the peak resident memory at the
// frame, and the quit from there: the termination request with the
// controller session open and the simulation playing, to the process gone.
// Targets: 500 ms, as the start within the program's own process has it;
// the quit under 100 ms.
void ProgramStartToFirstLiveOutputFrame(benchmark::State& state)
{
    const ProjectFiles& files = projectFiles();
    const TestSupport::VirtualDisplay display;
    QString site;
    QProcessEnvironment desktop;
    if (!siteOnADesktop(state, files.liveSites, display, site, desktop))
        return;
    desktop.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KIVORRA_LIVE_OUTPUT_STARTER));
    const auto once = [&]() -> std::optional<LiveStart> {
        const QTemporaryDir home;
        return liveStartOnce(site, files.controllerPort, home, desktop);
    };
    // The file cache warmed.
    if (!once()) {
        state.SkipWithError("no live-output frame reached the controller");
        return;
    }
    std::vector<double> framed, painted, played, on, peak, quit;
    int helped = 0;
    for (auto _ : state) {
        const std::optional<LiveStart> start = once();
        if (!start) {
            state.SkipWithError("no live-output frame reached the controller");
            return;
        }
        framed.push_back(start->firstFrame);
        painted.push_back(start->painted);
        played.push_back(start->playPressed);
        on.push_back(start->liveOutputOn);
        helped += start->helperFinished ? 1 : 0;
        peak.push_back(start->peakKiB / 1024.0);
        quit.push_back(start->quitMs);
        state.SetIterationTime(start->firstFrame / 1000.0);
    }
    state.counters["fixtures"] = double(state.range(0));
    state.counters["median_ms"] = BenchSupport::median(framed);
    state.counters["fastest_ms"] = *std::min_element(framed.begin(), framed.end());
    state.counters["slowest_ms"] = *std::max_element(framed.begin(), framed.end());
    state.counters["painted_median_ms"] = BenchSupport::median(painted);
    state.counters["play_pressed_median_ms"] = BenchSupport::median(played);
    state.counters["live_output_on_median_ms"] = BenchSupport::median(on);
    // The starts in which the controller was not usable yet at the click,
    // so that the helper's Finish switched live output on.
    state.counters["helper_finished"] = helped;
    state.counters["peak_rss_mib"] = BenchSupport::median(peak);
    // The quit with the controller session open and the simulation playing.
    state.counters["quit_median_ms"] = BenchSupport::median(quit);
    state.counters["quit_slowest_ms"] = *std::max_element(quit.begin(), quit.end());
    state.counters["target_ms"] = 500;
    state.counters["quit_target_ms"] = 100;
}
BENCHMARK(ProgramStartToFirstLiveOutputFrame)
    ->Arg(SiteSizes[0])
    ->Arg(SiteSizes[1])
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);

// A saved project whose controller is assigned, as a user opens it the
// next day: `kivorra SITE` (offscreen, a home of its own for each start) on
// the live site of 500 fixtures, its controller 0 the played controller at
// its direct address, switched on before the program starts and kept
// running across the starts. Timed from the start of the executable to the
// controller's card first saying "● Connected" (the program's start-up
// trace marks it as the network model's row first shows it); beside it
// the median time the main window was painted. Target: under 3 s (the
// project opened, its address tried at once, the session opened and the
// controller's identity answered).
void ProgramStartToConnectedController(benchmark::State& state)
{
    const ProjectFiles& files = projectFiles();
    const auto found = files.liveSites.find(SiteSizes[0]);
    if (found == files.liveSites.end()) {
        state.SkipWithError("the site could not be made");
        return;
    }
    QProcess controller;
    controller.setProcessChannelMode(QProcess::MergedChannels);
    controller.start(QStringLiteral(KIVORRA_FAKE_CONTROLLER),
                     {playedArgument(PlayedOption::Serial), LiveControllerSerial, playedArgument(PlayedOption::SessionPort),
                      QString::number(files.controllerPort), playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"),
                      playedArgument(PlayedOption::Open), playedArgument(PlayedOption::RunsProject), found->second});
    QByteArray heard;
    const double since = monotonicMs();
    while (!heard.contains("answers discovery") && monotonicMs() - since < 30000.0
           && (controller.waitForReadyRead(100) || controller.state() != QProcess::NotRunning))
        heard += controller.readAll();
    if (!heard.contains("answers discovery")) {
        endProcess(controller);
        state.SkipWithError("the played controller did not start");
        return;
    }
    const std::set<std::string> awaited = {"controller connected", "main window painted"};
    std::vector<double> connected, painted;
    const auto once = [&] {
        const QTemporaryDir home;
        const Start start = startOnce(QStringLiteral(KIVORRA_PROGRAM), home, {found->second}, awaited);
        controller.readAll();
        if (start.reached.empty())
            return false;
        connected.push_back(start.reached.at("controller connected"));
        painted.push_back(start.reached.at("main window painted"));
        return true;
    };
    // The file cache warmed.
    if (!once()) {
        endProcess(controller);
        state.SkipWithError("the controller's card did not say Connected");
        return;
    }
    connected.clear();
    painted.clear();
    for (auto _ : state) {
        if (!once()) {
            state.SkipWithError("the controller's card did not say Connected");
            break;
        }
        state.SetIterationTime(connected.back() / 1000.0);
    }
    endProcess(controller);
    if (connected.empty())
        return;
    state.counters["median_ms"] = BenchSupport::median(connected);
    state.counters["fastest_ms"] = *std::min_element(connected.begin(), connected.end());
    state.counters["slowest_ms"] = *std::max_element(connected.begin(), connected.end());
    state.counters["painted_median_ms"] = BenchSupport::median(painted);
    state.counters["target_ms"] = 3000;
}
BENCHMARK(ProgramStartToConnectedController)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();