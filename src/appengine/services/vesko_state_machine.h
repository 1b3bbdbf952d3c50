#pragma once

// The state machine of the user-interface modes: no project, arranging the
// plan (selecting, moving, the painters) beside the project simulation and
// space editing, the scene editor, the effect-order editor and the space's
// fixture sampler. Modes change only through posted mode events; the plan,
// painters, editors and tool bars follow the states' entered and exited
// signals. Escape leaves the innermost mode only.

#include "appengine/services/modes/mode_state_services.h"
#include "appengine/services/vesko_state_stack.h"

#include <QStateMachine>
#include <QString>

#include <functional>
#include <map>

class CommittableState;
class FixtureArrayPainterState;
class FixtureOrderState;
class FixturePainterState;
class FixtureSamplerEditorState;
class FreeformSpacePainterState;
class MoveFixturesState;
class MoveScenesState;
class MoveStationsState;
class PellinState;
class ProjectSimulationState;
class SceneEditorState;
class ScenePainterState;
class SpacePainterState;
class StationPainterState;
class TimelineElementPainterState;
class VeskoState;

class VeskoStateMachine : public QStateMachine
{
    Q_OBJECT

public:
    // Builds every state and transition; does not start.
    explicit VeskoStateMachine(QObject* parent = nullptr);
    ~VeskoStateMachine() override;

    // Filled in by the engine once the services exist.
    ModeStateServices& services() { return m_services; }
    VeskoStateStack& stateStack() { return m_stack; }
    const VeskoStateStack& stateStack() const { return m_stack; }

    // Null for a name the machine does not expose.
    PellinState* state(const QString& name) const;
    // The name of an innermost active state (the editing region's while
    // arranging); empty before the machine runs.
    QString currentStateName() const;

    void openProject();
    // Ends a simulation first, so that the next project starts idle; handled
    // before the call returns.
    void closeProject();
    // Escape. Where Escape would close the scene editor, the scene editor's
    // close request (which may ask the user) runs now, before the event is
    // posted, never inside the machine's step; a refusal keeps the editor.
    void exitCurrentMode();
    // Commits or discards as the user chose; false keeps the editor open.
    void setSceneEditorCloseRequest(std::function<bool()> request) { m_closeRequest = std::move(request); }

    void retranslate();
    void refreshIcons();

    PellinState* projectClosedState() const { return m_projectClosed; }
    PellinState* projectOpenState() const { return m_projectOpen; }
    PellinState* arrangeState() const { return m_arrange; }
    PellinState* selectState() const { return m_select; }
    PellinState* painterState() const { return m_painter; }
    ProjectSimulationState* projectSimulationActiveState() const { return m_projectSimulationActive; }
    FixtureOrderState* editFixtureOrderState() const { return m_editFixtureOrder; }
    FixturePainterState* fixturePainterState() const { return m_fixturePainter; }
    PellinState* singleFixturePainterState() const { return m_singleFixturePainter; }
    FixtureArrayPainterState* fixtureArrayPainterState() const { return m_fixtureArrayPainter; }
    PellinState* circularFixtureArrayPainterState() const { return m_circularFixtureArrayPainter; }
    PellinState* rectangularFixtureArrayPainterState() const { return m_rectangularFixtureArrayPainter; }
    PellinState* endingArrayPainterState() const { return m_endingArrayPainter; }
    MoveFixturesState* moveFixturesState() const { return m_moveFixtures; }
    ScenePainterState* scenePainterState() const { return m_scenePainter; }
    SceneEditorState* sceneEditorState() const { return m_sceneEditor; }
    PellinState* editSceneState() const { return m_editScene; }
    TimelineElementPainterState* timelineElementPainterState() const { return m_timelineElementPainter; }
    FixtureSamplerEditorState* editSceneFixtureSamplerState() const { return m_editSceneFixtureSampler; }
    MoveScenesState* moveScenesState() const { return m_moveScenes; }
    SpacePainterState* spacePainterState() const { return m_spacePainter; }
    PellinState* spacePainterIdleState() const { return m_spacePainterIdle; }
    FreeformSpacePainterState* freeformSpacePainterState() const { return m_freeformSpacePainter; }
    PellinState* rectangleSpacePainterState() const { return m_rectangleSpacePainter; }
    FixtureSamplerEditorState* editSpaceFixtureSamplerState() const { return m_editSpaceFixtureSampler; }
    PellinState* spaceEditActiveState() const { return m_spaceEditActive; }
    StationPainterState* stationPainterState() const { return m_stationPainter; }
    MoveStationsState* moveStationsState() const { return m_moveStations; }

private:
    void createProjectStates();
    void createMoveStates(QState* editing);
    void createSimulationStates();
    void createFixturePainterStates();
    void createSceneEditorStates();
    void createSpacePainterStates();
    void createSpaceEditStates();
    void createEditorStates();
    template <class State>
    State* named(State* state);
    // A plain transition on the event type from source to target.
    static void link(QState* source, int eventType, QAbstractState* target);
    std::vector<VeskoState*> retranslated() const;

    VeskoStateStack m_stack;
    ModeStateServices m_services;
    std::function<bool()> m_closeRequest;
    // The scene editor's agreement to close, given before an Escape is
    // posted and used by that Escape only.
    bool m_closeAgreed = false;
    std::map<QString, PellinState*> m_byName;

    PellinState* m_projectClosed = nullptr;
    PellinState* m_projectOpen = nullptr;
    PellinState* m_arrange = nullptr;
    PellinState* m_select = nullptr;
    PellinState* m_painter = nullptr;
    ProjectSimulationState* m_projectSimulationActive = nullptr;
    FixtureOrderState* m_editFixtureOrder = nullptr;
    FixturePainterState* m_fixturePainter = nullptr;
    PellinState* m_singleFixturePainter = nullptr;
    FixtureArrayPainterState* m_fixtureArrayPainter = nullptr;
    PellinState* m_circularFixtureArrayPainter = nullptr;
    PellinState* m_rectangularFixtureArrayPainter = nullptr;
    PellinState* m_endingArrayPainter = nullptr;
    MoveFixturesState* m_moveFixtures = nullptr;
    ScenePainterState* m_scenePainter = nullptr;
    SceneEditorState* m_sceneEditor = nullptr;
    PellinState* m_editScene = nullptr;
    TimelineElementPainterState* m_timelineElementPainter = nullptr;
    FixtureSamplerEditorState* m_editSceneFixtureSampler = nullptr;
    MoveScenesState* m_moveScenes = nullptr;
    SpacePainterState* m_spacePainter = nullptr;
    PellinState* m_spacePainterIdle = nullptr;
    FreeformSpacePainterState* m_freeformSpacePainter = nullptr;
    PellinState* m_rectangleSpacePainter = nullptr;
    FixtureSamplerEditorState* m_editSpaceFixtureSampler = nullptr;
    PellinState* m_spaceEditActive = nullptr;
    // Not exposed: the idle states a project opens with.
    PellinState* m_projectSimulationIdle = nullptr;
    PellinState* m_spaceEditIdle = nullptr;
    StationPainterState* m_stationPainter = nullptr;
    MoveStationsState* m_moveStations = nullptr;
};

// Delivers at once the meta-call events queued for the object: a state
// machine handles its posted events through such a call, so afterwards every
// event posted so far has been handled and its transitions taken.
void flushStateMachineEvents(QObject* object);
