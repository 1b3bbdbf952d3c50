/*
 * Checks the mode machine without the engine, from its parts up to whole sessions. The first tests
 * take the event numbers, the stack of entered modes and the observable title and tip on their
 * own. The rest start a real machine, post events or call its methods, flush the queue, and then
 * read which states are active, what lies on the stack and which help contexts are open. Nothing
 * paints or edits here, so a test itself posts the events with which a tool would report back. The
 * flush matters throughout: a posted event has no effect before it.
 */
#include "appengine/services/activate_circle_fixture_array_painter_event.h"
#include "appengine/services/activate_fixture_array_painter_event.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/activate_fixture_sampler_editor_event.h"
#include "appengine/services/activate_freeform_space_painter_event.h"
#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/activate_scene_painter_event.h"
#include "appengine/services/activate_space_editor_event.h"
#include "appengine/services/activate_station_painter_event.h"
#include "appengine/services/activate_timeline_element_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/ending_fixture_array_painter_event.h"
#include "appengine/services/exit_current_mode_event.h"
#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/move_scenes_state.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/start_moving_scenes_event.h"
#include "appengine/services/switch_context_event.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/services/vesko_state_stack.h"
#include "appengine/services/vesko_state_text.h"
#include "application/look_test_support.h"
#include "helpers/help_center.h"
#include "pellin_widgets/pellin_state.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace ModesTestFile {

TEST(ModeEvents, TwoInstantiationsNeverShareATypeAndAskingTwiceGivesTheSame)
{
    // The order counts: the checks below refer to entries 0 and 2 by index.
    const std::vector<int> types = {
        VeskoStateChangeEvent<OpenProjectName>::type(), VeskoStateChangeEvent<CloseProjectName>::type(),
        VeskoStateChangeEvent<ExitCurrentModeName>::type(), VeskoStateChangeEvent<ActivateSpacePainterName>::type(),
        VeskoStateChangeEvent<DeactivateSpacePainterName>::type(), ExitPainterEvent::type(),
        ActivateFixturePainterEvent::type(), DeactivateFixturePainterEvent::type()};
    // A set drops duplicates, so two events sharing a number would make it smaller than the list.
    // Such events would set off each other's transitions.
    EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), types.size());
    for (int type : types) {
        // Numbers below QEvent::User belong to Qt itself, and one above MaxUser is not a valid
        // custom type.
        EXPECT_GE(type, int(QEvent::User));
        EXPECT_LE(type, int(QEvent::MaxUser));
    }
    // Asking again must give the number from the first call; a new number on each call would leave
    // transitions waiting for an event that never comes.
    EXPECT_EQ(VeskoStateChangeEvent<OpenProjectName>::type(), types[0]);
    EXPECT_EQ(int(ExitCurrentModeEvent::type()), types[2]);
    // A concrete event carries its instantiation's number.
    EXPECT_EQ(ExitPainterEvent().type(), ExitPainterEvent::type());
}

TEST(VeskoStateStack, RemovingAnAbsentStateStillTellsItsListenersAndKeepsTheOrder)
{
    // Never started; it only serves as the states' parent. It is declared before them so that they
    // are destroyed first and detach themselves, since a parent deletes the children it still has
    // and these live on the stack.
    QStateMachine machine;
    VeskoStateStack stack;
    ProjectSimulationState first(stack, QStringLiteral("a"), &machine);
    FreeformSpacePainterState second(stack, QStringLiteral("b"), &machine);
    QSignalSpy changed(&stack, &VeskoStateStack::stateChanged);
    EXPECT_EQ(stack.top(), nullptr);
    stack.push(&first);
    stack.push(&second);
    // A state already present is pushed again, and listeners are told this time too, which makes
    // three signals for three pushes.
    stack.push(&first);
    EXPECT_EQ(changed.count(), 3);
    stack.remove(&first);
    // One removal is enough although the state was pushed twice: nothing of it is left and the
    // other state keeps its place.
    EXPECT_EQ(stack.states(), std::vector<VeskoState*>{&second});
    EXPECT_EQ(changed.count(), 4);
    stack.remove(&first);
    EXPECT_EQ(stack.states(), std::vector<VeskoState*>{&second});
    // The second removal finds nothing to take out and still signals, so a listener must not read
    // the signal as proof that the stack differs.
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(stack.top(), &second);
}

TEST(VeskoStateText, SettingTheTextThatIsThereTellsNobody)
{
    VeskoStateText text;
    QSignalSpy titles(&text, &VeskoStateText::titleTextChanged);
    QSignalSpy tips(&text, &VeskoStateText::tipTextChanged);
    text.setTitleText(QStringLiteral("Painting"));
    text.setTitleText(QStringLiteral("Painting"));
    // The tip starts out empty, so setting an empty one is no change. Of the three calls on the
    // tip only the first "Tip" signals.
    text.setTipText(QString());
    text.setTipText(QStringLiteral("Tip"));
    text.setTipText(QStringLiteral("Tip"));
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(tips.count(), 1);
    // The signal carries the new title as its first argument.
    EXPECT_EQ(titles.at(0).at(0).toString(), "Painting");
    EXPECT_EQ(text.tipText(), "Tip");
}

// A started and flushed machine as the engine has it, with the real help
// centre's context stack.
class Modes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The help centre is handed over before the start, so it is in place when the first state
        // is entered.
        machine.services().helpContexts = &help;
        machine.start();
        // start() only schedules the entry into the initial state; without the flush no state
        // would be active yet.
        flushStateMachineEvents(&machine);
    }
    // The machine takes ownership of the event and deletes it, so it must come from new and must
    // not be used afterwards.
    void post(QEvent* event)
    {
        machine.postEvent(event);
        flushStateMachineEvents(&machine);
    }
    void open()
    {
        machine.openProject();
        flushStateMachineEvents(&machine);
    }
    // Also the states the machine does not expose.
    bool active(const char* name) const
    {
        // The search goes through all descendants, so nested states are found by name as well. An
        // unknown name fails the test and does not merely count as inactive; otherwise a misspelt
        // name would satisfy every EXPECT_FALSE.
        const auto* state = machine.findChild<QAbstractState*>(QString::fromLatin1(name));
        EXPECT_NE(state, nullptr) << name;
        return state && state->active();
    }
    // From the bottom of the stack to its top: the last name is the mode whose texts are on show.
    std::vector<QString> stackNames() const
    {
        std::vector<QString> names;
        for (VeskoState* state : machine.stateStack().states())
            names.push_back(state->objectName());
        return names;
    }
    // The names of all active states, parents and parallel regions included. States without a name
    // are left out.
    std::vector<QString> activeNames() const
    {
        std::vector<QString> names;
        for (QAbstractState* state : machine.configuration())
            if (!state->objectName().isEmpty())
                names.push_back(state->objectName());
        // The configuration is a set without a fixed order, so the names are sorted; expected
        // lists have to be written alphabetically.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before the machine, which holds a pointer to it, and therefore destroyed after it.
    HelpCenter help{QString()};
    VeskoStateMachine machine;
};

TEST_F(Modes, AFreshMachineHasNoProjectAndEscapeChangesNothing)
{
    EXPECT_EQ(activeNames(), std::vector<QString>{"ProjectClosed"});
    EXPECT_TRUE(machine.stateStack().states().empty());
    // Escape is tried both ways, through the machine's method and as a bare event, because the
    // method may do work of its own before posting.
    machine.exitCurrentMode();
    flushStateMachineEvents(&machine);
    post(new ExitCurrentModeEvent);
    EXPECT_EQ(activeNames(), std::vector<QString>{"ProjectClosed"});
}

TEST_F(Modes, AnOpenProjectSelectsWithTheSimulationAndSpaceEditingIdle)
{
    open();
    // Several states are active at once because selecting, the simulation and space editing run
    // side by side, each with its own current state. The idle ones do not enter the stack, which
    // is therefore empty.
    EXPECT_EQ(activeNames(), (std::vector<QString>{"Arrange", "ProjectOpen", "ProjectSimulation",
                                                   "ProjectSimulationIdle", "Select", "SpaceEdit", "SpaceEditIdle"}));
    EXPECT_TRUE(machine.stateStack().states().empty());
    // Only the single fixture painter starts an array: discarded here.
    post(new ActivateFixtureArrayPainterEvent);
    EXPECT_EQ(machine.currentStateName(), "Select");
}

TEST_F(Modes, EscapeLeavesThePainterFirstAndTheSimulationSecond)
{
    open();
    post(new ActivateProjectSimulationEvent);
    post(new ActivateFixturePainterEvent);
    EXPECT_TRUE(active("ProjectSimulationActive"));
    EXPECT_TRUE(active("SingleFixturePainter"));
    // The simulation was entered first and lies at the bottom. The painter appears once, under its
    // outer name, although its inner state SingleFixturePainter is active too.
    EXPECT_EQ(stackNames(), (std::vector<QString>{"ProjectSimulationActive", "FixturePainter"}));
    // Each Escape ends one mode: the first takes the painter and leaves the simulation running,
    // the second finds no painter and ends the simulation.
    machine.exitCurrentMode();
    flushStateMachineEvents(&machine);
    EXPECT_EQ(machine.currentStateName(), "Select");
    EXPECT_TRUE(active("ProjectSimulationActive"));
    machine.exitCurrentMode();
    flushStateMachineEvents(&machine);
    EXPECT_FALSE(active("ProjectSimulationActive"));
    EXPECT_TRUE(active("ProjectSimulationIdle"));
    EXPECT_TRUE(machine.stateStack().states().empty());
}

TEST_F(Modes, PaintersThatEndTheSimulationDoSoInTheSameStep)
{
    // A painter, the event that starts it, and whether starting it must stop a running simulation.
    // Only the fixture painter lets the simulation go on.
    struct Case
    {
        const char* painter;
        // Makes a new event on each call, since the machine deletes what it is given. The space
        // painter's row builds a plain QEvent with the right number, as transitions go by the
        // type.
        std::function<QEvent*()> activate;
        bool endsSimulation;
    };
    const std::vector<Case> cases = {
        {"FixturePainter", [] { return new ActivateFixturePainterEvent; }, false},
        {"ScenePainter", [] { return new ActivateScenePainterEvent; }, true},
        {"StationPainter", [] { return new ActivateStationPainterEvent; }, true},
        {"SpacePainter",
         [] { return new QEvent(VeskoStateChangeEvent<ActivateSpacePainterName>::type()); }, true},
    };
    open();
    for (const Case& entry : cases) {
        post(new ActivateProjectSimulationEvent);
        ASSERT_TRUE(active("ProjectSimulationActive"));
        post(entry.activate());
        EXPECT_TRUE(active(entry.painter)) << entry.painter;
        // Read after a single post, so the painter's start and the simulation's end come from the
        // same event.
        EXPECT_EQ(active("ProjectSimulationActive"), !entry.endsSimulation) << entry.painter;
        // Starting the simulation returns the painter to "Select".
        post(new ActivateProjectSimulationEvent);
        // This holds for the fixture painter as well, where the simulation was still running when
        // it was started again.
        EXPECT_EQ(machine.currentStateName(), "Select") << entry.painter;
        // Ends the simulation so that the next row starts from an idle one.
        post(new QEvent(VeskoStateChangeEvent<DeactivateProjectSimulationName>::type()));
    }
}

TEST_F(Modes, TheSceneEditorInterruptsTheSimulationAndItResumesAfterwards)
{
    open();
    post(new ActivateProjectSimulationEvent);
    // Attached once the simulation runs, so the one exit counted is the one the editor causes.
    QSignalSpy simulationExited(machine.projectSimulationActiveState(), &QState::exited);
    post(new ActivateSceneEditorEvent);
    EXPECT_TRUE(active("EditScene"));
    EXPECT_FALSE(active("Arrange"));
    EXPECT_EQ(simulationExited.count(), 1);
    EXPECT_EQ(help.contexts(), QStringList{"scene_editor"});
    post(new DeactivateSceneEditorEvent);
    // No new activation event was posted: leaving the editor brings back the state that was active
    // before it opened.
    EXPECT_TRUE(active("ProjectSimulationActive"));
    EXPECT_EQ(machine.currentStateName(), "Select");
    EXPECT_TRUE(help.contexts().isEmpty());
}

// The close request may ask the user: it runs when Escape is pressed, before
// the event is posted, never inside the machine's step.
TEST_F(Modes, EscapeInTheSceneEditorAsksBeforeTheEventIsPosted)
{
    int asked = 0;
    bool answer = false;
    // Starts true and is combined with && on each call, so one bad moment is remembered even if
    // later calls are fine.
    bool machineIdleWhenAsked = true;
    machine.setSceneEditorCloseRequest([&] {
        ++asked;
        // Nothing is in progress: the Escape has not been posted yet.
        machineIdleWhenAsked = machineIdleWhenAsked && machine.state(QStringLiteral("EditScene"))->active();
        return answer;
    });
    open();
    post(new ActivateSceneEditorEvent);
    machine.exitCurrentMode();
    // Checked before the flush: the question is asked inside exitCurrentMode itself and does not
    // wait for the queue.
    EXPECT_EQ(asked, 1);
    // With the answer false the flush must change nothing.
    flushStateMachineEvents(&machine);
    EXPECT_TRUE(active("EditScene")); // cancelled: the editor stays

    // An Escape posted without asking never closes the editor.
    post(new ExitCurrentModeEvent);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(active("EditScene"));

    // Inner modes leave on Escape without a question.
    post(new ActivateTimelineElementPainterEvent);
    machine.exitCurrentMode();
    flushStateMachineEvents(&machine);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(active("EditScene"));

    // The same key with a yes: the callback runs a second time and the editor closes after the
    // flush.
    answer = true;
    machine.exitCurrentMode();
    flushStateMachineEvents(&machine);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(machineIdleWhenAsked);
    EXPECT_EQ(machine.currentStateName(), "Select");
}

TEST_F(Modes, TheArrayPainterComesBackWithTheShapeItHadWhenLeft)
{
    open();
    post(new ActivateFixturePainterEvent);
    post(new ActivateFixtureArrayPainterEvent);
    EXPECT_TRUE(active("RectangularFixtureArrayPainter"));
    post(new ActivateCircleFixtureArrayPainterEvent);
    EXPECT_TRUE(active("CircularFixtureArrayPainter"));
    machine.exitCurrentMode();
    flushStateMachineEvents(&machine);
    // Leaving an array does not lead straight back to the fixture painter: an in-between state
    // waits until the painting is reported complete. Nothing else does so here, so the test posts
    // that event itself.
    EXPECT_TRUE(active("EndingArrayPainterState"));
    post(new QEvent(VeskoStateChangeEvent<CompleteArrayPaintingName>::type()));
    EXPECT_TRUE(active("SingleFixturePainter"));
    // The same event that gave the rectangle at first now gives the circle, because the painter
    // remembers the shape it was left with.
    post(new ActivateFixtureArrayPainterEvent);
    EXPECT_TRUE(active("CircularFixtureArrayPainter"));
}

TEST_F(Modes, ClosingTheProjectFromAnyModeEndsClosedAndTheNextProjectStartsIdle)
{
    using Events = std::vector<std::function<QEvent*()>>;
    const auto simulate = [] { return new ActivateProjectSimulationEvent; };
    // Each row lists the events that lead from a newly opened project into one mode; the empty row
    // closes the project straight from Select. Some rows start the simulation first, to see that
    // it does not survive the close.
    const std::vector<Events> modes = {
        {},
        {simulate},
        {simulate, [] { return new ActivateFixturePainterEvent; }, [] { return new ActivateFixtureArrayPainterEvent; }},
        {[] { return new QEvent(VeskoStateChangeEvent<ActivateSpacePainterName>::type()); },
         [] { return new ActivateFreeformSpacePainterEvent; }},
        {simulate, [] { return new ActivateSceneEditorEvent; }, [] { return new ActivateTimelineElementPainterEvent; }},
        {[] { return new ActivateSceneEditorEvent; }, [] { return new ActivateFixtureSamplerEditorEvent; }},
        {simulate, [] { return new ActivateFixtureSamplerEditorEvent; }},
        {[] { return new QEvent(VeskoStateChangeEvent<ActivateFixtureOrderEditorName>::type()); }},
        {[] { return new ActivateSpaceEditorEvent; }, [] { return new StartMovingScenesEvent; }},
    };
    // The index is added to each message, so a failure names the row that led to it.
    for (std::size_t index = 0; index < modes.size(); ++index) {
        open();
        for (const auto& event : modes[index])
            post(event());
        // No flush follows: the closed state is read at once, so closeProject must have completed
        // the change when it returns, unlike openProject, whose helper flushes.
        machine.closeProject();
        EXPECT_EQ(activeNames(), std::vector<QString>{"ProjectClosed"}) << index;
        EXPECT_TRUE(machine.stateStack().states().empty()) << index;
        EXPECT_TRUE(help.contexts().isEmpty()) << index;
        // Opened again to show that nothing is carried over. After a row with a running simulation
        // the next project must still start idle, although the scene editor does restore the
        // simulation within one project.
        open();
        EXPECT_TRUE(active("ProjectSimulationIdle")) << index;
        EXPECT_EQ(machine.currentStateName(), "Select") << index;
        machine.closeProject();
    }
}

TEST_F(Modes, AContextSwitchLeavesAnyPainterAndEndsSpaceEditing)
{
    open();
    post(new ActivateSpaceEditorEvent);
    post(new ActivateStationPainterEvent);
    // Starting a painter does not end space editing, so its end further down is the work of the
    // context switch.
    EXPECT_TRUE(active("SpaceEditActive"));
    post(new SwitchContextEvent);
    EXPECT_EQ(machine.currentStateName(), "Select");
    EXPECT_FALSE(active("SpaceEditActive"));
}

TEST_F(Modes, AModeShowsItsTextsAndItsActionsWorkOnlyWhileItIsEntered)
{
    open();
    SpacePainterState* spaces = machine.spacePainterState();
    QAction* finish = spaces->finishAction();
    // The texts can be read before the mode is entered, while its action stays disabled until
    // then.
    EXPECT_FALSE(finish->isEnabled());
    EXPECT_EQ(spaces->stateText().titleText(), "Painting spaces...");
    EXPECT_EQ(spaces->stateText().tipText(), "Click to start a freeform space. Click and drag to create a "
                                             "rectangular space. Or move the cursor with the arrow keys and press "
                                             "Return to start there. Press Escape to finish.");
    post(new QEvent(VeskoStateChangeEvent<ActivateSpacePainterName>::type()));
    EXPECT_TRUE(finish->isEnabled());
    post(new ActivateFreeformSpacePainterEvent);
    // Unlike the single fixture painter, the freeform painter has a stack entry of its own above
    // the outer one, and so its title is the one on show.
    EXPECT_EQ(stackNames(), (std::vector<QString>{"SpacePainter", "FreeformSpacePainter"}));
    EXPECT_EQ(machine.stateStack().top()->stateText().titleText(), "Painting freeform space...");
    // The freeform cancel button leaves the outline only.
    machine.freeformSpacePainterState()->cancelAction()->trigger();
    flushStateMachineEvents(&machine);
    // The space painter itself goes on; only its inner mode has ended, and another space could be
    // started.
    EXPECT_TRUE(active("SpacePainterIdle"));
    // Triggering the action posts like Escape does, so its effect shows only after the flush.
    finish->trigger();
    flushStateMachineEvents(&machine);
    EXPECT_EQ(machine.currentStateName(), "Select");
    EXPECT_FALSE(finish->isEnabled());

    // The tool bar names each action's button after the action.
    QToolBar bar;
    spaces->addActionsTo(&bar);
    EXPECT_EQ(bar.widgetForAction(finish)->objectName(), "finishAction");
    // These two modes were never entered here, yet their texts are already filled in.
    EXPECT_EQ(machine.moveScenesState()->stateText().tipText(), "Hold Alt to create a copy. Press Escape to cancel.");
    EXPECT_EQ(machine.timelineElementPainterState()->stateText().titleText(), "Painting timeline elements...");
}

TEST_F(Modes, TipsAreRebuiltAfterALanguageChange)
{
    VeskoStateText& text = machine.moveScenesState()->stateText();
    // The texts are emptied first because setting an equal text signals nothing, and with the
    // language unchanged a rebuild would otherwise leave no trace. The spy is attached afterwards,
    // so it counts the rebuild alone.
    text.setTipText(QString());
    text.setTitleText(QString());
    QSignalSpy tips(&text, &VeskoStateText::tipTextChanged);
    machine.retranslate();
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(text.titleText(), "Move scenes");
    EXPECT_EQ(text.tipText(), "Hold Alt to create a copy. Press Escape to cancel.");
    // Icons resolve through the theme's search paths: the test sets them up
    // itself rather than relying on a test before it.
    LookTest::ThemeFixture look;
    look.theme_->applyTheme();
    // The icons are fetched again only after the theme is applied, because that is when its search
    // paths can resolve them.
    machine.refreshIcons();
    EXPECT_FALSE(machine.spacePainterState()->finishAction()->icon().isNull());
}

} // namespace ModesTestFile
