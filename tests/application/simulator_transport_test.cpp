// The desktop simulation's parts on their own: the simulated clock on an
// injected steady clock, the forceable tick timer and the time scrubber on
// the real time cursor, the transport state machine over a recording
// strategy, the three strategies and the controller over a recording engine
// (every call the engine would get, in order), and the scene state monitor's
// modes. Timers are fired by hand: nothing here waits for time to pass.

#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/playback_simulator_engine.h"
#include "appengine/simulation/project_simulation_controls.h"
#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/scene_state_monitor.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_engine.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "appengine/simulation/simulator_strategy.h"
#include "appengine/simulation/static_simulator_strategy.h"
#include "appengine/simulation/time_scrubber.h"
#include "appengine/simulation/timeline_simulation_controls.h"
#include "appengine/simulation/timeline_simulator_strategy.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "editor/editor.h"
#include "editors/scene_editor.h"
#include "io/trigger_manager.h"
#include "model/core/space.h"
#include "model/programming/cuelist.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "plan/time_cursor.h"
#include "playback/engine_clock.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "playback/space_states_change_event.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"
#include "support/site_locations.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace SimulatorTransportTestFile {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

// ---- the simulated clock ----

struct ManualSteadyClock
{
    SimulatedAbsoluteTime::SteadyTime now{std::chrono::hours(1)};
    SimulatedAbsoluteTime::SteadyClock source()
    {
        return [this] { return now; };
    }
};

TEST(SimulatedClock, TheTickIntervalFollowsTheRateAndBadRatesAreBounded)
{
    SimulatedAbsoluteTime clock;
    QSignalSpy rates(&clock, &SimulatedAbsoluteTime::rateChanged);
    struct Case
    {
        int asked;
        int rate;
        int interval;
        int announced;
    };
    // max(16, 1000 / rate); 0 means 1, beyond 3600 means 3600; the same
    // rate again announces nothing.
    const Case cases[] = {{1, 1, 1000, 0},   {2, 2, 500, 1},     {10, 10, 100, 2},    {10, 10, 100, 2},
                          {30, 30, 33, 3},   {62, 62, 16, 4},    {3600, 3600, 16, 5}, {5000, 3600, 16, 5},
                          {-4, 1, 1000, 6},  {0, 1, 1000, 6},    {60, 60, 16, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        clock.setRate(c.asked);
        EXPECT_EQ(clock.rate(), c.rate);
        EXPECT_EQ(clock.tickInterval(), c.interval);
        EXPECT_EQ(rates.count(), c.announced);
    }
}

TEST(SimulatedClock, StoppedItShowsItsBaseWhateverTheRateAndARateChangeKeepsTheTimeReached)
{
    ManualSteadyClock steady;
    SimulatedAbsoluteTime clock;
    clock.setSteadyClock(steady.source());
    const QDateTime base(QDate(2026, 12, 24), QTime(17, 0, 0), Qt::UTC);
    clock.setDateTime(base);
    for (int rate : {1, 60, 3600}) {
        clock.setRate(rate);
        steady.now += 90s;
        EXPECT_EQ(clock.currentDateTime(), base) << rate;
    }
    clock.setRate(1);
    clock.start();
    steady.now += 30s;
    EXPECT_EQ(clock.currentDateTime(), base.addSecs(30));
    QSignalSpy times(&clock, &SimulatedAbsoluteTime::timeChanged);
    clock.setRate(60);
    // No jump at the change; from there sixty seconds a second.
    EXPECT_EQ(clock.currentDateTime(), base.addSecs(30));
    steady.now += 10s;
    EXPECT_EQ(clock.currentDateTime(), base.addSecs(30 + 600));
    clock.stop();
    steady.now += 1h;
    EXPECT_EQ(clock.currentDateTime(), base.addSecs(630));
}

TEST(SimulatedClock, ADayOfIrregularTicksOnTheInjectedSteadyClockDoesNotDrift)
{
    struct Case
    {
        int rate;
        std::chrono::milliseconds realDay;
    };
    // A simulated day: 86400 s of steady time at rate 1, 24 s at rate 3600.
    const Case cases[] = {{1, 86400s}, {60, 1440s}, {3600, 24s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ManualSteadyClock steady;
        SimulatedAbsoluteTime clock;
        clock.setSteadyClock(steady.source());
        // A site on UTC: the day is 86,400 s whatever this computer's zone
        // does that night (the clock follows the site's changes, below).
        clock.setSiteTime([](const QDateTime& utc) { return utc; });
        const QDateTime base(QDate(2027, 3, 28), QTime(0, 0, 0), Qt::UTC);
        clock.setDateTime(base);
        clock.setRate(c.rate);
        clock.start();
        QSignalSpy times(&clock, &SimulatedAbsoluteTime::timeChanged);
        QTimer* tick = nullptr;
        for (QTimer* timer : clock.findChildren<QTimer*>())
            tick = timer;
        // Ticks arrive late and early, as a busy event loop hands them out.
        const std::chrono::milliseconds interval(clock.tickInterval());
        std::chrono::milliseconds elapsed(0);
        QDateTime previous = base;
        int step = 0;
        while (elapsed < c.realDay) {
            std::chrono::milliseconds late = interval + std::chrono::milliseconds((step++ % 7) * 3 - 9);
            late = std::min(late, c.realDay - elapsed);
            steady.now += late;
            elapsed += late;
            const QDateTime now = clock.currentDateTime();
            EXPECT_GE(now, previous);
            previous = now;
        }
        (void)tick;
        EXPECT_EQ(clock.currentDateTime(), base.addDays(1));
        clock.stop();
        EXPECT_EQ(clock.currentDateTime(), base.addDays(1));
    }
}

// The clock shows what the site's clock shows (Sydney): on 3 October 2027 it
// goes from 02:00 straight to 03:00, and on 4 April 2027 it shows 02:00-02:59
// twice. A time set in the skipped hour reads past the change; one in the
// repeated hour is its first reading.
TEST(SimulatedClock, ItJumpsAndRepeatsTheHourAsTheSitesClockDoes)
{
    const LocationData sydney = TestSupport::sydneyLocation();
    const TimeZoneRule rule = *TimeZoneRule::fromLocation(sydney);
    ManualSteadyClock steady;
    SimulatedAbsoluteTime clock;
    clock.setSteadyClock(steady.source());
    clock.setSiteTime([rule](const QDateTime& utc) { return rule.toLocal(utc); });
    const auto wall = [](int month, int day, int hour, int minute, int second = 0) {
        return QDateTime(QDate(2027, month, day), QTime(hour, minute, second), Qt::UTC);
    };

    clock.setDateTime(wall(10, 3, 1, 59, 58));
    clock.start();
    std::vector<QDateTime> shown;
    for (int second = 0; second < 4; ++second) {
        shown.push_back(clock.currentDateTime());
        steady.now += 1s;
    }
    EXPECT_EQ(shown, (std::vector<QDateTime>{wall(10, 3, 1, 59, 58), wall(10, 3, 1, 59, 59), wall(10, 3, 3, 0, 0),
                                             wall(10, 3, 3, 0, 1)}));
    clock.stop();

    clock.setDateTime(wall(4, 4, 2, 59, 59));
    EXPECT_EQ(clock.currentDateTime(), wall(4, 4, 2, 59, 59));
    clock.setRate(60);
    clock.start();
    steady.now += 1s; // a minute on: the clock is back at 02:00, the hour again
    EXPECT_EQ(clock.currentDateTime(), wall(4, 4, 2, 0, 59));
    steady.now += 59s;
    EXPECT_EQ(clock.currentDateTime(), wall(4, 4, 2, 59, 59));
    steady.now += 1s;
    EXPECT_EQ(clock.currentDateTime(), wall(4, 4, 3, 0, 59));
    clock.stop();

    clock.setDateTime(wall(10, 3, 2, 30));
    EXPECT_EQ(clock.currentDateTime(), wall(10, 3, 3, 30));
}

TEST(SimulatedClock, TheResetActionIsLabelledAndTakesTheCurrentTime)
{
    SimulatedAbsoluteTime clock;
    ASSERT_NE(clock.resetAction(), nullptr);
    EXPECT_EQ(clock.resetAction()->text(), QStringLiteral("Reset"));
    clock.setDateTime(QDateTime(QDate(1999, 1, 1), QTime(0, 0), Qt::UTC));
    clock.resetAction()->trigger();
    EXPECT_GT(clock.currentDateTime().date().year(), 2000);
}

// ---- tick timer and scrubber ----

QTimer* childTimer(QObject& owner)
{
    const auto timers = owner.findChildren<QTimer*>();
    return timers.size() == 1 ? timers.front() : nullptr;
}

QTimer* scrubberTimer(TimeScrubber& scrubber, const char* name)
{
    return scrubber.findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

TEST(TickTimerAndScrubber, AForcedTimeoutLeavesAStoppedTimerStopped)
{
    ForceableTimer timer;
    QSignalSpy timeouts(&timer, &ForceableTimer::timeout);
    ASSERT_NE(childTimer(timer), nullptr);
    EXPECT_EQ(childTimer(timer)->interval(), 100);
    timer.forceTimeout();
    EXPECT_EQ(timeouts.count(), 1);
    EXPECT_FALSE(timer.isActive());
    timer.start();
    timer.forceTimeout();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timeouts.count(), 2);
}

TEST(TickTimerAndScrubber, ADragSeeksBeforeItStartsAndAHeldPointerStillReportsEveryTick)
{
    TimeCursor cursor;
    TimeScrubber scrubber(cursor);
    Calls heard;
    QObject::connect(&scrubber, &TimeScrubber::started, [&] { heard.push_back("started"); });
    QObject::connect(&scrubber, &TimeScrubber::finished, [&] { heard.push_back("finished"); });
    QObject::connect(&scrubber, &TimeScrubber::timeChanged,
                     [&](std::chrono::milliseconds t) { heard.push_back("time " + std::to_string(t.count())); });
    QTimer* poll = scrubberTimer(scrubber, TimeScrubber::PollName);
    ASSERT_NE(poll, nullptr);
    EXPECT_EQ(poll->interval(), 100);

    cursor.setTime(4000ms, TimeCursor::Playhead);
    cursor.setTime(1500ms, TimeCursor::Simulation);
    // The simulation's own entry replacing the user's is no drag.
    EXPECT_EQ(heard, (Calls{"finished", "finished"}));
    heard.clear();
    cursor.setTime(2500ms, TimeCursor::Pointer);
    EXPECT_EQ(heard, (Calls{"time 2500", "started"}));
    EXPECT_TRUE(scrubber.isScrubbing());
    heard.clear();
    // The pointer holds still: each tick reports the same time.
    for (int tick = 0; tick < 3; ++tick)
        QMetaObject::invokeMethod(poll, "timeout");
    EXPECT_EQ(heard, (Calls{"time 2500", "time 2500", "time 2500"}));
    heard.clear();
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(heard, (Calls{"finished"}));
    EXPECT_FALSE(scrubber.isScrubbing());
    heard.clear();
    // The simulation's entry going while the user's position stays.
    cursor.clearTime(TimeCursor::Simulation);
    EXPECT_EQ(heard, (Calls{"finished"}));
    heard.clear();
    // A ruler drag let go of before the next tick still ends where it was
    // let go (the ruler moves the playhead with the pointer).
    for (const auto time : {1000ms, 1200ms, 4200ms}) {
        cursor.setTime(time, TimeCursor::Playhead);
        cursor.setTime(time, TimeCursor::Pointer);
    }
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(heard, (Calls{"time 1000", "started", "time 4200", "finished"}));
    heard.clear();
    // A drag of the pointer alone (an element painted) goes back to the
    // playhead it left, so the look shown is the one at the cursor line.
    cursor.setTime(1500ms, TimeCursor::Pointer);
    cursor.setTime(2700ms, TimeCursor::Pointer);
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(heard, (Calls{"time 1500", "started", "time 4200", "finished"}));
}

// A drag reports its first move of a display frame at once and the last of
// the frame's later moves when the frame ends, so the plan can show each
// frame the time dragged to, and no more often.
TEST(TickTimerAndScrubber, MovesWithinADisplayFrameAreReportedOnceAtItsEnd)
{
    TimeCursor cursor;
    TimeScrubber scrubber(cursor, nullptr, 16);
    EXPECT_EQ(scrubber.frameInterval(), 16);
    Calls heard;
    QObject::connect(&scrubber, &TimeScrubber::timeChanged,
                     [&](std::chrono::milliseconds t) { heard.push_back("time " + std::to_string(t.count())); });
    QTimer* frame = scrubberTimer(scrubber, TimeScrubber::FrameName);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isSingleShot());

    cursor.setTime(1000ms, TimeCursor::Pointer);
    EXPECT_EQ(heard, (Calls{"time 1000"}));
    EXPECT_TRUE(frame->isActive());
    cursor.setTime(1100ms, TimeCursor::Pointer);
    cursor.setTime(1200ms, TimeCursor::Pointer);
    EXPECT_EQ(heard, (Calls{"time 1000"})) << "a move within the frame waits for its end";
    frame->stop();
    QMetaObject::invokeMethod(frame, "timeout");
    EXPECT_EQ(heard, (Calls{"time 1000", "time 1200"}));
    EXPECT_TRUE(frame->isActive()) << "the report opens the next frame";
    // A frame without a move reports nothing and opens none.
    frame->stop();
    QMetaObject::invokeMethod(frame, "timeout");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(frame->isActive());
    // The next move, with no frame open, is reported at once.
    cursor.setTime(1500ms, TimeCursor::Pointer);
    EXPECT_EQ(heard.back(), "time 1500");
    cursor.setTime(1700ms, TimeCursor::Pointer);
    // Let go within the frame: its last time before the finish.
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(heard, (Calls{"time 1000", "time 1200", "time 1500", "time 1700"}));
    EXPECT_FALSE(frame->isActive());
}

// ---- the transport state machine ----

class RecordingStrategy : public SimulatorStrategy
{
public:
    explicit RecordingStrategy(Calls& calls) : m_calls(calls) {}
    void start(bool restoring) override { m_calls.push_back(restoring ? "start restoring" : "start"); }
    void resume() override { m_calls.push_back("resume"); }
    void pause() override { m_calls.push_back("pause"); }
    void stop(bool reset) override { m_calls.push_back(reset ? "stop reset" : "stop"); }
    void refresh() override { m_calls.push_back("refresh"); }
    void jumpBy(std::int64_t ms) override { m_calls.push_back("jumpBy " + std::to_string(ms)); }
    void seek(std::int64_t ms) override { m_calls.push_back("seek " + std::to_string(ms)); }
    std::int64_t position() override { return where; }
    void tick() override { m_calls.push_back("tick"); }
    std::int64_t where = 0;

private:
    Calls& m_calls;
};

class Transport : public ::testing::Test
{
protected:
    Calls take() { return std::exchange(calls, {}); }
    QAction* action(int kind) { return actions.action(kind); }

    Calls calls;
    SimulatorActions actions;
    SimulatorStateMachine machine{actions};
    RecordingStrategy strategy{calls};
    ProjectSimulationControls projectControls;
    TimelineSimulationControls timelineControls;
    ForceableTimer timer;
};

TEST_F(Transport, EachActionGivesItsStrategyCallsAndState)
{
    machine.setStrategy(&strategy);
    machine.setControls(&timelineControls);
    machine.setTimer(&timer);
    QObject::connect(&timer, &ForceableTimer::timeout, [this] { strategy.tick(); });
    struct Step
    {
        int kind;
        Calls calls;
        SimulatorStateMachine::State state;
    };
    const Step steps[] = {
        {SimulatorActions::Play, {"start"}, SimulatorStateMachine::Playing},
        // Play while playing calls nothing (Pause now holds the shortcut).
        {SimulatorActions::Play, {}, SimulatorStateMachine::Playing},
        {SimulatorActions::Forward, {"jumpBy 10000", "tick"}, SimulatorStateMachine::Playing},
        {SimulatorActions::Backward, {"jumpBy -10000", "tick"}, SimulatorStateMachine::Playing},
        {SimulatorActions::Pause, {"pause"}, SimulatorStateMachine::Paused},
        {SimulatorActions::Play, {"resume"}, SimulatorStateMachine::Playing},
        {SimulatorActions::Stop, {"stop reset"}, SimulatorStateMachine::Stopped},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.kind);
        // A hidden or disabled action does not trigger: call it through.
        action(step.kind)->setEnabled(true);
        action(step.kind)->trigger();
        EXPECT_EQ(take(), step.calls);
        EXPECT_EQ(machine.state(), step.state);
        EXPECT_EQ(timer.isActive(), step.state == SimulatorStateMachine::Playing);
    }
    machine.setState(SimulatorStateMachine::Stopped);
    machine.updateTimer();
    machine.play();
    EXPECT_TRUE(action(SimulatorActions::Pause)->isVisible());
    EXPECT_FALSE(action(SimulatorActions::Play)->isVisible());
    EXPECT_TRUE(action(SimulatorActions::Backward)->isEnabled());
}

TEST_F(Transport, WithoutAStrategyPlayStaysStoppedAndTheActionsStayAsTheyWere)
{
    machine.setControls(&projectControls);
    take();
    const bool playEnabled = action(SimulatorActions::Play)->isEnabled();
    machine.play();
    machine.start();
    machine.jumpForward();
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Stopped);
    EXPECT_EQ(action(SimulatorActions::Play)->isEnabled(), playEnabled);
    EXPECT_FALSE(action(SimulatorActions::Stop)->isEnabled());
    EXPECT_EQ(take(), Calls{});
}

TEST_F(Transport, WithTheProjectControlsBackwardIsHiddenAndNotConnected)
{
    machine.setStrategy(&strategy);
    machine.setControls(&projectControls);
    machine.play();
    take();
    EXPECT_FALSE(action(SimulatorActions::Backward)->isVisible());
    action(SimulatorActions::Backward)->setEnabled(true);
    action(SimulatorActions::Backward)->trigger();
    EXPECT_EQ(take(), Calls{});
    EXPECT_TRUE(action(SimulatorActions::Forward)->isEnabled());
    EXPECT_TRUE(action(SimulatorActions::Stop)->isEnabled());
    // The timeline's controls take the actions over: Backward moves again.
    machine.stop(false);
    machine.setControls(&timelineControls);
    machine.play();
    take();
    action(SimulatorActions::Backward)->trigger();
    EXPECT_EQ(take(), (Calls{"jumpBy -10000"}));
}

TEST_F(Transport, AKindOutsideTheFiveIsIgnoredByEveryActionOperation)
{
    QToolBar bar;
    for (int kind : {-1, 5, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(actions.action(kind), nullptr);
        actions.setVisible(kind, true);
        actions.setEnabled(kind, true);
        actions.addActionTo(kind, &bar);
        EXPECT_EQ(actions.widgetForAction(kind, &bar), nullptr);
    }
    EXPECT_TRUE(bar.actions().isEmpty());
    for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
        EXPECT_FALSE(actions.action(kind)->isEnabled()) << kind;
    EXPECT_FALSE(actions.action(SimulatorActions::Pause)->isVisible());
}

TEST_F(Transport, AStrategyExchangedWhilePausedStopsTheOldOneAndGoesOn)
{
    machine.setStrategy(&strategy);
    machine.play();
    machine.pause();
    take();
    Calls others;
    RecordingStrategy next(others);
    machine.setStrategy(&next);
    EXPECT_EQ(take(), (Calls{"stop"}));
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Stopped);
    EXPECT_EQ(machine.lateExchanges(), 1);
    machine.play();
    EXPECT_EQ(others, (Calls{"start"}));
}

TEST_F(Transport, TheScrubberPausesSeeksAndResumes)
{
    TimeCursor cursor;
    TimeScrubber scrubber(cursor);
    machine.setStrategy(&strategy);
    machine.setScrubber(&scrubber);
    // Stopped: the scrub only seeks.
    cursor.setTime(700ms, TimeCursor::Pointer);
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(take(), (Calls{"seek 700"}));
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Stopped);
    machine.play();
    take();
    cursor.setTime(1200ms, TimeCursor::Pointer);
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Paused);
    cursor.setTime(1300ms, TimeCursor::Pointer);
    QMetaObject::invokeMethod(scrubberTimer(scrubber, TimeScrubber::PollName), "timeout");
    cursor.clearTime(TimeCursor::Pointer);
    EXPECT_EQ(take(), (Calls{"seek 1200", "pause", "seek 1300", "resume"}));
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Playing);
}

TEST_F(Transport, RestoringASnapshotStartsPausesAndSeeksAsItWas)
{
    machine.setStrategy(&strategy);
    struct Case
    {
        SimulatorStateMachine::State state;
        Calls calls;
    };
    const Case cases[] = {
        {SimulatorStateMachine::Stopped, {"seek 4200"}},
        {SimulatorStateMachine::Paused, {"start restoring", "pause", "seek 4200"}},
        {SimulatorStateMachine::Playing, {"start restoring", "seek 4200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        machine.setState(SimulatorStateMachine::Stopped);
        take();
        machine.restore(SimulationSnapshot{c.state, 4200});
        EXPECT_EQ(take(), c.calls);
        EXPECT_EQ(machine.state(), c.state);
    }
    // A state byte beyond the three restores as stopped.
    machine.setState(SimulatorStateMachine::Stopped);
    take();
    machine.restore(SimulationSnapshot{7, 10});
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Stopped);
    EXPECT_EQ(take(), (Calls{"seek 10"}));
}

TEST_F(Transport, AttachingATimerWhilePlayingTicksAtOnce)
{
    machine.setStrategy(&strategy);
    machine.play();
    QSignalSpy ticks(&timer, &ForceableTimer::timeout);
    machine.setTimer(&timer);
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_TRUE(timer.isActive());
    machine.detach();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(machine.strategy(), nullptr);
    EXPECT_EQ(machine.state(), SimulatorStateMachine::Stopped);
}

// ---- the strategies over a recording engine ----

class RecordingEngine : public SimulatorEngine
{
public:
    explicit RecordingEngine(Calls& calls) : m_calls(calls) {}
    void startEngineClock() override { add("startEngineClock"); }
    void stopEngineClock() override { add("stopEngineClock"); }
    void setTimelineSimulationMode(bool on) override { add("setTimelineSimulationMode ", on); }
    void startTimeline(std::uint32_t id, std::int32_t fade) override
    {
        add("startTimeline " + std::to_string(id) + " " + std::to_string(fade));
    }
    void releaseTimeline(std::uint32_t id) override { add("releaseTimeline " + std::to_string(id)); }
    void resetSimulation() override { add("resetSimulation"); }
    void setTimePaused(bool paused) override { add("setTimePaused ", paused); }
    void releaseAll(bool wait) override { add("releaseAll ", wait); }
    void jumpTime(std::int32_t id, std::int32_t centiseconds) override
    {
        add("jumpTime " + std::to_string(id) + " " + std::to_string(centiseconds));
    }
    void setTimelinePosition(std::uint32_t id, std::int32_t centiseconds) override
    {
        add("setTimelinePosition " + std::to_string(id) + " " + std::to_string(centiseconds));
    }
    void setTimeRate(std::uint32_t rate) override { add("setTimeRate " + std::to_string(rate)); }
    void setSimulatedDateTime(const QDateTime& time) override
    {
        add("setSimulatedDateTime " + time.toString(Qt::ISODate).toStdString());
    }
    void waitForCommands() override { add("waitForCommands"); }
    void releaseLiveLook() override { add("releaseLiveLook"); }
    void setLiveLook(const Look&, bool immediate) override { add("setLiveLook ", immediate); }
    std::int64_t timelinePosition(std::uint32_t) override { return timeline; }
    bool timelineActive(std::uint32_t) override { return active; }
    std::int64_t engineTime() override { return centiseconds; }

    std::int64_t timeline = 0;
    bool active = true;
    std::int64_t centiseconds = 0;

private:
    void add(std::string call) { m_calls.push_back(std::move(call)); }
    void add(const std::string& call, bool flag) { m_calls.push_back(call + (flag ? "true" : "false")); }
    Calls& m_calls;
};

class Strategies : public ::testing::Test
{
protected:
    Calls take() { return std::exchange(calls, {}); }
    void addTimeline(Archive::ObjectId id, std::int32_t contentEnd)
    {
        Archive::EditContext edit(open->db());
        auto timeline = std::make_shared<Timeline>();
        timeline->userObjectId = UserObjectId(1, QStringLiteral("Show"));
        if (contentEnd > 0)
            timeline->addElementTimes(1, 0, contentEnd);
        Archive::addObject(Timeline::_getArrayId(), id, Archive::PointerBase(timeline), open->db());
        edit.commit();
    }

    AppTest::FakeServices services;
    std::unique_ptr<AppTest::OpenProject> open = std::make_unique<AppTest::OpenProject>(services.flavour());
    Calls calls;
    RecordingEngine engine{calls};
    TimeCursor cursor;
};

TEST_F(Strategies, TheStaticStrategyOnlyMakesTheEngineRun)
{
    StaticSimulatorStrategy strategy(engine, nullptr);
    struct Step
    {
        std::function<void()> act;
        Calls calls;
    };
    const std::vector<Step> steps = {
        {[&] { strategy.start(false); }, {"startEngineClock", "setTimePaused false", "waitForCommands"}},
        {[&] { strategy.pause(); }, {}},
        {[&] { strategy.resume(); }, {}},
        {[&] { strategy.jumpBy(10000); }, {}},
        {[&] { strategy.seek(500); }, {}},
        {[&] { strategy.refresh(); }, {"releaseLiveLook", "waitForCommands", "setLiveLook false"}},
        // The live editor's release of the look plays out in a pass first,
        // and the pass after it sends what that pass worked out.
        {[&] { strategy.stop(true); }, {"waitForCommands", "waitForCommands", "waitForCommands", "stopEngineClock"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(take(), steps[i].calls);
    }
    EXPECT_EQ(strategy.position(), 0);
}

TEST_F(Strategies, TheTimelineStrategyPlaysItsTimelineAloneAndNeverSeeksBeyondItsEnd)
{
    ASSERT_TRUE(open->created);
    addTimeline(31, 8000);
    addTimeline(32, 0);
    TimelineSimulatorStrategy strategy(engine, cursor, 31, TimelineSimulatorStrategy::DefaultFade);
    engine.timeline = 2000;
    struct Step
    {
        std::function<void()> act;
        Calls calls;
    };
    const std::vector<Step> steps = {
        {[&] { strategy.start(false); },
         {"setTimelineSimulationMode true", "releaseAll true", "startTimeline 31 2147483647", "startEngineClock",
          "setTimePaused false", "waitForCommands"}},
        {[&] { strategy.pause(); }, {"setTimePaused true"}},
        {[&] { strategy.resume(); }, {"setTimePaused false"}},
        {[&] { strategy.jumpBy(-10000); }, {"jumpTime 31 -1000"}},
        {[&] { strategy.jumpBy(15); }, {"jumpTime 31 1"}},
        // A seek sets the position itself, whatever the engine's clock did:
        // beyond the content end, the end (8000).
        {[&] { strategy.seek(20000); }, {"setTimelinePosition 31 800"}},
        {[&] { strategy.seek(5000); }, {"setTimelinePosition 31 500"}},
        // Before 0: from 0.
        {[&] { strategy.seek(-700); }, {"setTimelinePosition 31 0"}},
        {[&] { strategy.stop(true); },
         {"releaseTimeline 31", "waitForCommands", "stopEngineClock", "setTimelineSimulationMode false"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(take(), steps[i].calls);
    }
    strategy.refresh();
    EXPECT_EQ(take(), (Calls{"releaseTimeline 31", "waitForCommands", "stopEngineClock",
                             "setTimelineSimulationMode false", "setTimelineSimulationMode true", "releaseAll true",
                             "startTimeline 31 2147483647", "startEngineClock", "setTimePaused false",
                             "waitForCommands"}));
    // The tick shows the position on the cursor; the stop takes it off.
    strategy.tick();
    EXPECT_EQ(cursor.timeType(), TimeCursor::Simulation);
    EXPECT_EQ(cursor.time(), 2000ms);
    strategy.stop(false);
    EXPECT_FALSE(cursor.timeType().has_value());
    take();

    // Play starts at the playhead, kept within the content (8000).
    cursor.setTime(5000ms, TimeCursor::Playhead);
    strategy.start(false);
    EXPECT_EQ(take(), (Calls{"setTimelineSimulationMode true", "releaseAll true", "startTimeline 31 2147483647",
                             "startEngineClock", "jumpTime 31 500", "setTimePaused false", "waitForCommands"}));
    strategy.stop(false);
    take();
    cursor.setTime(20000ms, TimeCursor::Playhead);
    strategy.start(false);
    EXPECT_EQ(take()[4], "jumpTime 31 800");
    strategy.stop(false);
    cursor.clear();
    take();

    // A seek while stopped holds the timeline still, without a fade; an
    // empty timeline's content end is 0. Letting go stops it.
    TimelineSimulatorStrategy empty(engine, cursor, 32, 0);
    engine.timeline = 0;
    empty.seek(3000);
    EXPECT_EQ(take(), (Calls{"setTimelineSimulationMode true", "releaseAll true", "startTimeline 32 0",
                             "startEngineClock", "setTimePaused true", "waitForCommands",
                             "setTimelinePosition 32 0"}));
    EXPECT_TRUE(empty.isHeld());
    // Held, a seek only moves the held timeline.
    empty.seek(0);
    EXPECT_EQ(take(), (Calls{"setTimelinePosition 32 0"}));
    // A hold the engine does not play (taken before the timeline's first cue
    // list reached it) is taken again by the next seek, and moved by the
    // clock, from which the engine starts it once its cues arrive.
    engine.active = false;
    empty.seek(3000);
    EXPECT_EQ(take(), (Calls{"setTimelineSimulationMode true", "releaseAll true", "startTimeline 32 0",
                             "startEngineClock", "setTimePaused true", "waitForCommands", "jumpTime 32 0"}));
    engine.active = true;
    EXPECT_TRUE(empty.isHeld());
    empty.letGo();
    EXPECT_FALSE(empty.isHeld());
    EXPECT_EQ(take().front(), "releaseTimeline 32");
}

TEST_F(Strategies, TheProjectStrategyFollowsTheClockAndReachesTheEngineFirstAfterEveryStart)
{
    ManualSteadyClock steady;
    SimulatedAbsoluteTime clock;
    clock.setSteadyClock(steady.source());
    const QDateTime noon(QDate(2027, 6, 21), QTime(11, 59, 58), Qt::UTC);
    clock.setDateTime(noon);
    ProjectSimulatorStrategy strategy(engine, clock, nullptr);
    engine.centiseconds = 4200;
    struct Step
    {
        std::function<void()> act;
        Calls calls;
    };
    const std::vector<Step> steps = {
        {[&] { strategy.start(false); },
         // The restart before the engine's ticks: its first frame is the start.
         {"resetSimulation", "startEngineClock", "waitForCommands", "setSimulatedDateTime 2027-06-21T11:59:58Z",
          "setTimeRate 65536"}},
        // Within the minute the engine runs on its own time.
        {[&] {
             steady.now += 1s;
             emit clock.timeChanged(clock.currentDateTime());
         },
         {}},
        // Crossing the whole minute re-synchronises it.
        {[&] {
             steady.now += 1s;
             emit clock.timeChanged(clock.currentDateTime());
         },
         {"setSimulatedDateTime 2027-06-21T12:00:00Z"}},
        {[&] { clock.setRate(60); }, {"setTimeRate 3932160"}},
        // Forward moves 10 s a unit of rate: 600 s at rate 60.
        {[&] { strategy.jumpBy(10000); }, {"jumpTime -1 60000", "setSimulatedDateTime 2027-06-21T12:10:00Z"}},
        {[&] { strategy.pause(); }, {"setTimeRate 65536", "setTimePaused true"}},
        {[&] { strategy.resume(); }, {"setTimeRate 3932160", "setTimePaused false"}},
        {[&] { strategy.seek(2000); }, {"jumpTime -1 -4000"}},
        {[&] { strategy.seek(-50); }, {"jumpTime -1 -4200"}},
        {[&] { strategy.stop(true); }, {"setTimeRate 65536", "stopEngineClock", "releaseAll true"}},
        // The marks are gone: the next start tells the engine. Stopped, the
        // clock went back to the time set, not the one the run had reached.
        {[&] { strategy.start(true); },
         {"startEngineClock", "waitForCommands", "setSimulatedDateTime 2027-06-21T11:59:58Z", "setTimeRate 3932160"}},
        {[&] { strategy.stop(false); }, {"setTimeRate 65536", "stopEngineClock"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(take(), steps[i].calls);
    }
    EXPECT_FALSE(strategy.lastTime().isValid());
    EXPECT_FALSE(strategy.nextMinute().isValid());
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(strategy.position(), 42000);
}

TEST_F(Strategies, AClockNobodySetStartsAtTheTimeOfPlayAndTheEngineHearsThatTimeFirst)
{
    ManualSteadyClock steady;
    SimulatedAbsoluteTime clock;
    clock.setSteadyClock(steady.source());
    QDateTime utcNow(QDate(2027, 1, 15), QTime(0, 39, 43), Qt::UTC);
    clock.setUtcClock([&] { return utcNow; });
    // Sydney's summer time, as the controller's site reading gives it.
    clock.setSiteTime([](const QDateTime& utc) { return utc.addSecs(11 * 3600); });
    clock.resetToCurrentTime();
    EXPECT_EQ(clock.currentDateTime(), QDateTime(QDate(2027, 1, 15), QTime(11, 39, 43), Qt::UTC));
    ProjectSimulatorStrategy strategy(engine, clock, nullptr);
    // Seven seconds later, in the same minute: Play starts from then.
    utcNow = utcNow.addSecs(7);
    strategy.start(false);
    EXPECT_EQ(take(), (Calls{"resetSimulation", "startEngineClock", "waitForCommands",
                             "setSimulatedDateTime 2027-01-15T11:39:50Z", "setTimeRate 65536"}));
    // A time the user chose is kept: the next start runs on from it.
    strategy.stop(false);
    clock.setDateTime(QDateTime(QDate(2027, 3, 1), QTime(20, 0), Qt::UTC));
    utcNow = utcNow.addSecs(600);
    take();
    strategy.start(false);
    EXPECT_EQ(take(), (Calls{"resetSimulation", "startEngineClock", "waitForCommands",
                             "setSimulatedDateTime 2027-03-01T20:00:00Z", "setTimeRate 65536"}));
    strategy.stop(false);
}

// A clock of the playback engine whose period ends only when the test ends
// it: the loop sleeps until it is woken, and reads the time the test set.
class HeldPeriodClock : public EngineClock
{
public:
    std::uint32_t milliseconds() override { return m_now.load(); }
    void sleep(std::uint32_t milliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (milliseconds == 0) {
            // Takes up a wake the loop had no use for.
            m_woken = false;
            return;
        }
        ++m_sleeps;
        m_condition.notify_all();
        m_condition.wait_for(lock, std::chrono::seconds(20), [this] { return m_woken; });
        m_woken = false;
    }
    void yield() override {}
    void wake() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
        m_condition.notify_all();
    }
    void setMilliseconds(std::uint32_t now) { m_now = now; }
    // The period ends now; true once the pass after it has gone to its rest.
    bool endPeriod()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const int rests = m_sleeps;
        m_woken = true;
        m_condition.notify_all();
        return m_condition.wait_for(lock, std::chrono::seconds(20), [&] { return m_sleeps > rests; });
    }
    // True once the loop has gone to its first rest.
    bool waitForRest()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, std::chrono::seconds(20), [this] { return m_sleeps > 0; });
    }

private:
    std::atomic<std::uint32_t> m_now{0};
    std::mutex m_mutex;
    std::condition_variable m_condition;
    int m_sleeps = 0;
    bool m_woken = false;
};

// The strategies on the real engine running the open project, whose next
// pass comes only when the test ends the period: a wait of a strategy that
// waited for the engine's period would run out its bound.
class StrategiesOnTheEngine : public Strategies
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(open->created);
        addTimeline(31, 8000);
        {
            // The cues the engine plays the timeline by.
            Archive::EditContext edit(open->db());
            auto cuelist = std::make_shared<Cuelist>();
            cuelist->insertCueAt(0, 0);
            cuelist->insertCueAt(1, 1000);
            Archive::ObjectId id = 31;
            Archive::addObject(Cuelist::_getArrayId(), id, Archive::PointerBase(cuelist), open->db());
            edit.commit();
        }
        PlaybackAPI::activateProject(playback, working.path(), false);
        PlaybackAPI::start(playback);
        ASSERT_TRUE(ticks.waitForRest());
    }
    void TearDown() override
    {
        PlaybackAPI::stop(playback);
        PlaybackAPI::deactivateProject(playback);
    }

    HeldPeriodClock ticks;
    TriggerManager triggers;
    PlaybackEngine playback{{&ticks, nullptr, &triggers}};
    const TestSupport::TempDir working;
    PlaybackSimulatorEngine waits{playback};
};

// Play on the project: the click waits only for passes the engine runs at
// once for it: the reset, taken while the ticks are still suspended (a tick
// before it would compute, and send, what the run before left), then the
// first pass of the new run. Time counts from Play, not from when the ticks
// stopped.
TEST_F(StrategiesOnTheEngine, PlayOnTheProjectWaitsOnlyForPassesTheEngineRunsAtOnce)
{
    SimulatedAbsoluteTime clock;
    ProjectSimulatorStrategy strategy(waits, clock, nullptr);
    const std::uint32_t passes = playback.getUpdateCounter();
    // Ninety seconds after the engine's ticks stopped.
    ticks.setMilliseconds(90000);
    strategy.start(false);
    EXPECT_EQ(waits.timeouts(), 0) << "Play waited for passes of the engine's period";
    // The first pass of the run, and at most one more, that the reset's
    // wake may bring about before it.
    EXPECT_GE(playback.getUpdateCounter(), passes + 1);
    EXPECT_LE(playback.getUpdateCounter(), passes + 2);
    EXPECT_EQ(PlaybackAPI::getEngineTime(playback), 0);
    ticks.setMilliseconds(90600);
    ASSERT_TRUE(ticks.endPeriod());
    EXPECT_EQ(PlaybackAPI::getEngineTime(playback), 60) << "the engine's time does not count from Play";
    strategy.abandon();
}

// Play and Stop on a timeline scene: each wait of the strategy is a pass the
// engine runs at once.
TEST_F(StrategiesOnTheEngine, PlayAndStopOnATimelineWaitOnlyForPassesTheEngineRunsAtOnce)
{
    TimelineSimulatorStrategy strategy(waits, cursor, 31, 0);
    strategy.start(false);
    EXPECT_EQ(waits.timeouts(), 0) << "Play waited for passes of the engine's period";
    EXPECT_TRUE(PlaybackAPI::isTimelineActive(playback, 31));
    strategy.stop(false);
    EXPECT_EQ(waits.timeouts(), 0) << "Stop waited for passes of the engine's period";
    EXPECT_FALSE(PlaybackAPI::isTimelineActive(playback, 31));
}

// ---- the controller over a recording engine ----

class Controller : public Strategies
{
protected:
    void addScene(Archive::ObjectId id, std::uint8_t type, std::uint32_t content)
    {
        Archive::EditContext edit(open->db());
        auto scene = std::make_shared<Scene>();
        scene->setType(type);
        scene->setContentId(content);
        Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene), open->db());
        edit.commit();
    }
    SimulationController& make()
    {
        auto recording = std::make_unique<RecordingEngine>(calls);
        recorder = recording.get();
        controller = std::make_unique<SimulationController>(services.stateMachine(), cursor, std::move(recording),
                                                            [] { return Editor::instance(); });
        return *controller;
    }
    bool anyEnabled()
    {
        for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
            if (controller->actions().action(kind)->isEnabled())
                return true;
        return false;
    }

    RecordingEngine* recorder = nullptr;
    std::unique_ptr<SimulationController> controller;
};

TEST_F(Controller, AMissingSceneAttachesNothingAndAnEmptyTimelineWaitsForPlay)
{
    ASSERT_TRUE(open->created);
    addTimeline(31, 0);
    addScene(41, Scene::Timeline, 31);
    SimulationController& simulation = make();
    simulation.onProjectActivated();
    EXPECT_TRUE(anyEnabled());
    simulation.showScene(99);
    EXPECT_FALSE(simulation.hasStrategy());
    EXPECT_FALSE(anyEnabled());
    take();
    simulation.play();
    EXPECT_EQ(take(), Calls{});
    EXPECT_EQ(simulation.state(), SimulationController::State::Stopped);

    simulation.showScene(41);
    EXPECT_EQ(simulation.state(), SimulationController::State::Stopped);
    EXPECT_EQ(take(), Calls{});
    EXPECT_TRUE(simulation.actions().action(SimulatorActions::Backward)->isVisible());
    EXPECT_TRUE(simulation.actions().action(SimulatorActions::Play)->isEnabled());
    simulation.actions().action(SimulatorActions::Play)->trigger();
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing);
    EXPECT_TRUE(simulation.isTicking());
    simulation.showScene(-1);
    EXPECT_FALSE(anyEnabled());
    EXPECT_FALSE(simulation.isTicking());
}

TEST_F(Controller, TheSceneEditorVisitedDuringAPausedProjectSimulationLeavesItPausedWhereItWas)
{
    ASSERT_TRUE(open->created);
    addScene(42, Scene::Static, 0xFFFFFFFFu);
    SimulationController& simulation = make();
    simulation.onProjectActivated();
    simulation.actions().action(SimulatorActions::Play)->trigger();
    simulation.actions().action(SimulatorActions::Pause)->trigger();
    recorder->centiseconds = 12345;
    take();
    // Entering the editor: the mode's exit interrupts, the editor's scene
    // is previewed; leaving it brings the project back.
    simulation.interruptProjectSimulation();
    simulation.showScene(42);
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing);
    EXPECT_FALSE(anyEnabled());
    recorder->centiseconds = 0;
    simulation.switchToProjectStrategy();
    EXPECT_EQ(simulation.state(), SimulationController::State::Paused);
    EXPECT_FALSE(simulation.hasKeptSimulation());
    const Calls made = take();
    // The engine is not reset, and goes back to the position it held.
    EXPECT_EQ(std::count(made.begin(), made.end(), "resetSimulation"), 0);
    EXPECT_NE(std::find(made.begin(), made.end(), "jumpTime -1 12345"), made.end());
    EXPECT_TRUE(simulation.actions().action(SimulatorActions::Play)->isVisible());
    EXPECT_TRUE(simulation.actions().action(SimulatorActions::Stop)->isEnabled());

    // The editor's scene coming before its mode keeps the simulation too.
    simulation.actions().action(SimulatorActions::Play)->trigger();
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing);
    simulation.showScene(42);
    simulation.interruptProjectSimulation();
    simulation.switchToProjectStrategy();
    EXPECT_EQ(simulation.state(), SimulationController::State::Playing);
}

TEST_F(Controller, TheTimelinePainterAndTheSceneHelpersStopWithAReset)
{
    ASSERT_TRUE(open->created);
    SimulationController& simulation = make();
    QAction tagScenes;
    simulation.stopOnTrigger(&tagScenes);
    simulation.onProjectActivated();
    simulation.play();
    take();
    tagScenes.trigger();
    EXPECT_EQ(simulation.state(), SimulationController::State::Stopped);
    const Calls made = take();
    EXPECT_NE(std::find(made.begin(), made.end(), "releaseAll true"), made.end());
}

// ---- the scene state monitor's modes ----

TEST(SceneStateModes, TheEditedSceneIsCurrentAndReportsCountOnlyInAProjectSimulation)
{
    AppTest::FakeServices services;
    AppTest::OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    const std::shared_ptr<SceneEditor> ownEditor = SceneEditor::create();
    SceneEditor& editor = *ownEditor;
    SceneStateMonitor monitor;
    monitor.followModes(services.stateMachine(), editor);
    QSignalSpy heard(&monitor, &SceneStateMonitor::sceneStateChanged);
    auto signalled = [&heard] {
        std::vector<std::pair<int, int>> list;
        for (const QList<QVariant>& args : heard)
            list.emplace_back(args.at(0).toInt(), int(args.at(1).value<PlaybackAPI::SceneState>()));
        heard.clear();
        return list;
    };
    using Pairs = std::vector<std::pair<int, int>>;
    const Pellin::Bitvector none(2000);

    editor.setCurrentScene(12, Scene::Static, none);
    monitor.setMode(SceneStateMonitor::SceneEditing);
    EXPECT_EQ(signalled(), (Pairs{{12, 1}}));
    editor.setCurrentScene(13, Scene::Static, none);
    EXPECT_EQ(signalled(), (Pairs{{12, 0}, {13, 1}}));
    // Scene ids of 500 and more are never marked.
    editor.setCurrentScene(500, Scene::Static, none);
    EXPECT_EQ(signalled(), (Pairs{{13, 0}}));

    PlaybackAPI::SpaceStatesChangeEvent report({0}, {PlaybackAPI::SceneStateChange{0, 7, 2},
                                                     PlaybackAPI::SceneStateChange{0, 600, 1}});
    for (int mode : {SceneStateMonitor::SceneEditing, SceneStateMonitor::Idle}) {
        monitor.setMode(mode);
        signalled();
        monitor.onSpaceStatesChanged(report);
        EXPECT_EQ(signalled(), Pairs{}) << mode;
    }
    monitor.setMode(SceneStateMonitor::ProjectSimulation);
    monitor.onSpaceStatesChanged(report);
    EXPECT_EQ(signalled(), (Pairs{{7, 2}}));
    monitor.setSceneState(500, PlaybackAPI::SceneState::Active);
    monitor.setSceneState(3, PlaybackAPI::SceneState::Active);
    EXPECT_EQ(signalled(), (Pairs{{3, 1}}));
    // Leaving the simulation clears each marked scene with one signal.
    monitor.setMode(SceneStateMonitor::Idle);
    EXPECT_EQ(signalled(), (Pairs{{3, 0}, {7, 0}}));
    // A mode outside the three is ignored.
    monitor.setMode(7);
    EXPECT_EQ(monitor.mode(), SceneStateMonitor::Idle);
}

} // namespace SimulatorTransportTestFile
