/*
 * Builds the whole tree of user-interface modes in the constructor and then moves between them on
 * posted events. While a project is open, exactly one of Arrange, the scene editor, the space
 * sampler editor and the fixture order editor is entered; Arrange runs three regions side by side:
 * the editing mode, the simulation and space editing. An event is tried on the innermost active
 * state before its parents, so a nested mode can take Escape before the mode around it does. The
 * create functions share member pointers and depend on their order, because later ones link to
 * states made by earlier ones.
 */
#include "appengine/services/vesko_state_machine.h"

#include "appengine/services/close_project_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/services/exit_current_mode_event.h"
#include "appengine/services/modes/fixture_array_painter_state.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/modes/fixture_sampler_editor_state.h"
#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/move_fixtures_state.h"
#include "appengine/services/modes/move_scenes_state.h"
#include "appengine/services/modes/move_stations_state.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/open_project_event.h"
#include "appengine/services/vesko_state_change_event.h"
#include "pellin_widgets/active_sibling_event_transition.h"
#include "pellin_widgets/confirmed_event_transition.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/state_machine_event_transition.h"

#include <QCoreApplication>
#include <QHistoryState>

#include <utility>

namespace {
// The number is registered on the first call for a name, so building the machine registers the
// events it links, and an event posted later under that name carries the same number.
template <const char* Name>
int on()
{
    return VeskoStateChangeEvent<Name>::type();
}
} // namespace

VeskoStateMachine::VeskoStateMachine(QObject* parent)
    : QStateMachine(parent)
{
    setObjectName(QStringLiteral("VeskoStateMachine"));
    createProjectStates();
    createSimulationStates();
    createSpaceEditStates();
    // A project opens selecting, with the simulation and space editing idle,
    // whatever the history of the previous project holds: a simulation left
    // running when its project closed from the scene editor (where ending
    // the simulation cannot reach it) does not resume in the next project.
    auto* opening = new StateMachineEventTransition(on<OpenProjectName>());
    // One target for each of Arrange's three regions. Naming the idle state enters it directly
    // instead of through the region's initial state, which for the simulation is a history state.
    // All three pointers must be set by now, so the simulation and space-edit states are created
    // first.
    opening->setTargetStates({m_select, m_projectSimulationIdle, m_spaceEditIdle});
    m_projectClosed->addTransition(opening);
    createFixturePainterStates();
    m_scenePainter = named(new ScenePainterState(m_services, m_stack, QStringLiteral("ScenePainter"), m_painter));
    link(m_select, on<ActivateScenePainterName>(), m_scenePainter);
    link(m_scenePainter, on<DeactivateScenePainterName>(), m_select);
    createSceneEditorStates();
    createSpacePainterStates();
    createEditorStates();
    // A yes that no Escape has used up is dropped when the editor is left another way, such as by
    // closing the project; otherwise the next editing session could close without asking.
    connect(m_sceneEditor, &QState::exited, this, [this] { m_closeAgreed = false; });
}

VeskoStateMachine::~VeskoStateMachine() = default;

// Registers the state under its object name for state() to find. The first state of a name keeps
// the entry, so a second one with the same name would work in the machine but could not be looked
// up.
template <class State>
State* VeskoStateMachine::named(State* state)
{
    m_byName.emplace(state->objectName(), state);
    return state;
}

// addTransition() gives the transition to the source state, so nothing here has to delete it.
void VeskoStateMachine::link(QState* source, int eventType, QAbstractState* target)
{
    auto* transition = new StateMachineEventTransition(eventType);
    transition->setTargetState(target);
    source->addTransition(transition);
}

void VeskoStateMachine::createProjectStates()
{
    m_projectClosed = named(new PellinState(QStringLiteral("ProjectClosed"), this));
    m_projectOpen = named(new PellinState(QStringLiteral("ProjectOpen"), this));
    setInitialState(m_projectClosed);

    link(m_projectOpen, on<CloseProjectName>(), m_projectClosed);

    m_arrange = named(new PellinState(QStringLiteral("Arrange"), QState::ParallelStates, m_projectOpen));
    m_projectOpen->setInitialState(m_arrange);
    // Must stay a plain QState: currentStateName() skips leaves whose region is a PellinState
    // directly under Arrange, and would skip Select and the move modes too if this region were
    // one.
    auto* editing = new QState(m_arrange);
    m_select = named(new PellinState(QStringLiteral("Select"), editing));
    editing->setInitialState(m_select);
    // Has no initial state, so transitions have to target a painter inside it; entering Painter by
    // itself would put the machine in error.
    m_painter = named(new PellinState(QStringLiteral("Painter"), editing));
    // ActivateProjectSimulation is taken in two regions at once: with ScenePainter open, this link
    // returns editing to Select while the simulation region goes from idle to active.
    for (int type : {on<ExitPainterName>(), on<ExitCurrentModeName>(), on<SwitchContextName>(),
                     on<ActivateProjectSimulationName>()})
        link(m_painter, type, m_select);
    createMoveStates(editing);
}

void VeskoStateMachine::createMoveStates(QState* editing)
{
    // Moves start from Select only, and no Escape link is made for them here; the matching finish
    // event leads back to Select.
    m_moveFixtures = named(new MoveFixturesState(m_stack, QStringLiteral("MoveFixtures"), editing));
    m_moveScenes = named(new MoveScenesState(m_stack, QStringLiteral("MoveScenes"), editing));
    m_moveStations = named(new MoveStationsState(m_stack, QStringLiteral("MoveStations"), editing));
    link(m_select, on<StartMovingFixturesName>(), m_moveFixtures);
    link(m_moveFixtures, on<FinishMovingFixturesName>(), m_select);
    link(m_select, on<StartMovingScenesName>(), m_moveScenes);
    link(m_moveScenes, on<FinishMovingScenesName>(), m_select);
    link(m_select, on<StartMovingStationsName>(), m_moveStations);
    link(m_moveStations, on<FinishMovingStationsName>(), m_select);
}

void VeskoStateMachine::createSimulationStates()
{
    auto* simulation = new PellinState(QStringLiteral("ProjectSimulation"), m_arrange);
    auto* idle = new PellinState(QStringLiteral("ProjectSimulationIdle"), simulation);
    m_projectSimulationIdle = idle;
    // Arrange is left for the scene editor and the other full editors, and the history brings the
    // region back as it was: a simulation active when the scene editor opens is active again when
    // it closes. The default applies while nothing has been recorded yet.
    auto* history = new QHistoryState(QHistoryState::ShallowHistory, simulation);
    history->setDefaultState(idle);
    simulation->setInitialState(history);
    m_projectSimulationActive = named(
        new ProjectSimulationState(m_stack, QStringLiteral("ProjectSimulationActive"), simulation));
    link(idle, on<ActivateProjectSimulationName>(), m_projectSimulationActive);
    // Starting one of these three painters from Select ends the simulation through the same event.
    // ActivateFixturePainter has no link here, so the simulation stays active while fixtures are
    // painted.
    for (int type : {on<DeactivateProjectSimulationName>(), on<ActivateStationPainterName>(),
                     on<ActivateScenePainterName>(), on<ActivateSpacePainterName>()})
        link(m_projectSimulationActive, type, idle);
    // Escape ends the simulation only once the editing region has nothing
    // left to leave.
    auto* escape = new ActiveSiblingEventTransition(on<ExitCurrentModeName>(), m_select);
    // With the simulation active beside SingleFixturePainter, the first Escape returns editing to
    // Select and the second, finding Select active, ends the simulation.
    escape->setTargetState(idle);
    m_projectSimulationActive->addTransition(escape);
}

void VeskoStateMachine::createFixturePainterStates()
{
    m_fixturePainter = named(new FixturePainterState(m_services, m_stack, QStringLiteral("FixturePainter"), m_painter));
    m_singleFixturePainter = named(new PellinState(QStringLiteral("SingleFixturePainter"), m_fixturePainter));
    m_fixturePainter->setInitialState(m_singleFixturePainter);
    m_fixtureArrayPainter = named(
        new FixtureArrayPainterState(m_services, m_stack, QStringLiteral("FixtureArrayPainter"), m_fixturePainter));
    m_rectangularFixtureArrayPainter =
        named(new PellinState(QStringLiteral("RectangularFixtureArrayPainter"), m_fixtureArrayPainter));
    m_circularFixtureArrayPainter =
        named(new PellinState(QStringLiteral("CircularFixtureArrayPainter"), m_fixtureArrayPainter));
    // Reopening the array painter brings back the shape used last; the rectangle applies the first
    // time.
    auto* shape = new QHistoryState(QHistoryState::ShallowHistory, m_fixtureArrayPainter);
    shape->setDefaultState(m_rectangularFixtureArrayPainter);
    m_fixtureArrayPainter->setInitialState(shape);
    m_endingArrayPainter = named(new PellinState(QStringLiteral("EndingArrayPainterState"), m_fixturePainter));

    link(m_select, on<ActivateFixturePainterName>(), m_fixturePainter);
    link(m_fixturePainter, on<DeactivateFixturePainterName>(), m_select);
    link(m_singleFixturePainter, on<ActivateFixtureArrayPainterName>(), m_fixtureArrayPainter);
    link(m_fixtureArrayPainter, on<CommitAndCompleteFixtureArrayPainterName>(), m_singleFixturePainter);
    link(m_fixtureArrayPainter, on<EndingFixtureArrayPainterName>(), m_endingArrayPainter);
    // Escape does not drop straight to the single painter: it waits in EndingArrayPainterState
    // until CompleteArrayPainting arrives, whereas the commit event goes there directly. A further
    // Escape in the ending state has no link of its own and falls through to Painter, which
    // returns to Select.
    link(m_fixtureArrayPainter, on<ExitCurrentModeName>(), m_endingArrayPainter);
    link(m_endingArrayPainter, on<CompleteArrayPaintingName>(), m_singleFixturePainter);
    // Both shapes are children of the array painter, so changing shape neither leaves nor
    // re-enters it and its tool actions stay enabled.
    link(m_circularFixtureArrayPainter, on<ActivateRectangleFixtureArrayPainterName>(),
         m_rectangularFixtureArrayPainter);
    link(m_rectangularFixtureArrayPainter, on<ActivateCircleFixtureArrayPainterName>(),
         m_circularFixtureArrayPainter);
}

void VeskoStateMachine::createSceneEditorStates()
{
    // A sibling of Arrange, so opening it leaves all three regions. Like Painter it has no initial
    // state, and it is entered through EditScene.
    m_sceneEditor = named(new SceneEditorState(m_services, m_stack, QStringLiteral("SceneEditor"), m_projectOpen));
    m_editScene = named(new PellinState(QStringLiteral("EditScene"), m_sceneEditor));
    m_timelineElementPainter = named(
        new TimelineElementPainterState(m_stack, QStringLiteral("TimelineElementPainter"), m_sceneEditor));
    m_editSceneFixtureSampler = named(
        new FixtureSamplerEditorState(m_services, m_stack, QStringLiteral("EditSceneFixtureSampler"), m_sceneEditor));

    link(m_arrange, on<ActivateSceneEditorName>(), m_editScene);
    // Returning to Arrange starts the editing region at Select, whichever mode was active when the
    // editor opened.
    link(m_sceneEditor, on<DeactivateSceneEditorName>(), m_arrange);
    // The exchange spends the agreement as it reads it, so one yes lets one Escape through.
    // DeactivateSceneEditor above closes without this check.
    auto* escape = new ConfirmedEventTransition(on<ExitCurrentModeName>(),
                                                [this] { return std::exchange(m_closeAgreed, false); });
    escape->setTargetState(m_arrange);
    m_sceneEditor->addTransition(escape);
    link(m_editScene, on<ActivateTimelineElementPainterName>(), m_timelineElementPainter);
    link(m_timelineElementPainter, on<DeactivateTimelineElementPainterName>(), m_editScene);
    link(m_timelineElementPainter, on<ActivateSceneEditorName>(), m_editScene);
    // Taken before the editor's own Escape transition, so leaving the element painter or the
    // sampler returns to EditScene without a question.
    link(m_timelineElementPainter, on<ExitCurrentModeName>(), m_editScene);
    link(m_editScene, on<ActivateFixtureSamplerEditorName>(), m_editSceneFixtureSampler);
    link(m_editSceneFixtureSampler, on<DeactivateFixtureSamplerEditorName>(), m_editScene);
    link(m_editSceneFixtureSampler, on<ExitCurrentModeName>(), m_editScene);
}

void VeskoStateMachine::createSpacePainterStates()
{
    m_spacePainter = named(new SpacePainterState(m_services, m_stack, QStringLiteral("SpacePainter"), m_painter));
    m_spacePainterIdle = named(new PellinState(QStringLiteral("SpacePainterIdle"), m_spacePainter));
    m_spacePainter->setInitialState(m_spacePainterIdle);
    m_rectangleSpacePainter = named(new PellinState(QStringLiteral("RectangleSpacePainter"), m_spacePainter));
    m_freeformSpacePainter =
        named(new FreeformSpacePainterState(m_stack, QStringLiteral("FreeformSpacePainter"), m_spacePainter));

    link(m_select, on<ActivateSpacePainterName>(), m_spacePainter);
    link(m_spacePainter, on<DeactivateSpacePainterName>(), m_select);
    // The two shapes have no link to each other: going from rectangle to freeform passes through
    // idle, by ResetSpacePainter or Escape. Escape from a shape therefore stops at idle, and a
    // second one reaches Select.
    link(m_spacePainterIdle, on<ActivateRectangleSpacePainterName>(), m_rectangleSpacePainter);
    link(m_rectangleSpacePainter, on<ResetSpacePainterName>(), m_spacePainterIdle);
    link(m_rectangleSpacePainter, on<ExitCurrentModeName>(), m_spacePainterIdle);
    link(m_spacePainterIdle, on<ActivateFreeformSpacePainterName>(), m_freeformSpacePainter);
    link(m_freeformSpacePainter, on<ResetSpacePainterName>(), m_spacePainterIdle);
    link(m_freeformSpacePainter, on<ExitCurrentModeName>(), m_spacePainterIdle);
}

void VeskoStateMachine::createSpaceEditStates()
{
    auto* spaceEdit = new PellinState(QStringLiteral("SpaceEdit"), m_arrange);
    auto* idle = new PellinState(QStringLiteral("SpaceEditIdle"), spaceEdit);
    m_spaceEditIdle = idle;
    // No history here, unlike the simulation: space editing is idle again whenever Arrange is
    // re-entered.
    spaceEdit->setInitialState(idle);
    m_spaceEditActive = named(new PellinState(QStringLiteral("SpaceEditActive"), spaceEdit));
    link(idle, on<ActivateSpaceEditorName>(), m_spaceEditActive);
    link(m_spaceEditActive, on<DeactivateSpaceEditorName>(), idle);
    // The same event also takes an open painter back to Select in the editing region.
    link(m_spaceEditActive, on<SwitchContextName>(), idle);
}

void VeskoStateMachine::createEditorStates()
{
    m_editSpaceFixtureSampler = named(
        new FixtureSamplerEditorState(m_services, m_stack, QStringLiteral("EditSpaceFixtureSampler"), m_projectOpen));
    // The same event opens a different sampler from EditScene; which one depends on the active
    // state, as Arrange and the scene editor are never active together. Being linked on Arrange,
    // this works from any editing mode, but the way back leads to Select.
    link(m_arrange, on<ActivateFixtureSamplerEditorName>(), m_editSpaceFixtureSampler);
    link(m_editSpaceFixtureSampler, on<DeactivateFixtureSamplerEditorName>(), m_arrange);
    link(m_editSpaceFixtureSampler, on<ExitCurrentModeName>(), m_arrange);

    m_stationPainter =
        named(new StationPainterState(m_services, m_stack, QStringLiteral("StationPainter"), m_painter));
    link(m_select, on<ActivateStationPainterName>(), m_stationPainter);
    link(m_stationPainter, on<DeactivateStationPainterName>(), m_select);

    m_editFixtureOrder = named(new FixtureOrderState(m_services, m_stack, QStringLiteral("EditFixtureOrder"), m_projectOpen));
    link(m_arrange, on<ActivateFixtureOrderEditorName>(), m_editFixtureOrder);
    link(m_editFixtureOrder, on<DeactivateFixtureOrderEditorName>(), m_arrange);
    link(m_editFixtureOrder, on<ExitCurrentModeName>(), m_arrange);
}

// Null for an unknown name, and also for states not passed through named(), such as
// ProjectSimulationIdle and SpaceEditIdle.
PellinState* VeskoStateMachine::state(const QString& name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

// The active set has no useful order, so the loop filters until one leaf is left. With Select,
// ProjectSimulationActive and SpaceEditIdle active, the last two are skipped because their parents
// are PellinStates directly under Arrange, and "Select" is returned.
QString VeskoStateMachine::currentStateName() const
{
    for (QAbstractState* active : configuration()) {
        auto* state = qobject_cast<PellinState*>(active);
        // Only leaves count: a state with child states is a container. History states are not
        // QStates and do not make their parent one.
        if (!state || !state->findChildren<QState*>(Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        // The simulation and space-edit regions run beside the mode.
        QObject* region = state->parent();
        if (qobject_cast<PellinState*>(region) && region->parent() == m_arrange)
            continue;
        return state->objectName();
    }
    // Reached when no state is active, for example before the machine has started.
    return {};
}

// Only queues the event; the project states are entered once the event loop runs the machine, not
// before this returns.
void VeskoStateMachine::openProject()
{
    postEvent(new OpenProjectEvent);
}

void VeskoStateMachine::closeProject()
{
    // Events are taken in posting order, so from Arrange the simulation is idle before the project
    // closes, and idle is what its history records.
    postEvent(new DeactivateProjectSimulationEvent);
    postEvent(new CloseProjectEvent);
    flushStateMachineEvents(this);
}

// A yes still waiting to be used is not asked for again, so two quick calls before the machine
// runs show one question. Without a request callback the answer counts as no and the scene editor
// stays open.
void VeskoStateMachine::exitCurrentMode()
{
    // Escape reaches the scene editor's own transition only from "EditScene";
    // the question runs here, outside the machine's step.
    if (m_editScene->active() && !m_closeAgreed)
        m_closeAgreed = m_closeRequest && m_closeRequest();
    // Posted even after a no, since the other modes take the same event; only the scene editor's
    // own transition depends on the answer.
    postEvent(new ExitCurrentModeEvent);
}

// Kept by hand: a mode missing from this list keeps its old texts when the language changes.
std::vector<VeskoState*> VeskoStateMachine::retranslated() const
{
    return {m_editFixtureOrder, m_editSceneFixtureSampler, m_editSpaceFixtureSampler, m_fixtureArrayPainter,
            m_fixturePainter, m_freeformSpacePainter, m_moveScenes, m_moveStations, m_projectSimulationActive,
            m_sceneEditor, m_scenePainter, m_spacePainter, m_stationPainter, m_timelineElementPainter};
}

void VeskoStateMachine::retranslate()
{
    for (VeskoState* mode : retranslated())
        mode->retranslate();
}

void VeskoStateMachine::refreshIcons()
{
    // The list type is spelled out because the pointers are of different classes and are converted
    // to the shared base here.
    for (CommittableState* mode : std::initializer_list<CommittableState*>{
             m_editFixtureOrder, m_editSceneFixtureSampler, m_editSpaceFixtureSampler, m_fixtureArrayPainter,
             m_sceneEditor})
        mode->refreshIcons();
    for (FinishableState* mode : std::initializer_list<FinishableState*>{
             m_fixturePainter, m_projectSimulationActive, m_scenePainter, m_spacePainter, m_stationPainter,
             m_timelineElementPainter})
        mode->refreshIcons();
    m_freeformSpacePainter->refreshIcons();
}

// A running state machine handles posted events in a call queued to itself, which arrives as a
// MetaCall event. Delivering it now makes the transitions happen before this returns; other queued
// calls waiting for the same object run as well.
void flushStateMachineEvents(QObject* object)
{
    QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
}
