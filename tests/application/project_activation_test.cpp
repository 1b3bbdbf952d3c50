#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/guidance/suggestion_library.h"
#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/services/gui_features_manager.h"
#include "appengine/services/installation_certificate.h"
#include "appengine/services/open_project_event.h"
#include "appengine/services/patch_usage.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/walkthrough/start_walkthrough_event.h"
#include "appengine/walkthrough/walkthrough_seen.h"
#include "application/counting_transition.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "application/tour_seen_store.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/fixture_sampler_geometry_cache.h"
#include "interactions/interaction_property_library.h"
#include "io_modules/io_modules_api.h"
#include "io_modules/iom_runtime_manager.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/group.h"
#include "model/core/onboarding_state.h"
#include "model/core/pixel_matrix.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "model/core/project_properties.h"
#include "model/core/project_provenance.h"
#include "model/core/provenance_record.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_build_keys.h"
#include "model/programming/timeline_el.h"
#include "model/stations/touch_station.h"
#include "models/direct_connect_addresses_model.h"
#include "models/network_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/universe_model.h"
#include "node_network/node_controller.h"
#include "operations/space_operations.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/space_group_cache.h"
#include "playback/playback_engine.h"
#include "programming/timeline_builder.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "touch/theme_library.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpSocket>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ProjectActivationTestFile {

using AppTest::OpenProject;

const QUuid GuiTour(QStringLiteral("{9D1F2A2D-F578-429B-8C94-90E72396DBF6}"));

// Counts the walkthrough requests that reach the engine.
class WalkthroughRequests : public QObject
{
public:
    explicit WalkthroughRequests(QObject* engine) { engine->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == StartWalkthroughEvent::type())
            uuids.append(static_cast<StartWalkthroughEvent*>(event)->uuid());
        return false;
    }
    QList<QUuid> uuids;
};

struct Reports
{
    std::vector<std::pair<unsigned long long, unsigned long long>> progress;
    static void record(unsigned long long done, unsigned long long total, void* self)
    {
        static_cast<Reports*>(self)->progress.emplace_back(done, total);
    }
};

void processPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class ProjectActivation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No touch theme is installed here, not even the program's own.
        fixture.options.themesFolder = fixture.folders.file(QStringLiteral("no_themes"));
        engine = &fixture.make();
        engine->gui().createLayout();
        settings().remove(QStringLiteral("Walkthrough"));
    }
    void TearDown() override
    {
        // The process's later tests start as a user who has seen the tour,
        // also after a test that ended its engine itself.
        if (engine)
            markWalkthroughSeen(settings(), GuiTour);
        else
            AppTest::storeStartingSettings();
        if (engine && engine->isProjectActive()) {
            ProgressHandler progress(nullptr, nullptr, nullptr);
            engine->deactivateProject(progress);
        }
    }
    VersionedSettings& settings() { return engine->walkthroughSettings(); }
    void activate(OpenProject& open)
    {
        // A test may end with its project still active: it is deactivated
        // before it closes, not in TearDown after it has gone.
        open.beforeClose = [this] {
            if (engine && engine->isProjectActive())
                deactivate();
        };
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open.project, open.project.folderPath(), progress);
    }
    void deactivate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->deactivateProject(progress);
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
};

const std::vector<std::string> ActivationSteps = {
    "FixtureLibrary", "KinetPowerSupplyLibrary", "TouchThemes", "ProjectRecords", "GuiFeaturesManager", "Runtimes",
    "SpaceGroupCache", "NetworkModel", "LiveOutputManager", "PatchCaches", "DirectConnectAddresses",
    "ProjectSummaryPropertyModel", "IntegrationMetaData", "AstronomicalEventCalculator", "ScheduleTagSetModel",
    "OpeningTimesModel", "TagModel", "Fixtures", "Groups", "BrisadProcessorIntegrationModel", "Stations",
    "SceneModel", "SpaceModel", "MediaClips", "InteractionBindings", "Plan", "MediaMetaDataProvider",
    "ProjectProfilePropertyModel", "PropertyModels", "Editors", "VeskoStateMachine", "SuggestionLibrary",
    "Workspace", "Selection"};

const std::vector<std::string> DeactivationSteps = {
    "Selection", "VeskoContextManager", "StationSimulationManager", "LandingPage", "SuggestionLibrary",
    "VeskoStateMachine", "ItemUnderMouse", "KorvConfigurationManager", "Plan", "SpaceColourCursor", "Editors",
    "PropertyModels", "MediaMetaDataProvider", "InteractionBindings", "MediaClips", "SpaceModel", "SceneModel",
    "Stations", "BrisadProcessorIntegrationModel", "Groups", "Fixtures", "TagModel", "OpeningTimesModel",
    "AstronomicalEventCalculator", "ScheduleTagSetModel", "IntegrationMetaData", "DirectConnectAddresses",
    "PatchCaches", "GeometryCache", "LiveOutputManager", "DaliController", "NetworkModel", "SpaceGroupCache",
    "Runtimes", "GuiFeaturesManager", "VeskoCloudFacade", "TouchThemes", "KinetPowerSupplyLibrary",
    "FixtureLibrary", "UndoFramework"};

TEST_F(ProjectActivation, RunsItsStepsInOrderOneProgressUnitEachAndStartsTheRuntimeThreads)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    Reports reports;
    {
        ProgressHandler progress(&Reports::record, nullptr, &reports);
        engine->activateProject(&open.project, open.project.folderPath(), progress);
        EXPECT_EQ(progress.getStageCount(), 0u);
    }
    ASSERT_EQ(AppTest::names(engine->projectSteps()), ActivationSteps);
    ASSERT_EQ(ActivationSteps.size(), 34u);
    ASSERT_FALSE(reports.progress.empty());
    // Never 34 of 34 before the stage closes; then exactly once.
    for (std::size_t i = 0; i + 1 < reports.progress.size(); ++i)
        EXPECT_LT(reports.progress[i].first, reports.progress[i].second);
    EXPECT_EQ(reports.progress.back().first, reports.progress.back().second);
    EXPECT_TRUE(PlaybackEngine::get().isRunning());
    EXPECT_NE(IoM::getRuntimeManager(), nullptr);
    EXPECT_EQ(engine->gui().currentPage(), VeskoGui::WorkspacePageIndex);
    EXPECT_EQ(TimelineBuilder::frameArrayFolder(), open.project.folderPath() + QStringLiteral("/framearrays/"));

    deactivate();
    EXPECT_EQ(AppTest::names(engine->projectSteps()), DeactivationSteps);
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    EXPECT_EQ(engine->gui().currentPage(), VeskoGui::LandingPageIndex);
}

// Each report names how far the steps got: one unit of the stage per step,
// the stage's end only after the last.
TEST_F(ProjectActivation, ProgressAdvancesOneUnitPerStep)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    struct Seen
    {
        unsigned long long done, total;
        qsizetype started;
    };
    struct Recorder
    {
        VeskoAppEngine* engine;
        std::vector<Seen> seen;
        static void record(unsigned long long done, unsigned long long total, void* self)
        {
            auto* recorder = static_cast<Recorder*>(self);
            recorder->seen.push_back({done, total, recorder->engine->projectSteps().size()});
        }
    } recorder{engine, {}};
    open.beforeClose = [this] {
        if (engine && engine->isProjectActive())
            deactivate();
    };
    {
        ProgressHandler progress(&Recorder::record, nullptr, &recorder);
        engine->activateProject(&open.project, open.project.folderPath(), progress);
    }
    ASSERT_FALSE(recorder.seen.empty());
    const unsigned long long total = recorder.seen.back().total;
    ASSERT_GT(total, 0u);
    std::set<qsizetype> boundaries;
    for (const Seen& s : recorder.seen) {
        EXPECT_EQ(s.total, total);
        // Inside the step under way: at least the steps before it, at most itself.
        const unsigned long long started = static_cast<unsigned long long>(s.started);
        if (started == 0) {
            EXPECT_EQ(s.done, 0u);
            continue;
        }
        EXPECT_GE(s.done * 34, (started - 1) * total) << s.done << " of " << s.total << " in step " << started;
        EXPECT_LE(s.done * 34, started * total) << s.done << " of " << s.total << " in step " << started;
        if (s.done * 34 == started * total)
            boundaries.insert(s.started);
        if (s.done == total) {
            EXPECT_EQ(s.started, 34);
        }
    }
    // Every step's end was told.
    EXPECT_EQ(boundaries.size(), 34u);
    EXPECT_EQ(recorder.seen.back().done, total);
}

TEST_F(ProjectActivation, WithoutAProgressCallbackEveryStepStillRuns)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    activate(open);
    EXPECT_EQ(engine->projectSteps().size(), 34);
    deactivate();
    EXPECT_EQ(engine->projectSteps().size(), 40);
}

// The next project starts the threads again without tripping the engine's
// checks that nothing still runs.
TEST_F(ProjectActivation, AnotherProjectAfterDeactivationStartsTheThreadsAgain)
{
    {
        OpenProject first(engine->services().flavour());
        ASSERT_TRUE(first.created);
        activate(first);
        deactivate();
    }
    OpenProject second(engine->services().flavour());
    ASSERT_TRUE(second.created);
    activate(second);
    EXPECT_TRUE(PlaybackEngine::get().isRunning());
    EXPECT_NE(IoM::getRuntimeManager(), nullptr);
    deactivate();
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
}

TEST_F(ProjectActivation, AFailedActivationStopsWhatHadStarted)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    Archive::setCurrentDatabase(Archive::NO_ID);
    ProgressHandler progress(nullptr, nullptr, nullptr);
    EXPECT_ANY_THROW(engine->activateProject(&open.project, open.project.folderPath(), progress));
    EXPECT_FALSE(engine->isProjectActive());
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    // The next open works as if nothing had happened.
    Archive::setCurrentDatabase(open.db());
    activate(open);
    EXPECT_TRUE(PlaybackEngine::get().isRunning());
}

TEST_F(ProjectActivation, ANeverSavedProjectAsksForTheGuiTourOnce)
{
    WalkthroughRequests requests(engine);
    {
        OpenProject open(engine->services().flavour());
        ASSERT_TRUE(open.created);
        activate(open);
        processPostedEvents();
        deactivate();
    }
    EXPECT_EQ(requests.uuids, QList<QUuid>{GuiTour});

    // Once seen, never again.
    markWalkthroughSeen(settings(), GuiTour);
    {
        OpenProject open(engine->services().flavour());
        activate(open);
        processPostedEvents();
        deactivate();
    }
    EXPECT_EQ(requests.uuids.size(), 1);

    // A project with a recorded save is no new project.
    settings().remove(QStringLiteral("Walkthrough"));
    OpenProject saved(engine->services().flavour());
    {
        Archive::EditContext edit(saved.db());
        Archive::editObject<ProjectProvenance>(ProjectProvenance::SingletonId, saved.db())
            ->addRecord(ProvenanceRecord(SoftwareVersion(2, 1, 1), QStringLiteral("abc1234"), 791, QStringLiteral("x")));
        edit.commit();
    }
    activate(saved);
    processPostedEvents();
    EXPECT_EQ(requests.uuids.size(), 1);
}

TEST_F(ProjectActivation, AStationWithoutAnInstalledThemeGetsTheNullThemeWhenNoneIsInstalled)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        auto station = std::make_shared<TouchStation>();
        station->setTheme({QUuid::createUuid(), 3});
        Archive::ObjectId id = 0;
        Archive::addObject(50, id, Archive::PointerBase(station), open.db());
        edit.commit();
    }
    activate(open);
    const Archive::ConstObjectPtr<TouchStation> station(Archive::get(50, 0, open.db()));
    ASSERT_TRUE(station);
    EXPECT_TRUE(station->getTheme().first.isNull());
    EXPECT_EQ(station->getTheme().second, 0xFFFFFFFFu);
}

TEST_F(ProjectActivation, TheProjectsOwnCertificateServesTheIoModules)
{
    TestSupport::TempDir folder;
    const QString own = folder.file(QStringLiteral("custom_certificate/certificate.pem"));
    // Without one, the installation's own key pair, made on first use.
    const QString installation = VeskoAppEngine::ioModuleCertificate(folder.path());
    ASSERT_FALSE(installation.isEmpty());
    EXPECT_TRUE(installation.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    EXPECT_EQ(QFile::permissions(installation) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    QFile pem(installation);
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    const QByteArray text = pem.readAll();
    EXPECT_TRUE(text.contains("BEGIN CERTIFICATE"));
    EXPECT_TRUE(text.contains("PRIVATE KEY"));
    // Kept: the second use finds the same pair.
    EXPECT_EQ(VeskoAppEngine::ioModuleCertificate(folder.path()), installation);
    pem.seek(0);
    EXPECT_EQ(pem.readAll(), text);

    QDir().mkpath(QFileInfo(own).path());
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pem");
    file.close();
    EXPECT_EQ(VeskoAppEngine::ioModuleCertificate(folder.path()), own);

    // A folder of any characters: the path arrives as it is.
    const QString named = folder.file(QStringLiteral("Zürich Opernhaus \u6F14\u51FA"));
    const QString wide = named + QStringLiteral("/custom_certificate/certificate.pem");
    QDir().mkpath(QFileInfo(wide).path());
    QFile other(wide);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("pem");
    other.close();
    EXPECT_EQ(VeskoAppEngine::ioModuleCertificate(named), wide);
}

// The runtime started by the activation is given the project's own file as
// its certificate and as its key.
TEST_F(ProjectActivation, TheIoModuleRuntimeGetsTheProjectsCertificateAsCertificateAndKey)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    const QString own = open.project.folderPath() + QStringLiteral("/custom_certificate/certificate.pem");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(own).path()));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pem");
    file.close();
    activate(open);
    ASSERT_NE(IoM::getRuntimeManager(), nullptr);
    // Once the runtime has taken its configuration on its own thread.
    IoM::heartbeat();
    EXPECT_EQ(IoM::certificatePath(), own);
    EXPECT_EQ(IoM::certificatePath2(), own);
    deactivate();

    // Without it, the installation's own pair serves as both.
    ASSERT_TRUE(QFile::remove(own));
    activate(open);
    IoM::heartbeat();
    EXPECT_EQ(IoM::certificatePath(), InstallationCertificate::path());
    EXPECT_EQ(IoM::certificatePath2(), InstallationCertificate::path());
}

// An activation makes no key pair: the installation's own certificate is
// made when the runtime is first asked for one, and the second path finds
// that same file.
TEST_F(ProjectActivation, TheInstallationsCertificateIsMadeWhenTheRuntimeFirstAsksForIt)
{
    const QString installation = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                 + QStringLiteral("/certificates/server.pem");
    QFile::remove(installation);
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    activate(open);
    ASSERT_NE(IoM::getRuntimeManager(), nullptr);
    IoM::heartbeat();
    EXPECT_FALSE(QFileInfo::exists(installation));
    EXPECT_EQ(IoM::certificatePath(), installation);
    EXPECT_TRUE(QFileInfo::exists(installation));
    const QDateTime made = QFileInfo(installation).lastModified();
    EXPECT_EQ(IoM::certificatePath2(), installation);
    EXPECT_EQ(QFileInfo(installation).lastModified(), made);
}

// A deactivation step that fails, before the one that stops the runtimes,
// still leaves no runtime bound to the database the shell goes on to close;
// the next activation starts them again.
TEST_F(ProjectActivation, AFailedDeactivationStepStillStopsTheRuntimes)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    activate(open);
    ASSERT_TRUE(PlaybackEngine::get().isRunning());
    engine->setProjectStepObserver([](const QString& step) {
        if (step == QStringLiteral("Editors"))
            throw std::runtime_error("failed step");
    });
    ProgressHandler progress(nullptr, nullptr, nullptr);
    EXPECT_THROW(engine->deactivateProject(progress), std::runtime_error);
    engine->setProjectStepObserver({});
    EXPECT_FALSE(engine->projectSteps().contains(QStringLiteral("Runtimes")));
    EXPECT_FALSE(engine->isProjectActive());
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);

    activate(open);
    EXPECT_TRUE(PlaybackEngine::get().isRunning());
    EXPECT_NE(IoM::getRuntimeManager(), nullptr);
}

// An activation that fails after its runtimes started stops them again.
TEST_F(ProjectActivation, AnActivationFailingAfterTheRuntimesStartedStopsThem)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    engine->setProjectStepObserver([](const QString& step) {
        if (step == QStringLiteral("Workspace"))
            throw std::runtime_error("failed step");
    });
    ProgressHandler progress(nullptr, nullptr, nullptr);
    EXPECT_THROW(engine->activateProject(&open.project, open.project.folderPath(), progress), std::runtime_error);
    engine->setProjectStepObserver({});
    EXPECT_TRUE(engine->projectSteps().contains(QStringLiteral("Runtimes")));
    EXPECT_FALSE(engine->isProjectActive());
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
    activate(open);
    EXPECT_TRUE(PlaybackEngine::get().isRunning());
}

TEST(InstallationCertificate, TwoInstallationsNeverShareAKey)
{
    TestSupport::TempDir folder;
    ASSERT_TRUE(InstallationCertificate::create(folder.file(QStringLiteral("a/server.pem")), QStringLiteral("a")));
    ASSERT_TRUE(InstallationCertificate::create(folder.file(QStringLiteral("b/server.pem")), QStringLiteral("b")));
    auto key = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        return text.mid(text.indexOf("-----BEGIN PRIVATE KEY-----"));
    };
    EXPECT_NE(key(folder.file(QStringLiteral("a/server.pem"))), key(folder.file(QStringLiteral("b/server.pem"))));
}

TEST_F(ProjectActivation, DeactivationAnnouncesTheDeselectionBeforeTheWorkspaceCloses)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    activate(open);
    engine->services().selectionManager().select(2, 5, SelectionManager::ClearAndSelect);
    int pageWhenDeselected = -1;
    QObject::connect(&engine->services().selectionManager(), &SelectionManager::selectionChanged, engine,
                     [&](const IdChangeSet& deselected, const IdChangeSet&) {
                         if (!deselected.isEmpty())
                             pageWhenDeselected = engine->gui().currentPage();
                     });
    QSignalSpy usage(&engine->patchUsage(), &PatchUsage::usageChanged);
    deactivate();
    EXPECT_EQ(pageWhenDeselected, VeskoGui::WorkspacePageIndex);
    EXPECT_FALSE(engine->services().selectionManager().isSelected(2, 5));
    // Announced even though the counts were 0 already.
    ASSERT_EQ(usage.count(), 1);
    EXPECT_EQ(usage.at(0).at(0).toInt(), 0);
    EXPECT_EQ(usage.at(0).at(1).toInt(), 0);
}

TEST_F(ProjectActivation, DeactivationWithoutAnIoModuleRuntimeReturnsAtOnce)
{
    ASSERT_EQ(IoM::getRuntimeManager(), nullptr);
    IoM::shutdown();
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
}

TEST_F(ProjectActivation, WaitingWithNoBuildRunningSetsTheTextAndOpensNoStage)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    activate(open);
    Reports reports;
    ProgressHandler progress(&Reports::record, nullptr, &reports);
    engine->waitForBackgroundTasks(progress);
    EXPECT_EQ(progress.getText(), QStringLiteral("Waiting for background tasks to finish..."));
    EXPECT_TRUE(reports.progress.empty());
    EXPECT_EQ(progress.getStageCount(), 0u);
}

TEST_F(ProjectActivation, ASaveAsNewThatFailedKeepsTheFolderAndOneThatSucceededMovesIt)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    activate(open);
    // The runtime has read its first folder (as long before any Save As New).
    IoM::heartbeat();
    const QString before = TimelineBuilder::frameArrayFolder();
    TestSupport::TempDir moved;
    engine->rebindProjectFolder(false, moved.path());
    EXPECT_EQ(TimelineBuilder::frameArrayFolder(), before);
    EXPECT_EQ(PlaybackEngine::get().getFrameArrayFolder(), before);
    engine->rebindProjectFolder(true, moved.path());
    EXPECT_EQ(TimelineBuilder::frameArrayFolder(), moved.path() + QStringLiteral("/framearrays/"));
    EXPECT_EQ(PlaybackEngine::get().getFrameArrayFolder(), moved.path() + QStringLiteral("/framearrays/"));
    EXPECT_TRUE(QFileInfo(moved.path() + QStringLiteral("/framearrays")).isDir());
    // The IO modules are read from the new folder.
    IoMRuntimeManager* modules = IoM::getRuntimeManager();
    ASSERT_NE(modules, nullptr);
    EXPECT_EQ(modules->getModulesFolder(), moved.path() + QStringLiteral("/io_modules"));
}

// The project's interaction endpoints are known again after opening: a
// space offers its scene and master both ways.
TEST_F(ProjectActivation, TheInteractionPropertiesAreBuiltFromTheProject)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        Archive::ObjectId id = 4;
        Archive::addObject(45, id, Archive::PointerBase(std::make_shared<Space>()), open.db());
        edit.commit();
    }
    activate(open);
    const Archive::ConstObjectPtr<InteractionPropertyLibrary> library(Archive::get(37, 33, open.db()));
    ASSERT_TRUE(library);
    for (std::uint32_t direction : {0u, 1u}) {
        bool offered = false;
        for (const auto& kind : library->propertyList(direction)) {
            for (const auto& object : kind.objects)
                offered = offered || (object.array == 45 && object.objectId == 4);
        }
        EXPECT_TRUE(offered) << direction;
    }
}

// An engine that goes while its project is still active stops the
// project's threads first.
TEST(ProjectActivationEnd, TheEngineStopsTheRuntimesOfAProjectStillActive)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    OpenProject open(engine.services().flavour());
    ASSERT_TRUE(open.created);
    ProgressHandler progress(nullptr, nullptr, nullptr);
    engine.activateProject(&open.project, open.project.folderPath(), progress);
    ASSERT_TRUE(PlaybackEngine::get().isRunning());
    fixture.engine.reset();
    EXPECT_FALSE(PlaybackEngine::get().isRunning());
    EXPECT_EQ(IoM::getRuntimeManager(), nullptr);
}

// Validation leaves build work for activation only when there is some:
// without timelines nothing is deferred to the event loop.
TEST_F(ProjectActivation, OnlyTimelinesLeaveBuildWorkForTheNextTurn)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        EXPECT_FALSE(engine->prepareTimelineOperations(open.project));
        edit.commit();
    }
    EXPECT_FALSE(open.project.hasPendingOperations());
    {
        Archive::EditContext edit(open.db());
        auto timeline = std::make_shared<Timeline>();
        timeline->setLength(10000);
        Archive::ObjectId id = 3;
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), open.db());
        edit.commit();
    }
    {
        Archive::EditContext edit(open.db());
        EXPECT_FALSE(engine->prepareTimelineOperations(open.project));
        edit.commit();
    }
    ASSERT_TRUE(open.project.hasPendingOperations());
    activate(open);
    // Taken by activation: a second activation of the same project queues nothing.
    EXPECT_FALSE(open.project.hasPendingOperations());
}

// Build work queued for a project never outlives it: deactivation drops the
// entries still waiting (here held back, as a save would hold them), and
// once the engine is gone nothing queued is taken up any more.
TEST_F(ProjectActivation, DeactivationDropsTheProjectsWaitingBuildsAndTheEngineStopsTheBuilder)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    constexpr std::uint32_t Timelines = 40;
    {
        Archive::EditContext edit(open.db());
        for (std::uint32_t t = 0; t < Timelines; ++t) {
            auto timeline = std::make_shared<Timeline>();
            timeline->setLength(60000);
            TimelineOperations ops;
            for (int e = 0; e < 20; ++e) {
                TimelineEl element;
                element.setType(TimelineElColour);
                element.linkedRows.insert(FixOrGroupKey::makeFixture(static_cast<std::uint32_t>(e + 1)));
                timeline->addElement(element, e * 1000, e * 1000 + 900, 0, 0, Timeline::NoId, -1, ops);
            }
            Archive::ObjectId id = t;
            Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), open.db());
        }
        edit.commit();
    }
    activate(open);
    TimelineBuilder::waitUntilIdle(nullptr);
    TimelineBuilder::Operations operations;
    for (std::uint32_t t = 0; t < Timelines; ++t)
        for (std::int32_t time = 0; time < 20000; time += 1000)
            addTimeKey(operations[t], time);
    TimelineBuilder::queueOperations(operations);
    TimelineBuilder::suspend(true, nullptr);
    ASSERT_GT(TimelineBuilder::pendingCount(), 0);

    deactivate();
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);

    fixture.engine.reset();
    engine = nullptr;
    TimelineBuilder::Operations late;
    addTimeKey(late[0], 0);
    TimelineBuilder::queueOperations(late);
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
}

// What the project holds for the application-wide services reaches them at
// activation and is gone from them after deactivation: direct-connect
// addresses, the site's location, the automatic groups of nested spaces and
// the onboarding state with the suggestions' watch on their features; the
// editing commands' table holds the fixture samplers' geometries.
TEST_F(ProjectActivation, TheProjectsSettingsReachTheServicesAndLeaveWithIt)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    // The direct connection goes to a port this test holds, bound without
    // address sharing and never listening: it is refused, and nothing else
    // on the machine (another test run's stand-in, a controller's default
    // port) can be reached through it or take it meanwhile.
    QTcpSocket heldPort;
    ASSERT_TRUE(heldPort.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    const QString direct = QStringLiteral("127.0.0.1:%1").arg(heldPort.localPort());
    const QUuid ignored = QUuid::createUuid();
    LocationData location;
    location.latitude = GeoCoord{1, 33, 52, 0};
    location.longitude = GeoCoord{0, 151, 12, 0};
    location.gmtOffset = 600;
    {
        Archive::EditContext edit(open.db());
        auto put = [&](Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<Archive::ObjectBase> object) {
            ASSERT_FALSE(Archive::get(array, id, open.db()).holdsObject()) << array << " " << id;
            Archive::addObject(array, id, Archive::PointerBase(std::move(object)), open.db());
        };
        if (auto addresses = Archive::editObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId, open.db())) {
            addresses->addAddress(direct);
        } else {
            auto added = std::make_shared<DirectConnectAddresses>();
            added->addAddress(direct);
            put(0, DirectConnectAddresses::SingletonId, added);
        }
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, open.db());
        ASSERT_TRUE(properties);
        properties->setLocationData(location);
        auto state = Archive::editObject<OnboardingState>(OnboardingState::SingletonId, open.db());
        ASSERT_TRUE(state);
        state->setSuggestionIgnored(ignored, true);
        // Space 4 lies in space 0; each has its automatic group.
        auto inner = std::make_shared<Space>();
        SpaceLocation placed;
        placed.spaceId = 0;
        inner->setLocation(placed);
        put(45, 4, inner);
        if (!Archive::get(45, 0, open.db()).holdsObject())
            put(45, 0, std::make_shared<Space>());
        for (const auto& [groupId, spaceId] : {std::pair{40u, 0}, std::pair{41u, 4}}) {
            auto group = std::make_shared<Group>();
            group->setSpaceGroup(spaceId);
            put(5, groupId, group);
        }
        // Two fixture samplers: one placed on the plan, one not yet.
        auto sampler = std::make_shared<FixtureSampler>();
        sampler->setGeometry(FixtureSamplerGeometry{QPointF(2, 3), QSizeF(4, 5), 30});
        put(49, 1829, sampler);
        put(49, 6, std::make_shared<FixtureSampler>());
        // The plan keeps its stations hidden.
        Archive::ObjectPtr<PlanItemMaskState> masks(Archive::getMod(35, 14, open.db()));
        ASSERT_TRUE(masks);
        masks->setHiddenArrays({50});
        edit.commit();
    }
    const std::size_t listeners = engine->services().guiFeaturesManager().listenerCount();

    activate(open);
    EXPECT_EQ(engine->directConnectAddressesModel().addresses(), QStringList{direct});
    EXPECT_EQ(engine->services().nodeController().directProbes().size(), 1u);
    EXPECT_NE(engine->services().nodeController().directProbe(QStringLiteral("127.0.0.1"), heldPort.localPort()), nullptr);
    EXPECT_EQ(engine->astronomicalCalculator().getLongitude(), location.longitude.toFixedDegrees());
    ASSERT_TRUE(engine->astronomicalCalculator().getTimeZoneRule().has_value());
    EXPECT_EQ(engine->spaceGroupCache().spaceId(40), 0);
    EXPECT_EQ(engine->spaceGroupCache().spaceId(41), 4);
    ASSERT_NE(engine->suggestionLibrary().onboardingState(), nullptr);
    EXPECT_TRUE(engine->suggestionLibrary().onboardingState()->isSuggestionIgnored(ignored));
    EXPECT_EQ(engine->services().guiFeaturesManager().listenerCount(), listeners + 1);
    EXPECT_EQ(engine->fixtureSamplerGeometries().filledCount(), 1u);
    ASSERT_TRUE(engine->fixtureSamplerGeometries().geometry(1829).has_value());
    EXPECT_EQ(engine->fixtureSamplerGeometries().geometry(1829)->size, QSizeF(4, 5));
    EXPECT_FALSE(engine->fixtureSamplerGeometries().geometry(6).has_value());
    EXPECT_FALSE(engine->fixtureSamplerGeometries().geometry(FixtureSamplerGeometryCache::SlotCount).has_value());
    EXPECT_FALSE(engine->planItemVisibilityMasks().isShown(50));
    EXPECT_TRUE(engine->planItemVisibilityMasks().isShown(4));
    engine->geometryCache().insert(4, QTransform::fromTranslate(1, 2));
    // The item models hold the project: its controller, both spaces, today's calendar.
    EXPECT_EQ(engine->networkModel().rowCount(), 1);
    EXPECT_GE(engine->spaceModel().rowOfObject(4), 0);
    EXPECT_GE(engine->spaceModel().rowOfObject(0), 0);
    EXPECT_TRUE(engine->scheduleTagSetModel().hasValidWindow());

    deactivate();
    EXPECT_TRUE(engine->planItemVisibilityMasks().isShown(50));
    EXPECT_TRUE(engine->geometryCache().isEmpty());
    EXPECT_TRUE(engine->directConnectAddressesModel().addresses().isEmpty());
    EXPECT_TRUE(engine->services().nodeController().directProbes().empty());
    EXPECT_EQ(engine->astronomicalCalculator().getLongitude(), AstronomicalEventCalculator::None);
    EXPECT_FALSE(engine->astronomicalCalculator().getTimeZoneRule().has_value());
    EXPECT_TRUE(engine->spaceGroupCache().isEmpty());
    EXPECT_EQ(engine->suggestionLibrary().onboardingState(), nullptr);
    EXPECT_EQ(engine->services().guiFeaturesManager().listenerCount(), listeners);
    EXPECT_EQ(engine->networkModel().rowCount(), 0);
    EXPECT_EQ(engine->spaceModel().rowCount(), 0);
    EXPECT_EQ(engine->tagModel().rowCount(), 0);
    EXPECT_EQ(engine->universeModel().rowCount(), 0);
    EXPECT_FALSE(engine->scheduleTagSetModel().hasValidWindow());
}

// The mode machine hears of the project: the opening on a later turn, the
// end of its simulation and its closing before deactivation returns.
// A project saved with a space's pixel matrix behind its fixtures (an
// older program, a file edited elsewhere): effects on the space's row play
// on that matrix, so opening the project samples the space again.
TEST_F(ProjectActivation, StaleSpaceMatricesAreSampledAgain)
{
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    std::uint32_t room = 0;
    Archive::ObjectId lamp = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open.db());
        room = TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 200, 200)), 0xFFFFFFFFu);
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().geometry = {{0, 0}};
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model), open.db());
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(modelId);
        Archive::addObject(Fixture::_getArrayId(), lamp, Archive::PointerBase(fixture), open.db());
        Archive::editObject<Fixture>(lamp, open.db())->setElementIds({7001});
        auto drawn = std::make_shared<FixtureInstance>();
        drawn->setFixtureId(lamp);
        drawn->setLocation(SpaceLocation{room, QPointF(50, 50)});
        drawn->setWidth(10);
        drawn->setHeight(10);
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(drawn), open.db());
        edit.commit();
    }
    const std::uint32_t matrixId = Archive::findObject<Space>(room, open.db())->getFixtureSampler();
    ASSERT_TRUE(Archive::findObject<PixelMatrix>(matrixId, open.db()));
    ASSERT_TRUE(Archive::findObject<PixelMatrix>(matrixId, open.db())->getContents().empty());

    activate(open);
    ASSERT_TRUE(engine->isProjectActive());
    const auto matrix = Archive::findObject<PixelMatrix>(matrixId, open.db());
    ASSERT_TRUE(matrix);
    ASSERT_EQ(matrix->getContents().size(), 1u);
    EXPECT_EQ(matrix->getContents().begin()->first.fixture, std::uint32_t(lamp));
    EXPECT_EQ(matrix->getContents().begin()->first.element, 7001u);
}

TEST_F(ProjectActivation, TheModeMachineHearsOfTheOpeningAndTheClosing)
{
    VeskoStateMachine& modes = engine->services().stateMachine();
    OpenProject open(engine->services().flavour());
    ASSERT_TRUE(open.created);
    activate(open);
    EXPECT_TRUE(modes.projectClosedState()->active()); // posted, not yet handled
    processPostedEvents();
    EXPECT_TRUE(modes.projectOpenState()->active());
    EXPECT_EQ(modes.currentStateName(), QStringLiteral("Select"));
    modes.postEvent(new ActivateProjectSimulationEvent);
    flushStateMachineEvents(&modes);
    ASSERT_TRUE(modes.state(QStringLiteral("ProjectSimulationActive"))->active());
    deactivate();
    EXPECT_EQ(modes.currentStateName(), QStringLiteral("ProjectClosed"));
    EXPECT_EQ(modes.stateStack().top(), nullptr);
    // The simulation ended before the close: the next project starts idle.
    modes.openProject();
    flushStateMachineEvents(&modes);
    EXPECT_FALSE(modes.state(QStringLiteral("ProjectSimulationActive"))->active());
    modes.closeProject();
}

} // namespace ProjectActivationTestFile
