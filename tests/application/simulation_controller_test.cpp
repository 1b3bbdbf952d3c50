// The simulated clock, the time cursor and the simulation controller over
// the playback engine running an open project, started and stopped as
// activation and deactivation start and stop it.

#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "application/counting_transition.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/playback_runtime.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "editor/editor.h"
#include "model/programming/cuelist.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/time_cursor.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace SimulationControllerTestFile {

using AppTest::OpenProject;

// Keeps the event loop turning for the given time, so timers and queued events of this thread are
// delivered while a test waits; a plain sleep would hold them all back. It may overrun a little,
// as the end is checked once per pass and each pass sleeps 10 ms, so callers compare with loose
// bounds.
void spin(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

TEST(SimulatedAbsoluteTime, RatesAreBoundedAndOnlyAChangeIsAnnounced)
{
    SimulatedAbsoluteTime clock;
    QSignalSpy rates(&clock, &SimulatedAbsoluteTime::rateChanged);
    struct Case
    {
        int asked;
        int rate;
        int interval;
    };
    // The expected intervals agree with 1000 divided by the rate in whole milliseconds, held at 16
    // or more: 30 gives 33, 59 gives 16, and 5000 is first cut to 3600, whose quotient of 0 is
    // raised to 16. A rate of 0 becomes 1.
    const Case cases[] = {{0, 1, 1000}, {10, 10, 100}, {30, 30, 33}, {59, 59, 16}, {5000, 3600, 16}, {1, 1, 1000}};
    int announced = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const int before = clock.rate();
        clock.setRate(c.asked);
        EXPECT_EQ(clock.rate(), c.rate);
        EXPECT_EQ(clock.tickInterval(), c.interval);
        // The expected count follows the rate held, not the rate asked for. Asking a clock at rate
        // 1 for 0 leaves it at 1 and must stay silent, so the six cases bring five announcements.
        if (before != c.rate)
            ++announced;
        EXPECT_EQ(rates.count(), announced);
    }
}

TEST(SimulatedAbsoluteTime, AStoppedClockStandsAndARunningOneKeepsItsTimeAcrossARateChange)
{
    SimulatedAbsoluteTime clock;
    // One minute before midnight: thirty seconds at rate 1 stay within the day, while thirty
    // minutes at rate 60 carry the clock into 22 June, about 00:29.
    const QDateTime base(QDate(2026, 6, 21), QTime(23, 59, 0), Qt::UTC);
    clock.setDateTime(base);
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    EXPECT_EQ(clock.dateTimeAt(later), base);
    clock.start();
    EXPECT_EQ(clock.dateTimeAt(later), base.addSecs(30));
    clock.setRate(60);
    // The change folds the time run so far: thirty seconds on from now at
    // rate 60 are thirty minutes, without a jump at the change.
    const QDateTime now = clock.currentDateTime();
    // Hardly any real time has passed since start(). Had the new rate been applied to the earlier
    // instant instead, or the time run been counted twice, the clock could stand further from the
    // base.
    EXPECT_LE(now, base.addSecs(1));
    EXPECT_EQ(clock.dateTimeAt(std::chrono::steady_clock::now() + std::chrono::seconds(30)), now.addSecs(1800));
    clock.stop();
    // A stopped clock gives the same time for whatever instant it is asked about, so the present
    // and a point still well ahead must read alike.
    EXPECT_EQ(clock.currentDateTime(), clock.dateTimeAt(later));
}

TEST(SimulatedAbsoluteTime, AResetAtRateOneAnnouncesNoRate)
{
    SimulatedAbsoluteTime clock;
    QSignalSpy rates(&clock, &SimulatedAbsoluteTime::rateChanged);
    clock.setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
    // The reset moves the date from 2000 to the present but leaves the rate at 1, so listeners to
    // the rate hear nothing.
    clock.reset();
    EXPECT_EQ(rates.count(), 0);
    EXPECT_GT(clock.currentDateTime().date().year(), 2000);
    clock.setRate(100);
    clock.reset();
    // One announcement for the change to 100 and one for the reset back to 1; the tick interval
    // returns to a second with it.
    ASSERT_EQ(rates.count(), 2);
    EXPECT_EQ(rates.last().at(0).toInt(), 1);
    EXPECT_EQ(clock.tickInterval(), 1000);
}

// What a cursor announced, in order: "type 1", "time 250", "type -", ...
struct CursorLog
{
    // Both connections hold this object's address and name no receiver that would end them. The
    // log must therefore stay where it was built, and the cursor must not announce anything after
    // the log is gone.
    explicit CursorLog(TimeCursor& cursor)
    {
        QObject::connect(&cursor, &TimeCursor::timeTypeChanged, [this](std::optional<TimeCursor::TimeType> type) {
            lines.push_back("type " + (type ? std::to_string(int(*type)) : std::string("-")));
        });
        QObject::connect(&cursor, &TimeCursor::timeChanged, [this](std::optional<std::chrono::milliseconds> time) {
            lines.push_back("time " + (time ? std::to_string(time->count()) : std::string("-")));
        });
    }
    // Hands over the lines so far and leaves the log empty, so each check in the test sees just
    // what was announced since the one before.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

TEST(TimeCursor, TheLowestSourceWinsAndItsSourceIsToldBeforeItsTime)
{
    using namespace std::chrono_literals;
    using Lines = std::vector<std::string>;
    TimeCursor cursor;
    CursorLog log(cursor);
    EXPECT_FALSE(cursor.time().has_value());
    EXPECT_FALSE(cursor.timeType().has_value());
    // Clearing a cursor that has no time changes nothing and so is not announced.
    cursor.clear();
    EXPECT_EQ(log.take(), Lines{});
    cursor.setTime(500ms, TimeCursor::Playhead);
    EXPECT_EQ(log.take(), (Lines{"type 2", "time 500"}));
    // The pointer takes over from the playhead although it was set later: rank decides, not the
    // order of the calls. The playhead's 500 ms stays stored underneath.
    cursor.setTime(250ms, TimeCursor::Pointer);
    EXPECT_EQ(log.take(), (Lines{"type 0", "time 250"}));
    // None of the next five calls changes what the cursor shows: a repeated value, new times for
    // two sources ranked below the pointer, and the clearing of a source that is hidden or already
    // empty.
    cursor.setTime(250ms, TimeCursor::Pointer);
    cursor.setTime(700ms, TimeCursor::Playhead);
    cursor.setTime(100ms, TimeCursor::Simulation);
    cursor.clearTime(TimeCursor::Simulation);
    cursor.clearTime(TimeCursor::Simulation);
    EXPECT_EQ(log.take(), Lines{});
    // The source stays the pointer, so its type is not repeated; the new time alone is announced.
    cursor.setTime(260ms, TimeCursor::Pointer);
    EXPECT_EQ(log.take(), (Lines{"time 260"}));
    // With the pointer gone the playhead shows again, with the 700 ms it was given while hidden
    // and not the 500 ms it had when it was covered.
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(log.take(), (Lines{"type 2", "time 700"}));
    EXPECT_EQ(cursor.time(), 700ms);
    // Drops the sources together. Clearing them one after another could first announce a lower
    // source that is about to go as well.
    cursor.clear();
    EXPECT_EQ(log.take(), (Lines{"type -", "time -"}));
}

// Opens a project for each test but leaves it inactive, so a test can add timelines and scenes, or
// upset the clock, before it calls activate(). Playback runtime and controller are then started
// and stopped together through the binding.
class Simulation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        // The playback engine runs the project as activation starts it; the
        // simulation attaches after it and lets go once it has stopped.
        binding = std::make_unique<AppTest::ProjectBinding>(
            open->db(),
            [this](AppTest::ChangeRelays&) {
                runtime.start(open->project.folderPath());
                controller.onProjectActivated();
            },
            [this] {
                runtime.stop();
                controller.onProjectDeactivated();
            });
        // The project must be deactivated while its database is still open. The hook calls into
        // the binding, so the binding has to outlive the project.
        open->beforeClose = [this] { deactivate(); };
    }
    void TearDown() override
    {
        // The project goes first, because its closing hook uses the binding. Left to the members'
        // own destruction, the order would be the reverse, as the binding is declared last.
        open.reset();
        binding.reset();
    }

    void activate() { binding->activate(); }
    void deactivate() { binding->deactivate(); }
    // A ten-second timeline with two cues.
    void addTimeline(Archive::ObjectId id)
    {
        Archive::EditContext edit(open->db());
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId = UserObjectId(1, QStringLiteral("Ten"));
        timeline->setLength(10000);
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), open->db());
        // The cuelist is stored under the same id as its timeline, each in its own array, with
        // cues at 0 and 1000 ms.
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->insertCueAt(1, 1000);
        Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist), open->db());
        // Both objects belong to one edit, so the timeline and its cuelist are committed together.
        edit.commit();
    }
    // For a dynamic or a timeline scene the content is the id of the timeline it plays: scene 40
    // with content 30 previews timeline 30.
    void addScene(Archive::ObjectId id, std::uint8_t type, std::uint32_t content)
    {
        Archive::EditContext edit(open->db());
        auto scene = std::make_shared<Scene>();
        scene->setType(type);
        scene->setContentId(content);
        Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene), open->db());
        edit.commit();
    }
    SimulationController& simulation() { return controller; }
    PlaybackEngine& playback() { return PlaybackEngine::get(); }

    AppTest::FakeServices services;
    TimeCursor timeCursor;
    // Built from the services and the time cursor, which must therefore be declared above it. The
    // editor is passed as a function, as no project is open yet when the fixture is constructed.
    SimulationController controller{services.stateMachine(), timeCursor, PlaybackEngine::get(),
                                    [] { return Editor::instance(); }};
    AppTest::PlaybackRuntime runtime;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<AppTest::ProjectBinding> binding;
};

TEST_F(Simulation, ActivationAttachesTheProjectAtRateOneAndNothingTicks)
{
    // Rate and date are deliberately put off before activation, to show that it resets both. The
    // spy is made after this change, so the single announcement it counts is the return to rate 1.
    simulation().clock().setRate(60);
    simulation().clock().setDateTime(QDateTime(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC));
    QSignalSpy rates(&simulation().clock(), &SimulatedAbsoluteTime::rateChanged);
    activate();
    ASSERT_EQ(rates.count(), 1);
    EXPECT_EQ(rates.first().at(0).toInt(), 1);
    EXPECT_EQ(simulation().clock().tickInterval(), 1000);
    EXPECT_GT(simulation().clock().currentDateTime().date().year(), 2001);
    EXPECT_TRUE(simulation().isProjectStrategyCurrent());
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
}

TEST_F(Simulation, AProjectSimulationMakesAStartedTimelineAdvanceUntilItEnds)
{
    addTimeline(30);
    activate();
    // Ticks are suspended: the engine's time stands.
    const std::int64_t opened = PlaybackAPI::getEngineTime(playback());
    spin(300);
    EXPECT_EQ(PlaybackAPI::getEngineTime(playback()), opened);

    // No project is open in the machine: the events reach "ProjectClosed".
    PellinState* select = services.stateMachine().state(QStringLiteral("ProjectClosed"));
    ASSERT_NE(select, nullptr);
    // The state takes ownership of the transitions added to it, and the state machine belongs to
    // the fixture's services, so the counts can be read up to the end of the test.
    auto* started = new AppTest::CountingTransition(ActivateProjectSimulationEvent::type());
    auto* ended = new AppTest::CountingTransition(DeactivateProjectSimulationEvent::type());
    select->addTransition(started);
    select->addTransition(ended);
    simulation().startProjectSimulation();
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_TRUE(simulation().clock().isRunning());
    // The timeline is started after the simulation has resumed the ticks; while they are suspended
    // its position would stand still.
    PlaybackAPI::startTimelineAndWait(playback(), 30, 0);
    const std::int32_t first = PlaybackAPI::getTimelinePosition(playback(), 30);
    spin(400);
    const std::int32_t reached = PlaybackAPI::getTimelinePosition(playback(), 30);
    // 400 ms of waiting must move the timeline by more than 100 ms. The wide margin allows for a
    // slow machine.
    EXPECT_GT(reached, first + 100);
    // Read after spin(), since the event reaches the state machine through the event loop. The
    // same holds for the count of ended simulations below.
    EXPECT_EQ(started->count, 1);

    simulation().stop(false);
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_FALSE(simulation().clock().isRunning());
    // Lets anything still under way finish before the position is taken as the one that must
    // stand.
    spin(100);
    const std::int32_t stopped = PlaybackAPI::getTimelinePosition(playback(), 30);
    // Stopped without a reset: the timeline is kept, standing.
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(playback(), 30));
    spin(300);
    EXPECT_EQ(PlaybackAPI::getTimelinePosition(playback(), 30), stopped);
    EXPECT_EQ(ended->count, 1);
}

TEST_F(Simulation, AStaticPreviewTicksUntilTheProjectReturns)
{
    activate();
    // A static preview has nothing to wait for: it is Playing at once, with the ticks resumed and
    // without a call to play().
    simulation().previewStaticScene();
    EXPECT_FALSE(simulation().isProjectStrategyCurrent());
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    // The project does not start over a preview.
    simulation().startProjectSimulation();
    EXPECT_FALSE(simulation().isProjectStrategyCurrent());
    // Returning to the project ends the preview and leaves the project stopped; the earlier
    // attempt to start it is not made up for.
    simulation().switchToProjectStrategy();
    EXPECT_TRUE(simulation().isProjectStrategyCurrent());
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
}

TEST_F(Simulation, AScenePreviewPlaysItsTimelineAloneUntilTheProjectReturns)
{
    addTimeline(30);
    addTimeline(31);
    addScene(40, Scene::Dynamic, 30);
    addScene(41, Scene::Timeline, 31);
    activate();

    // A scene that is gone attaches nothing: Play does nothing.
    simulation().showScene(99);
    // The project's own strategy, current since activation, is detached as well, so play() has
    // nothing to act on and the state stays Stopped.
    EXPECT_FALSE(simulation().hasStrategy());
    simulation().play();
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);

    // A dynamic scene starts its timeline as soon as it is shown, unlike the timeline scene
    // further down.
    simulation().showScene(40);
    EXPECT_EQ(simulation().previewedTimeline(), 30);
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(playback(), 30));
    const std::int32_t first = PlaybackAPI::getTimelinePosition(playback(), 30);
    spin(300);
    EXPECT_GT(PlaybackAPI::getTimelinePosition(playback(), 30), first + 100);

    // A timeline scene without elements waits for Play; the dynamic
    // preview's timeline is released.
    simulation().showScene(41);
    EXPECT_EQ(simulation().previewedTimeline(), 31);
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(playback(), 30));
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    TimeCursor& cursor = timeCursor;
    // Gives the cursor a second source. The simulation outranks the playhead while it plays, and
    // the playhead must show again once the simulation lets go of the cursor.
    cursor.setTime(std::chrono::milliseconds(9000), TimeCursor::Playhead);
    simulation().play();
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(playback(), 31));
    // While it plays its position shows on the cursor.
    EXPECT_TRUE(simulation().isTicking());
    spin(300);
    EXPECT_EQ(cursor.timeType(), TimeCursor::Simulation);
    EXPECT_GT(cursor.time().value_or(std::chrono::milliseconds(0)).count(), 0);

    simulation().switchToProjectStrategy();
    EXPECT_FALSE(simulation().isTicking());
    EXPECT_EQ(cursor.timeType(), TimeCursor::Playhead);
    // No timeline is previewed any more, which the controller reports as -1.
    EXPECT_EQ(simulation().previewedTimeline(), -1);
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(playback(), 31));
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
}

TEST_F(Simulation, TheTransportActionsFollowWhatIsSimulated)
{
    SimulatorActions& actions = simulation().actions();
    auto enabled = [&actions](int kind) { return actions.action(kind)->isEnabled(); };
    auto visible = [&actions](int kind) { return actions.action(kind)->isVisible(); };
    EXPECT_EQ(actions.action(SimulatorActions::Play)->text(), QStringLiteral("Play"));
    // Play and Pause share one shortcut. The checks below show one of them visible at a time, so
    // the key switches between the two.
    EXPECT_EQ(actions.action(SimulatorActions::Play)->shortcut(), actions.action(SimulatorActions::Pause)->shortcut());
    for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
        EXPECT_FALSE(enabled(kind)) << kind;

    addTimeline(31);
    addScene(41, Scene::Timeline, 31);
    addScene(42, Scene::Static, 0xFFFFFFFFu);
    activate();
    EXPECT_TRUE(enabled(SimulatorActions::Play));
    EXPECT_TRUE(visible(SimulatorActions::Play));
    EXPECT_FALSE(visible(SimulatorActions::Pause));
    // The project's simulation offers no step backward; the action appears with a timeline scene.
    EXPECT_FALSE(visible(SimulatorActions::Backward));
    EXPECT_FALSE(enabled(SimulatorActions::Stop));

    actions.action(SimulatorActions::Play)->trigger();
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_TRUE(visible(SimulatorActions::Pause));
    EXPECT_FALSE(visible(SimulatorActions::Play));
    EXPECT_TRUE(enabled(SimulatorActions::Pause));
    EXPECT_TRUE(enabled(SimulatorActions::Forward));
    EXPECT_TRUE(enabled(SimulatorActions::Stop));
    // Pausing keeps Stop enabled, and Play becomes available again to resume.
    actions.action(SimulatorActions::Pause)->trigger();
    EXPECT_EQ(simulation().state(), SimulationController::State::Paused);
    EXPECT_TRUE(enabled(SimulatorActions::Play));
    EXPECT_TRUE(enabled(SimulatorActions::Stop));
    actions.action(SimulatorActions::Stop)->trigger();
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_FALSE(enabled(SimulatorActions::Stop));

    // A timeline scene offers all five; a static preview none.
    simulation().showScene(41);
    EXPECT_TRUE(visible(SimulatorActions::Backward));
    EXPECT_TRUE(enabled(SimulatorActions::Play));
    simulation().showScene(42);
    // The state is Playing although no action is enabled, so the actions depend on what is
    // simulated and not on the transport state alone.
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
        EXPECT_FALSE(enabled(kind)) << kind;
    simulation().switchToProjectStrategy();
    EXPECT_TRUE(enabled(SimulatorActions::Play));

    deactivate();
    for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
        EXPECT_FALSE(enabled(kind)) << kind;
    EXPECT_FALSE(simulation().hasStrategy());
}

TEST_F(Simulation, AnInterruptedProjectSimulationIsTakenUpPausedWhereItWas)
{
    activate();
    simulation().startProjectSimulation();
    simulation().pause();
    // Interrupting sets the paused simulation aside and suspends the ticks, leaving the engine
    // free for the preview.
    simulation().interruptProjectSimulation();
    EXPECT_TRUE(simulation().hasKeptSimulation());
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    simulation().previewStaticScene();
    // Takes the kept simulation up again and uses it up, so a second return would find nothing
    // kept.
    simulation().switchToProjectStrategy();
    EXPECT_FALSE(simulation().hasKeptSimulation());
    EXPECT_EQ(simulation().state(), SimulationController::State::Paused);
    // Paused is not Stopped: the engine's ticks are running again, though the simulation stands.
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    simulation().stop(true);
}

TEST_F(Simulation, DeactivationEndsARunningSimulationAndKeepsNothing)
{
    activate();
    simulation().clock().setRate(10);
    simulation().startProjectSimulation();
    // Interrupting and starting afresh leaves two things for deactivation to end: a kept
    // simulation and a running one. Starting anew does not discard the kept one, as the assertion
    // below makes sure.
    simulation().interruptProjectSimulation();
    simulation().startProjectSimulation();
    ASSERT_TRUE(simulation().hasKeptSimulation());
    deactivate();
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_FALSE(simulation().hasKeptSimulation());
    EXPECT_FALSE(simulation().clock().isRunning());
    // The rate of 10 set above does not outlast the project.
    EXPECT_EQ(simulation().clock().rate(), 1);
    // The next project starts with nothing ticking.
    activate();
    // Activated a second time, the project must take up neither the running nor the kept
    // simulation of the first.
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
}

} // namespace SimulationControllerTestFile
