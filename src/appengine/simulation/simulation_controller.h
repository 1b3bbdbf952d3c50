#pragma once

// The desktop simulation: which strategy the transport commands drive (the
// whole project, or the scene the scene editor shows), the simulated clock of
// the project simulation, and a project simulation interrupted by the scene
// editor, kept to be taken up again: the simulated site time goes on
// meanwhile, and the project comes back where that time has brought it. The playback engine does not tick
// after a project opens until a simulation starts, and stops ticking when it
// ends.

#include "appengine/simulation/project_play_keeper.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_snapshot.h"
#include "appengine/simulation/simulator_actions.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Editor;
class ForceableTimer;
class QEvent;
class ProjectSimulationControls;
class PlaybackEngine;
class ProjectSimulatorStrategy;
class QAction;
class SceneEditor;
class SimulatorEngine;
class SimulatorStateMachine;
class SimulatorStrategy;
class TimeCursor;
class TimelineSimulationControls;
class TimeScrubber;
class VeskoStateMachine;

class SimulationController : public QObject
{
    Q_OBJECT

public:
    enum class State { Stopped, Playing, Paused };
    // The live editor whose look a static scene's preview shows, asked at
    // each preview; none shows an empty look.
    using LiveEditor = std::function<const Editor*()>;

    // On the program's playback engine.
    SimulationController(VeskoStateMachine& modes, TimeCursor& timeCursor, PlaybackEngine& playback,
                         LiveEditor liveEditor, QObject* parent = nullptr);
    // On the given engine calls (a test's recording); what the project
    // plays is kept through the given calls, none keeping nothing.
    SimulationController(VeskoStateMachine& modes, TimeCursor& timeCursor, std::unique_ptr<SimulatorEngine> engine,
                         LiveEditor liveEditor, QObject* parent = nullptr, ProjectPlayKeeper::Engine keeperEngine = {});
    ~SimulationController() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // Previews the scene the scene editor shows, whenever it shows another.
    void followSceneEditor(SceneEditor& editor);
    // Whatever simulation runs stops with a reset when the action is
    // triggered (the helpers that change what the engine plays), and the
    // stop is said in words (stopNote) until the simulation plays again.
    void stopOnTrigger(QAction* action);
    // Why the simulation stopped when the user did not stop it, for the
    // window's status line; empty once it plays again or nothing stopped it.
    QString stopNote() const { return m_stopNote; }

    SimulatedAbsoluteTime& clock() { return m_clock; }
    // Enabled as the attached simulation offers them: the project's Play,
    // Pause, Forward and Stop, a timeline scene's five, none for a static or
    // dynamic preview.
    SimulatorActions& actions() { return m_actions; }
    SimulatorStateMachine& machine() { return *m_machine; }
    SimulatorEngine& engine() { return *m_engine; }
    ForceableTimer& tickTimer() { return *m_tickTimer; }
    TimeScrubber& scrubber() { return *m_scrubber; }
    State state() const;
    bool isProjectStrategyCurrent() const;
    bool hasStrategy() const { return m_current != nullptr; }
    bool hasKeptSimulation() const { return m_snapshot.has_value(); }
    // A playing or paused project simulation waits for the scene editor to
    // close, to be taken up again with what it played.
    bool isProjectSimulationWaiting() const;
    // The engine's news of overrides and space states, from which the
    // overrides a waiting simulation gives back are known.
    void takePlaybackEvent(const QEvent& event);
    const ProjectPlayKeeper& playKeeper() const { return m_keeper; }
    bool isTicking() const;

    // Transport of the attached strategy; nothing without one.
    void play();
    void pause();
    void stop(bool reset);
    void stopAndReset() { stop(true); }
    void jumpBackward();
    void jumpForward();

    // Plays the project when its strategy is attached and nothing plays.
    void startProjectSimulation();
    // Back to the project after a scene preview, taking up an interrupted
    // project simulation where it was.
    void switchToProjectStrategy();
    // Previews the scene the scene editor shows: a static or dynamic one
    // (which have no transport) shows at once; a timeline scene is attached
    // stopped and waits for Play. A scene that is gone leaves nothing attached.
    void showScene(std::int64_t sceneId);
    // Previews the scene editor's static scene: the engine ticks at once.
    void previewStaticScene();
    // The timeline the attached preview plays, -1 for none.
    std::int64_t previewedTimeline() const;
    void clearSceneStrategy();
    // Ends the project simulation without releasing what plays, keeping its
    // state to be taken up again.
    void interruptProjectSimulation();
    // Keeps where the simulation is without stopping it.
    State takeSnapshot();

    // The current time at the project's site at rate 1, then the project
    // strategy.
    void onProjectActivated();
    // This computer's current time at rate 1; nothing kept. The engine's
    // thread is gone by now: nothing more reaches it.
    void onProjectDeactivated();

signals:
    void stopNoteChanged(const QString& note);

private:
    void followModes();
    void stopForHelper();
    void setStopNote(const QString& note);
    // Lets go of the attached strategy and deletes a scene preview.
    void dropSceneStrategy();
    void attachScene(std::unique_ptr<SimulatorStrategy> strategy);
    // The wall-clock reading at the open project's site of a UTC instant.
    QDateTime siteTime(const QDateTime& utc) const;
    // The snapshot moved on by the simulated time run while it waited.
    SimulationSnapshot takeUpSnapshot();

    VeskoStateMachine& m_modes;
    TimeCursor& m_timeCursor;
    std::unique_ptr<SimulatorEngine> m_engine;
    LiveEditor m_liveEditor;
    // Destroyed in reverse order: the clock first, the scene preview last.
    std::unique_ptr<SimulatorStrategy> m_sceneStrategy;
    SimulatorStrategy* m_current = nullptr;
    SimulatorActions m_actions;
    std::unique_ptr<ProjectSimulatorStrategy> m_projectStrategy;
    std::unique_ptr<ProjectSimulationControls> m_projectControls;
    std::unique_ptr<TimelineSimulationControls> m_timelineControls;
    std::unique_ptr<SimulatorStateMachine> m_machine;
    std::unique_ptr<ForceableTimer> m_tickTimer;
    std::unique_ptr<TimeScrubber> m_scrubber;
    std::optional<SimulationSnapshot> m_snapshot;
    // When a playing project simulation began to wait for the scene editor.
    std::optional<SimulatedAbsoluteTime::SteadyTime> m_waitingSince;
    ProjectPlayKeeper m_keeper;
    bool m_projectActive = false;
    QString m_stopNote;
    SimulatedAbsoluteTime m_clock;
};
