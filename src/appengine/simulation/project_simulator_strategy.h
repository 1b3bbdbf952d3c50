#pragma once

// Runs the whole project against the simulated date and time, so schedules,
// astronomical times and triggers behave as they would on site. The engine
// runs on its own time at the clock's rate; its calendar is told the
// simulated time again when the clock goes backwards, crosses a whole minute,
// and on the first tick after a start.

#include "appengine/simulation/simulator_strategy.h"

#include <QDateTime>
#include <QObject>

class QStateMachine;
class SimulatedAbsoluteTime;
class SimulatorEngine;

class ProjectSimulatorStrategy : public QObject, public SimulatorStrategy
{
    Q_OBJECT

public:
    // modes: the mode state machine told of the simulation's start and end
    // (none: nobody is told).
    ProjectSimulatorStrategy(SimulatorEngine& engine, SimulatedAbsoluteTime& clock, QStateMachine* modes);
    ~ProjectSimulatorStrategy() override;

    void start(bool restoring) override;
    void resume() override;
    void pause() override;
    void stop(bool reset) override;
    void refresh() override {}
    // Scaled by the clock's rate: the engine and the clock move together.
    void jumpBy(std::int64_t milliseconds) override;
    // Never before 0.
    void seek(std::int64_t milliseconds) override;
    std::int64_t position() override;
    // Ends a simulation whose project has gone: only the clock stops and the
    // marks go; nothing is posted.
    void abandon();
    // The next restoring start resets the engine for the simulation as a
    // fresh start does: something in between (a preview played alone) reset
    // the engine's playback and with it switched scene support off, and only
    // that reset switches it on again, so that tags and the schedule start
    // scenes once more.
    void resetOnNextRestore() { m_resetOnRestore = true; }

    // The calendar marks: the last simulated time seen and the next whole
    // minute; both invalid until the first time step after a start.
    const QDateTime& lastTime() const { return m_lastTime; }
    const QDateTime& nextMinute() const { return m_nextMinute; }

private:
    void followClock();
    void unfollowClock();
    void timeStep(const QDateTime& time);

    SimulatorEngine& m_engine;
    SimulatedAbsoluteTime& m_clock;
    QStateMachine* m_modes;
    QDateTime m_lastTime;
    QDateTime m_nextMinute;
    bool m_resetOnRestore = false;
};
