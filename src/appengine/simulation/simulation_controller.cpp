#include "appengine/simulation/simulation_controller.h"

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/static_simulator_strategy.h"
#include "plan/vesko_state_machine.h"
#include "playback/playback_engine.h"

SimulationController::SimulationController(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
    m_projectStrategy = std::make_unique<ProjectSimulatorStrategy>(PlaybackEngine::get(), m_clock,
                                                                   &m_engine.stateMachine());
}

SimulationController::~SimulationController() = default;

void SimulationController::updateIcons()
{
}

void SimulationController::retranslate()
{
}

bool SimulationController::isProjectStrategyCurrent() const
{
    return m_current && m_current == m_projectStrategy.get();
}

void SimulationController::play()
{
    if (!m_current)
        return;
    if (m_state == State::Stopped)
        m_current->start(false);
    else if (m_state == State::Paused)
        m_current->resume();
    m_state = State::Playing;
}

void SimulationController::pause()
{
    if (!m_current || m_state != State::Playing)
        return;
    m_current->pause();
    m_state = State::Paused;
}

void SimulationController::stop(bool reset)
{
    if (!m_current || m_state == State::Stopped)
        return;
    m_current->stop(reset);
    m_state = State::Stopped;
}

void SimulationController::startProjectSimulation()
{
    if (isProjectStrategyCurrent() && m_state == State::Stopped)
        play();
}

void SimulationController::detach()
{
    // A preview that still runs ends with the strategy that started it.
    stop(false);
    m_current = nullptr;
}

void SimulationController::switchToProjectStrategy()
{
    if (isProjectStrategyCurrent())
        return;
    detach();
    m_sceneStrategy.reset();
    m_current = m_projectStrategy.get();
    if (m_snapshot) {
        const Snapshot kept = *m_snapshot;
        m_snapshot.reset();
        if (kept.state != State::Stopped) {
            // The engine kept what it played: it is not reset.
            m_current->start(true);
            m_state = State::Playing;
            if (kept.state == State::Paused)
                pause();
        }
        m_current->seek(kept.position);
    }
    m_current->tick();
}

void SimulationController::previewStaticScene()
{
    detach();
    m_sceneStrategy = std::make_unique<StaticSimulatorStrategy>(PlaybackEngine::get());
    m_current = m_sceneStrategy.get();
    play();
}

void SimulationController::clearSceneStrategy()
{
    detach();
    m_sceneStrategy.reset();
}

void SimulationController::interruptProjectSimulation()
{
    if (!isProjectStrategyCurrent())
        return;
    m_snapshot = Snapshot{m_state, m_current->position()};
    stop(false);
}

void SimulationController::onProjectActivated()
{
    m_clock.reset();
    switchToProjectStrategy();
}

void SimulationController::onProjectDeactivated()
{
    // The playback thread has been joined: the strategy's engine calls would
    // act on the unloaded engine, so only the clock and the state end here.
    if (m_state != State::Stopped && isProjectStrategyCurrent())
        m_projectStrategy->abandon();
    m_state = State::Stopped;
    m_clock.reset();
    m_snapshot.reset();
}
