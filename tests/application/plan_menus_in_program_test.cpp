// The context menus, double clicks, hover and the move keys of the plan in
// the running program, through the real view of the main window offscreen:
// a right click on a fixture, scene, space or station opens that object's
// menu with the entries of the current mode, and a chosen entry is one undo
// step; a right click that leaves a painter opens nothing; the fixture
// menu's clicked objects leave the actions again when it goes. Alt at a
// scene drag's start shows the copy cursor and the release copies; Escape
// ends a station move; Tab in a painter changes nothing; a double click
// opens a scene in the editor or fits a space; the pointer tells the panels
// what it is over. On a virtual X display the scene menu is drawn over the
// plan.

#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/modes/move_stations_state.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/opened_plan.h"
#include "application/picture_run.h"
#include "editors/scene_editor.h"
#include "models/space_filter_model.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene_item.h"
#include "plan/vesko_plan_space_item.h"
#include "plan/vesko_plan_station_item.h"
#include "property_models/fixture_property_model.h"
#include "widgets/fixture_context_menu.h"
#include "widgets/object_context_menus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace PlanMenusInProgramTestFile {

using AppTest::OpenedPlan;

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A right click at a plan point, as the window system delivers it: the press
// and release, then the context menu request. Gives the menu that opened.
QMenu* rightClick(OpenedPlan& shown, const QPointF& planPoint)
{
    VeskoPlanView& view = *shown.gui.planView();
    const QPoint at = view.mapFromScene(planPoint);
    QTest::mouseMove(view.viewport(), at);
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    QCoreApplication::processEvents();
    ObjectContextMenus* menus = shown.gui.objectMenus();
    QMenu* open = menus ? menus->openMenu() : nullptr;
    return open && open->isVisible() ? open : nullptr;
}

// The texts of the entries the menu shows, separators left out.
QStringList shownTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator() && action->isVisible())
            texts << action->text();
    return texts;
}

QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Chooses an entry as the user does, with a click on it.
void choose(QMenu& menu, QAction* action)
{
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    settle();
}

QPointF centreOf(const QGraphicsItem* item)
{
    return item ? item->sceneBoundingRect().center() : QPointF();
}

void post(OpenedPlan& shown, QEvent* event)
{
    VeskoStateMachine& modes = shown.engine.services().stateMachine();
    modes.postEvent(event);
    flushStateMachineEvents(&modes);
    QCoreApplication::processEvents();
}

// A pointer event with modifiers the test tools do not send on moves.
void sendMouse(QWidget* port, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, at, port->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(port, &event);
}

// The scene drawn on top where both scenes of the project stand.
int topScene(OpenedPlan& shown)
{
    VeskoPlanScene& plan = shown.engine.planScene();
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    while (scenes.next()) {
        // The Off scene has no item on the plan.
        const VeskoPlanSceneItem* item = plan.sceneItem(int(scenes.getObjectId()));
        if (!item)
            continue;
        const QGraphicsItem* top = plan.itemAt(centreOf(item), VeskoPlanItemProvider::SceneKind);
        return top ? static_cast<const VeskoPlanSceneItem*>(top)->sceneId() : -1;
    }
    return -1;
}

TEST(PlanMenusInProgram, AFixturesMenuOffersItsEntriesAndAChoiceIsOneUndoStep)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    FixturePropertyModel& fixtures = shown.engine.fixturePropertyModel();
    const std::uint32_t instance = AppTest::OpenedPlanFile::MovedInstance;
    const int fixtureId = plan.fixtureItem(int(instance))->fixtureId();

    QMenu* menu = rightClick(shown, centreOf(plan.fixtureItem(int(instance))));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("fixtureContextMenu"));
    EXPECT_TRUE(shown.engine.services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, instance))
        << "the clicked instance is selected first";
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Clone", "Combine", "Change space", "Grouping", "Align", "Remove from canvas",
                                  "Unpatch", "Delete"}));
    EXPECT_EQ(fixtures.action(FixturePropertyModel::CombineAction)->data(), QVariant::fromValue(unsigned(fixtureId)));
    EXPECT_EQ(fixtures.action(FixturePropertyModel::AlignWithThisHorizontallyAction)->data(),
              QVariant::fromValue(unsigned(instance)));
    // The instance stands in the project space only: one space to move to.
    auto* changeSpace = static_cast<FixtureContextMenu*>(menu)->changeSpaceMenu();
    ASSERT_NE(changeSpace, nullptr);
    EXPECT_TRUE(changeSpace->isEnabled());
    EXPECT_EQ(changeSpace->actions().size(), 1);

    QUndoStack* stack = shown.engine.services().undoFramework().activeStack();
    const int steps = stack->count();
    QAction* remove = entry(*menu, QStringLiteral("Remove from canvas"));
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    choose(*menu, remove);
    EXPECT_FALSE(Archive::findObject<FixtureInstance>(Archive::ObjectId(instance)));
    EXPECT_EQ(stack->count(), steps + 1);
    // The menu is gone and so is what it told the actions.
    EXPECT_EQ(shown.gui.objectMenus()->openMenu(), nullptr);
    for (const int index : {FixturePropertyModel::CombineAction, FixturePropertyModel::AlignWithThisHorizontallyAction,
                            FixturePropertyModel::AlignWithThisVerticallyAction})
        EXPECT_FALSE(fixtures.action(index)->data().isValid()) << index;
    shown.engine.services().undoFramework().undoAction()->trigger();
    settle();
    ASSERT_TRUE(Archive::findObject<FixtureInstance>(Archive::ObjectId(instance)));

    // Dismissed without a choice, it clears them as well.
    menu = rightClick(shown, centreOf(plan.fixtureItem(int(instance))));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(fixtures.action(FixturePropertyModel::CombineAction)->data().isValid());
    menu->close();
    settle();
    EXPECT_EQ(shown.gui.objectMenus()->openMenu(), nullptr);
    EXPECT_FALSE(fixtures.action(FixturePropertyModel::CombineAction)->data().isValid());
    EXPECT_FALSE(fixtures.action(FixturePropertyModel::AlignWithThisVerticallyAction)->data().isValid());
}

TEST(PlanMenusInProgram, TheListsFormOfTheFixtureMenuAndAnEmptySpaceListDisableChangeSpace)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    FixturePropertyModel& fixtures = shown.engine.fixturePropertyModel();
    // An instance off the plan's rectangle lies in no space: no space to move it to.
    const std::uint32_t instance = AppTest::OpenedPlanFile::MovedInstance;
    {
        Archive::EditContext edit(0);
        Archive::editObject<FixtureInstance>(instance)->setLocation(SpaceLocation{0, QPointF(30000, 30000)});
        edit.commit();
    }
    shown.engine.services().selectionManager().selectFixtureInstance(instance, SelectionManager::ClearAndSelect);
    settle();
    ASSERT_EQ(fixtures.spaceFilterModel().rowCount(), 0);
    {
        FixtureContextMenu plan(fixtures, false, 1, 1);
        ASSERT_NE(plan.changeSpaceMenu(), nullptr);
        EXPECT_FALSE(plan.changeSpaceMenu()->isEnabled());
        EXPECT_TRUE(plan.changeSpaceMenu()->actions().isEmpty());
    }
    EXPECT_FALSE(fixtures.action(FixturePropertyModel::CombineAction)->data().isValid());
    FixtureContextMenu list(fixtures, true, 1, -1);
    QStringList texts;
    for (const QAction* action : list.actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Clone", "Grouping", "Unpatch", "Delete"}));
    EXPECT_EQ(list.changeSpaceMenu(), nullptr);
    EXPECT_FALSE(fixtures.action(FixturePropertyModel::CombineAction)->data().isValid()) << "nothing clicked";
}

TEST(PlanMenusInProgram, ASceneMenuFollowsTheModes)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    const int scene = topScene(shown);
    ASSERT_GE(scene, 0);
    const QPointF at = centreOf(plan.sceneItem(scene));

    QMenu* menu = rightClick(shown, at);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("sceneContextMenu"));
    EXPECT_TRUE(shown.engine.services().selectionManager().isSelected(VeskoSelectionManager::Scenes, std::uint32_t(scene)));
    EXPECT_EQ(shownTexts(*menu), (QStringList{"Edit...", "Delete"}));
    menu->close();
    settle();

    // While the project simulation runs the scene can be started from here.
    post(shown, new ActivateProjectSimulationEvent);
    ASSERT_TRUE(shown.engine.services().stateMachine().projectSimulationActiveState()->active());
    menu = rightClick(shown, at);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shownTexts(*menu), (QStringList{"Activate", "Edit...", "Delete"}));
    menu->close();
    settle();
    post(shown, new DeactivateProjectSimulationEvent);

    // In the scene editor: "Edit..." opens the scene, nothing deletes it.
    ASSERT_TRUE(shown.engine.sceneEditor()->activate(std::uint32_t(scene)));
    post(shown, new ActivateSceneEditorEvent);
    ASSERT_TRUE(shown.engine.services().stateMachine().editSceneState()->active());
    menu = shown.gui.objectMenus()->showSceneMenu(shown.gui.mapToGlobal(QPoint(50, 50)), scene);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shownTexts(*menu), (QStringList{"Edit..."}));
    menu->close();
    settle();
    post(shown, new DeactivateSceneEditorEvent);
    shown.engine.sceneEditor()->clearCurrentScene();
    settle();

    // Deleting from the menu is one undo step.
    ASSERT_TRUE(shown.engine.services().stateMachine().selectState()->active());
    menu = rightClick(shown, at);
    ASSERT_NE(menu, nullptr);
    QUndoStack* stack = shown.engine.services().undoFramework().activeStack();
    const int steps = stack->count();
    choose(*menu, entry(*menu, QStringLiteral("Delete")));
    EXPECT_FALSE(Archive::findObject<Scene>(Archive::ObjectId(scene)));
    EXPECT_EQ(stack->count(), steps + 1);
    shown.engine.services().undoFramework().undoAction()->trigger();
    settle();
    EXPECT_TRUE(Archive::findObject<Scene>(Archive::ObjectId(scene)));
}

TEST(PlanMenusInProgram, SpaceAndStationMenusOpenOnTheirItemsAndOnlyWhileSelecting)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();

    // Space 1 holds space 2: a point of space 1 outside space 2.
    QMenu* menu = rightClick(shown, QPointF(700, 2300));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("spaceContextMenu"));
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::Spaces, 1));
    EXPECT_EQ(shownTexts(*menu), (QStringList{"Enable space edits", "Delete"}));
    QUndoStack* stack = shown.engine.services().undoFramework().activeStack();
    const int steps = stack->count();
    QAction* remove = entry(*menu, QStringLiteral("Delete"));
    ASSERT_TRUE(remove && remove->isEnabled());
    choose(*menu, remove);
    EXPECT_FALSE(Archive::findObject<Space>(1));
    EXPECT_EQ(stack->count(), steps + 1);
    shown.engine.services().undoFramework().undoAction()->trigger();
    settle();
    ASSERT_TRUE(Archive::findObject<Space>(1));

    auto stations = Archive::ObjectIterator<Station>::begin(0);
    ASSERT_TRUE(stations.next());
    const int station = int(stations.getObjectId());
    ASSERT_NE(plan.stationItem(station), nullptr);
    menu = rightClick(shown, centreOf(plan.stationItem(station)));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("stationContextMenu"));
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::Stations, std::uint32_t(station)));
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Edit interface...", "Preview interface", "Change device...", "Reload firmware...",
                                  "Configure device...", "Delete"}));
    menu->close();
    settle();

    // A right click while a painter runs only leaves the painter.
    post(shown, new ActivateFixturePainterEvent);
    ASSERT_FALSE(shown.engine.services().stateMachine().selectState()->active());
    EXPECT_EQ(rightClick(shown, centreOf(plan.fixtureItem(int(AppTest::OpenedPlanFile::MovedInstance)))), nullptr);
    EXPECT_TRUE(shown.engine.services().stateMachine().selectState()->active()) << "the painter was left";
    // Outside "Select" the media clip menu does not open; in it, it does.
    post(shown, new ActivateFixturePainterEvent);
    ObjectContextMenus& menus = *shown.gui.objectMenus();
    EXPECT_EQ(menus.showMediaClipMenu(QPoint(10, 10)), nullptr);
    EXPECT_EQ(menus.showSpaceMenu(QPoint(10, 10)), nullptr);
    EXPECT_EQ(menus.showControllerMenu(QPoint(10, 10)), nullptr);
    EXPECT_EQ(menus.showGroupMenu(QPoint(10, 10)), nullptr);
    post(shown, new DeactivateFixturePainterEvent);
    ASSERT_TRUE(shown.engine.services().stateMachine().selectState()->active());
    menu = menus.showMediaClipMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shownTexts(*menu), QStringList{"Delete"});
    menu = menus.showGroupMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menus.openMenu(), menu) << "the earlier menu made way";
    QStringList groupTexts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            groupTexts << action->text();
    EXPECT_EQ(groupTexts, (QStringList{"Select fixtures", "Select shared fixtures only", "Delete"}));
    menu = menus.showControllerMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    QStringList controllerTexts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            controllerTexts << action->text();
    EXPECT_EQ(controllerTexts, (QStringList{"Change controller...", "Upload project...", "Reload firmware...",
                                            "Configure controller...", "View log...", "View web interface",
                                            "Log in...", "Log out"}));
    menu->close();
    settle();
}

TEST(PlanMenusInProgram, AltAtASceneDragsStartShowsTheCopyCursorAndTheReleaseCopies)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    const int scene = topScene(shown);
    ASSERT_GE(scene, 0);
    shown.engine.services().selectionManager().selectScene(std::uint32_t(scene), SelectionManager::ClearAndSelect);
    VeskoPlanSceneItem* item = plan.sceneItem(scene);
    QWidget* port = view.viewport();
    // The plan fitted to the view at the size its window has settled at, so
    // that the drag below is as many pixels in every run; the drag starts
    // past a distance in pixels.
    settle();
    view.zoomToFit();
    settle();
    const QPoint from = view.mapFromScene(centreOf(item));
    const QPoint to = view.mapFromScene(centreOf(item) + QPointF(800, 800));
    ASSERT_GT(QLineF(from, (from + to) / 2).length(), QApplication::startDragDistance() + 1)
        << "the plan is drawn too small for a drag";
    const int scenes = AppTest::OpenedPlanFile::countOf<Scene>();

    QTest::mouseMove(port, from);
    sendMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::ScenePressed);
    sendMouse(port, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    settle();
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::MovingScenes);
    EXPECT_EQ(port->cursor().shape(), Qt::DragCopyCursor);
    EXPECT_FALSE(item->isDragging()) << "the pressed scene stays opaque: it is copied";
    // Letting go of Alt and taking it again switches look and cursor. The
    // window system reports the modifiers held before the key; Qt's event
    // answers those after it.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&view, &release);
    EXPECT_EQ(port->cursor().shape(), Qt::DragMoveCursor);
    EXPECT_TRUE(item->isDragging());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(port->cursor().shape(), Qt::DragCopyCursor);
    EXPECT_FALSE(item->isDragging());
    sendMouse(port, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    sendMouse(port, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    settle();
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
    EXPECT_EQ(AppTest::OpenedPlanFile::countOf<Scene>(), scenes + 1) << "Alt held at the release copies";
    EXPECT_NE(port->cursor().shape(), Qt::DragCopyCursor);
}

TEST(PlanMenusInProgram, EscapeEndsAStationMoveWhereItStarted)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    auto stations = Archive::ObjectIterator<Station>::begin(0);
    ASSERT_TRUE(stations.next());
    const auto stationId = std::uint32_t(stations.getObjectId());
    const SpaceLocation before = Archive::findObject<Station>(Archive::ObjectId(stationId))->getSpaceLocation();
    VeskoPlanStationItem* item = plan.stationItem(int(stationId));
    ASSERT_NE(item, nullptr);
    QWidget* port = view.viewport();
    view.setFocus();
    const QPoint from = view.mapFromScene(centreOf(item));
    const QPoint to = view.mapFromScene(centreOf(item) + QPointF(600, 300));

    QTest::mouseMove(port, from);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::StationPressed) << "a press selects and holds the station";
    QTest::mouseMove(port, (from + to) / 2);
    QTest::mouseMove(port, to);
    settle();
    ASSERT_EQ(plan.getInteractionState(), VeskoPlanScene::MovingStations);
    EXPECT_TRUE(item->isDragging());
    EXPECT_TRUE(shown.engine.services().stateMachine().moveStationsState()->active());

    QTest::keyClick(port, Qt::Key_Escape);
    settle();
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
    EXPECT_FALSE(item->isDragging());
    EXPECT_FALSE(shown.engine.services().stateMachine().moveStationsState()->active());
    EXPECT_TRUE(shown.engine.services().stateMachine().selectState()->active());
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
    settle();
    const SpaceLocation after = Archive::findObject<Station>(Archive::ObjectId(stationId))->getSpaceLocation();
    EXPECT_EQ(after.spaceId, before.spaceId);
    EXPECT_EQ(after.position, before.position);
    // Escape with nothing running changes nothing on the plan.
    QTest::keyClick(port, Qt::Key_Escape);
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
}

TEST(PlanMenusInProgram, TabInAPainterLeavesThePlanTheModeGoingOnAndChangesNothing)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    const std::uint32_t instance = AppTest::OpenedPlanFile::MovedInstance;
    const int fixture = shown.engine.planScene().fixtureItem(int(instance))->fixtureId();
    selection.selectFixture(std::uint32_t(fixture), SelectionManager::ClearAndSelect);
    view.setFocus();
    ASSERT_TRUE(view.hasFocus());

    post(shown, new ActivateFixturePainterEvent);
    ASSERT_EQ(shown.engine.planScene().getInteractionState(), VeskoPlanScene::PlacingFixtures);
    // No trap: Tab leaves the plan for the next pane, the mode goes on.
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_FALSE(view.hasFocus()) << "Tab left the focus on the plan";
    EXPECT_EQ(shown.engine.planScene().getInteractionState(), VeskoPlanScene::PlacingFixtures);
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::Fixtures, std::uint32_t(fixture)));
    EXPECT_EQ(selection.selectedCount(VeskoSelectionManager::Fixtures), 1);
    post(shown, new DeactivateFixturePainterEvent);
    view.setFocus();
    ASSERT_TRUE(view.hasFocus());

    // In "Select" the same key leaves the plan, the selection kept.
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_FALSE(view.hasFocus());
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::Fixtures, std::uint32_t(fixture)));
    EXPECT_EQ(selection.selectedCount(VeskoSelectionManager::Fixtures), 1);
}

TEST(PlanMenusInProgram, DoubleClicksOpenTheSceneAndFitTheSpace)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    const auto doubleClick = [&](const QPointF& planPoint) {
        const QPoint at = view.mapFromScene(planPoint);
        QTest::mouseMove(view.viewport(), at);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    };
    // Space 1, outside space 2: the view closes in on it.
    const QTransform whole = view.transform();
    doubleClick(QPointF(700, 2300));
    EXPECT_GT(view.transform().m11(), whole.m11() * 2);
    EXPECT_TRUE(view.mapToScene(view.viewport()->rect()).boundingRect().contains(
        plan.spaceItem(1)->sceneBoundingRect().center()));

    view.zoomToFit();
    settle();
    const int scene = topScene(shown);
    ASSERT_GE(scene, 0);
    doubleClick(view.mapToScene(view.mapFromScene(centreOf(plan.sceneItem(scene)))));
    EXPECT_EQ(shown.engine.sceneEditor()->currentSceneId(), scene);
    shown.engine.sceneEditor()->clearCurrentScene();
    settle();
}

TEST(PlanMenusInProgram, ThePointerTellsThePanelsWhatItIsOver)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    ItemUnderMouse& hovered = shown.engine.itemUnderMouse();
    // A move to where the pointer last was is no move for Qt: an earlier test
    // of this process may have left it on the same spot, so each move comes
    // from a pixel beside its target.
    const auto moveTo = [&](const QPointF& planPoint) {
        const QPoint at = view.mapFromScene(planPoint);
        QTest::mouseMove(view.viewport(), at + QPoint(1, 1));
        QTest::mouseMove(view.viewport(), at);
        QCoreApplication::processEvents();
    };
    const VeskoPlanFixtureItem* fixture = plan.fixtureItem(int(AppTest::OpenedPlanFile::MovedInstance));
    moveTo(centreOf(fixture));
    EXPECT_EQ(hovered.kind(), ItemUnderMouse::FixtureKind);
    EXPECT_EQ(hovered.id(), fixture->fixtureId()) << "the fixture, not its instance";
    const int scene = topScene(shown);
    ASSERT_GE(scene, 0);
    moveTo(centreOf(plan.sceneItem(scene)));
    EXPECT_EQ(hovered.kind(), ItemUnderMouse::SceneKind);
    EXPECT_EQ(hovered.id(), scene);
    moveTo(QPointF(700, 2300));
    EXPECT_EQ(hovered.kind(), ItemUnderMouse::SpaceKind);
    EXPECT_EQ(hovered.id(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.viewport(), &leave);
    QCoreApplication::processEvents();
    EXPECT_EQ(hovered.kind(), -1) << "nothing once the pointer has left";
}

// Started by the picture test below on a virtual display: the scene menu
// open over the plan, with the menu's place.
TEST(PlanMenuPicture, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_PLAN_MENU_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PlanMenuPicture.TheSceneMenuIsDrawnOverThePlan";
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    QTest::qWait(300);
    const int scene = topScene(shown);
    QMenu* menu = rightClick(shown, centreOf(shown.engine.planScene().sceneItem(scene)));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(800);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("menu.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    VeskoPlanView& view = *shown.gui.planView();
    const QRect plan(view.viewport()->mapToGlobal(QPoint(0, 0)), view.viewport()->size());
    for (const QRect& area : {menu->geometry(), plan})
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toLatin1());
    menu->close();
}

TEST(PlanMenuPicture, TheSceneMenuIsDrawnOverThePlan)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_PLAN_MENU_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("plan-menu-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_PLAN_MENU_PICTURE"), prefix,
                                            QStringLiteral("PlanMenuPicture.GrabbedFromTheScreen")));
    const QImage picture(prefix + QStringLiteral("menu.png"));
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const QRect menu = places[0].intersected(picture.rect());
    const QRect plan = places[1].intersected(picture.rect());
    // Two entries and a separator, their texts and icons over the menu.
    EXPECT_GT(menu.height(), 40);
    EXPECT_GT(menu.width(), 60);
    EXPECT_GT(TestSupport::colourCount(picture, menu), 3);
    // The menu lies over the plan, which shows its spaces and items around it.
    EXPECT_TRUE(plan.intersects(menu));
    EXPECT_GT(TestSupport::colourCount(picture, plan), 3);
}

} // namespace PlanMenusInProgramTestFile
