#pragma once

// The transport state of a desktop simulation: stopped, paused or playing.
// What a transport command does to the playback engine is the attached
// strategy's business; the attached controls decide which of the shared
// actions are offered and connect them here. While playing, the attached
// tick timer runs; an attached scrubber pauses, seeks and resumes what it
// paused.
//
// Exchanging the strategy, the controls or restoring a snapshot is meant to
// happen stopped. A caller that does it otherwise (a strategy exchanged
// while paused) has the old strategy stopped first, without a reset, and the
// machine goes on stopped.

#include "appengine/simulation/simulation_snapshot.h"

#include <QMetaObject>
#include <QObject>

#include <cstdint>
#include <vector>

class ForceableTimer;
class SimulatorActions;
class SimulatorControls;
class SimulatorStrategy;
class TimeScrubber;

class SimulatorStateMachine : public QObject
{
    Q_OBJECT

public:
    enum State : std::uint8_t { Stopped = 0, Paused = 1, Playing = 2 };

    explicit SimulatorStateMachine(SimulatorActions& actions, QObject* parent = nullptr);
    ~SimulatorStateMachine() override;

    State state() const { return m_state; }
    bool isStopped() const { return m_state == Stopped; }
    SimulatorStrategy* strategy() const { return m_strategy; }
    SimulatorControls* controls() const { return m_controls; }
    ForceableTimer* timer() const { return m_timer; }
    TimeScrubber* scrubber() const { return m_scrubber; }

    void play();
    void pause();
    void stop(bool reset);
    void stopAndReset() { stop(true); }
    void start();
    void resume();
    void jumpBackward() { jumpBy(-10000); }
    void jumpForward() { jumpBy(10000); }
    void jumpBySeconds(int seconds) { jumpBy(std::int64_t(seconds) * 1000); }
    void refresh();
    void forceTick();
    void updateTimer();
    void setState(State state);

    SimulationSnapshot snapshot() const;
    void restore(const SimulationSnapshot& snapshot);

    void setStrategy(SimulatorStrategy* strategy);
    void setControls(SimulatorControls* controls);
    void setTimer(ForceableTimer* timer);
    void setScrubber(TimeScrubber* scrubber);
    // Stops what plays (without a reset) and lets go of everything attached.
    void detach();

    // Exchanges made while not stopped, each ended by stopping first.
    int lateExchanges() const { return m_lateExchanges; }

signals:
    // Stopped, paused or playing, after each change.
    void stateChanged(SimulatorStateMachine::State state);

private:
    void jumpBy(std::int64_t milliseconds);
    // Stops a caller's strategy that still runs before something is
    // exchanged that needs the machine stopped.
    void ensureStopped(const char* what);
    void scrubStarted();
    void scrubFinished();
    void scrubTo(std::int64_t milliseconds);

    SimulatorActions& m_actions;
    State m_state = Stopped;
    SimulatorStrategy* m_strategy = nullptr;
    SimulatorControls* m_controls = nullptr;
    ForceableTimer* m_timer = nullptr;
    TimeScrubber* m_scrubber = nullptr;
    std::vector<QMetaObject::Connection> m_scrubberConnections;
    // The running scrub paused what played; its end resumes it.
    bool m_pausedByScrub = false;
    int m_lateExchanges = 0;
};
