/*
 * Runs the playback engine against a real project database, with its surroundings replaced: a
 * clock that the test steps or wakes, and an output driver that only counts sends. A test fills
 * the project, activates it, usually starts the loop thread, posts commands and lets a known
 * number of passes go by before it looks at the state. A pass lasts 60 ms, which is 6 units of
 * engine time, so most expected times are multiples of 6. The order is activate, start, stop,
 * unload; activation leaves the engine paused, so tests that need ticks resume it first.
 */
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "io_modules/iom_runtime_manager.h"
#include "model/output/universe.h"
#include "model/core/project_properties.h"
#include "model/core/space.h"
#include "model/core/tag_set.h"
#include "model/core/custom_tag_set.h"
#include "model/output/controller.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/function.h"
#include "model/programming/hue_table.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/look.h"
#include "model/programming/static_scene.h"
#include "model/register_project_model_types.h"
#include "output/controller_output_drivers.h"
#include "os/os_thread.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"
#include "pellin_core/thread_sanitizer.h"
#include "playback/active_tags_change_event.h"
#include "playback/command_kind_table.h"
#include "playback/command_payloads.h"
#include "playback/hue_table_play_param.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/playback_command.h"
#include "playback/playback_engine.h"
#include "playback/wait_limit.h"
#include "playback/schedule_suppressed_change_event.h"
#include "playback/static_scene_playback.h"
#include "playback/timeline_playback.h"
#include "engine_change_feed.h"
#include "playback_test_support.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace PlaybackEngineTestFile {

// Registers the model types for the whole program run, outside the fixture, so that the types are
// known before the first test builds a project.
class ProjectModelTypes : public ::testing::Environment
{
public:
    void SetUp() override { Tarnel::registerProjectModelTypes(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProjectModelTypes);

// Written by the engine's thread in send() and read by the test, hence atomic. SetUp puts it back
// to 0, because it outlives the single test.
std::atomic<int> g_sentOutputs{0};

// Stands in for a controller's real output: it ignores patching and reports each send as a success
// after counting it. It keeps the kind it was made for, so the engine can ask for its type as it
// would of a real driver.
class CountingDriver : public OutputDriver
{
public:
    CountingDriver(std::int32_t controllerId, std::uint16_t kind) : OutputDriver(controllerId), m_kind(kind) {}
    std::uint16_t type() const override { return m_kind; }
    void addUniverse(const Universe&, std::uint8_t) override {}
    void removeUniverse(const Universe&) override {}
    bool send() override
    {
        ++g_sentOutputs;
        return true;
    }
    void patchElement(const Universe&, std::int32_t, const FixtureModelElement&, const PatchRecord&,
                      const PlayFixElement&) override
    {
    }
    void unpatchElement(const Universe&, const PatchRecord&) override {}

private:
    std::uint16_t m_kind;
};

// The engine gets this as a plain function pointer in its context, so it can hold no state; what
// the drivers count goes to the global instead.
std::unique_ptr<OutputDriver> countingDrivers(std::int32_t controllerId, std::uint16_t kind, const OutputLiveMask&)
{
    return std::make_unique<CountingDriver>(controllerId, kind);
}

// A project database with the program's array table: one fixture model of
// intensity and pan, fixtures, a controller with a universe, cuelists and
// static scenes, the built-in curves.
class EngineProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_sentOutputs = 0;
        // Both auto-save settings are off, so the project reaches the disk only when a test calls
        // updateDatabase.
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        // Activation and the model's own lookups work on the current database, so it is set before
        // anything is added. A test that switches to another database has to switch back before
        // TearDown.
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser open;
        open.path = folder.file("project");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
        // Everything added below belongs to this one edit and is committed before the IO-module
        // runtime starts, so the runtime's thread finds a finished project.
        Archive::EditContext edit;
        CrossfadePath::createDefaults(db);
        DimmerCurve::createDefaults(db);
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        element.patchPoints = {{0, 2}};
        Parameter intensity;
        intensity.type = Parameter::Ltp8Bit;
        intensity.patchOffset = 0;
        intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
        element.parameters[FunctionIntensity] = intensity;
        // Pan starts as a copy of intensity and so shares its type and its range of 0 to 255. Its
        // own offset keeps the two apart in the patch, and the default of 128 is what an untouched
        // pan puts out in the refresh test.
        Parameter pan = intensity;
        pan.patchOffset = 1;
        pan.defaultValue = 128;
        element.parameters[FunctionPan] = pan;
        model->addElement(element);
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        edit.commit();
        // Every tick refreshes the IO-module runtime, as the program's activation starts it.
        IoM::initialise({folder.file("io_modules"), {}, {}});
        // The runtime reads the project as its thread starts: let it finish
        // before the test edits or closes the database.
        IoM::heartbeat();
    }
    void TearDown() override
    {
        // The runtime goes first: its thread reads the project, so the database must still be
        // there while it shuts down.
        IoM::shutdown();
        Archive::cleanupDatabase(db);
    }

    // Builds the fixture from model 1, which SetUp adds, and gives it a user number apart from its
    // object id. An ASSERT in a helper leaves the helper only: if the model were missing, the edit
    // would end without its commit and the test would go on without the fixture.
    void addFixture(Archive::ObjectId id, std::uint32_t number)
    {
        Archive::EditContext edit;
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(id);
        ASSERT_TRUE(fixture->initialiseFromModel(1));
        fixture->setUserId(UserObjectId(number, "F"));
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        edit.commit();
    }
    // Adds one timeline and one static scene under the given ids, along with controller 3 and its
    // single Art-Net universe. The controller and universe ids are fixed, so this is meant to be
    // called once per project.
    void addPlaybacks(Archive::ObjectId cuelistId, Archive::ObjectId sceneId)
    {
        Archive::EditContext edit;
        // A running timeline: its second cue lies far ahead.
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        // The second cue stops the timeline from reaching its end during a test, so an inactive
        // timeline means that a command stopped it.
        cuelist->insertCueAt(1, 100000);
        Archive::addObject(Cuelist::_getArrayId(), cuelistId, Archive::PointerBase(cuelist));
        auto scene = std::make_shared<StaticScene>();
        // The user number is the id plus 100, so scene 9 is found under 109 and a lookup that
        // confused the two would fail.
        scene->setUserNumber(sceneId + 100);
        Archive::addObject(StaticScene::_getArrayId(), sceneId, Archive::PointerBase(scene));
        auto controller = std::make_shared<Controller>();
        Archive::ObjectId controllerId = 3;
        Archive::addObject(Controller::_getArrayId(), controllerId, Archive::PointerBase(controller));
        auto universe = std::make_shared<Universe>(3, Universe::Address(OutputProtocol::ArtNet, 1));
        Archive::ObjectId universeId = 0;
        Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
        edit.commit();
    }

    // Hands out pointers to members of the fixture. The engines are locals of the test bodies and
    // are gone before these members are destroyed. The wait limit and the real-time setting keep
    // their defaults unless a test sets them on the copy.
    PlaybackEngine::Context context() { return {&clock, &countingDrivers, &triggers}; }

    TestSupport::TempDir folder;
    Archive::DatabaseId db = Archive::NO_ID;
    SteppedClock clock;
    TriggerManager triggers;
};

TEST_F(EngineProject, ActivatesAProjectReadBackFromItsFolder)
{
    addFixture(5, 42);
    addPlaybacks(7, 9);
    // Nothing is written automatically here, so without this call the second database would open a
    // folder that lacks the fixture and the playbacks.
    Archive::updateDatabase(db);
    const Archive::DatabaseId reopened = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), Tarnel::projectArrayDefinitions());
    Archive::OpenInitialiser open;
    open.path = folder.file("project");
    open.version = Tarnel::archiveVersion;
    Archive::openDatabase(open, reopened);
    // The current database decides what is activated. From here on the engine sees the copy read
    // from disk, not the objects still in memory in the first database.
    Archive::setCurrentDatabase(reopened);
    PlaybackEngine engine(context());
    engine.activateProject(-1, folder.path(), false);
    EXPECT_EQ(engine.getFixtureIdFromNumber(42), 5);
    EXPECT_EQ(engine.getPlayFixElementCount(), 1u);
    EXPECT_NE(engine.getStaticScenePlayback(9), nullptr);
    EXPECT_EQ(engine.getControllerOutputDriversCount(), 1u);
    engine.unload();
    Archive::cleanupDatabase(reopened);
    // TearDown shuts the IO modules down and closes db, so db has to be current again once the
    // second database is gone.
    Archive::setCurrentDatabase(db);
}

TEST_F(EngineProject, TheCalculatorFollowsTheProjectLocationUntilUnload)
{
    {
        // The inner block ends the edit before the engine is activated, so activation reads the
        // committed location.
        Archive::EditContext edit;
        auto properties = std::make_shared<ProjectProperties>();
        LocationData location;
        location.latitude = GeoCoord{1, 33, 52, 0};
        location.longitude = GeoCoord{0, 151, 12, 0};
        properties->setLocationData(location);
        Archive::ObjectId id = ProjectProperties::SingletonId;
        Archive::addObject(ProjectProperties::_getArrayId(), id, Archive::PointerBase(properties));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    // Compared through the same conversion the coordinate offers, so the test depends on the
    // stored location and not on a rounded literal.
    EXPECT_EQ(engine.getAstronomicalCalculator().getLongitude(), (GeoCoord{0, 151, 12, 0}).toFixedDegrees());
    engine.unload();
    // The calculator belongs to the engine and lives on after the unload. Were its location kept,
    // a next project without one would take over this longitude.
    EXPECT_EQ(engine.getAstronomicalCalculator().getLongitude(), AstronomicalEventCalculator::None);
}

TEST_F(EngineProject, ActivationBuildsTheProjectsObjects)
{
    addFixture(5, 42);
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/work", false);
    // The frame array folder is the work folder with a fixed subfolder and a closing slash.
    EXPECT_EQ(engine.getFrameArrayFolder(), "/tmp/work/framearrays/");
    EXPECT_EQ(engine.getFixtureIdFromNumber(42), 5);
    EXPECT_EQ(engine.getFixtureIdFromNumber(43), -1);
    // Scene 9 was given the user number 109 by addPlaybacks.
    EXPECT_EQ(engine.getSceneIdFromNumber(109), 9);
    ASSERT_NE(engine.getTimelinePlayback(7), nullptr);
    ASSERT_NE(engine.getStaticScenePlayback(9), nullptr);
    EXPECT_EQ(engine.getTimelinePlayback(500), nullptr);
    ASSERT_NE(engine.getControllerOutputDrivers(3), nullptr);
    // One controller with one universe: the universe was attached to controller 3 when the drivers
    // were built, not just loaded beside it.
    EXPECT_EQ(engine.getControllerOutputDrivers(3)->getUniverseCount(static_cast<std::uint16_t>(OutputProtocol::ArtNet)), 1);
    EXPECT_EQ(engine.getPlayFixElementCount(), 1u);
    EXPECT_NE(engine.getCrossfadePath(1), nullptr);
    EXPECT_NE(engine.getDimmerCurve(0), nullptr);
    // Ticks stay suspended after activation until somebody resumes them, which leaves room to
    // prepare elements before time runs.
    EXPECT_TRUE(engine.isPaused());
}

TEST_F(EngineProject, UnloadThenActivatingAnotherProjectLeavesNothingOfTheFirst)
{
    addFixture(5, 42);
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/a", false);
    // The same engine object is used for both projects, so whatever the unload left in its tables
    // would turn up in the second one.
    engine.unload();
    EXPECT_EQ(engine.getTimelinePlaybackCount(), 0u);
    EXPECT_EQ(engine.getStaticScenePlaybackCount(), 0u);
    EXPECT_EQ(engine.getPlayFixElementCount(), 0u);
    EXPECT_EQ(engine.getControllerOutputDriversCount(), 0u);
    EXPECT_EQ(engine.getCrossfadePath(1), nullptr);

    // The second project: another database with one other fixture.
    Archive::DatabaseId second = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), Tarnel::projectArrayDefinitions());
    // Model objects built below and the next activation use the current database. The first
    // database stays open meanwhile, so leftovers could still be resolved there; that is why the
    // old ids are asked for again.
    Archive::setCurrentDatabase(second);
    {
        Archive::EditContext edit;
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserId(UserObjectId(77, "G"));
        Archive::ObjectId id = 11;
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        edit.commit();
    }
    engine.activateProject(-1, "/tmp/b", false);
    EXPECT_EQ(engine.getFixtureIdFromNumber(42), -1);
    EXPECT_EQ(engine.getFixtureIdFromNumber(77), 11);
    EXPECT_EQ(engine.getSceneIdFromNumber(109), -1);
    EXPECT_EQ(engine.getTimelinePlayback(7), nullptr);
    EXPECT_EQ(engine.getStaticScenePlayback(9), nullptr);
    EXPECT_EQ(engine.getControllerOutputDrivers(3), nullptr);
    // The second fixture was not initialised from a model and so has no elements: 0 is right for
    // this project and also shows that the first project's element is gone.
    EXPECT_EQ(engine.getPlayFixElementCount(), 0u);
    engine.unload();
    Archive::cleanupDatabase(second);
    Archive::setCurrentDatabase(db);
}

std::vector<std::string> g_logLines;

std::vector<std::uint32_t> g_logCodes;

// Appends to both vectors, so entry n of one belongs to entry n of the other. They have no lock;
// the tests clear them before installing the callback and read them after removing it.
void captureLog(std::uint32_t code, std::int64_t, const char* text, void*)
{
    g_logCodes.push_back(code);
    g_logLines.emplace_back(text);
}

TEST_F(EngineProject, IdsBeyondTheTablesAreSkippedWithALogLine)
{
    // A crafted project: arrays reaching beyond the engine's tables.
    static const Archive::ArrayInitialiser wide[] = {
        {Cuelist::_getArrayId(), Archive::StorageBinary, "cuelist", 5000},
        {Controller::_getArrayId(), Archive::StorageBinary, "controller", 5000},
        {FixtureElement::_getArrayId(), Archive::StorageBinary, "fixture_element", 5000},
        {CrossfadePath::_getArrayId(), Archive::StorageBinary, "crossfade_path", 5000},
        {Archive::NO_ID, 0, "", 0},
    };
    // The arrays are declared with room for 5000 ids, so the database accepts objects that the
    // engine's smaller tables cannot hold. The ordinary project definitions are not used here.
    Archive::DatabaseId crafted = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), wide);
    Archive::setCurrentDatabase(crafted);
    {
        Archive::EditContext edit;
        // Id 3 fits the timeline table while 500 and 4000 do not, so one playback is built and two
        // lines are logged.
        for (Archive::ObjectId id : {3u, 500u, 4000u}) {
            Archive::ObjectId cue = id;
            Archive::addObject(Cuelist::_getArrayId(), cue, Archive::PointerBase(std::make_shared<Cuelist>()));
        }
        Archive::ObjectId controller = 40;
        Archive::addObject(Controller::_getArrayId(), controller, Archive::PointerBase(std::make_shared<Controller>()));
        Archive::ObjectId element = 2000;
        Archive::addObject(FixtureElement::_getArrayId(), element,
                           Archive::PointerBase(std::make_shared<FixtureElement>()));
        // Path 3 is loaded and 16 is refused; together with controller 40 and element 2000 this
        // makes up the remaining three skipped objects.
        for (Archive::ObjectId id : {3u, 16u}) {
            Archive::ObjectId path = id;
            Archive::addObject(CrossfadePath::_getArrayId(), path,
                               Archive::PointerBase(std::make_shared<CrossfadePath>(CrossfadePath::makeBuiltIn(1))));
        }
        edit.commit();
    }
    g_logLines.clear();
    g_logCodes.clear();
    Logging::installLogCallback(&captureLog, nullptr);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/c", false);
    Logging::removeLogCallback(&captureLog, nullptr);
    EXPECT_EQ(engine.getTimelinePlaybackCount(), 1u);
    EXPECT_NE(engine.getTimelinePlayback(3), nullptr);
    EXPECT_EQ(engine.getControllerOutputDriversCount(), 0u);
    EXPECT_EQ(engine.getPlayFixElementCount(), 0u);
    EXPECT_NE(engine.getCrossfadePath(3), nullptr);
    // Two cuelists, one controller, one element and one crossfade path: one line for each skipped
    // object.
    EXPECT_EQ(g_logLines.size(), 5u);
    // A table of 40 holds the ids 0 to 39, so 40 is the first one beyond it. The controller's line
    // comes first because controllers are loaded before the other kinds that are skipped here.
    EXPECT_EQ(g_logLines.front(), "[playback] controller 40 is beyond the engine's table of 40, skipped\n");
    // Project lines at the normal level: 130 + 1 * 8 + 2.
    EXPECT_EQ(g_logCodes, std::vector<std::uint32_t>(5, Logging::engineLogCode(LogCategory::Project, LogLevel::Normal)));
    EXPECT_EQ(g_logCodes.front(), 140u);
    engine.unload();
    Archive::cleanupDatabase(crafted);
    Archive::setCurrentDatabase(db);
}

TEST_F(EngineProject, PausedAfterActivationCommandsRunButTimeStandsAndNothingIsSent)
{
    addFixture(5, 42);
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    // allowPasses gives the total number of passes the loop may have made, counted from the start,
    // not a number to add. With 1 allowed the loop does its first pass and is then held, so what
    // the test posts next is taken in pass 2.
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));
    const std::uint32_t counter = engine.getUpdateCounter();

    PlaybackAPI::Command start(PlaybackAPI::StartTimeline);
    // The timeline's id goes to offset 8 and the start time to offset 0, the places where the
    // handler of StartTimeline reads them.
    start.set<std::uint32_t>(8, 7).set<std::int64_t>(0, 0);
    ASSERT_TRUE(engine.postCommand(start, false));
    clock.allowPasses(2);
    ASSERT_TRUE(clock.waitForPasses(2));
    // The counter counts passes, not ticks: it advances although the engine is paused. That is
    // what lets a waiting poster return on a paused engine.
    EXPECT_EQ(engine.getUpdateCounter(), counter + 1);
    EXPECT_TRUE(engine.getTimelinePlayback(7)->isActive());
    EXPECT_EQ(engine.getEngineTime(), 0);
    EXPECT_EQ(engine.getOutputPassCount(), 0u);

    // Resumed: the first tick skips the drivers, later ticks send.
    engine.setPaused(false);
    clock.allowPasses(3);
    ASSERT_TRUE(clock.waitForPasses(3));
    // Pass 3 is the first tick after the pause, and its values are computed but not sent.
    EXPECT_EQ(engine.getOutputPassCount(), 0u);
    EXPECT_EQ(engine.getEngineTime(), 12); // the third pass starts at 120 ms
    clock.allowPasses(5);
    ASSERT_TRUE(clock.waitForPasses(5));
    // Passes 4 and 5 each send once. With a single controller the driver's own count is the same
    // 2, and pass 5 starts at 240 ms, which is engine time 24.
    EXPECT_EQ(engine.getOutputPassCount(), 2u);
    EXPECT_EQ(g_sentOutputs.load(), 2);
    EXPECT_EQ(engine.getEngineTime(), 24);
    // The clock's hold is lifted before the stop, so the loop is free to run on to its end. The
    // other tests that step the clock finish in the same order.
    clock.runFree();
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, TheThreadPlaysAFadeTickByTick)
{
    addFixture(5, 42);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    ASSERT_EQ(engine.getPlayFixElementCount(), 1u);
    // The element's id is given out by the project, so it is read from the fixture rather than
    // assumed. The lambda limits how long the read access to the fixture is held.
    const std::int64_t elementId = [&] {
        const Archive::ConstObjectPtr<Fixture> fixture(5, 0);
        return static_cast<std::int64_t>(fixture->getElementIds().at(0));
    }();
    PlayFixElement* element = engine.getPlayFixElement(static_cast<std::uint64_t>(elementId));
    ASSERT_NE(element, nullptr);
    PlayParam* pan = element->getParam(FunctionPan);
    ASSERT_NE(pan, nullptr);
    // Placed before the thread starts, as activation places elements: pan
    // fades from 0 to 255 in 30 cs along the project's linear path.
    std::unique_ptr<PlayEl> fade = std::make_unique<FadePlayEl>(engine.getLayer(2), 1, 0, 255);
    // Starts at time 0, lasts 30 and follows path 1, the path that createDefaults has put into the
    // project.
    static_cast<PlayElKdr&>(*fade).setFade(FunctionPan, *pan, 0, 30, 0, 1);
    pan->addPlayEl(fade, false);

    engine.setPaused(false);
    // Pass n ticks at (n - 1) * 6, so the value is 255 * 6 / 30 = 51 after one step and grows by
    // 51 for each pass. Pass 6 reaches 255 at time 30, and pass 7 shows that the value stays there
    // once the fade is over.
    const std::uint16_t expected[] = {0, 51, 102, 153, 204, 255, 255};
    for (std::uint64_t pass = 1; pass <= 7; ++pass) {
        clock.allowPasses(pass);
        // The thread starts after the first pass has been allowed and no more than that, so the
        // loop cannot run ahead of the comparison.
        if (pass == 1)
            engine.startThread();
        ASSERT_TRUE(clock.waitForPasses(pass));
        EXPECT_EQ(engine.getEngineTime(), static_cast<std::int64_t>(pass - 1) * 6);
        EXPECT_EQ(pan->getOutput(), expected[pass - 1]) << "pass " << pass;
    }
    EXPECT_EQ(element->getParam(FunctionIntensity)->getOutput(), 0); // home, through the curve
    clock.runFree();
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, ALongPassYieldsAndAShortOneSleepsTheRest)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    // The costs are used one per pass, in this order. A period is 60 ms: 20 leaves 40 to sleep, 80
    // has overrun it so the loop just yields, and 0 leaves the full 60.
    clock.addPassCost(20);
    clock.addPassCost(80);
    clock.addPassCost(0);
    clock.allowPasses(3);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(3));
    const auto endings = clock.endings();
    // Guards the three index accesses below. The number is a lower bound, since only the first
    // three endings matter.
    ASSERT_GE(endings.size(), 3u);
    EXPECT_EQ(endings[0], "sleep 40");
    EXPECT_EQ(endings[1], "yield");
    EXPECT_EQ(endings[2], "sleep 60");
    clock.runFree();
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, TimeCommandsTickByTick)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    engine.setPaused(false);
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));
    // The clock's reading at the first pass is the zero of engine time, so the first tick stands
    // at 0.
    EXPECT_EQ(engine.getEngineTime(), 0);

    // Executed in pass 2, after its tick: pass 3's tick runs at half rate.
    PlaybackAPI::Command rate(PlaybackAPI::SetEngineRate);
    // The rate is a fixed-point number in which 0x10000 would be full speed; 0x8000 is half of it.
    rate.set<std::int32_t>(0, 0x8000);
    ASSERT_TRUE(engine.postCommand(rate, false));
    // Pass 2 still ticks at full rate and reaches 6, since commands run after the tick. From pass
    // 3 on each tick adds 3.
    const std::int64_t expected[] = {6, 9, 12, 15};
    for (std::uint64_t i = 0; i < 4; ++i) {
        clock.allowPasses(2 + i);
        ASSERT_TRUE(clock.waitForPasses(2 + i));
        EXPECT_EQ(engine.getEngineTime(), expected[i]) << "pass " << 2 + i;
    }
    PlaybackAPI::Command freeze(PlaybackAPI::Freeze);
    ASSERT_TRUE(engine.postCommand(freeze, false));
    // Passes 6 to 8 run in one go. Pass 6 ticks from 15 to 18 and then takes the freeze; 7 and 8
    // add nothing, so 18 stands for the last moving tick.
    clock.allowPasses(8);
    ASSERT_TRUE(clock.waitForPasses(8));
    EXPECT_EQ(engine.getEngineTime(), 18);
    PlaybackAPI::Command jump(PlaybackAPI::Jump);
    // The jump goes back much further than the 18 units that have passed and arrives at 0, not at
    // a negative time. It also takes effect although the clock is frozen.
    jump.set<std::int32_t>(0, -500).set<std::int32_t>(4, -1);
    ASSERT_TRUE(engine.postCommand(jump, false));
    clock.allowPasses(9);
    ASSERT_TRUE(clock.waitForPasses(9));
    EXPECT_EQ(engine.getEngineTime(), 0);
    clock.runFree();
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, APostWithWaitReturnsAfterTheCounterAdvancedByTwo)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    engine.setPaused(false);
    // No passes were set on the stepped clock, so it does not hold the loop and the wait below can
    // end by itself.
    engine.startThread();
    const std::uint32_t before = engine.getUpdateCounter();
    PlaybackAPI::Command sync(PlaybackAPI::Synchronise);
    ASSERT_TRUE(engine.postCommand(sync, true));
    // One advance alone could come from a pass that was already under way when the command was
    // queued; the second shows that a whole pass has followed. The subtraction is unsigned and
    // stays right if the counter wraps.
    EXPECT_GE(engine.getUpdateCounter() - before, 2u);
    engine.stop();
    engine.unload();
}

// A poster that bounds its waits is not held by an engine that makes no
// pass: the wait gives up and says so, and the command runs once the engine
// goes on.
TEST_F(EngineProject, ABoundedWaitGivesUpOnAStalledEngineAndTheCommandStillRuns)
{
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));
    {
        // The limit acts through its lifetime: while it is in scope it is the current one for
        // waits made here, and after the block current() is null again.
        PlaybackAPI::WaitLimit limit(std::chrono::milliseconds(30));
        PlaybackAPI::Command start(PlaybackAPI::StartStaticScene);
        start.set<std::uint32_t>(8, 9);
        // False here means not executed in time. The command has still gone into the queue, unlike
        // a post to an engine without a thread, which leaves it with the poster.
        EXPECT_FALSE(engine.postCommand(start, true));
        EXPECT_TRUE(limit.timedOut());
        EXPECT_FALSE(engine.getStaticScenePlayback(9)->isActive());
    }
    EXPECT_EQ(PlaybackAPI::WaitLimit::current(), nullptr);
    // The poster has stopped waiting, and yet pass 2 finds the scene's start in the queue and runs
    // it.
    clock.allowPasses(2);
    ASSERT_TRUE(clock.waitForPasses(2));
    EXPECT_TRUE(engine.getStaticScenePlayback(9)->isActive());
    {
        // An engine that answers in time is no time-out.
        clock.runFree();
        // A generous bound, so that a slow machine does not turn the ordinary case into a
        // time-out.
        PlaybackAPI::WaitLimit limit(std::chrono::seconds(60));
        PlaybackAPI::Command sync(PlaybackAPI::Synchronise);
        ASSERT_TRUE(engine.postCommand(sync, true));
        EXPECT_FALSE(limit.timedOut());
    }
    engine.stop();
    engine.unload();
}

// A poster without a bound of its own is bounded by the engine's: on an
// engine thread held between passes, the wait is refused at that bound with
// its reason, the function interface's waiting calls answer false and log
// it, and the command still runs once the engine goes on.
TEST_F(EngineProject, AWaitOnAHeldEngineIsRefusedAtTheEnginesBoundAndTheCommandStillRuns)
{
    addPlaybacks(7, 9);
    PlaybackEngine::Context bounded = context();
    // The engine's own limit applies where the posting thread has set none; the 30 also appears in
    // the refusal text expected below.
    bounded.waitLimit = std::chrono::milliseconds(30);
    PlaybackEngine engine(bounded);
    engine.activateProject(-1, "/tmp/w", false);
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1)); // the thread holds after its first pass
    // A limit left over from elsewhere would be used in place of the engine's bound and hide what
    // is being tested.
    ASSERT_EQ(PlaybackAPI::WaitLimit::current(), nullptr);
    const std::string refused =
        "The engine did not execute the command within 30 ms; it stays queued and runs when the engine gets to it.";

    // On a worker, so that a wait without a bound fails the test rather than hanging it.
    std::string refusal;
    // Starts as true so that the false expected at the end can come only from the call itself.
    bool waitedForCommands = true;
    g_logLines.clear();
    Logging::installLogCallback(&captureLog, nullptr);
    // The worker writes refusal and waitedForCommands by reference. The test reads them after
    // posted.get(), which also orders those writes before the reads.
    auto posted = std::async(std::launch::async, [&] {
        PlaybackAPI::Command start(PlaybackAPI::StartStaticScene);
        start.set<std::uint32_t>(8, 9);
        const bool answer = engine.postCommand(start, true, &refusal);
        waitedForCommands = PlaybackAPI::waitForCommands(engine);
        return answer;
    });
    // Twenty seconds is far beyond both 30 ms waits, so running into it means that a wait had no
    // bound.
    const bool answered = posted.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    Logging::removeLogCallback(&captureLog, nullptr);
    // Read while the loop is still held; once passes are allowed below, the scene may start at any
    // moment.
    const bool startedWhileHeld = engine.getStaticScenePlayback(9)->isActive();
    // The future of std::async blocks in its destructor until the worker is done. If the wait is
    // unbounded, the failed assertion below would hang there unless the loop is let go first.
    if (!answered)
        clock.runFree(); // lets an unbounded wait end, so the test fails instead of hanging
    else
        clock.allowPasses(2);
    ASSERT_TRUE(answered) << "the wait had no bound";
    EXPECT_FALSE(posted.get());
    EXPECT_EQ(refusal, refused);
    EXPECT_FALSE(waitedForCommands);
    // Exactly one line: the post returned its reason through the string it was given, and
    // waitForCommands, which has no such parameter, put the same text into the log.
    EXPECT_EQ(g_logLines, std::vector<std::string>{"[playback] " + refused + "\n"});
    EXPECT_FALSE(startedWhileHeld);

    ASSERT_TRUE(clock.waitForPasses(2));
    EXPECT_TRUE(engine.getStaticScenePlayback(9)->isActive());
    clock.runFree();
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, APostWithWaitWhilePausedReturnsOnceExecuted)
{
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    engine.startThread();
    PlaybackAPI::Command start(PlaybackAPI::StartStaticScene);
    start.set<std::uint32_t>(8, 9);
    // Commands are taken in paused passes as well, so the wait ends without a single tick, and the
    // scene is active by the time the call returns.
    ASSERT_TRUE(engine.postCommand(start, true));
    EXPECT_TRUE(engine.getStaticScenePlayback(9)->isActive());
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, WithoutAThreadAPostIsDroppedAndThePosterKeepsThePayload)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    PlaybackAPI::Command look(PlaybackAPI::ShowLook);
    look.setLook(std::make_unique<Look>());
    // Without a thread nobody would empty the queue or wake the poster, so the post refuses at
    // once even though a wait was asked for.
    EXPECT_FALSE(engine.postCommand(look, true));
    // On refusal the Look must stay in the command: the caller can then still execute it directly
    // or let the command free it.
    EXPECT_NE(look.getLook(), nullptr);
    engine.unload();
}

TEST_F(EngineProject, StopFreesQueuedPayloadsAndWakesWaiters)
{
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));
    PlaybackAPI::Command look(PlaybackAPI::ShowLook);
    look.setLook(std::make_unique<Look>());
    ASSERT_TRUE(engine.postCommand(look, false));
    // A post that succeeds moves the command into the queue, so the poster's copy is left without
    // its payload and the engine is responsible for freeing it.
    EXPECT_EQ(look.getLook(), nullptr);
    PlaybackAPI::Command record(PlaybackAPI::OverrideFixture);
    // A second owning kind, whose pointer is kept in another way than a Look's, so both forms of
    // ownership are in the queue at the stop.
    record.setRecord(std::make_unique<PlaybackAPI::FixtureOverrideRecord>());
    ASSERT_TRUE(engine.postCommand(record, false));
    // A waiter on a held loop: stop must release it.
    std::thread waiter([&] {
        PlaybackAPI::Command sync(PlaybackAPI::Synchronise);
        engine.postCommand(sync, true);
    });
    while (clock.passes() < 1)
        std::this_thread::yield();
    clock.runFree();
    engine.stop();
    // The waiter uses the engine by reference, so it has to be finished before the engine is
    // unloaded and destroyed.
    waiter.join();
    EXPECT_FALSE(engine.isRunning());
    engine.unload();
}

TEST_F(EngineProject, StopWakesTheLoopFromItsSleepUntilTheNextPass)
{
    // On this clock a sleep lasts until somebody wakes it. A stop that merely waited for the next
    // pass would therefore hang or be counted in sleptOut, whatever the speed of the machine.
    WakeableClock sleeping;
    PlaybackEngine engine({&sleeping, &countingDrivers, &triggers});
    engine.activateProject(-1, "/tmp/w", false);
    engine.startThread();
    // The loop must be asleep before the stop, otherwise it could see the stop at the end of a
    // pass and the wake-up would go untested.
    ASSERT_TRUE(sleeping.waitForSleep());
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(sleeping.sleptOut(), 0) << "the stop waited for the loop's sleep to run out";
    engine.unload();
}

// The simulation's reset on Play, on a loop whose period never ends: the
// engine is woken for it, runs it with the freeze queued before it, and goes
// back to its rest without a pass; no wait for a tick reaches its bound.
TEST_F(EngineProject, AResetIsTakenWhenHandedOverWithoutWaitingForAPass)
{
    WakeableClock sleeping;
    PlaybackEngine engine({&sleeping, &countingDrivers, &triggers});
    engine.activateProject(-1, "/tmp/w", false);
    // Resumed before the thread starts, so that even the first pass ticks and the clock is running
    // when the freeze is posted.
    PlaybackAPI::resumeTicks(engine);
    engine.startThread();
    ASSERT_TRUE(sleeping.waitForSleep());
    // Read while the loop sleeps, so the number cannot change on its own and any later difference
    // means an extra pass.
    const std::uint32_t passes = engine.getUpdateCounter();
    // Queues the freeze without waiting. It has to run before the reset: if it ran after, the
    // clock would be paused again and the check below would fail.
    PlaybackAPI::setClockPaused(engine, true);
    EXPECT_TRUE(PlaybackAPI::resetSimulation(engine));
    EXPECT_FALSE(PlaybackAPI::isClockPaused(engine)) << "the reset, which runs the clock again, was not taken";
    // The argument counts sleeps since the clock was made. The second one means that the loop has
    // dealt with the hand-over and gone back to rest.
    ASSERT_TRUE(sleeping.waitForSleep(2));
    EXPECT_EQ(engine.getUpdateCounter(), passes) << "the hand-over ran a pass before its period ended";
    EXPECT_EQ(sleeping.sleptOut(), 0);
    engine.stop();
    engine.unload();
}

// A scrub's command (or a delivered edit) wakes the loop for a refresh
// between its passes: the command runs and the elements show its effect
// before the next pass begins, and nothing goes to the controllers, whose
// frames keep the passes' period.
TEST_F(EngineProject, ARefreshBetweenPassesShowsACommandsEffectAndSendsNothing)
{
    addFixture(5, 42);
    addPlaybacks(7, 9);
    WakeableClock sleeping;
    PlaybackEngine engine({&sleeping, &countingDrivers, &triggers});
    engine.activateProject(-1, "/tmp/w", false);
    // The temporary pointer gives up the fixture at the end of the statement, and just the id is
    // kept.
    const std::uint32_t elementId = Archive::ConstObjectPtr<Fixture>(5, 0)->getElementIds().at(0);
    PlayParam* pan = engine.getPlayFixElement(elementId)->getParam(FunctionPan);
    ASSERT_NE(pan, nullptr);
    PlaybackAPI::resumeTicks(engine);
    engine.startThread();
    ASSERT_TRUE(sleeping.waitForSleep());
    const std::uint32_t passes = engine.getUpdateCounter();
    // The first pass may or may not have sent already, so the later checks compare with these
    // readings and not with 0.
    const std::uint64_t outputPasses = engine.getOutputPassCount();
    const int frames = g_sentOutputs.load();
    // With nothing playing, pan stands at the default of 128 set in the model, which differs from
    // the 200 the look will bring.
    EXPECT_EQ(pan->getOutput(), 128);

    Look look;
    // One element of the look sets pan of the fixture's element to a fixed value of 200, with no
    // fade, so the full effect is visible in the first refresh.
    Lkel level;
    level.setElementId(static_cast<std::uint16_t>(elementId));
    level.setParameterId(FunctionPan);
    level.setType(LKEL_VALUE);
    level.setValue(200);
    look.addElement(level);
    PlaybackAPI::setLiveLook(engine, look, true);
    // Synchronise has no effect of its own here. It is the command the refresh is requested with,
    // and the live look queued before it is what changes the output.
    EXPECT_TRUE(PlaybackAPI::refreshNow(engine, PlaybackAPI::Command(PlaybackAPI::Synchronise)));
    EXPECT_EQ(pan->getOutput(), 200) << "the look shows before the next pass";
    // One refresh served both the look and the sync. It is counted apart from the passes, whose
    // counter must stay where it was.
    EXPECT_EQ(engine.getRefreshCount(), 1u);
    EXPECT_EQ(engine.getUpdateCounter(), passes) << "a pass ran before its period ended";
    EXPECT_EQ(engine.getOutputPassCount(), outputPasses);
    EXPECT_EQ(g_sentOutputs.load(), frames) << "the refresh sent output";
    // Back to its rest, still in the same period.
    ASSERT_TRUE(sleeping.waitForSleep(2));
    EXPECT_EQ(engine.getUpdateCounter(), passes);
    EXPECT_EQ(sleeping.sleptOut(), 0);
    engine.stop();
    engine.unload();
}

// A fixture's edit, which only a pass applies, delivered while the loop rests
// after it has already refreshed once in the same period: the rest ends and a
// pass applies the edit at once, on a loop whose period never ends, instead
// of the edit waiting for the period's end.
TEST_F(EngineProject, AnEditLeftToThePassEndsARestThatAlreadyRefreshed)
{
    addFixture(5, 42);
    WakeableClock sleeping;
    PlaybackEngine engine({&sleeping, &countingDrivers, &triggers});
    engine.activateProject(-1, "/tmp/w", false);
    // Passes the database's committed edits on to the engine. It is declared after the engine and
    // so is destroyed before it.
    EngineChangeFeed feed(engine, db);
    PlaybackAPI::resumeTicks(engine);
    engine.startThread();
    ASSERT_TRUE(sleeping.waitForSleep());
    const std::uint32_t passes = engine.getUpdateCounter();
    // Bounds the waits below, since on this clock the period has no end: an edit left waiting for
    // it fails after five seconds instead of blocking the test.
    PlaybackAPI::WaitLimit limit(std::chrono::seconds(5));
    // Uses up the refresh of this rest first. The edit then meets a loop that has already
    // refreshed in the period, which is the case under test.
    ASSERT_TRUE(PlaybackAPI::refreshNow(engine, PlaybackAPI::Command(PlaybackAPI::Synchronise)));
    ASSERT_TRUE(sleeping.waitForSleep(2));
    ASSERT_EQ(engine.getUpdateCounter(), passes) << "the first refresh ran a pass";

    {
        Archive::EditContext edit;
        // A new user number is the kind of change that a refresh leaves alone and a pass applies.
        Archive::editObject<Fixture>(5)->setUserId(UserObjectId(43, "F"));
        edit.commit();
    }
    EXPECT_TRUE(PlaybackAPI::waitForRefresh(engine)) << "the edit waited for the end of the period";
    EXPECT_FALSE(limit.timedOut());
    EXPECT_GT(engine.getUpdateCounter(), passes) << "no pass applied the edit";
    // The flags gather the edits not yet applied, so 0 shows that the pass took this one and did
    // not merely run.
    EXPECT_EQ(engine.getChangeFlags(), 0u) << "the edit is still recorded, not applied";
    EXPECT_EQ(sleeping.sleptOut(), 0);
    engine.stop();
    engine.unload();
}

// Commands a stop discarded are not waited for by a later hand-over, which
// the next thread takes as at the first start.
TEST_F(EngineProject, AHandOverAfterAStopThatDiscardedCommandsIsTaken)
{
    WakeableClock sleeping;
    PlaybackEngine engine({&sleeping, &countingDrivers, &triggers});
    engine.activateProject(-1, "/tmp/w", false);
    engine.startThread();
    ASSERT_TRUE(sleeping.waitForSleep());
    // Queued while the loop rests, so the stop finds it still waiting and throws it away.
    PlaybackAPI::setClockPaused(engine, true);
    engine.stop();
    engine.startThread();
    // The clock counts across both threads: the first sleep belonged to the stopped thread, the
    // second to the new one.
    ASSERT_TRUE(sleeping.waitForSleep(2));
    // The reset waits for commands posted before it. Counting the discarded freeze among them
    // would make it wait for something that can no longer run.
    EXPECT_TRUE(PlaybackAPI::resetSimulation(engine));
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, UnknownKindsAreDestroyedWithoutEffect)
{
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    engine.startThread();
    for (std::uint32_t kind : {18u, 29u, 99u, 109u, 5000u}) {
        PlaybackAPI::Command command(kind);
        // Offset 8 is where the timeline commands keep their id, and timeline 7 exists, so a
        // number wrongly routed to one of them would have a real target to act on.
        command.set<std::uint32_t>(8, 7);
        ASSERT_TRUE(engine.postCommand(command, false));
    }
    PlaybackAPI::Command opaque(PlaybackAPI::UnusedRecord);
    // This kind owns a record although nothing handles it, so the record has to be freed by the
    // command's destruction alone.
    opaque.setOpaqueRecord(std::make_unique<PlaybackAPI::OpaqueRecord>());
    ASSERT_TRUE(engine.postCommand(opaque, false));
    PlaybackAPI::Command sync(PlaybackAPI::Synchronise);
    // Posted last and with a wait, so the kinds before it have been dealt with when the timeline
    // is looked at.
    ASSERT_TRUE(engine.postCommand(sync, true));
    EXPECT_FALSE(engine.getTimelinePlayback(7)->isActive());
    engine.stop();
    engine.unload();
}

std::vector<std::string>& reportedLines()
{
    // The debug sink is a plain function pointer and cannot capture a local, so the lines are
    // gathered here. The list outlives the test and is cleared before use.
    static std::vector<std::string> lines;
    return lines;
}

// Every kind the table gives a family reaches a case of that family's
// handler: a kind whose case was forgotten is reported, not dropped.
TEST_F(EngineProject, EveryKindOfTheTableIsTakenByItsFamilysHandler)
{
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    reportedLines().clear();
    const Pellin::DebugPrintSink previous =
        Pellin::setDebugPrintSink([](const char* text) { reportedLines().push_back(text); });
    std::vector<std::uint32_t> walked;
    // The table is a tuple of row types whose kind and family are compile-time members. The fold
    // visits each row and keeps the kinds that have a family, so a row added to the table is
    // covered without touching this test.
    std::apply(
        [&](auto... row) {
            ((decltype(row)::family != PlaybackAPI::CommandFamily::None ? walked.push_back(decltype(row)::kind)
                                                                        : void()),
             ...);
        },
        PlaybackAPI::CommandKindTable{});
    for (std::uint32_t kind : walked) {
        PlaybackAPI::Command command(kind);
        // There is no thread, so submit runs the handler inside this call and its report is in the
        // list when the loop ends. The payload is left at zeros, as only the dispatch is tested.
        PlaybackAPI::submit(engine, command);
    }
    Pellin::setDebugPrintSink(previous);
    // Without this an empty walk would pass, since there would be no lines to complain about.
    EXPECT_GE(walked.size(), 45u);
    for (const std::string& line : reportedLines())
        EXPECT_EQ(line.find("is not taken"), std::string::npos) << line;
}

TEST_F(EngineProject, SubmitActsAtOnceWithoutAThreadAndQueuesWithOne)
{
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    PlaybackAPI::Command toggle(PlaybackAPI::ToggleTimeline);
    toggle.set<std::uint32_t>(8, 7);
    // postCommand would refuse this without a thread; submit executes the command on the calling
    // thread instead.
    PlaybackAPI::submit(engine, toggle);
    EXPECT_TRUE(engine.getTimelinePlayback(7)->isActive());

    engine.startThread();
    PlaybackAPI::Command again(PlaybackAPI::ToggleTimeline);
    again.set<std::uint32_t>(8, 7).set<std::int32_t>(12, 0);
    // The last argument asks for a wait, so the second toggle has run on the engine's thread and
    // the timeline is off again when the call returns.
    PlaybackAPI::submit(engine, again, true);
    EXPECT_FALSE(engine.getTimelinePlayback(7)->isActive());
    PlaybackAPI::waitForCommands(engine);
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, AThreadThatCannotBeCreatedLeavesTheEngineNotRunning)
{
    addPlaybacks(7, 9);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    Pellin::Os::ThreadApi failing = Pellin::Os::systemThreadApi();
    // pthread_create reports failure through its return value, and EAGAIN is its answer when
    // threads or memory run short. The other functions of the table stay the system's.
    failing.create = [](pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; };
    const Pellin::Os::ThreadApi* previous = Pellin::Os::setThreadApi(&failing);
    const Pellin::DebugPrintSink sink = Pellin::setDebugPrintSink([](const char*) {});
    engine.startThread();
    Pellin::setDebugPrintSink(sink);
    // The table is a local of this test, so the previous one must be back before the function
    // ends.
    Pellin::Os::setThreadApi(previous);
    EXPECT_FALSE(engine.isRunning());
    // A waiting poster does not hang; the function interface acts at once.
    PlaybackAPI::Command sync(PlaybackAPI::Synchronise);
    EXPECT_FALSE(engine.postCommand(sync, true));
    PlaybackAPI::Command start(PlaybackAPI::StartStaticScene);
    start.set<std::uint32_t>(8, 9);
    // The failed start leaves the engine in the same state as before any start: the post above is
    // refused and submit acts on the calling thread, so playback remains usable.
    PlaybackAPI::submit(engine, start, true);
    EXPECT_TRUE(engine.getStaticScenePlayback(9)->isActive());
    engine.unload();
}

// What the engine's loop asked of the scheduler for its own thread.
std::atomic<int> g_ownPolicy{-1};
// These are globals because the replacement function is a lambda without captures, and atomics
// because it runs on the engine's thread while the test sets and reads them.
std::atomic<int> g_ownPriority{-1};
std::atomic<int> g_ownRefusal{0};

TEST_F(EngineProject, TheProgramsLoopThreadAsksForRealTimeAndRunsOnWithoutIt)
{
    addPlaybacks(7, 9);
    struct Case
    {
        bool realTimeLoop;
        int refusal;
        int policy; // asked for; -1: nothing asked
    };
    const int lowest = sched_get_priority_min(SCHED_FIFO);
    // The three cases are a loop that asks for nothing, one whose request is granted, and one that
    // is refused for lack of permission. The reset-on-fork flag keeps threads started by the loop
    // from inheriting the real-time policy.
    for (const Case c : {Case{false, 0, -1}, Case{true, 0, SCHED_FIFO | SCHED_RESET_ON_FORK},
                         Case{true, EPERM, SCHED_FIFO | SCHED_RESET_ON_FORK}}) {
        SCOPED_TRACE(testing::Message() << c.realTimeLoop << " " << c.refusal);
        g_ownPolicy = -1;
        g_ownPriority = -1;
        g_ownRefusal = c.refusal;
        // Recorded, never applied: the test's threads keep their scheduling.
        Pellin::Os::ThreadApi recording = Pellin::Os::systemThreadApi();
        recording.setOwnSchedParam = [](int policy, const sched_param* param) {
            g_ownPolicy = policy;
            g_ownPriority = param->sched_priority;
            // Returns the case's error code in place of the system's answer, so the refusal can be
            // tested whatever rights the test run has.
            return g_ownRefusal.load();
        };
        const Pellin::Os::ThreadApi* previous = Pellin::Os::setThreadApi(&recording);
        PlaybackEngine::Context settings = context();
        settings.realTimeLoop = c.realTimeLoop;
        PlaybackEngine engine(settings);
        engine.activateProject(-1, "/tmp/w", false);
        engine.startThread();
        // A pass done: the loop set its scheduling up before its first.
        EXPECT_TRUE(PlaybackAPI::waitForPass(engine));
        engine.stop();
        // Restored after the stop, because the loop's thread may use the table for as long as it
        // runs.
        Pellin::Os::setThreadApi(previous);
        engine.unload();
        EXPECT_EQ(g_ownPolicy.load(), c.policy);
        // In the first case no priority was recorded. In the others it lies a fixed step above the
        // lowest real-time priority of the system.
        if (c.policy != -1)
            EXPECT_EQ(g_ownPriority.load(), lowest + PlaybackEngine::LoopRealTimeStep);
    }
}

TEST_F(EngineProject, ACurveBeyondTheTableIsRefusedWhenLoaded)
{
    addFixture(5, 42);
    {
        Archive::EditContext edit;
        auto fixture = std::static_pointer_cast<Fixture>(Archive::getMod(Fixture::_getArrayId(), 5).shared());
        // The cast puts a number into the fixture that no built-in curve has, as a damaged project
        // could.
        fixture->setDimmerCurve(static_cast<DimmerCurveId>(40));
        edit.commit();
    }
    PlaybackEngine engine(context());
    const Pellin::DebugPrintSink sink = Pellin::setDebugPrintSink([](const char*) {});
    engine.activateProject(-1, "/tmp/w", false);
    Pellin::setDebugPrintSink(sink);
    // The fixture is still built: the curve is refused, not the element that names it.
    ASSERT_EQ(engine.getPlayFixElementCount(), 1u);
    engine.setPaused(false);
    clock.allowPasses(2);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(2)); // refreshed without a fatal assertion
    clock.runFree();
    engine.stop();
    engine.unload();
}

void countChange(std::int32_t, std::uint32_t, void* context)
{
    // The context is the counter that the test installed along with the hook, so a late call would
    // write through that pointer.
    ++*static_cast<std::atomic<int>*>(context);
}

TEST_F(EngineProject, RemovingTheHookWaitsForARunningTick)
{
    addFixture(5, 42);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    engine.setPaused(false);
    engine.startThread();
    // Repeated to give the removal many chances to meet a tick that is just calling the hook.
    // There is no expectation in the loop; a tick that outlasts remove() would show as an access
    // to freed memory, above all under a sanitizer.
    for (int round = 0; round < 20; ++round) {
        auto counter = std::make_unique<std::atomic<int>>(0);
        engine.getParameterChangeHook().install(&countChange, counter.get());
        PlaybackAPI::Command sync(PlaybackAPI::Synchronise);
        engine.postCommand(sync, false);
        engine.getParameterChangeHook().remove();
        counter.reset(); // a tick still calling the hook would touch freed memory
    }
    engine.stop();
    engine.unload();
}

// Adds the object under that id (in an open edit).
void addAt(Archive::ArrayId array, Archive::ObjectId id, Archive::PointerBase object)
{
    // The id is a parameter of its own here, so callers can pass a literal number. Committing is
    // left to the caller's edit.
    Archive::addObject(array, id, std::move(object));
}

// Collects what the engine posts to the application object; the test thread
// takes delivery with deliver().
class PostedEvents : public QObject
{
public:
    PostedEvents()
    {
        // Runs before the filter is installed, so events still queued from an earlier test are
        // delivered without being recorded.
        deliver(); // nothing of an earlier test
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PostedEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Qt delivers on the calling thread, so the vectors are filled and read by the test thread
    // alone and need no lock.
    void deliver() { QCoreApplication::sendPostedEvents(QCoreApplication::instance()); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Tells the thread sanitizer that what the posting thread wrote into the event comes
        // before the reads below, an order it may not see for itself through Qt's event queue.
        Pellin::threadSanitizerAcquire(event); // posted by the engine thread
        if (event->type() == PlaybackAPI::ActiveTagsChangeEvent::type()) {
            const auto* tags = static_cast<PlaybackAPI::ActiveTagsChangeEvent*>(event);
            active.push_back(ids(tags->getActive()));
            activated.push_back(ids(tags->getActivated()));
            // Returning true ends the delivery, so the application object does not handle the
            // event itself. Other events pass through with false.
            return true;
        }
        if (event->type() == PlaybackAPI::ScheduleSuppressedChangeEvent::type()) {
            suppressed.push_back(static_cast<PlaybackAPI::ScheduleSuppressedChangeEvent*>(event)->isSuppressed());
            return true;
        }
        return false;
    }

    // Lists the numbers of the set bits in ascending order, so the expected values can be written
    // as plain lists. An empty set gives an empty list.
    static std::vector<std::size_t> ids(const Pellin::Bitvector& set)
    {
        std::vector<std::size_t> result;
        for (auto bit = set.find_first(); bit != Pellin::Bitvector::npos; bit = set.find_next(bit))
            result.push_back(bit);
        return result;
    }

    // Entry n is the n-th tag event: active holds the full set after the change, activated just
    // the tags that were switched on by it.
    std::vector<std::vector<std::size_t>> active;
    std::vector<std::vector<std::size_t>> activated;
    std::vector<bool> suppressed;
};

using Ids = std::vector<std::size_t>;

TEST_F(EngineProject, EachTickRefreshesTheIoModulesAndHandlesTheRestartsStartupEvent)
{
    addFixture(5, 42);
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    engine.buildInteractionBindings();
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));
    IoMRuntimeManager* runtime = IoM::getRuntimeManager();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->getTickCount(), 0u); // paused: no tick

    // Restart: the startup event is stamped with the reset engine time and
    // waits for a tick; scene support is on.
    PlaybackAPI::Command restart(PlaybackAPI::Restart);
    // Taken in pass 2 while the engine is still paused, which separates the command's own effect
    // from that of a tick.
    ASSERT_TRUE(engine.postCommand(restart, false));
    clock.allowPasses(2);
    ASSERT_TRUE(clock.waitForPasses(2));
    const std::vector<TriggerEvent> queued = triggers.getQueuedEvents();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].type, TRIGGER_STARTUP);
    EXPECT_EQ(queued[0].time, 0);
    // The event names no particular receiver; it is open to whatever is bound to startup.
    EXPECT_FALSE(queued[0].isDirected());
    EXPECT_TRUE(engine.getTagEngine().isEnabled());
    EXPECT_EQ(triggers.getHandledCount(), 0u);

    // Running: every tick refreshes the runtime at the time it computed,
    // and the first one handles the event.
    engine.setPaused(false);
    // Passes 3 and 4 are the first two that tick, which gives the tick count of 2 below.
    clock.allowPasses(4);
    ASSERT_TRUE(clock.waitForPasses(4));
    EXPECT_EQ(triggers.getQueuedCount(), 0u);
    EXPECT_EQ(triggers.getHandledCount(), 1u);
    EXPECT_EQ(runtime->getTickCount(), 2u);
    EXPECT_TRUE(IoM::isReady()); // it loaded before its first tick
    EXPECT_EQ(runtime->getEngineTime(), engine.getEngineTime());
    // The restart's zero is the clock when it was taken (the second pass,
    // 60 ms), though the ticks were suspended: the fourth pass starts at 180 ms.
    EXPECT_EQ(engine.getEngineTime(), 12);

    // Stop: playbacks reset and scene support off.
    PlaybackAPI::Command stopAll(PlaybackAPI::Stop);
    ASSERT_TRUE(engine.postCommand(stopAll, false));
    // The stop runs in the commands of pass 5, so the tag engine's state can be read once that
    // pass is done.
    clock.allowPasses(5);
    ASSERT_TRUE(clock.waitForPasses(5));
    EXPECT_FALSE(engine.getTagEngine().isEnabled());
    clock.runFree();
    engine.stop();
    // Called with the thread gone and the project still loaded, since scene support refers to the
    // project's objects.
    engine.stopSpaceAndSceneSupport();
    engine.unload();
}

TEST_F(EngineProject, TheTriggerBudgetIsTheQueuedCountPlusTwenty)
{
    // Works on the trigger manager alone, without an engine. Three events queued give a budget of
    // 23, so one call takes them all.
    for (int i = 0; i < 3; ++i)
        triggers.postStartup();
    triggers.processEvents(false);
    EXPECT_EQ(triggers.getHandledCount(), 3u);
    // Forty queued at the start of a tick: sixty may be handled, so all go.
    for (int i = 0; i < 40; ++i)
        triggers.postStartup();
    triggers.processEvents(false);
    EXPECT_EQ(triggers.getQueuedCount(), 0u);
    // An event of no type is refused unhandled.
    auto bad = std::make_unique<TriggerEvent>();
    triggers.enqueueEvent(std::move(bad));
    // The typeless event is taken from the queue without being counted, so the total stays at 3 +
    // 40 = 43.
    triggers.processEvents(false);
    EXPECT_EQ(triggers.getHandledCount(), 43u);
    triggers.postStartup();
    // Deactivating drops what is queued, so the event just posted is neither handled nor left for
    // the next activation.
    triggers.deactivate();
    EXPECT_EQ(triggers.getQueuedCount(), 0u);
}

TEST_F(EngineProject, TagCommandsKeepOneActiveTagPerSetAndPostOneEventPerPass)
{
    {
        Archive::EditContext edit;
        auto lights = std::make_shared<CustomTagSet>();
        for (std::uint32_t tag : {10u, 11u, 12u})
            lights->insertTag(tag);
        addAt(TagSet::_getArrayId(), 2, Archive::PointerBase(lights));
        auto mood = std::make_shared<CustomTagSet>();
        for (std::uint32_t tag : {20u, 21u})
            mood->insertTag(tag);
        addAt(TagSet::_getArrayId(), 3, Archive::PointerBase(mood));
        auto off = std::make_shared<CustomTagSet>();
        off->insertTag(30);
        // Set 4 is disabled, so its tag 30 belongs to no set as far as the engine is concerned. It
        // serves as the unknown tag in the activations below.
        off->setEnabled(false);
        addAt(TagSet::_getArrayId(), 4, Archive::PointerBase(off));
        edit.commit();
    }
    // Created before the engine, so that the event for the starting tags is not missed.
    PostedEvents posted;
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    TagEngine& tags = engine.getTagEngine();
    // Each enabled set starts at its default tag, the first of its list.
    EXPECT_EQ(PostedEvents::ids(tags.getActiveTags()), (Ids{10, 20}));
    EXPECT_EQ(tags.getTagSetOfTag(11), 2u);
    EXPECT_EQ(tags.getTagSetOfTag(30), TagEngine::None);

    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));
    posted.deliver();
    // The default tags count as a change from nothing, so the first pass reports them in one event
    // with both as activated.
    ASSERT_EQ(posted.active.size(), 1u);
    EXPECT_EQ(posted.activated[0], (Ids{10, 20}));

    // Three activations in one pass (one of a tag no set lists): one event.
    for (std::uint32_t tag : {11u, 12u, 30u}) {
        PlaybackAPI::Command activate(PlaybackAPI::ActivateTag);
        activate.set<std::uint32_t>(8, tag);
        ASSERT_TRUE(engine.postCommand(activate, false));
    }
    clock.allowPasses(2);
    ASSERT_TRUE(clock.waitForPasses(2));
    posted.deliver();
    ASSERT_EQ(posted.active.size(), 2u);
    EXPECT_EQ(posted.active[1], (Ids{12, 20}));
    // Tag 11 was switched on and replaced by 12 within the same pass. The event compares the state
    // at the end with the last one reported, so 11 does not appear. Set 3 is untouched and keeps
    // 20.
    EXPECT_EQ(posted.activated[1], (Ids{12}));
    EXPECT_EQ(tags.getActiveTagOfTagSet(2), 12u);
    EXPECT_EQ(tags.getActiveTagOfTagSet(4), TagEngine::None);

    // A pass without changes posts nothing.
    clock.allowPasses(3);
    ASSERT_TRUE(clock.waitForPasses(3));
    posted.deliver();
    EXPECT_EQ(posted.active.size(), 2u);
    clock.runFree();
    engine.stop();
    engine.stopSpaceAndSceneSupport();
    engine.unload();
    // The reference stays good after the unload, because the tag engine is part of the engine
    // object; its contents are what goes.
    EXPECT_TRUE(tags.getActiveTags().none());
    EXPECT_EQ(tags.getTagSetOfTag(11), TagEngine::None);
}

TEST_F(EngineProject, ScheduleCommandsSuppressOnceAndMoveTheScheduleTime)
{
    PostedEvents posted;
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));

    // The same request twice: the second changes nothing, so a single event is expected for the
    // two.
    for (std::uint8_t flag : {1, 1}) {
        PlaybackAPI::Command suppress(PlaybackAPI::SuppressSchedule);
        suppress.set<std::uint8_t>(8, flag);
        ASSERT_TRUE(engine.postCommand(suppress, false));
    }
    const QDate day(2026, 6, 21);
    PlaybackAPI::Command when(PlaybackAPI::SetScheduleDateTime);
    // The date travels as a Julian day number and the time as milliseconds since midnight: 12 *
    // 3600 + 34 * 60 + 56 = 45296 seconds, times 1000.
    when.set<std::int32_t>(0, static_cast<std::int32_t>(day.toJulianDay())).set<std::int32_t>(4, 45296000);
    ASSERT_TRUE(engine.postCommand(when, false));
    clock.allowPasses(2);
    ASSERT_TRUE(clock.waitForPasses(2));
    posted.deliver();
    EXPECT_EQ(posted.suppressed, (std::vector<bool>{true}));
    EXPECT_TRUE(engine.getScheduleEngine().isSuppressed());
    EXPECT_EQ(engine.getScheduleEngine().getLastTime(), QDateTime(day, QTime(12, 34, 56), Qt::UTC));

    PlaybackAPI::Command resume(PlaybackAPI::SuppressSchedule);
    // No flag is written, so the byte at offset 8 is still 0, which ends the suppression and gives
    // the second event.
    ASSERT_TRUE(engine.postCommand(resume, false));
    PlaybackAPI::Command stopAll(PlaybackAPI::Stop);
    ASSERT_TRUE(engine.postCommand(stopAll, false));
    clock.allowPasses(3);
    ASSERT_TRUE(clock.waitForPasses(3));
    posted.deliver();
    EXPECT_EQ(posted.suppressed, (std::vector<bool>{true, false}));
    // The stop forgets the schedule time.
    EXPECT_FALSE(engine.getScheduleEngine().getLastTime().isValid());
    clock.runFree();
    engine.stop();
    engine.unload();
}

TEST_F(EngineProject, SpaceCommandsRestrictTheLiveLayerAndFreeTheirRecords)
{
    {
        Archive::EditContext edit;
        addAt(Space::_getArrayId(), 4, Archive::PointerBase(std::make_shared<Space>()));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    clock.allowPasses(1);
    engine.startThread();
    ASSERT_TRUE(clock.waitForPasses(1));

    PlaybackAPI::Command restrict(PlaybackAPI::RestrictLayerToSpace);
    // Space 4 is the one space in the project, and index 4 is used for the commands that follow as
    // well.
    restrict.set<std::uint32_t>(8, 4);
    ASSERT_TRUE(engine.postCommand(restrict, false));
    auto record = std::make_unique<PlaybackAPI::TargetOverrideRecord>();
    record->targetId = 4;
    PlaybackAPI::Command override(PlaybackAPI::OverrideTarget);
    override.setRecord(std::move(record));
    ASSERT_TRUE(engine.postCommand(override, false));
    // These commands come after the restriction in the same pass. The mask checked below therefore
    // also shows that switching the space off or clearing its override leaves the layer's
    // restriction alone.
    for (auto kind : {PlaybackAPI::StartScene, PlaybackAPI::SpaceOff, PlaybackAPI::ClearSpaceOverride}) {
        PlaybackAPI::Command command(kind);
        command.set<std::uint32_t>(8, 4);
        ASSERT_TRUE(engine.postCommand(command, false));
    }
    clock.allowPasses(2);
    ASSERT_TRUE(clock.waitForPasses(2));
    const auto mask = engine.getLayer(1).getElementMask();
    ASSERT_NE(mask, nullptr);
    // The layer shares the space engine's own element set, as the equal pointers show. It has 2000
    // bits, one for each id the element table can hold.
    EXPECT_EQ(mask, engine.getSpaceEngine().getElements(4));
    EXPECT_EQ(mask->size(), 2000u);

    // A space the project lacks, or an index beyond the table: no mask.
    for (std::uint32_t index : {7u, 30u, 0xFFFFFFFFu}) {
        // Space 7 is absent from the project, while 30 and 0xFFFFFFFF lie outside the table; the
        // largest value would also read as -1 if it were treated as signed.
        PlaybackAPI::Command again(PlaybackAPI::RestrictLayerToSpace);
        again.set<std::uint32_t>(8, index);
        ASSERT_TRUE(engine.postCommand(again, false));
        // One more pass than the loop has made, so each index gets a pass of its own and can be
        // judged separately.
        const std::uint64_t next = clock.passes() + 1;
        clock.allowPasses(next);
        ASSERT_TRUE(clock.waitForPasses(next));
        EXPECT_EQ(engine.getLayer(1).getElementMask(), nullptr) << index;
        // Puts the mask back while the loop is held, so the next index has something to clear.
        // Otherwise the null expected after it would already be there.
        engine.getLayer(1).setElementMask(mask);
    }
    clock.runFree();
    engine.stop();
    engine.unload();
    EXPECT_FALSE(engine.getSpaceEngine().hasSpace(4));
}

TEST_F(EngineProject, PrioritiesComeFromTheProjectAndTheScenes)
{
    addPlaybacks(7, 9);
    {
        Archive::EditContext edit;
        auto properties = std::make_shared<ProjectProperties>();
        // Only the low 16 bits of the playback word count; the scheme number does not.
        properties->setPlaybackWord(0x7FFF0000 | 0xFFF4);
        properties->setSchemeNumber(12);
        addAt(ProjectProperties::_getArrayId(), 0, Archive::PointerBase(properties));
        auto scene = std::make_shared<StaticScene>();
        // This setting is what becomes the scene's priority. Scene 9 has none set and stays at 0.
        scene->setExtraSetting(-3);
        addAt(StaticScene::_getArrayId(), 11, Archive::PointerBase(scene));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    EXPECT_EQ(engine.getLayer(0).getPriority(), -12);
    EXPECT_EQ(engine.getLayer(1).getPriority(), 10);
    EXPECT_EQ(engine.getLayer(2).getPriority(), 0);
    EXPECT_EQ(engine.getStaticScenePlayback(9)->getPriority(), 0);
    EXPECT_EQ(engine.getStaticScenePlayback(11)->getPriority(), -3);
    engine.unload();
}

TEST_F(EngineProject, AFunctionTheHueTablesDriveGetsAHueTableParameter)
{
    {
        Archive::EditContext edit;
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        element.patchPoints = {{0, 3}};
        Parameter level;
        level.type = Parameter::Ltp8Bit;
        level.ranges = {{0, 255, "", ParamRange::Proportional}};
        element.parameters[FunctionIntensity] = level;
        // The map holds copies, so the same variable is changed and stored again; the three
        // functions differ only in their offsets 0, 1 and 2.
        level.patchOffset = 1;
        element.parameters[FunctionCyan] = level;
        level.patchOffset = 2;
        element.parameters[FunctionMagenta] = level;
        model->addElement(element);
        HueTable table;
        // The id ties the table to the function it drives. Magenta gets no table although it is
        // the same sort of parameter, so the choice can only come from this id.
        table.id = FunctionCyan;
        table.name = "Red";
        model->addHueTable(table);
        addAt(FixtureModel::_getArrayId(), 2, Archive::PointerBase(model));
        auto fixture = std::make_shared<Fixture>();
        fixture->setObjectId(6);
        ASSERT_TRUE(fixture->initialiseFromModel(2));
        addAt(Fixture::_getArrayId(), 6, Archive::PointerBase(fixture));
        edit.commit();
    }
    PlaybackEngine engine(context());
    engine.activateProject(-1, "/tmp/w", false);
    const auto fixture = Archive::ConstObjectPtr<Fixture>(6, db);
    ASSERT_FALSE(fixture->getElementIds().empty());
    PlayFixElement* element = engine.getPlayFixElement(fixture->getElementIds().front());
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->hasHueEntry(FunctionCyan));
    EXPECT_FALSE(element->hasHueEntry(FunctionMagenta));
    // The cast looks at the real class of the parameter. An element that knew of the hue table but
    // built an ordinary parameter would pass the check above and fail here.
    EXPECT_NE(dynamic_cast<HueTablePlayParam*>(element->getParam(FunctionCyan)), nullptr);
    EXPECT_EQ(dynamic_cast<HueTablePlayParam*>(element->getParam(FunctionMagenta)), nullptr);
    EXPECT_EQ(dynamic_cast<HueTablePlayParam*>(element->getParam(FunctionIntensity)), nullptr);
    engine.unload();
}

// A death test compares its pattern with what the dying process wrote to stderr, so the debug text
// has to be sent there.
void stderrSink(const char* text)
{
    std::fputs(text, stderr);
}

using EngineDeathTest = EngineProject;

TEST_F(EngineDeathTest, LifeCycleCallsWhileRunningAreFatal)
{
    // The IO-module runtime's thread is already running when the death test begins, and a plain
    // fork would carry over just the calling thread. This style starts the program afresh for the
    // child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* expected = "Error Trap: 'isRunning\\(\\)' is TRUE at line [0-9]+ in file .*playback/playback_engine";
    // Brings an engine to the running state and then makes the forbidden call. All of this happens
    // in the child process, so the sink it sets and the thread it starts do not reach the other
    // tests.
    auto running = [this](auto call) {
        Pellin::setDebugPrintSink(&stderrSink);
        SteppedClock free;
        // The project has no controllers here, so no driver factory is needed. The clock is
        // declared before the engine that points to it.
        PlaybackEngine engine({&free, nullptr});
        engine.activateProject(-1, "/tmp/w", false);
        engine.startThread();
        call(engine);
    };
    EXPECT_DEATH(running([](PlaybackEngine& e) { e.activateProject(-1, "/tmp/w", false); }), expected);
    EXPECT_DEATH(running([](PlaybackEngine& e) { e.startThread(); }), expected);
    EXPECT_DEATH(running([](PlaybackEngine& e) { e.unload(); }), expected);
}

} // namespace PlaybackEngineTestFile
