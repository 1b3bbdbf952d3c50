// The plan's filter in the running program, on a project saved to a file and
// opened again: which kinds can be hidden, the pop-over opened from the tool
// bar hiding scenes for good (no undo step; the choice lasts through closing
// and reopening), the modes that force kinds to show and give the choice
// back, the scene editor's fixtures, and the filter's icon.

#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/activate_scene_painter_event.h"
#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/exit_current_mode_event.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/opened_plan.h"
#include "editors/scene_editor.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"
#include "models/plan_item_visibility_mask_model.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene_item.h"
#include "style/plan_item_visibility_mask_action.h"
#include "widgets/plan_filter_widget.h"

#include <QToolBar>

#include <gtest/gtest.h>

namespace PlanFilterInProgramTestFile {

using AppTest::OpenedPlan;

// These are row numbers in the filter's list model, so they must follow that model's order. The
// first test walks rows 0 to 4 and ties each to a label and an archive array: row 2, for example,
// is "Scenes" and array 48.
constexpr int FixturesRow = 0;
constexpr int DevicesRow = 1;
constexpr int ScenesRow = 2;
constexpr int SpacesRow = 3;
constexpr int BackgroundRow = 4;

void settle()
{
    // Handling one event may post another, so the queue is run three times. This does not wait for
    // time to pass, so an effect that hangs on a timer may still be outstanding afterwards.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The two flags are compared as a pair because their combinations differ in meaning: {false,
// false} is a kind with nothing to show, {false, true} a kind that a mode forces to show, and
// {true, false} a kind the user has hidden.
struct Row
{
    bool enabled;
    bool checked;
    bool operator==(const Row&) const = default;
};

// Reads the model, not the list on screen, so it works while the pop-over is closed.
Row rowOf(OpenedPlan& shown, int row)
{
    const QModelIndex index = shown.gui.planFilter()->model()->index(row, 0);
    // A partially checked row counts as unchecked, and so does a row that gives no check state,
    // since an empty value converts to 0.
    return {(index.flags() & Qt::ItemIsEnabled) != 0, index.data(Qt::CheckStateRole).toInt() == int(Qt::Checked)};
}

// Adds one more static scene to the given space, where 0 is the project space. Repeated calls put
// scenes at the same point, which does no harm here because the tests look at visibility and not
// at position.
void addScene(std::uint32_t space)
{
    Archive::EditContext edit(0);
    auto scene = std::make_shared<Scene>();
    scene->setType(Scene::Static);
    scene->setLocation(SpaceLocation{space, QPointF(50, 50)});
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(48, id, Archive::PointerBase(scene));
    edit.commit();
    // Comes after the commit so that whatever the commit has queued is handled before the caller
    // looks at the plan or the filter.
    settle();
}

// Reads the choice as the project stores it, independent of the filter's model. An empty set means
// either that no state object exists or that one exists and hides nothing.
std::set<std::uint32_t> hiddenArrays()
{
    const Archive::ConstObjectPtr<PlanItemMaskState> state(Archive::get(35, 14, 0));
    return state ? state->getHiddenArrays() : std::set<std::uint32_t>{};
}

// Every scene badge on the plan (the project's Off scene has none).
bool allScenesShown(VeskoPlanScene& plan, bool shown)
{
    int count = 0;
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    while (scenes.next()) {
        VeskoPlanSceneItem* item = plan.sceneItem(int(scenes.getObjectId()));
        // A scene without an item is passed over and not counted, so it can neither fail the check
        // nor help to reach the minimum below.
        if (!item)
            continue;
        if (item->isVisible() != shown)
            return false;
        ++count;
    }
    // Without a minimum, a plan with no badges would pass for both values of shown. A false result
    // can therefore also mean that fewer than two badges were found.
    return count >= 2;
}

// Returns once the mode change has run: the state machine is flushed first, then the events that
// the change queued are handled. Callers pass an event made with new and do not touch it again.
void post(VeskoAppEngine& engine, QEvent* event)
{
    engine.services().stateMachine().postEvent(event);
    flushStateMachineEvents(&engine.services().stateMachine());
    settle();
}

// Clicks a row of the filter in its pop-over, opened from the tool bar.
void clickRow(OpenedPlan& shown, int row)
{
    QWidget* button = shown.gui.workspaceToolBar()->widgetForAction(shown.gui.filterAction());
    // A failed assertion here leaves this helper but not the test that called it, which carries on
    // with its next line.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    PlanFilterWidget* filter = shown.gui.planFilter();
    ASSERT_TRUE(filter->isVisible()) << "the pop-over shows the filter";
    ShrinkWrappedListView& list = *filter->list();
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // around it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
    settle();
}

TEST(PlanFilterInProgram, RowsAreAvailableOnlyWhenTheirKindHasSomethingToShow)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    // Three spaces, fixtures and a station, no background.
    EXPECT_EQ(rowOf(shown, SpacesRow), (Row{true, true}));
    EXPECT_EQ(rowOf(shown, FixturesRow), (Row{true, true}));
    EXPECT_EQ(rowOf(shown, DevicesRow), (Row{true, true}));
    EXPECT_EQ(rowOf(shown, BackgroundRow), (Row{false, false}));
    // The project's own Off scene and the two placed ones: as many as spaces.
    ASSERT_EQ(Archive::getArrayObjectCount(48, 0), Archive::getArrayObjectCount(45, 0));
    EXPECT_EQ(rowOf(shown, ScenesRow), (Row{false, false})) << "as many scenes as spaces";
    // Makes it four scenes against three spaces; at three against three the row was still
    // disabled.
    addScene(0);
    EXPECT_EQ(rowOf(shown, ScenesRow), (Row{true, true})) << "one scene more";
    const QStringList texts{"Fixtures", "Devices", "Scenes", "Spaces", "Background"};
    const std::uint32_t arrays[] = {4, 50, 48, 45, 51};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(shown.gui.planFilter()->model()->index(row, 0).data().toString(), texts[row]);
        EXPECT_EQ(PlanItemVisibilityMaskModel::arrayOfRow(row), arrays[row]);
    }
}

TEST(PlanFilterInProgram, OnlyTheProjectSpaceLeavesSpacesDisabledAndUnchecked)
{
    AppTest::EngineFixture fixture;
    VeskoAppEngine& engine = fixture.make();
    VeskoGui& gui = engine.gui();
    gui.createLayout();
    ShellTest::TestApp& shell = ShellTest::app();
    ShellTest::ScriptedDialogs& dialogs = shell.script();
    AppTest::hookShellToEngine(shell, engine);
    ASSERT_TRUE(shell.newProject());
    ASSERT_EQ(Archive::getArrayObjectCount(45, 0), 1u);
    const QModelIndex spaces = gui.planFilter()->model()->index(SpacesRow, 0);
    EXPECT_FALSE(spaces.flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(spaces.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The unchecked box comes from there being nothing to show, while the stored choice still says
    // shown. A row's check state alone therefore does not tell whether the user hid the kind.
    EXPECT_TRUE(engine.planItemVisibilityMasks().isShown(45)) << "not hidden, only empty";
    // The answer has to be in place before closeProject, which may ask about the unsaved project.
    dialogs.answers = {QMessageBox::Discard};
    shell.closeProject();
    shell.script();
}

TEST(PlanFilterInProgram, UncheckingScenesHidesThemForGoodWithoutAnUndoStep)
{
    auto shown = std::make_unique<OpenedPlan>();
    ASSERT_TRUE(shown->opened);
    // Two more scenes lift the count above the number of spaces (five against three), which is
    // what enables the Scenes row for the click below.
    addScene(0);
    addScene(0);
    VeskoPlanScene& plan = shown->engine.planScene();
    ASSERT_TRUE(allScenesShown(plan, true));
    // Taken before the click and compared after it, because the scenes added above may already
    // have left something to undo.
    const bool couldUndo = shown->engine.services().undoFramework().undoAction()->isEnabled();
    EXPECT_FALSE(shown->gui.filterAction()->showsActiveIcon());

    clickRow(*shown, ScenesRow);
    EXPECT_EQ(hiddenArrays(), std::set<std::uint32_t>{48});
    EXPECT_TRUE(allScenesShown(plan, false)) << "the scene badges are gone";
    EXPECT_EQ(rowOf(*shown, ScenesRow), (Row{true, false}));
    EXPECT_EQ(shown->engine.services().undoFramework().undoAction()->isEnabled(), couldUndo) << "no undo step";
    EXPECT_TRUE(shown->gui.filterAction()->showsActiveIcon());

    // Saved, closed and opened again: still hidden.
    shown->dialogs.paths = {shown->file};
    ASSERT_TRUE(shown->shell.saveProject());
    shown->dialogs.answers = {QMessageBox::Discard};
    // The handlers are bound to one database, so they are dropped before it closes and attached
    // again to the one that openFile makes current.
    shown->handlers.clear();
    ASSERT_TRUE(shown->shell.closeProject());
    EXPECT_FALSE(shown->gui.filterAction()->showsActiveIcon()) << "no project hides nothing";
    ASSERT_TRUE(shown->shell.openFile(shown->file));
    shown->handlers.attach(&shown->engine, Archive::getCurrentDatabase());
    settle();
    EXPECT_EQ(hiddenArrays(), std::set<std::uint32_t>{48});
    EXPECT_FALSE(shown->engine.planItemVisibilityMasks().isShown(48));
    EXPECT_TRUE(allScenesShown(shown->engine.planScene(), false));
    EXPECT_TRUE(shown->gui.filterAction()->showsActiveIcon());

    // The scene painter shows them, checked and disabled, and gives the choice back.
    post(shown->engine, new ActivateScenePainterEvent);
    ASSERT_TRUE(shown->engine.services().stateMachine().state(QStringLiteral("ScenePainter"))->active());
    EXPECT_TRUE(allScenesShown(shown->engine.planScene(), true));
    // Disabled yet checked: the mode decides, and the user can't switch the kind off until the
    // mode ends.
    EXPECT_EQ(rowOf(*shown, ScenesRow), (Row{false, true}));
    EXPECT_FALSE(shown->gui.filterAction()->showsActiveIcon());
    post(shown->engine, new ExitCurrentModeEvent);
    ASSERT_FALSE(shown->engine.services().stateMachine().state(QStringLiteral("ScenePainter"))->active());
    // The choice outlives the mode: the badges go away again without another click.
    EXPECT_TRUE(allScenesShown(shown->engine.planScene(), false));
    EXPECT_EQ(rowOf(*shown, ScenesRow), (Row{true, false}));
    EXPECT_TRUE(shown->gui.filterAction()->showsActiveIcon());

    // Checked again: the id leaves the set.
    clickRow(*shown, ScenesRow);
    EXPECT_TRUE(hiddenArrays().empty());
    EXPECT_TRUE(allScenesShown(shown->engine.planScene(), true));
}

TEST(PlanFilterInProgram, TheSpacePainterHoldsFixturesDevicesAndSpaces)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    // With these two the Scenes row has something to show, so its enabled state below depends on
    // the mode and not on the number of scenes.
    addScene(0);
    addScene(0);
    post(shown.engine, new QEvent(VeskoStateChangeEvent<ActivateSpacePainterName>::type()));
    ASSERT_TRUE(shown.engine.services().stateMachine().state(QStringLiteral("SpacePainter"))->active());
    EXPECT_FALSE(rowOf(shown, FixturesRow).enabled);
    EXPECT_FALSE(rowOf(shown, DevicesRow).enabled);
    EXPECT_FALSE(rowOf(shown, SpacesRow).enabled);
    EXPECT_TRUE(rowOf(shown, ScenesRow).enabled);
    EXPECT_FALSE(rowOf(shown, BackgroundRow).enabled) << "no background to show, whatever the mode";
    post(shown.engine, new ExitCurrentModeEvent);
    EXPECT_TRUE(rowOf(shown, FixturesRow).enabled);
    EXPECT_TRUE(rowOf(shown, SpacesRow).enabled);
}

TEST(PlanFilterInProgram, WithFixturesHiddenTheSceneEditorShowsTheSceneSpacesFixtures)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    // The instance in space 2, where both scenes lie, and the one in space 0.
    int inner = -1;
    // Keeps the last instance found outside the project space; -1 remains if there is none, and
    // the assertion below stops the test.
    auto instances = Archive::ObjectIterator<FixtureInstance>::begin(0);
    while (instances.next())
        if (instances.get()->getLocation().spaceId != 0)
            inner = int(instances.getObjectId());
    ASSERT_GE(inner, 0);
    const int outer = int(AppTest::OpenedPlanFile::MovedInstance);
    int scene = -1;
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    while (scenes.next() && scene < 0)
        if (scenes.get()->getType() == Scene::Static)
            scene = int(scenes.getObjectId());
    ASSERT_GE(scene, 0);

    // Fixtures checked: the editor shows every fixture.
    ASSERT_TRUE(shown.engine.sceneEditor()->activate(std::uint32_t(scene)));
    // activate() names the scene to edit and the event then switches the mode. Both steps are
    // repeated for the second visit, after the editor has been left.
    post(shown.engine, new ActivateSceneEditorEvent);
    ASSERT_TRUE(shown.engine.services().stateMachine().state(QStringLiteral("SceneEditor"))->active());
    EXPECT_TRUE(plan.fixtureItem(inner)->isVisible());
    EXPECT_TRUE(plan.fixtureItem(outer)->isVisible());
    post(shown.engine, new DeactivateSceneEditorEvent);

    // Sets the stored choice for fixtures directly, without the pop-over, so the test has to
    // settle by itself.
    ASSERT_TRUE(PlanItemVisibilityMasks::commitArrayVisibility(4, false));
    settle();
    EXPECT_FALSE(plan.fixtureItem(inner)->isVisible());
    ASSERT_TRUE(shown.engine.sceneEditor()->activate(std::uint32_t(scene)));
    post(shown.engine, new ActivateSceneEditorEvent);
    ASSERT_TRUE(shown.engine.services().stateMachine().state(QStringLiteral("SceneEditor"))->active());
    EXPECT_TRUE(plan.fixtureItem(inner)->isVisible()) << "in the scene's space";
    EXPECT_FALSE(plan.fixtureItem(outer)->isVisible()) << "outside it";
    // Checked does not mean that every fixture is visible here: the outer one is hidden. That is
    // why the icon is active, unlike in the scene painter, where the forced kind is shown in full.
    EXPECT_EQ(rowOf(shown, FixturesRow), (Row{false, true}));
    EXPECT_TRUE(shown.gui.filterAction()->showsActiveIcon()) << "the editor hides the other fixtures";
    post(shown.engine, new DeactivateSceneEditorEvent);
    EXPECT_FALSE(plan.fixtureItem(inner)->isVisible());
    EXPECT_FALSE(plan.fixtureItem(outer)->isVisible());
    EXPECT_EQ(rowOf(shown, FixturesRow), (Row{true, false}));
}

} // namespace PlanFilterInProgramTestFile
