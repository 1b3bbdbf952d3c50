#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "application/counting_transition.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"
#include "pellin_core/progress_handler.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/activate_project_simulation_event.h"
#include "plan/deactivate_project_simulation_event.h"
#include "plan/vesko_state_machine.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

namespace {

using AppTest::OpenProject;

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
    const Case cases[] = {{0, 1, 1000}, {10, 10, 100}, {30, 30, 33}, {59, 59, 16}, {5000, 3600, 16}, {1, 1, 1000}};
    int announced = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const int before = clock.rate();
        clock.setRate(c.asked);
        EXPECT_EQ(clock.rate(), c.rate);
        EXPECT_EQ(clock.tickInterval(), c.interval);
        if (before != c.rate)
            ++announced;
        EXPECT_EQ(rates.count(), announced);
    }
}

TEST(SimulatedAbsoluteTime, AStoppedClockStandsAndARunningOneKeepsItsTimeAcrossARateChange)
{
    SimulatedAbsoluteTime clock;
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
    EXPECT_LE(now, base.addSecs(1));
    EXPECT_EQ(clock.dateTimeAt(std::chrono::steady_clock::now() + std::chrono::seconds(30)), now.addSecs(1800));
    clock.stop();
    EXPECT_EQ(clock.currentDateTime(), clock.dateTimeAt(later));
}

TEST(SimulatedAbsoluteTime, AResetAtRateOneAnnouncesNoRate)
{
    SimulatedAbsoluteTime clock;
    QSignalSpy rates(&clock, &SimulatedAbsoluteTime::rateChanged);
    clock.setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
    clock.reset();
    EXPECT_EQ(rates.count(), 0);
    EXPECT_GT(clock.currentDateTime().date().year(), 2000);
    clock.setRate(100);
    clock.reset();
    ASSERT_EQ(rates.count(), 2);
    EXPECT_EQ(rates.last().at(0).toInt(), 1);
    EXPECT_EQ(clock.tickInterval(), 1000);
}

class Simulation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        open = std::make_unique<OpenProject>(engine->flavour());
        ASSERT_TRUE(open->created);
        open->beforeClose = [this] {
            if (engine->isProjectActive())
                deactivate();
        };
    }
    void TearDown() override { open.reset(); }

    void activate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
    }
    void deactivate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->deactivateProject(progress);
    }
    // A ten-second timeline with two cues.
    void addTimeline(Archive::ObjectId id)
    {
        Archive::EditContext edit(open->db());
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId = UserObjectId(1, QStringLiteral("Ten"));
        timeline->setLength(10000);
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), open->db());
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->insertCueAt(1, 1000);
        Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist), open->db());
        edit.commit();
    }
    SimulationController& simulation() { return engine->simulationController(); }
    PlaybackEngine& playback() { return PlaybackEngine::get(); }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<OpenProject> open;
};

TEST_F(Simulation, ActivationAttachesTheProjectAtRateOneAndNothingTicks)
{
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

    PellinState* select = engine->stateMachine().state(QStringLiteral("Select"));
    ASSERT_NE(select, nullptr);
    auto* started = new AppTest::CountingTransition(ActivateProjectSimulationEvent::type());
    auto* ended = new AppTest::CountingTransition(DeactivateProjectSimulationEvent::type());
    select->addTransition(started);
    select->addTransition(ended);
    simulation().startProjectSimulation();
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_TRUE(simulation().clock().isRunning());
    PlaybackAPI::startTimelineAndWait(playback(), 30, 0);
    const std::int32_t first = PlaybackAPI::getTimelinePosition(playback(), 30);
    spin(400);
    const std::int32_t reached = PlaybackAPI::getTimelinePosition(playback(), 30);
    EXPECT_GT(reached, first + 100);
    EXPECT_EQ(started->count, 1);

    simulation().stop(false);
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_FALSE(simulation().clock().isRunning());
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
    simulation().previewStaticScene();
    EXPECT_FALSE(simulation().isProjectStrategyCurrent());
    EXPECT_EQ(simulation().state(), SimulationController::State::Playing);
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    // The project does not start over a preview.
    simulation().startProjectSimulation();
    EXPECT_FALSE(simulation().isProjectStrategyCurrent());
    simulation().switchToProjectStrategy();
    EXPECT_TRUE(simulation().isProjectStrategyCurrent());
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
}

TEST_F(Simulation, AnInterruptedProjectSimulationIsTakenUpPausedWhereItWas)
{
    activate();
    simulation().startProjectSimulation();
    simulation().pause();
    simulation().interruptProjectSimulation();
    EXPECT_TRUE(simulation().hasKeptSimulation());
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    simulation().previewStaticScene();
    simulation().switchToProjectStrategy();
    EXPECT_FALSE(simulation().hasKeptSimulation());
    EXPECT_EQ(simulation().state(), SimulationController::State::Paused);
    EXPECT_FALSE(PlaybackAPI::areTicksSuspended(playback()));
    simulation().stop(true);
}

TEST_F(Simulation, DeactivationEndsARunningSimulationAndKeepsNothing)
{
    activate();
    simulation().clock().setRate(10);
    simulation().startProjectSimulation();
    simulation().interruptProjectSimulation();
    simulation().startProjectSimulation();
    ASSERT_TRUE(simulation().hasKeptSimulation());
    deactivate();
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
    EXPECT_FALSE(simulation().hasKeptSimulation());
    EXPECT_FALSE(simulation().clock().isRunning());
    EXPECT_EQ(simulation().clock().rate(), 1);
    // The next project starts with nothing ticking.
    activate();
    EXPECT_TRUE(PlaybackAPI::areTicksSuspended(playback()));
    EXPECT_EQ(simulation().state(), SimulationController::State::Stopped);
}

} // namespace
