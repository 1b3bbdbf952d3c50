/*
 * Turns transport commands, scrubs and snapshots into calls on the attached strategy and keeps the
 * resulting state. State changes go through setState, which brings the controls, the tick timer
 * and the listeners into line. Strategy, controls, timer and scrubber are borrowed pointers that
 * must stay alive while attached. Without a strategy the transport commands do nothing.
 */
#include "appengine/simulation/simulator_state_machine.h"

#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_controls.h"
#include "appengine/simulation/simulator_strategy.h"
#include "appengine/simulation/time_scrubber.h"
#include "pellin_core/log_message.h"

#include <utility>

SimulatorStateMachine::SimulatorStateMachine(SimulatorActions& actions, QObject* parent)
    : QObject(parent), m_actions(actions)
{
}

SimulatorStateMachine::~SimulatorStateMachine()
{
    // The actions are held by reference and must still exist here, so they have to outlive the
    // machine.
    m_actions.disconnectAll(this);
}

void SimulatorStateMachine::setState(State state)
{
    // Setting the state it already has emits nothing, so listeners hear real changes only.
    if (state == m_state)
        return;
    // Left paused any other way during a scrub, the scrub's end resumes nothing.
    if (state != Paused)
        m_pausedByScrub = false;
    // Stored before anything is told, so controls, timer and slots that ask for the state get the
    // new one.
    m_state = state;
    if (m_controls)
        m_controls->updateActions(m_actions, m_state);
    updateTimer();
    emit stateChanged(state);
}

void SimulatorStateMachine::updateTimer()
{
    if (!m_timer)
        return;
    if (m_state == Playing)
        m_timer->start();
    else
        m_timer->stop();
}

void SimulatorStateMachine::play()
{
    if (!m_strategy)
        return;
    // A fresh start reaches the strategy before the timer runs; a resume sets the state first, so
    // listeners hear Playing before the strategy continues.
    if (m_state == Stopped) {
        m_strategy->start(false);
        setState(Playing);
    } else if (m_state == Paused) {
        setState(Playing);
        m_strategy->resume();
    }
}

void SimulatorStateMachine::pause()
{
    // Only what plays pauses: a stopped simulation made "paused" would be
    // resumed by the next Play without ever having started.
    if (!m_strategy || m_state != Playing)
        return;
    m_strategy->pause();
    setState(Paused);
}

void SimulatorStateMachine::stop(bool reset)
{
    if (!m_strategy)
        return;
    // Passed on even when already stopped, so stop(true) can still reset; setState then stays
    // silent.
    m_strategy->stop(reset);
    setState(Stopped);
}

void SimulatorStateMachine::start()
{
    if (!m_strategy)
        return;
    // Unlike play(), this ignores the current state: a paused simulation is started again, not
    // resumed.
    m_strategy->start(false);
    setState(Playing);
}

void SimulatorStateMachine::resume()
{
    if (!m_strategy)
        return;
    setState(Playing);
    m_strategy->resume();
}

void SimulatorStateMachine::jumpBy(std::int64_t milliseconds)
{
    if (!m_strategy)
        return;
    m_strategy->jumpBy(milliseconds);
    // The result shows without waiting for the next tick.
    forceTick();
}

void SimulatorStateMachine::refresh()
{
    if (m_strategy)
        m_strategy->refresh();
}

void SimulatorStateMachine::forceTick()
{
    if (m_timer)
        m_timer->forceTimeout();
}

SimulationSnapshot SimulatorStateMachine::snapshot() const
{
    return SimulationSnapshot{m_state, m_strategy ? m_strategy->position() : 0};
}

void SimulatorStateMachine::ensureStopped(const char* what)
{
    if (m_state == Stopped)
        return;
    ++m_lateExchanges;
    logMessage(LogCategory::System, LogLevel::Normal, "Simulation: %s while not stopped; the simulation stops first",
               what);
    // Runs while m_strategy still points to the old strategy, so the one that was playing gets the
    // stop.
    if (m_strategy)
        m_strategy->stop(false);
    setState(Stopped);
}

void SimulatorStateMachine::restore(const SimulationSnapshot& snapshot)
{
    ensureStopped("a restore");
    if (!m_strategy)
        return;
    // The snapshot holds a plain byte: 1 gives Paused, 2 Playing, and anything above, such as 3,
    // counts as Stopped.
    const State kept = snapshot.state <= Playing ? State(snapshot.state) : Stopped;
    if (kept != Stopped)
        m_strategy->start(true);
    if (kept == Paused)
        m_strategy->pause();
    // Paused at 5000 ms runs start(true), pause(), seek(5000), then setState(Paused). The state
    // comes last so that the timer and listeners find the position already in place; a stopped
    // snapshot only seeks.
    m_strategy->seek(snapshot.position);
    setState(kept);
}

void SimulatorStateMachine::setStrategy(SimulatorStrategy* strategy)
{
    ensureStopped("a strategy exchange");
    m_strategy = strategy;
}

void SimulatorStateMachine::setControls(SimulatorControls* controls)
{
    ensureStopped("a controls exchange");
    // The old connections go first, otherwise one trigger could act through both the old and the
    // new ones.
    m_actions.disconnectAll(this);
    m_controls = controls;
    if (!m_controls)
        return;
    m_controls->connectActions(m_actions, *this);
    m_controls->showActions(m_actions);
    m_controls->updateActions(m_actions, m_state);
}

void SimulatorStateMachine::setTimer(ForceableTimer* timer)
{
    if (m_timer)
        m_timer->stop();
    m_timer = timer;
    // A timer attached during play ticks at once instead of after its first interval.
    if (m_timer && m_state == Playing) {
        m_timer->forceTimeout();
        m_timer->start();
    }
}

void SimulatorStateMachine::setScrubber(TimeScrubber* scrubber)
{
    // Attaching the same scrubber again without this would seek twice for each time change.
    for (const QMetaObject::Connection& connection : m_scrubberConnections)
        disconnect(connection);
    m_scrubberConnections.clear();
    m_scrubber = scrubber;
    if (!m_scrubber)
        return;
    m_scrubberConnections.push_back(
        connect(m_scrubber, &TimeScrubber::started, this, &SimulatorStateMachine::scrubStarted));
    m_scrubberConnections.push_back(
        connect(m_scrubber, &TimeScrubber::finished, this, &SimulatorStateMachine::scrubFinished));
    m_scrubberConnections.push_back(connect(m_scrubber, &TimeScrubber::timeChanged, this,
                                            [this](std::chrono::milliseconds time) { scrubTo(time.count()); }));
}

void SimulatorStateMachine::scrubStarted()
{
    // A scrub begun while paused or stopped leaves the flag unset and only seeks.
    if (m_state != Playing || !m_strategy)
        return;
    m_strategy->pause();
    m_pausedByScrub = true;
    setState(Paused);
}

void SimulatorStateMachine::scrubFinished()
{
    // The end of a scrub resumes only what the scrub paused: a simulation
    // the user had paused (or one paused since) stays paused, so that a
    // click on the ruler moves the playhead and nothing else.
    const bool resume = std::exchange(m_pausedByScrub, false);
    // If the user stops in mid-scrub, setState has already cleared the flag, so the scrub's end
    // resumes nothing.
    if (!resume || m_state != Paused || !m_strategy)
        return;
    setState(Playing);
    m_strategy->resume();
}

void SimulatorStateMachine::scrubTo(std::int64_t milliseconds)
{
    if (m_strategy)
        m_strategy->seek(milliseconds);
}

void SimulatorStateMachine::detach()
{
    // Stopping here rather than through ensureStopped keeps an ordinary detach out of
    // lateExchanges, and setControls below then finds the machine stopped.
    if (m_state != Stopped) {
        if (m_strategy)
            m_strategy->stop(false);
        setState(Stopped);
    }
    m_strategy = nullptr;
    setControls(nullptr);
    if (m_timer)
        m_timer->stop();
    m_timer = nullptr;
    setScrubber(nullptr);
    // With no controls left to update them, the actions would otherwise keep their last enabled
    // state.
    m_actions.disableAll();
}
