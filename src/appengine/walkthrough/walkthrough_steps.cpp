/*
 * Builds the interactive steps for placing fixtures, scenes and spaces and for dragging fixtures
 * onto the patch. A builder finds the widget to point at, creates the step around it, then wires
 * painter signals, state machine signals or an event hook to the step's complete and cancel.
 * Widgets are searched while the builder runs, so one that does not exist at that moment counts as
 * missing. The same signal can mean opposite things in neighbouring steps: a painter losing its
 * policy cancels placing a fixture but completes finishing. Connections use the step as their
 * context object and therefore end with it.
 */
#include "appengine/walkthrough/walkthrough_steps.h"

#include "appengine/services/modes/freeform_space_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/walkthrough/show_painter_library.h"
#include "appengine/walkthrough/walkthrough_lookup.h"
#include "appengine/walkthrough/walkthrough_services.h"
#include "appengine/walkthrough/walkthrough_target_step.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"
#include "model/programming/scene.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/plan/plan_view.h"
#include "plan/fixture_painter.h"
#include "plan/from_library_fixture_painter_policy.h"
#include "plan/scene_painter.h"
#include "style/object_added_transponder.h"
#include "widgets/painter_widget.h"
#include "widgets/state_tool_bar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QToolButton>

namespace WalkthroughSteps {

using Texts = WalkthroughTargetStep::Texts;

namespace {

// Being in library mode is not enough: the painter must also hold a model key. A painter without a
// policy fails the cast and gives false.
bool hasLibraryType(const FixturePainter& painter)
{
    return dynamic_cast<const FromLibraryFixturePainterPolicy*>(painter.policy()) != nullptr
           && painter.fixtureModelKey() != nullptr;
}

// The counterpart of hasLibraryType for drags: a library policy is ruled out first, so fixture ids
// held while placing from the library do not count as a drag.
bool hasDraggedFixtures(const FixturePainter& painter)
{
    if (dynamic_cast<const FromLibraryFixturePainterPolicy*>(painter.policy()))
        return false;
    // Both a null list and an empty one mean that nothing is being dragged.
    const std::vector<std::uint32_t>* fixtures = painter.fixtureIds();
    return fixtures && !fixtures->empty();
}

// Completes (or cancels) once an object is added to the array.
void completeOnAdd(WalkthroughTargetStep& step, unsigned arrayId)
{
    auto watcher = std::make_unique<ObjectAddedTransponder>(arrayId);
    QObject::connect(watcher.get(), &ObjectAddedTransponder::objectAdded, &step, &WalkthroughTargetStep::complete);
    // The step takes ownership; otherwise the watcher would be destroyed on return and the object
    // added later would go unnoticed.
    step.keep(std::move(watcher));
}

// Finds the button through its default action's object name, since the button itself is not named
// here. A null result makes the step built on it cancel itself.
QWidget* finishButton(QWidget* window)
{
    auto* bar = WalkthroughLookup::first<StateToolBar>(window);
    if (!bar)
        return nullptr;
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String("finishAction"))
            return button;
    return nullptr;
}

} // namespace

Step showPainterWidget(const WalkthroughServices& services)
{
    auto step = WalkthroughTargetStep::create(
        {"ShowPainterWidget", QT_TRANSLATE_NOOP("ShowPainterWidget", "Click to open the library."), nullptr, 1, 513},
        WalkthroughLookup::named<QWidget>(services.mainWindow(), "painterToolButton"));
    // The hook is stored inside the step, so it captures a plain reference; the unique_ptr itself
    // is moved out to the caller.
    WalkthroughTargetStep& self = *step;
    step->setHook([&self](QObject* watched, QEvent* event) {
        // The panel is recognised by its type, not by a pointer, so it need not exist yet when the
        // step is made.
        if (event->type() == QEvent::Show && qobject_cast<PainterWidget*>(watched))
            self.complete();
        return false;
    });
    return step;
}

Step showFixtureLibrary(const WalkthroughServices& services)
{
    // The predicate below reads the painter when it is called, not now. A missing painter gives
    // the same answer as one without a policy.
    FixturePainter* painter = services.fixturePainter;
    return std::make_unique<ShowPainterLibrary>(
        Texts{"ShowFixtureLibrary", QT_TRANSLATE_NOOP("ShowFixtureLibrary", "Click Fixtures."), nullptr, 258, 256},
        services.mainWindow(), "fixturePainterButton", "fixtureLibraryWidget",
        [painter] { return !painter || !painter->policy(); });
}

Step showSceneLibrary(const WalkthroughServices& services)
{
    // Same shape as showFixtureLibrary, but a scene painter reports being idle through NoType
    // instead of a null policy.
    ScenePainter* painter = services.scenePainter;
    return std::make_unique<ShowPainterLibrary>(
        Texts{"ShowSceneLibrary", QT_TRANSLATE_NOOP("ShowSceneLibrary", "Click Scenes."), nullptr, 258, 256},
        services.mainWindow(), "scenePainterButton", "sceneLibraryWidget",
        [painter] { return !painter || painter->sceneType() == ScenePainter::NoType; });
}

Step selectFixtureType(const WalkthroughServices& services)
{
    QWidget* window = services.mainWindow();
    // Kept in a variable because it serves twice: the library is searched inside it, and its
    // hiding is what cancels the step.
    auto* panel = WalkthroughLookup::first<PainterWidget>(window);
    auto step = WalkthroughTargetStep::create(
        {"SelectFixtureType", QT_TRANSLATE_NOOP("SelectFixtureType", "Select a fixture type."), nullptr, 2, 0},
        WalkthroughLookup::named<QWidget>(panel, "fixtureLibraryWidget"));
    FixturePainter* painter = services.fixturePainter;
    if (!painter)
        return step;
    WalkthroughTargetStep& self = *step;
    // policyChanged carries no details, so the painter is asked again each time. A library policy
    // without a model key leaves the step waiting for the next signal.
    QObject::connect(painter, &FixturePainter::policyChanged, step.get(), [&self, painter] {
        if (hasLibraryType(*painter))
            self.complete();
    });
    // The condition tells giving up from success: a panel that hides with a type already chosen
    // does not cancel, one that hides with nothing chosen does.
    step->endOnEvent(panel, QEvent::Hide, WalkthroughTargetStep::Outcome::Cancel,
                     [painter] { return !hasLibraryType(*painter); });
    return step;
}

Step addFixture(const WalkthroughServices& services)
{
    auto step = WalkthroughTargetStep::create(
        {"AddFixture", QT_TRANSLATE_NOOP("AddFixture", "Click on the canvas to add a fixture."), nullptr, 0, 0},
        WalkthroughLookup::first<PlanView>(services.mainWindow()));
    // The number is the array the watcher listens to; it must be the one that new fixtures are
    // added to, or the step never completes.
    completeOnAdd(*step, 2);
    if (FixturePainter* painter = services.fixturePainter) {
        WalkthroughTargetStep& self = *step;
        QObject::connect(painter, &FixturePainter::policyChanged, step.get(), [&self, painter] {
            // Only losing the policy altogether cancels. Changing from one policy to another keeps
            // the step waiting for a click on the canvas.
            if (!painter->policy())
                self.cancel();
        });
    }
    return step;
}

// Completes on the painter's policy becoming null, not on the button's click, so ending the
// painter in another way also counts as finishing.
Step finishFixturePainter(const WalkthroughServices& services)
{
    auto step = WalkthroughTargetStep::create(
        {"FinishFixturePainter", QT_TRANSLATE_NOOP("FinishFixturePainter", "Click to finish."), nullptr, 512, 0},
        finishButton(services.mainWindow()));
    if (FixturePainter* painter = services.fixturePainter) {
        WalkthroughTargetStep& self = *step;
        QObject::connect(painter, &FixturePainter::policyChanged, step.get(), [&self, painter] {
            if (!painter->policy())
                self.complete();
        });
    }
    return step;
}

Step activateScenePainter(const WalkthroughServices& services)
{
    auto* panel = WalkthroughLookup::first<PainterWidget>(services.mainWindow());
    auto step = WalkthroughTargetStep::create(
        {"ActivateScenePainter", QT_TRANSLATE_NOOP("ActivateScenePainter", "Select a scene type."), nullptr, 2, 0},
        WalkthroughLookup::named<QWidget>(panel, "sceneLibraryWidget"));
    ScenePainter* painter = services.scenePainter;
    if (!painter)
        return step;
    WalkthroughTargetStep& self = *step;
    // This signal carries the new type, so the painter need not be captured. A change to NoType is
    // ignored here; in addScene it cancels.
    QObject::connect(painter, &ScenePainter::sceneTypeChanged, step.get(), [&self](std::uint8_t type) {
        if (type != ScenePainter::NoType)
            self.complete();
    });
    // Hiding the panel cancels only while the painter still has no scene type, so a panel that
    // closes after the choice does no harm.
    step->endOnEvent(panel, QEvent::Hide, WalkthroughTargetStep::Outcome::Cancel,
                     [painter] { return painter->sceneType() == ScenePainter::NoType; });
    return step;
}

Step addScene(const WalkthroughServices& services)
{
    auto step = WalkthroughTargetStep::create(
        {"AddScene", QT_TRANSLATE_NOOP("AddScene", "Click on the canvas to add a scene."), nullptr, 0, 0},
        WalkthroughLookup::first<PlanView>(services.mainWindow()));
    completeOnAdd(*step, 48);
    if (ScenePainter* painter = services.scenePainter) {
        WalkthroughTargetStep& self = *step;
        // Switching between two real scene types keeps the step alive; only falling back to NoType
        // ends it.
        QObject::connect(painter, &ScenePainter::sceneTypeChanged, step.get(), [&self](std::uint8_t type) {
            if (type == ScenePainter::NoType)
                self.cancel();
        });
    }
    return step;
}

Step activateSpacePainter(const WalkthroughServices& services)
{
    auto* panel = WalkthroughLookup::first<PainterWidget>(services.mainWindow());
    // The page with the buttons is brought up before the lookup, so that the bubble does not point
    // at a button on a page the user cannot see.
    if (panel)
        panel->showPage(PainterWidget::ButtonsPage);
    auto* button = WalkthroughLookup::named<QToolButton>(panel, "spacePainterButton");
    auto step = WalkthroughTargetStep::create(
        {"ActivateSpacePainter", QT_TRANSLATE_NOOP("ActivateSpacePainter", "Click Space."), nullptr, 258, 256}, button);
    WalkthroughTargetStep& self = *step;
    // Without the button there is nothing to connect, and the step, created with a null target,
    // already cancels itself.
    if (button)
        QObject::connect(button, &QToolButton::clicked, step.get(), [&self] { self.complete(); });
    // A missing state machine or state counts as not painting, so hiding the panel then cancels.
    // With the state active, the panel may hide without ending the step.
    QAbstractState* painting = services.stateMachine ? services.stateMachine->spacePainterState() : nullptr;
    step->endOnEvent(panel, QEvent::Hide, WalkthroughTargetStep::Outcome::Cancel,
                     [painting] { return !painting || !painting->active(); });
    return step;
}

Step addRectangularSpace(const WalkthroughServices& services)
{
    auto step = WalkthroughTargetStep::create(
        {"AddSpace", QT_TRANSLATE_NOOP("AddSpace", "Click and drag to add a rectangular space."), nullptr, 0, 0},
        WalkthroughLookup::first<PlanView>(services.mainWindow()));
    completeOnAdd(*step, 45);
    if (VeskoStateMachine* machine = services.stateMachine) {
        // Two ways out of rectangular drawing cancel the step: leaving the space painter state,
        // and entering the freeform state.
        if (QAbstractState* painting = machine->spacePainterState())
            QObject::connect(painting, &QAbstractState::exited, step.get(), &WalkthroughTargetStep::cancel);
        if (QAbstractState* freeform = machine->freeformSpacePainterState())
            QObject::connect(freeform, &QAbstractState::entered, step.get(), &WalkthroughTargetStep::cancel);
    }
    return step;
}

Step finishSpacePainter(const WalkthroughServices& services)
{
    auto step = WalkthroughTargetStep::create(
        {"FinishSpacePainter", QT_TRANSLATE_NOOP("FinishSpacePainter", "Click to finish."), nullptr, 512, 0},
        finishButton(services.mainWindow()));
    // The exit from the space painter state that cancels addRectangularSpace is the success signal
    // here, so the two steps must not be active together.
    if (services.stateMachine)
        if (QAbstractState* painting = services.stateMachine->spacePainterState())
            QObject::connect(painting, &QAbstractState::exited, step.get(), &WalkthroughTargetStep::complete);
    return step;
}

Step dragFixture(const WalkthroughServices& services)
{
    QWidget* view = WalkthroughLookup::first<PlanView>(services.mainWindow());
    auto step = WalkthroughTargetStep::create(
        {"DragFixture", QT_TRANSLATE_NOOP("DragFixture", "Click and drag the fixture(s) you want to patch."), nullptr,
         0, 0},
        view);
    WalkthroughTargetStep& self = *step;
    // The drag is noticed through the painter: its policy changes to a non-library one that
    // carries at least one fixture id.
    if (FixturePainter* painter = services.fixturePainter)
        QObject::connect(painter, &FixturePainter::policyChanged, step.get(), [&self, painter] {
            if (hasDraggedFixtures(*painter))
                self.complete();
        });
    // No condition is given, so a release that reaches the view while this step is active cancels
    // it: the user let go before a drag began.
    step->endOnEvent(view, QEvent::MouseButtonRelease, WalkthroughTargetStep::Outcome::Cancel);
    return step;
}

Step dropFixturesOnPatch(const WalkthroughServices& services)
{
    auto* patch = WalkthroughLookup::named<QAbstractScrollArea>(services.mainWindow(), "patchView");
    // Drops on a scroll area are delivered to its viewport, so the viewport is both the target and
    // the object the hook compares with.
    QPointer<QWidget> viewport = patch ? patch->viewport() : nullptr;
    auto step = WalkthroughTargetStep::create(
        {"DropFixturesOnPatch", QT_TRANSLATE_NOOP("DropFixturesOnPatch", "Drop the fixture(s) at the desired address."),
         nullptr, 512, 0},
        viewport);
    WalkthroughTargetStep& self = *step;
    // No look at the new policy is needed: any change means that the drag being asked for is no
    // longer the current one.
    if (FixturePainter* painter = services.fixturePainter)
        QObject::connect(painter, &FixturePainter::policyChanged, step.get(), &WalkthroughTargetStep::cancel);
    // A drop anywhere else would place the fixtures where the user was not
    // asked to: it is swallowed and ends the walkthrough.
    step->setHook([&self, viewport](QObject* watched, QEvent* event) {
        // Qt hands a drop to the window object before the widget under the cursor. That first
        // delivery must pass, or it would cancel even a correct drop.
        if (event->type() != QEvent::Drop || !watched->isWidgetType())
            return false;
        // If the viewport has gone, no widget can match and a drop on any widget cancels.
        if (viewport && watched == viewport.data()) {
            self.complete();
            // Not swallowed, so the patch view still receives the drop and can act on it.
            return false;
        }
        self.cancel();
        return true;
    });
    return step;
}

} // namespace WalkthroughSteps
