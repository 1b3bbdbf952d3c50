#pragma once

// The desktop simulation: which strategy the transport commands drive (the
// whole project, or the scene the scene editor shows), the simulated clock of
// the project simulation, and a project simulation interrupted by the scene
// editor, kept to be taken up again. The playback engine does not tick
// after a project opens until a simulation starts, and stops ticking when it
// ends.

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulator_actions.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

class ProjectSimulatorStrategy;
class SimulatorStrategy;
class TimeCursor;
class VeskoStateMachine;

class SimulationController : public QObject
{
    Q_OBJECT

public:
    enum class State { Stopped, Playing, Paused };

    SimulationController(VeskoStateMachine& modes, TimeCursor& timeCursor, QObject* parent = nullptr);
    ~SimulationController() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    SimulatedAbsoluteTime& clock() { return m_clock; }
    // Enabled as the attached simulation offers them: the project's Play,
    // Pause, Forward and Stop, a timeline scene's five, none for a static or
    // dynamic preview.
    SimulatorActions& actions() { return m_actions; }
    State state() const { return m_state; }
    bool isProjectStrategyCurrent() const;
    bool hasStrategy() const { return m_current != nullptr; }
    bool hasKeptSimulation() const { return m_snapshot.has_value(); }
    bool isTicking() const { return m_tickTimer.isActive(); }

    // Transport of the attached strategy; nothing without one.
    void play();
    void pause();
    void stop(bool reset);
    void stopAndReset() { stop(true); }
    void jumpBackward() { jumpBy(-10000); }
    void jumpForward() { jumpBy(10000); }

    // Plays the project when its strategy is attached and nothing plays.
    void startProjectSimulation();
    // Back to the project after a scene preview, taking up an interrupted
    // project simulation where it was.
    void switchToProjectStrategy();
    // Previews the scene the scene editor shows: a static or dynamic one
    // plays at once, a timeline scene when it has elements. A scene that is
    // gone leaves nothing attached.
    void showScene(std::uint32_t sceneId);
    // Previews the scene editor's static scene: the engine ticks at once.
    void previewStaticScene();
    // The timeline the attached preview plays, -1 for none.
    std::int64_t previewedTimeline() const;
    void clearSceneStrategy();
    // Ends the project simulation without releasing what plays, keeping its
    // state to be taken up again.
    void interruptProjectSimulation();

    // The current time at rate 1, then the project strategy.
    void onProjectActivated();
    // The current time at rate 1; nothing kept. The engine's thread is gone
    // by now: nothing more reaches it.
    void onProjectDeactivated();

private:
    struct Snapshot
    {
        State state = State::Stopped;
        std::int64_t position = 0;
    };

    enum class Controls { None, Project, Timeline };

    void detach();
    void setState(State state);
    void setControls(Controls controls);
    void updateActions();
    void updateTickTimer();
    void jumpBy(std::int64_t milliseconds);

    VeskoStateMachine& m_modes;
    TimeCursor& m_timeCursor;
    SimulatorActions m_actions;
    SimulatedAbsoluteTime m_clock;
    std::unique_ptr<ProjectSimulatorStrategy> m_projectStrategy;
    std::unique_ptr<SimulatorStrategy> m_sceneStrategy;
    SimulatorStrategy* m_current = nullptr;
    State m_state = State::Stopped;
    Controls m_controls = Controls::None;
    std::optional<Snapshot> m_snapshot;
    // Mirrors a playing timeline preview onto the time cursor.
    QTimer m_tickTimer;
};
