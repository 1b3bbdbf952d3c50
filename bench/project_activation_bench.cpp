// A project's way through the application, phase by phase in one run: open
// (extraction of the file, loading of the database, then the product's
// objects with the timeline validation),
// activation of the engine's services and runtimes (playback, scripts, IO
// modules, timeline builder), a save of the modified project and the
// deactivation. Generated projects of 1,000 fixtures, of 2,000 (the fixture
// array's capacity), each with as many fixture elements, and a site of
// 10,000: the 2,000 fixtures and 8,000 pixtures.

#include "appengine/services/application_identity.h"
#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "archive/access.h"
#include "bench_temporary_home.h"
#include "model/programming/fixture.h"
#include "model/programming/pixture_container.h"
#include "model/register_project_model_types.h"
#include "node_network/discovery_endpoints.h"
#include "pellin_core/message_handler.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/app/pellin_app.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAddressEntry>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// A writable array rather than a string literal, because argv has type char** and its entries must
// be non-const.
char programName[] = "kivorra";
// Has static storage, so the pointers outlive the application object that receives them; the
// closing nullptr follows the argv convention and isn't counted in argc, which is 1.
char* arguments[] = {programName, nullptr};

class BenchApp : public PellinApp
{
public:
    BenchApp(int& argc, char** argv, const FlavourDefinition& flavour) : PellinApp(argc, argv), m_flavour(flavour) {}

protected:
    const QString& projectFileExtension() const override { return VeskoIdentity::projectFileExtension; }
    VersionedSettings& settings() override { return VersionedSettings::instance(); }
    // The benchmark itself builds its projects directly, so that it can use TimedProject; this
    // override serves only callers that ask the application for one.
    std::unique_ptr<TarnelEditorProject> createProject(bool) override
    {
        return std::make_unique<VeskoProject>(m_flavour, false);
    }

private:
    // Held by reference: the flavour must outlive the application, which Setting ensures by its
    // member order.
    const FlavourDefinition& m_flavour;
};

// Marks the moment the unpacked archive starts to load: what came before is
// the extraction of the project file.
class TimedProject : public VeskoProject
{
public:
    using VeskoProject::VeskoProject;
    void prepareDatabaseLoad(Archive::OpenInitialiser& load, bool newProject) override
    {
        // Read before the base class runs, so that the base's own preparation counts as loading.
        // Without a clock the mark stays 0.
        extracted = clock ? clock->nsecsElapsed() : 0;
        VeskoProject::prepareDatabaseLoad(load, newProject);
    }
    // Not owned. Must be set before the project is opened and point to a running timer.
    const QElapsedTimer* clock = nullptr;
    qint64 extracted = 0;
};

// Drops the messages raised while a project is prepared for saving, so that a run needs nobody to
// answer or read them.
class Silent : public MessageHandler
{
public:
    void handleStringMessage(const QString&) override {}
};

quint16 freeUdpPort()
{
    QUdpSocket probe;
    // Port 0 lets the operating system pick an unused port, which localPort() then reports. The
    // probe closes when the function returns, releasing the port for its real user.
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// The surroundings shared by all project sizes: temporary folders, flavour, application and one
// engine. They are built once, so their start-up cost stays out of the phase counters.
struct Setting
{
    Setting() : flavour(chooseFlavour(false, QString()))
    {
        Tarnel::registerProjectModelTypes();
        int argc = 1;
        application = std::make_unique<BenchApp>(argc, arguments, *flavour);
        for (const char* name : {"system", "user", "downloads"})
            QDir().mkpath(folders.filePath(QString::fromLatin1(name)));
        VeskoEngineOptions options;
        options.systemLibraryFolder = folders.filePath(QStringLiteral("system"));
        options.userLibraryFolder = folders.filePath(QStringLiteral("user"));
        options.downloadsFolder = folders.filePath(QStringLiteral("downloads"));
        // Controller discovery stays on the loopback interface.
        VersionedSettings& settings = VersionedSettings::instance();
        settings.setValue(QLatin1String(DiscoveryEndpoints::RecordGroupKey), QStringLiteral("127.0.0.1"));
        settings.setValue(QLatin1String(DiscoveryEndpoints::MessageGroupKey), QStringLiteral("127.0.0.1"));
        settings.setValue(QLatin1String(DiscoveryEndpoints::DevicePortKey), freeUdpPort());
        const quint16 port = freeUdpPort();
        // First and last are the same port, which narrows the message port range to a single one.
        settings.setValue(QLatin1String(DiscoveryEndpoints::FirstMessagePortKey), port);
        settings.setValue(QLatin1String(DiscoveryEndpoints::LastMessagePortKey), port);
        options.hostInterfaces = [] {
            HostInterface loopback;
            loopback.index = 1;
            loopback.usable = true;
            QNetworkAddressEntry entry;
            entry.setIp(QHostAddress::LocalHost);
            entry.setPrefixLength(8);
            loopback.entries.append(entry);
            return QList<HostInterface>{loopback};
        };
        // Comes last: the settings are written and the options filled by now, and the application
        // and flavour it is given exist.
        engine = std::make_unique<VeskoAppEngine>(*application, *flavour, options);
    }

    // A saved project of that many fixtures, made once per size.
    QString projectFile(int fixtures)
    {
        const QString path = folders.filePath(QStringLiteral("site-%1.kvproj").arg(fixtures));
        // A file from an earlier call is reused, so repeated runs of one size open the same
        // project.
        if (QFileInfo::exists(path))
            return path;
        VeskoProject project(*flavour, false);
        VeskoProjectInitialiser initialiser;
        initialiser.projectUuid = QUuid::createUuid();
        QString error;
        ProjectOpenHooks hooks = VeskoLifeCycle::openHooks(engine.get(), *flavour);
        if (!createProject(project, initialiser, error, nullptr, &hooks))
            return {};
        const Archive::DatabaseId db = project.getDatabaseId();
        {
            // The block ends the edit before the project is prepared for saving below.
            Archive::EditContext edit(db);
            // The fixture array holds 2,000; a larger site places the rest
            // as pixtures, as large installations are drawn.
            const int full = std::min(fixtures, 2000);
            // For 10,000 fixtures, full is 2,000 and the loop adds i = 2,000 to 9,999: 8,000
            // pixtures with user numbers 2,001 to 10,000, following on from the fixtures' names.
            // For 1,000 or 2,000 no container is made.
            if (fixtures > full) {
                auto container = std::make_shared<PixtureContainer>(PixtureContainer::MaxPixtures);
                for (int i = full; i < fixtures; ++i) {
                    Pixture pixture;
                    pixture.userNumber = static_cast<std::uint32_t>(i + 1);
                    pixture.modelId = 0;
                    container->add(-1, pixture, nullptr);
                }
                Archive::ObjectId id = 0;
                Archive::addObject(PixtureContainer::_getArrayId(), id, Archive::PointerBase(container), db);
            }
            for (int i = 0; i < full; ++i) {
                auto fixture = std::make_shared<Fixture>();
                fixture->setUserName(QStringLiteral("Downlight %1").arg(i + 1));
                // Each fixture gets one element id of its own, equal to its index, so there are as
                // many elements as fixtures.
                fixture->setElementIds({static_cast<std::uint32_t>(i)});
                Archive::ObjectId id = static_cast<Archive::ObjectId>(i);
                Archive::addObject(2, id, Archive::PointerBase(fixture), db);
            }
            edit.commit();
        }
        Silent silent;
        if (!project.prepareForSave(path, engine->sceneEditor().get(), silent)
            || !saveProject(project, path, error, nullptr))
            return {};
        return path;
    }

    // Members are destroyed in reverse order: engine, application, flavour, then the folders. Keep
    // this order, since the engine is built from the application and flavour, and the application
    // keeps a reference to the flavour.
    QTemporaryDir folders;
    std::unique_ptr<FlavourDefinition> flavour;
    std::unique_ptr<BenchApp> application;
    std::unique_ptr<VeskoAppEngine> engine;
};

Setting& setting()
{
    // Built on the first call, not at program start, so that main can redirect the home folder
    // beforehand.
    static Setting instance;
    return instance;
}

double millisecondsOf(QElapsedTimer& timer)
{
    // Reads nanoseconds to keep fractions, so 1,500,000 ns gives 1.5. The timer runs on; callers
    // restart it themselves.
    return double(timer.nsecsElapsed()) / 1e6;
}

void ProjectPhases(benchmark::State& state)
{
    Setting& s = setting();
    // Made ahead of the measured loop, so generating the project isn't timed.
    const QString file = s.projectFile(int(state.range(0)));
    if (file.isEmpty()) {
        state.SkipWithError("the project could not be made");
        return;
    }
    // A name different from the source's, so that saving never changes the file which the next
    // iteration opens.
    const QString saveTo = s.folders.filePath(QStringLiteral("saved-%1.kvproj").arg(state.range(0)));
    double extract = 0, load = 0, validate = 0, activate = 0, save = 0, deactivate = 0;
    for (auto _ : state) {
        TimedProject project(*s.flavour, false);
        ProjectOpenHooks hooks = VeskoLifeCycle::openHooks(s.engine.get(), *s.flavour);
        QElapsedTimer timer;
        // Loading ends where the product's objects are ensured; validation
        // follows in the same transaction.
        qint64 loaded = 0;
        // The original hook is copied before it is replaced; the wrapper notes the time and then
        // calls this copy. The wrapper captures locals by reference, so it must not outlive this
        // iteration.
        const auto preparation = hooks.prepare;
        hooks.prepare = [&](TarnelEditorProject& opened, bool newProject) {
            loaded = timer.nsecsElapsed();
            preparation(opened, newProject);
        };
        QString error;
        project.clock = &timer;
        // Extraction, loading and validation are all measured from this one start, so the timer
        // must not be restarted until the open has returned.
        timer.start();
        if (!::openProject(project, file, hooks, error, nullptr)) {
            state.SkipWithError("open failed");
            return;
        }
        const double opened = millisecondsOf(timer);
        // The marks split the open without gaps. With extraction ending at 30 ms, loading at 100
        // ms and the open at 130 ms, the phases get 30, 70 and 30 ms.
        extract += double(project.extracted) / 1e6;
        load += double(loaded - project.extracted) / 1e6;
        // The product's and the default objects, the timeline validation and
        // their commit.
        validate += opened - double(loaded) / 1e6;

        Archive::setCurrentDatabase(project.getDatabaseId());
        ProgressHandler progress(nullptr, nullptr, nullptr);
        // Restarted here to leave the database selection and the progress object out of the
        // activation time.
        timer.restart();
        s.engine->activateProject(&project, project.folderPath(), progress);
        activate += millisecondsOf(timer);

        project.setModified(true);
        Silent silent;
        timer.restart();
        if (!project.prepareForSave(saveTo, s.engine->sceneEditor().get(), silent)
            || !saveProject(project, saveTo, error, nullptr)) {
            state.SkipWithError("save failed");
            return;
        }
        save += millisecondsOf(timer);

        timer.restart();
        // The engine lets go of the project first, then the current database is cleared, and only
        // then is the project closed. Closing lies outside all six phases.
        s.engine->deactivateProject(progress);
        deactivate += millisecondsOf(timer);
        Archive::setCurrentDatabase(Archive::NO_ID);
        closeProject(project);
    }
    // The sums are divided by the number of iterations: 600 ms over 5 iterations is shown as 120.
    // The benchmark's own time also covers construction and closing, so it exceeds the sum of the
    // counters.
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["extract_ms"] = benchmark::Counter(extract, average);
    state.counters["load_ms"] = benchmark::Counter(load, average);
    state.counters["validate_ms"] = benchmark::Counter(validate, average);
    state.counters["activate_ms"] = benchmark::Counter(activate, average);
    state.counters["save_ms"] = benchmark::Counter(save, average);
    state.counters["deactivate_ms"] = benchmark::Counter(deactivate, average);
}
// The count is fixed at 5 instead of being chosen by the library from the run time.
BENCHMARK(ProjectPhases)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Must precede the first call of setting(), which writes settings and creates the engine.
    useTemporaryHome(home);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine goes before the application object.
    setting().engine.reset();
    return 0;
}
