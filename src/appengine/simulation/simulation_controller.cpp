#include "appengine/simulation/simulation_controller.h"

#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/static_simulator_strategy.h"
#include "appengine/simulation/timeline_simulator_strategy.h"
#include "archive/typed_access.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "appengine/services/vesko_state_machine.h"
#include "playback/playback_engine.h"

#include <QAction>

SimulationController::SimulationController(VeskoStateMachine& modes, TimeCursor& timeCursor, QObject* parent)
    : QObject(parent), m_modes(modes), m_timeCursor(timeCursor)
{
    m_projectStrategy = std::make_unique<ProjectSimulatorStrategy>(PlaybackEngine::get(), m_clock,
                                                                   &m_modes);
    connect(m_actions.action(SimulatorActions::Play), &QAction::triggered, this, &SimulationController::play);
    connect(m_actions.action(SimulatorActions::Pause), &QAction::triggered, this, &SimulationController::pause);
    connect(m_actions.action(SimulatorActions::Backward), &QAction::triggered, this,
            &SimulationController::jumpBackward);
    connect(m_actions.action(SimulatorActions::Forward), &QAction::triggered, this,
            &SimulationController::jumpForward);
    connect(m_actions.action(SimulatorActions::Stop), &QAction::triggered, this, &SimulationController::stopAndReset);
    m_tickTimer.setInterval(100);
    connect(&m_tickTimer, &QTimer::timeout, this, [this] {
        if (m_current)
            m_current->tick();
    });
    retranslate();
    updateIcons();
}

SimulationController::~SimulationController() = default;

void SimulationController::updateIcons()
{
    m_actions.updateIcons();
}

void SimulationController::retranslate()
{
    m_actions.retranslate();
}

void SimulationController::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    updateActions();
    updateTickTimer();
}

void SimulationController::updateTickTimer()
{
    if (m_state == State::Playing && m_controls == Controls::Timeline)
        m_tickTimer.start();
    else
        m_tickTimer.stop();
}

void SimulationController::setControls(Controls controls)
{
    m_controls = controls;
    updateTickTimer();
    if (controls == Controls::None) {
        m_actions.disableAll();
        return;
    }
    m_actions.setVisible(SimulatorActions::Backward, controls == Controls::Timeline);
    m_actions.setVisible(SimulatorActions::Forward, true);
    m_actions.setVisible(SimulatorActions::Stop, true);
    updateActions();
}

void SimulationController::updateActions()
{
    if (m_controls == Controls::None)
        return;
    const bool playing = m_state == State::Playing;
    const bool stopped = m_state == State::Stopped;
    m_actions.setVisible(playing ? SimulatorActions::Pause : SimulatorActions::Play, true);
    m_actions.setEnabled(SimulatorActions::Pause, playing);
    m_actions.setEnabled(SimulatorActions::Play, !playing);
    if (m_controls == Controls::Timeline)
        m_actions.setEnabled(SimulatorActions::Backward, !stopped);
    m_actions.setEnabled(SimulatorActions::Forward, !stopped);
    m_actions.setEnabled(SimulatorActions::Stop, !stopped);
}

void SimulationController::jumpBy(std::int64_t milliseconds)
{
    if (!m_current)
        return;
    m_current->jumpBy(milliseconds);
    // The result shows without waiting for the next tick.
    if (m_tickTimer.isActive())
        m_current->tick();
}

bool SimulationController::isProjectStrategyCurrent() const
{
    return m_current && m_current == m_projectStrategy.get();
}

void SimulationController::play()
{
    if (!m_current)
        return;
    if (m_state == State::Stopped) {
        m_current->start(false);
        setState(State::Playing);
    } else if (m_state == State::Paused) {
        setState(State::Playing);
        m_current->resume();
    }
}

void SimulationController::pause()
{
    if (!m_current || m_state != State::Playing)
        return;
    m_current->pause();
    setState(State::Paused);
}

void SimulationController::stop(bool reset)
{
    if (!m_current || m_state == State::Stopped)
        return;
    m_current->stop(reset);
    setState(State::Stopped);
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
    setControls(Controls::None);
}

void SimulationController::switchToProjectStrategy()
{
    if (isProjectStrategyCurrent())
        return;
    detach();
    m_sceneStrategy.reset();
    m_current = m_projectStrategy.get();
    setControls(Controls::Project);
    if (m_snapshot) {
        const Snapshot kept = *m_snapshot;
        m_snapshot.reset();
        if (kept.state != State::Stopped) {
            // The engine kept what it played: it is not reset.
            m_current->start(true);
            setState(State::Playing);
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

void SimulationController::showScene(std::uint32_t sceneId)
{
    detach();
    m_sceneStrategy.reset();
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId), 0);
    if (!scene)
        return;
    switch (scene->getType()) {
    case Scene::Static:
        previewStaticScene();
        break;
    case Scene::Dynamic:
        m_sceneStrategy = std::make_unique<TimelineSimulatorStrategy>(PlaybackEngine::get(), m_timeCursor,
                                                                      scene->getContentId(), 0);
        m_current = m_sceneStrategy.get();
        play();
        break;
    case Scene::Timeline: {
        m_sceneStrategy = std::make_unique<TimelineSimulatorStrategy>(
            PlaybackEngine::get(), m_timeCursor, scene->getContentId(), TimelineSimulatorStrategy::DefaultFade);
        m_current = m_sceneStrategy.get();
        setControls(Controls::Timeline);
        // An empty timeline waits for Play.
        const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(scene->getContentId()), 0);
        if (timeline && timeline->getElementCount() != 0)
            play();
        break;
    }
    default:
        break;
    }
}

std::int64_t SimulationController::previewedTimeline() const
{
    const auto* timeline = dynamic_cast<const TimelineSimulatorStrategy*>(m_current);
    return timeline ? std::int64_t(timeline->timelineId()) : -1;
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
    setState(State::Stopped);
    // Nothing to play until the next project attaches its strategy.
    m_current = nullptr;
    m_sceneStrategy.reset();
    setControls(Controls::None);
    m_clock.reset();
    m_snapshot.reset();
}
