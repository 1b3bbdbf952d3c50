#include "appengine/simulation/simulation_controller.h"

#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/playback_simulator_engine.h"
#include "appengine/simulation/project_simulation_controls.h"
#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "appengine/simulation/static_simulator_strategy.h"
#include "appengine/simulation/time_scrubber.h"
#include "appengine/simulation/timeline_simulation_controls.h"
#include "appengine/simulation/timeline_simulator_strategy.h"
#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "editor/editor.h"
#include "editors/scene_editor.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/programming/scene.h"
#include "pellin_widgets/pellin_state.h"
#include "playback/playback_engine.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <QAction>

#include <algorithm>
#include <chrono>
#include <utility>

SimulationController::SimulationController(VeskoStateMachine& modes, TimeCursor& timeCursor, PlaybackEngine& playback,
                                           LiveEditor liveEditor, QObject* parent)
    : SimulationController(modes, timeCursor, std::make_unique<PlaybackSimulatorEngine>(playback),
                           std::move(liveEditor), parent, ProjectPlayKeeper::Engine::of(playback))
{
}

SimulationController::SimulationController(VeskoStateMachine& modes, TimeCursor& timeCursor,
                                           std::unique_ptr<SimulatorEngine> engine, LiveEditor liveEditor,
                                           QObject* parent, ProjectPlayKeeper::Engine keeperEngine)
    : QObject(parent)
    , m_modes(modes)
    , m_timeCursor(timeCursor)
    , m_engine(std::move(engine))
    , m_liveEditor(std::move(liveEditor))
    , m_keeper(std::move(keeperEngine))
{
    m_projectStrategy = std::make_unique<ProjectSimulatorStrategy>(*m_engine, m_clock, &m_modes);
    m_projectControls = std::make_unique<ProjectSimulationControls>();
    m_timelineControls = std::make_unique<TimelineSimulationControls>();
    m_machine = std::make_unique<SimulatorStateMachine>(m_actions);
    m_tickTimer = std::make_unique<ForceableTimer>();
    connect(m_tickTimer.get(), &ForceableTimer::timeout, this, [this] {
        if (m_current)
            m_current->tick();
    });
    m_scrubber = std::make_unique<TimeScrubber>(m_timeCursor);
    connect(m_machine.get(), &SimulatorStateMachine::stateChanged, this, [this](SimulatorStateMachine::State state) {
        if (state == SimulatorStateMachine::Playing)
            setStopNote({});
    });
    m_clock.setSiteTime([this](const QDateTime& utc) { return siteTime(utc); });
    followModes();
    retranslate();
    updateIcons();
}

SimulationController::~SimulationController() = default;

void SimulationController::followModes()
{
    if (PellinState* active = m_modes.projectSimulationActiveState())
        connect(active, &QState::exited, this, &SimulationController::interruptProjectSimulation);
    if (PellinState* editor = m_modes.sceneEditorState())
        connect(editor, &QState::exited, this, &SimulationController::switchToProjectStrategy);
    if (PellinState* painter = m_modes.timelineElementPainterState())
        connect(painter, &QState::entered, m_machine.get(), &SimulatorStateMachine::stopAndReset);
}

void SimulationController::followSceneEditor(SceneEditor& editor)
{
    connect(&editor, &SceneEditor::currentSceneChanged, this, [this](int sceneId) { showScene(sceneId); });
}

void SimulationController::stopOnTrigger(QAction* action)
{
    if (action)
        connect(action, &QAction::triggered, this, &SimulationController::stopForHelper);
}

void SimulationController::stopForHelper()
{
    // What plays is changed under the helper, so it stops; the user who
    // pressed Play is told so at once, not left to find it stopped after
    // the helper (even one cancelled) is closed.
    const bool running = !m_machine->isStopped();
    m_machine->stopAndReset();
    if (running)
        setStopNote(tr("The simulation was stopped: the helper opened changes what it plays. Press Play to start "
                       "it again."));
}

void SimulationController::setStopNote(const QString& note)
{
    if (note == m_stopNote)
        return;
    m_stopNote = note;
    emit stopNoteChanged(m_stopNote);
}

void SimulationController::updateIcons()
{
    m_actions.updateIcons();
    m_clock.updateIcons();
}

void SimulationController::retranslate()
{
    m_actions.retranslate();
    m_clock.retranslate();
}

SimulationController::State SimulationController::state() const
{
    switch (m_machine->state()) {
    case SimulatorStateMachine::Playing: return State::Playing;
    case SimulatorStateMachine::Paused: return State::Paused;
    default: return State::Stopped;
    }
}

bool SimulationController::isTicking() const
{
    return m_tickTimer->isActive();
}

bool SimulationController::isProjectStrategyCurrent() const
{
    return m_current && m_current == m_projectStrategy.get();
}

void SimulationController::play()
{
    m_machine->play();
}

void SimulationController::pause()
{
    m_machine->pause();
}

void SimulationController::stop(bool reset)
{
    m_machine->stop(reset);
}

void SimulationController::jumpBackward()
{
    m_machine->jumpBackward();
}

void SimulationController::jumpForward()
{
    m_machine->jumpForward();
}

void SimulationController::startProjectSimulation()
{
    if (isProjectStrategyCurrent() && m_machine->isStopped())
        m_machine->start();
}

void SimulationController::dropSceneStrategy()
{
    // A timeline held at a scrubbed time while stopped leaves the engine too.
    if (m_sceneStrategy) {
        m_sceneStrategy->letGo();
        if (m_sceneStrategy->releasedOthers())
            m_keeper.noteReleased();
    }
    m_machine->detach();
    m_sceneStrategy.reset();
    m_current = nullptr;
}

void SimulationController::switchToProjectStrategy()
{
    if (isProjectStrategyCurrent())
        return;
    dropSceneStrategy();
    m_current = m_projectStrategy.get();
    m_machine->setStrategy(m_current);
    m_machine->setControls(m_projectControls.get());
    if (m_snapshot) {
        const SimulationSnapshot kept = takeUpSnapshot();
        if (m_keeper.released() && kept.state != SimulatorStateMachine::Stopped)
            m_projectStrategy->resetOnNextRestore();
        m_machine->restore(kept);
        // A preview in between played its scene alone: what the project
        // played before comes back with it.
        if (!m_machine->isStopped())
            m_keeper.giveBack();
    }
    m_keeper.dropKept();
    m_current->tick();
}

SimulationSnapshot SimulationController::takeUpSnapshot()
{
    SimulationSnapshot kept = *std::exchange(m_snapshot, std::nullopt);
    if (const auto since = std::exchange(m_waitingSince, std::nullopt)) {
        const double waited = std::chrono::duration<double, std::milli>(m_clock.now() - *since).count();
        kept.position += std::int64_t(std::max(0.0, waited) * m_clock.rate());
    }
    return kept;
}

bool SimulationController::isProjectSimulationWaiting() const
{
    // The snapshot lives from the interruption until the project is taken up again.
    return m_snapshot && m_snapshot->state != SimulatorStateMachine::Stopped;
}

void SimulationController::takePlaybackEvent(const QEvent& event)
{
    m_keeper.takePlaybackEvent(event);
}

void SimulationController::attachScene(std::unique_ptr<SimulatorStrategy> strategy)
{
    m_sceneStrategy = std::move(strategy);
    m_current = m_sceneStrategy.get();
    m_machine->setStrategy(m_current);
}

void SimulationController::previewStaticScene()
{
    if (isProjectStrategyCurrent() && !m_machine->isStopped())
        interruptProjectSimulation();
    dropSceneStrategy();
    attachScene(std::make_unique<StaticSimulatorStrategy>(*m_engine, m_liveEditor ? m_liveEditor() : nullptr));
    // No controls: the transport actions stay disabled.
    m_machine->start();
}

void SimulationController::showScene(std::int64_t sceneId)
{
    // A project simulation still running is kept to be taken up again,
    // whichever of the editor's scene and its mode comes first.
    if (isProjectStrategyCurrent() && !m_machine->isStopped())
        interruptProjectSimulation();
    dropSceneStrategy();
    if (sceneId < 0 || sceneId > std::int64_t(UINT32_MAX))
        return;
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(sceneId), 0);
    if (!scene)
        return;
    switch (scene->getType()) {
    case Scene::Static:
        previewStaticScene();
        break;
    case Scene::Dynamic:
        attachScene(std::make_unique<TimelineSimulatorStrategy>(*m_engine, m_timeCursor, scene->getContentId(), 0));
        m_machine->start();
        break;
    case Scene::Timeline: {
        attachScene(std::make_unique<TimelineSimulatorStrategy>(*m_engine, m_timeCursor, scene->getContentId(),
                                                                TimelineSimulatorStrategy::DefaultFade));
        m_machine->setControls(m_timelineControls.get());
        m_machine->setTimer(m_tickTimer.get());
        m_machine->setScrubber(m_scrubber.get());
        // Opened to be edited, the timeline waits for Play: the user starts
        // it from the transport, as with any other.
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
    dropSceneStrategy();
}

void SimulationController::interruptProjectSimulation()
{
    if (!isProjectStrategyCurrent())
        return;
    m_snapshot = m_machine->snapshot();
    m_waitingSince.reset();
    // After a Stop (whose end of the mode brings this here) there is
    // nothing more to stop: the engine is not told twice.
    if (!m_machine->isStopped()) {
        const bool playing = m_machine->state() == SimulatorStateMachine::Playing;
        m_keeper.keep();
        m_machine->stop(false);
        // The site's time goes on while the editor is open (the panels show
        // it); a paused simulation's stands still.
        if (playing) {
            m_clock.start();
            m_waitingSince = m_clock.now();
        }
    }
}

SimulationController::State SimulationController::takeSnapshot()
{
    m_snapshot = m_machine->snapshot();
    return state();
}

QDateTime SimulationController::siteTime(const QDateTime& utc) const
{
    // The site's clock as the schedule reads it: the project's own offset and
    // daylight-saving rule, read afresh so that a moved site counts at once;
    // without a project or a location, this computer's clock.
    AstronomicalEventCalculator site;
    if (m_projectActive) {
        try {
            configureAstronomicalCalculator(site, 0);
        } catch (const Archive::archive_exception&) {
            site.clearLocation();
        }
    }
    return site.toLocalTime(utc);
}

void SimulationController::onProjectActivated()
{
    m_projectActive = true;
    m_clock.reset();
    switchToProjectStrategy();
}

void SimulationController::onProjectDeactivated()
{
    // The playback thread has been joined: the strategy's engine calls would
    // act on the unloaded engine, so only the clock and the state end here.
    if (!m_machine->isStopped() && isProjectStrategyCurrent())
        m_projectStrategy->abandon();
    m_machine->setState(SimulatorStateMachine::Stopped);
    m_machine->detach();
    // Nothing to play until the next project attaches its strategy.
    m_current = nullptr;
    m_sceneStrategy.reset();
    m_projectActive = false;
    setStopNote({});
    // A simulation waiting for the editor had its clock running.
    m_clock.stop();
    m_clock.reset();
    m_snapshot.reset();
    m_waitingSince.reset();
    m_keeper.forget();
}
