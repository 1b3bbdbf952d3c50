// The browser's five tiles in the running application: the real engine and
// main window offscreen on a project of a hall and a room with fixtures and
// scenes. Each tile chosen by its button shows its filled list; the GUI
// features hide the devices and media buttons; the tile chosen in the scene
// editor comes back on its next entry; the scene editor's open scene filters
// the fixtures; right clicks and double clicks follow the modes; a fixture
// row dragged onto the plan places the fixture there.

#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/activate_scene_painter_event.h"
#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/exit_painter_event.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/fixture_commands_project.h"
#include "application/english_catalogue.h"
#include "application/scripted_drag.h"
#include "commands/create_scene_command.h"
#include "editors/scene_editor.h"
#include "model/core/group.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "models/fixture_filter_model.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/fixture_property_model.h"
#include "style/fixture_id_mime_data.h"
#include "style/fixture_selection_mime_data.h"
#include "text_utils/text_utils.h"
#include "widgets/browser.h"
#include "widgets/fixture/group_property_widget.h"
#include "widgets/fixture_list_view.h"
#include "widgets/properties_panel.h"
#include "widgets/space_list_view.h"
#include "widgets/state_tool_bar.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QState>
#include <QStateMachine>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace BrowserTilesInProgramTestFile {

const FixtureModelKey DownlightKey(33, 1, 1);

// The event the painter panel's Space card posts.
class ActivateSpacePainterEvent : public VeskoStateChangeEvent<ActivateSpacePainterName>
{
};

class BrowserTilesInProgram : public AppTest::FixtureCommandsProject
{
protected:
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        if (HasFatalFailure())
            return;
        addModel(DownlightKey, 1, 3, QStringLiteral("Downlight"), FixtureModelSpec::ClassSpot, 120, 0);
        fixtures = addFixtures(DownlightKey, hall, {QPoint(120, 100), QPoint(200, 100), QPoint(280, 100)});
        staticScene = createScene(Scene::Static, hall);
        timelineScene = createScene(Scene::Timeline, room);
        // The panels are shown whatever an earlier run left in the preferences.
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        engine->services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        browser = engine->gui().browser();
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        QApplication::processEvents();
    }

    std::uint32_t createScene(Scene::Type type, std::uint32_t space)
    {
        std::uint32_t made = NoId;
        std::set<std::uint32_t> before;
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            before.insert(std::uint32_t(it.getObjectId()));
        EXPECT_TRUE(push(std::make_unique<CreateSceneCommand>(type, SpaceLocation{space, QPointF(50, 50)}, 0,
                                                              services())));
        auto after = Archive::ObjectIterator<Scene>::begin();
        while (after.next())
            if (!before.count(std::uint32_t(after.getObjectId())))
                made = std::uint32_t(after.getObjectId());
        return made;
    }

    void settle()
    {
        flushStateMachineEvents(&engine->services().stateMachine());
        QApplication::processEvents();
    }

    void clickTile(Browser::Tile tile)
    {
        QWidget* button = browser->toolBar()->widgetForAction(browser->tileAction(tile));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QModelIndex rowOf(const QAbstractItemModel& model, std::uint32_t id)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data(257).toUInt() == id)
                return model.index(row, 0);
        return {};
    }

    void setFeature(int feature, GuiFeatures::State state)
    {
        edit([&] { Archive::editObject<GuiFeatures>(2, 0)->setState(feature, state); });
        QApplication::processEvents();
    }

    void enterSceneEditor(std::uint32_t scene)
    {
        ASSERT_TRUE(engine->sceneEditor()->activate(scene));
        engine->services().stateMachine().postEvent(new ActivateSceneEditorEvent);
        settle();
        ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("SceneEditor"))->active());
    }

    void leaveSceneEditor()
    {
        engine->services().stateMachine().postEvent(new DeactivateSceneEditorEvent);
        settle();
        engine->sceneEditor()->clearCurrentScene();
        ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("Select"))->active());
    }

    std::vector<std::uint32_t> fixtures;
    std::uint32_t staticScene = NoId;
    std::uint32_t timelineScene = NoId;
    Browser* browser = nullptr;
};

// Each button of the tool bar, in the bar's order, shows its own list over
// the project's objects; an empty list says so.
TEST_F(BrowserTilesInProgram, EachTileButtonShowsItsListFilledFromTheProject)
{
    QStringList order;
    for (QAction* action : browser->toolBar()->actions())
        order << action->text();
    EXPECT_EQ(order, (QStringList{"Scenes", "Media", "Fixtures", "Spaces", "Devices"}));

    struct Case
    {
        Browser::Tile tile;
        int rows;
        const char* viewName;
    };
    // Hall and room under the project space; the room and hall have their own groups.
    const Case cases[] = {
        {Browser::Scenes, -1, "sceneList"},  {Browser::Media, 0, "mediaList"},   {Browser::Fixtures, 3, "fixtureList"},
        {Browser::Spaces, -1, "spaceList"},  {Browser::Devices, 0, "deviceList"},
    };
    for (const Case& c : cases) {
        clickTile(c.tile);
        EXPECT_EQ(browser->currentTile(), c.tile) << c.viewName;
        EXPECT_TRUE(browser->tileAction(c.tile)->isChecked()) << c.viewName;
        QListView* list = browser->view(c.tile);
        EXPECT_EQ(list->objectName(), QString::fromLatin1(c.viewName));
        EXPECT_TRUE(list->isVisible()) << c.viewName;
        if (c.rows >= 0) {
            EXPECT_EQ(list->model()->rowCount(), c.rows) << c.viewName;
        }
    }
    // Scenes: the two made here (the Off scenes of the spaces as well).
    QAbstractItemModel* scenes = browser->view(Browser::Scenes)->model();
    EXPECT_TRUE(rowOf(*scenes, staticScene).isValid());
    EXPECT_TRUE(rowOf(*scenes, timelineScene).isValid());
    EXPECT_GE(browser->view(Browser::Spaces)->model()->rowCount(), 3);
}

// The "Stations" and "Media" features switched off hide their buttons; the
// tile shown then falls back to the fixtures.
TEST_F(BrowserTilesInProgram, ADisabledFeatureHidesItsButtonAndShowsTheFixtures)
{
    struct Case
    {
        int feature;
        Browser::Tile tile;
    };
    for (const Case c : {Case{GuiFeatureIds::Media, Browser::Media}, Case{GuiFeatureIds::Stations, Browser::Devices}}) {
        clickTile(c.tile);
        ASSERT_EQ(browser->currentTile(), c.tile);
        QWidget* button = browser->toolBar()->widgetForAction(browser->tileAction(c.tile));
        ASSERT_TRUE(button->isVisible());
        setFeature(c.feature, GuiFeatures::Disabled);
        EXPECT_FALSE(browser->tileAction(c.tile)->isVisible()) << c.feature;
        EXPECT_FALSE(button->isVisible()) << c.feature;
        EXPECT_EQ(browser->currentTile(), Browser::Fixtures) << c.feature;
        EXPECT_TRUE(browser->tileAction(Browser::Fixtures)->isChecked());
        setFeature(c.feature, GuiFeatures::Enabled);
        EXPECT_TRUE(browser->tileAction(c.tile)->isVisible()) << c.feature;
        // Showing the feature again leaves the fixtures shown.
        EXPECT_EQ(browser->currentTile(), Browser::Fixtures);
    }
}

// A tile chosen while a scene is edited comes back at the next entry of the
// scene editor; context changes meanwhile do not move it.
TEST_F(BrowserTilesInProgram, TheTileChosenInTheSceneEditorComesBackOnItsNextEntry)
{
    enterSceneEditor(staticScene);
    clickTile(Browser::Spaces);
    ASSERT_EQ(browser->currentTile(), Browser::Spaces);
    engine->services().contextManager().setContext(VeskoContext::MediaClips);
    EXPECT_EQ(browser->currentTile(), Browser::Spaces) << "the scene editor keeps the tile";
    leaveSceneEditor();
    // Outside the editor the context chooses the tile again.
    engine->services().contextManager().setContext(VeskoContext::Fixtures);
    EXPECT_EQ(browser->currentTile(), Browser::Fixtures);
    engine->services().contextManager().setContext(VeskoContext::Groups);
    EXPECT_EQ(browser->currentTile(), Browser::Spaces) << "groups live in the spaces list";
    engine->services().contextManager().setContext(VeskoContext::Scenes);
    EXPECT_EQ(browser->currentTile(), Browser::Scenes);
    enterSceneEditor(staticScene);
    EXPECT_EQ(browser->currentTile(), Browser::Spaces);
    leaveSceneEditor();
}

// The open scene decides the fixtures offered: a static scene its own with
// extended selection, a timeline scene all of them and no selection.
TEST_F(BrowserTilesInProgram, TheOpenSceneFiltersTheFixtureList)
{
    QListView* list = browser->view(Browser::Fixtures);
    const std::uint32_t outside = addFixture(DownlightKey, room, QPoint(100, 100));
    QApplication::processEvents();
    ASSERT_EQ(list->model()->rowCount(), 4);

    SceneEditor& editor = *engine->sceneEditor();
    ASSERT_TRUE(editor.activate(staticScene));
    EXPECT_EQ(list->model()->rowCount(), 3) << "only the hall's fixtures";
    EXPECT_FALSE(rowOf(*list->model(), outside).isValid());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);

    ASSERT_TRUE(editor.activate(timelineScene));
    EXPECT_EQ(list->model()->rowCount(), 4) << "every fixture";
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_FALSE(browser->fixtureFilter()->fixtures().any());
    editor.clearCurrentScene();
    EXPECT_EQ(list->model()->rowCount(), 4);
}

// Typing into the fixture list finds a fixture as the user knows it: by the
// name of its space, its type's name or kind, its name or its number; the
// row found becomes current and its fixture selected (on the plan too).
// Letters inside a word find nothing and leave the current row alone.
TEST_F(BrowserTilesInProgram, TypingFindsAFixtureByItsSpaceTypeKindNameOrNumber)
{
    const FixtureModelKey washKey(33, 2, 1);
    addModel(washKey, 1, 3, QStringLiteral("Cove Wash"), FixtureModelSpec::ClassWash, 60, 0);
    const std::uint32_t wash = addFixture(washKey, room, QPoint(650, 100));
    edit([&] {
        Archive::editObject<Space>(hall)->setUserName(QStringLiteral("Lobby"));
        Archive::editObject<Space>(room)->setUserName(QStringLiteral("Stair Hall"));
    });
    const int before = QApplication::keyboardInputInterval();
    // A whole word typed is one text on any machine, however slow.
    QApplication::setKeyboardInputInterval(600000);
    clickTile(Browser::Fixtures);
    QListView* list = browser->view(Browser::Fixtures);
    ASSERT_EQ(list->model()->rowCount(), 4);
    const auto fixtureOf = [&](const QModelIndex& row) { return row.isValid() ? row.data(257).toUInt() : NoId; };

    struct Case
    {
        const char* typed;
        bool findsWash; // else a downlight of the lobby
    };
    const Case cases[] = {
        {"stair", true}, {"lobby", false}, {"cove", true},    {"SPOT", false},
        {"wash", true},  {"downl", false}, {"stair h", true}, {"4", true},
    };
    for (const Case& c : cases) {
        // A text of its own: the focus left the list and came back.
        browser->toolBar()->setFocus(Qt::TabFocusReason);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(list, QString::fromLatin1(c.typed));
        const std::uint32_t found = fixtureOf(list->currentIndex());
        if (c.findsWash)
            EXPECT_EQ(found, wash) << c.typed;
        else
            EXPECT_NE(std::find(fixtures.begin(), fixtures.end(), found), fixtures.end()) << c.typed;
        EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex())) << c.typed;
        EXPECT_TRUE(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).test(found)) << c.typed;
    }
    browser->toolBar()->setFocus(Qt::TabFocusReason);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list, QStringLiteral("tair"));
    EXPECT_EQ(fixtureOf(list->currentIndex()), wash) << "nothing found, the row stays";
    QApplication::setKeyboardInputInterval(before);
}

// A right click on the empty part of a list opens nothing and leaves the
// painter running; on a row it ends the painter first, then opens the menu.
TEST_F(BrowserTilesInProgram, RightClicksOpenMenusOnlyOnRowsAfterThePainterHasEnded)
{
    int opened = 0;
    bool selectWhenOpened = false;
    std::uint32_t menuScene = NoId;
    Browser::Menus menus;
    menus.scene = [&](const QPoint&, std::uint32_t id) {
        ++opened;
        menuScene = id;
        selectWhenOpened = engine->services().stateMachine().state(QStringLiteral("Select"))->active();
    };
    menus.fixture = [&](const QPoint&, std::uint32_t) { ++opened; };
    browser->setMenus(menus);
    clickTile(Browser::Scenes);
    QListView* list = browser->view(Browser::Scenes);
    engine->services().stateMachine().postEvent(new ActivateScenePainterEvent);
    settle();
    PellinState* painter = engine->services().stateMachine().state(QStringLiteral("ScenePainter"));
    ASSERT_TRUE(painter->active());

    const QPoint empty(list->viewport()->width() / 2, list->viewport()->height() - 2);
    ASSERT_FALSE(list->indexAt(empty).isValid());
    emit list->customContextMenuRequested(empty);
    settle();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(painter->active()) << "an empty spot leaves the painter alone";

    const QModelIndex row = rowOf(*list->model(), staticScene);
    ASSERT_TRUE(row.isValid());
    emit list->customContextMenuRequested(list->visualRect(row).center());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(menuScene, staticScene);
    EXPECT_TRUE(selectWhenOpened) << "the painter ended before the menu was built";
    EXPECT_FALSE(painter->active());
}

// A double click opens a scene for editing only in the modes that allow it;
// a painter of spaces is not one of them.
TEST_F(BrowserTilesInProgram, ADoubleClickOnASceneOpensTheEditorOnlyInSelect)
{
    clickTile(Browser::Scenes);
    QListView* list = browser->view(Browser::Scenes);
    const QModelIndex row = rowOf(*list->model(), staticScene);
    ASSERT_TRUE(row.isValid());
    const QPoint at = list->visualRect(row).center();

    // The space painter is a painter mode outside "Select" that does not open scenes.
    engine->services().stateMachine().postEvent(new ActivateSpacePainterEvent);
    settle();
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("SpacePainter"))->active());
    ASSERT_FALSE(engine->services().stateMachine().state(QStringLiteral("Select"))->active());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(engine->sceneEditor()->currentSceneId(), -1) << "not opened outside Select";
    engine->services().stateMachine().postEvent(new ExitPainterEvent);
    settle();
    ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("Select"))->active());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(engine->sceneEditor()->currentSceneId(), int(staticScene));
    engine->sceneEditor()->clearCurrentScene();
}

// An object made for an array the browser does not list changes nothing; a
// fixture made far down the list is scrolled into view.
TEST_F(BrowserTilesInProgram, CreatedObjectsScrollTheirOwnListOnly)
{
    // The scenes made in set-up move the context, and the browser's tile with
    // it, once the mode machine takes their selection up: the fixtures list is
    // chosen after that.
    flushStateMachineEvents(&engine->services().stateMachine());
    QApplication::processEvents();
    clickTile(Browser::Fixtures);
    QListView* list = browser->view(Browser::Fixtures);
    list->setFixedHeight(120);
    std::vector<QPoint> spots;
    for (int i = 0; i < 20; ++i)
        spots.emplace_back(10 + 15 * i, 250);
    const std::vector<std::uint32_t> more = addFixtures(DownlightKey, hall, spots);
    QApplication::processEvents();
    list->scrollToTop();
    const int top = list->verticalScrollBar()->value();
    Pellin::Bitvector controllers(8);
    controllers.set(0);
    browser->showCreatedObject(19, controllers);
    EXPECT_EQ(list->verticalScrollBar()->value(), top);
    browser->showCreatedObject(2, Pellin::Bitvector(2000));
    EXPECT_EQ(list->verticalScrollBar()->value(), top) << "no id: nothing to show";
    Pellin::Bitvector last(2000);
    last.set(more.back());
    browser->showCreatedObject(2, last);
    const QModelIndex row = rowOf(*list->model(), more.back());
    ASSERT_TRUE(row.isValid());
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(row)));
    EXPECT_GT(list->verticalScrollBar()->value(), top);
}

// A group chosen in the spaces list and its "Select fixtures" clicked: the
// fixtures list comes up scrolled to the group's cards, which lay below the
// list's end; a selection made on the plan brings its card into view too.
TEST_F(BrowserTilesInProgram, SelectedElsewhereTheFixtureCardsComeIntoView)
{
    std::vector<QPoint> spots;
    for (int i = 0; i < 24; ++i)
        spots.emplace_back(10 + 15 * i, 250);
    const std::vector<std::uint32_t> more = addFixtures(DownlightKey, hall, spots);
    QApplication::processEvents();
    // The last three in a group of their own.
    Pellin::Bitvector chosen(2000);
    for (std::size_t i = more.size() - 3; i < more.size(); ++i)
        chosen.set(more[i]);
    engine->services().selectionManager().selectFixtures(chosen, SelectionManager::ClearAndSelect);
    settle();
    std::set<std::uint32_t> groupsBefore;
    for (auto it = Archive::ObjectIterator<Group>::begin(); it.next();)
        groupsBefore.insert(std::uint32_t(it.getObjectId()));
    engine->fixturePropertyModel().action(FixturePropertyModel::CreateGroupAction)->trigger();
    settle();
    std::uint32_t group = NoId;
    for (auto it = Archive::ObjectIterator<Group>::begin(); it.next();)
        if (!groupsBefore.count(std::uint32_t(it.getObjectId())))
            group = std::uint32_t(it.getObjectId());
    ASSERT_NE(group, NoId);
    engine->services().selectionManager().clearSelection(VeskoSelectionManager::Fixtures);
    settle();

    QListView* list = browser->view(Browser::Fixtures);
    list->setFixedHeight(120);
    clickTile(Browser::Fixtures);
    settle();
    list->scrollToTop();
    const auto inView = [list](std::uint32_t fixture) {
        const QModelIndex row = rowOf(*list->model(), fixture);
        return row.isValid() && list->viewport()->rect().intersects(list->visualRect(row));
    };
    ASSERT_FALSE(inView(more[more.size() - 3])) << "the list is long enough to hide them";

    // The group's card clicked in the spaces list, then its panel's button.
    clickTile(Browser::Spaces);
    settle();
    QListView* spaces = browser->view(Browser::Spaces);
    const QModelIndex groupRow = rowOf(*spaces->model(), group);
    ASSERT_TRUE(groupRow.isValid());
    spaces->scrollTo(groupRow);
    QTest::mouseClick(spaces->viewport(), Qt::LeftButton, {}, spaces->visualRect(groupRow).center());
    settle();
    auto* groupView = engine->gui().propertiesPanel()->findChild<GroupPropertyWidget*>();
    ASSERT_NE(groupView, nullptr);
    QToolButton* select = groupView->selectFixturesButton();
    ASSERT_TRUE(select && select->isVisible());
    QTest::mouseClick(select, Qt::LeftButton);
    settle();
    EXPECT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 3u);
    ASSERT_EQ(browser->currentTile(), Browser::Fixtures) << "the fixtures context shows their list";
    EXPECT_TRUE(inView(more[more.size() - 3])) << "the first of the group's cards is in view";

    // Selected where the plan selects: the first fixture's card comes back into view.
    Pellin::Bitvector first(2000);
    first.set(fixtures.front());
    engine->services().selectionManager().selectFixtures(first, SelectionManager::ClearAndSelect);
    settle();
    EXPECT_TRUE(inView(fixtures.front()));
    // A card already in view leaves the list where it is.
    const int shown = list->verticalScrollBar()->value();
    first.set(more.back());
    engine->services().selectionManager().selectFixtures(first, SelectionManager::ClearAndSelect);
    settle();
    EXPECT_EQ(list->verticalScrollBar()->value(), shown);
}

// Ctrl+A in the fixture list selects every fixture it shows, with the
// pointer over a card or away from it, as a list's Select All does; the plan
// and every other list follow.
TEST_F(BrowserTilesInProgram, ControlAInTheFixtureListSelectsEveryFixtureItShows)
{
    // One fixture on no plan (a new ballast's, say): listed, and selected too.
    unplace(fixtures[2]);
    clickTile(Browser::Fixtures);
    settle();
    QListView* list = browser->view(Browser::Fixtures);
    ASSERT_EQ(list->model()->rowCount(), int(fixtures.size()));
    for (const bool overACard : {true, false}) {
        SCOPED_TRACE(overACard ? "the pointer over a card" : "the pointer away");
        engine->services().selectionManager().clearSelection(VeskoSelectionManager::Fixtures);
        settle();
        const QRect card = list->visualRect(rowOf(*list->model(), fixtures[1]));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.center());
        settle();
        ASSERT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 1u);
        QTest::mouseMove(list->viewport(), overACard ? card.center() : QPoint(2, list->viewport()->height() - 2));
        ASSERT_TRUE(list->hasFocus());
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        settle();
        const Pellin::Bitvector selected = engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures);
        EXPECT_EQ(selected.count(), fixtures.size());
        for (std::uint32_t fixture : fixtures)
            EXPECT_TRUE(selected.test(fixture)) << fixture;
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), int(fixtures.size()));
    }
}

// A fixture row dragged onto the plan places that fixture where it drops,
// through the fixture painter's drag.
TEST_F(BrowserTilesInProgram, AFixtureRowDraggedOntoThePlanPlacesIt)
{
    const std::uint32_t loose = addFixture(DownlightKey, hall, QPoint(300, 200));
    unplace(loose);
    QApplication::processEvents();
    clickTile(Browser::Fixtures);
    QListView* list = browser->view(Browser::Fixtures);
    const QModelIndex row = rowOf(*list->model(), loose);
    ASSERT_TRUE(row.isValid());
    VeskoPlanScene& plan = engine->planScene();
    QWidget* viewport = engine->gui().planView()->viewport();
    const QPointF drop = engine->geometryCache().mapToPlan(SpaceLocation{hall, QPointF(150, 150)});
    bool fixtureData = false;
    const AppTest::ScriptedDrag scripted([&](QDrag& drag, Qt::DropActions) {
        fixtureData = qobject_cast<const FixtureIdMimeData*>(drag.mimeData()) != nullptr;
        flushStateMachineEvents(&engine->services().stateMachine());
        for (const QEvent::Type type :
             {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove, QEvent::GraphicsSceneDrop}) {
            QGraphicsSceneDragDropEvent event(type);
            event.setMimeData(drag.mimeData());
            event.setSource(list);
            event.setScenePos(drop);
            event.setPossibleActions(Qt::CopyAction);
            event.setProposedAction(Qt::CopyAction);
            QCoreApplication::sendEvent(&plan, &event);
        }
        return true;
    });
    const std::size_t before = UsageTracker::getInstancesOfFixture(loose).size();
    const QPoint at = list->visualRect(row).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    // The first move starts the dragging state, the next one beyond the
    // drag distance the drag.
    for (const QPoint step : {QPoint(4, 0), QPoint(40, 0)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at + step), list->viewport()->mapToGlobal(QPointF(at + step)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &move);
    }
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at + QPoint(40, 0));
    settle();
    EXPECT_EQ(scripted.runs(), 1);
    EXPECT_TRUE(fixtureData) << "the one fixture's drag";
    EXPECT_EQ(UsageTracker::getInstancesOfFixture(loose).size(), before + 1) << "placed on the plan";
    Q_UNUSED(viewport);
}

// A fixture already on the plan, its card dragged onto the plan again and
// again: each drop adds a place of that one fixture (a fixture may stand at
// several places), and the words under the plan say so, with how many
// places it has and how to place a fixture of its own instead.
TEST_F(BrowserTilesInProgram, AFixtureDroppedAgainIsSaidToStandAtAFurtherPlace)
{
    // The program's English forms, as it installs them at start.
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const std::uint32_t placed = fixtures[0];
    clickTile(Browser::Fixtures);
    QListView* list = browser->view(Browser::Fixtures);
    const QModelIndex row = rowOf(*list->model(), placed);
    ASSERT_TRUE(row.isValid());
    VeskoPlanScene& plan = engine->planScene();
    QPointF drop;
    const AppTest::ScriptedDrag scripted([&](QDrag& drag, Qt::DropActions) {
        flushStateMachineEvents(&engine->services().stateMachine());
        for (const QEvent::Type type :
             {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove, QEvent::GraphicsSceneDrop}) {
            QGraphicsSceneDragDropEvent event(type);
            event.setMimeData(drag.mimeData());
            event.setSource(list);
            event.setScenePos(drop);
            event.setPossibleActions(Qt::CopyAction);
            event.setProposedAction(Qt::CopyAction);
            QCoreApplication::sendEvent(&plan, &event);
        }
        return true;
    });
    const ElidedLabel& words = *engine->gui().stateToolBar()->tipLabel();
    // The notice is a sentence: the fixture's name opens it with a capital.
    const QString name = QStringLiteral("Fixture ") + TextUtils::fixturePlanLabel(placed);
    for (const int places : {2, 3}) {
        SCOPED_TRACE(places);
        drop = engine->geometryCache().mapToPlan(SpaceLocation{hall, QPointF(100 + 60 * places, 200)});
        const QPoint at = list->visualRect(row).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        for (const QPoint step : {QPoint(4, 0), QPoint(40, 0)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at + step), list->viewport()->mapToGlobal(QPointF(at + step)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &move);
        }
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at + QPoint(40, 0));
        settle();
        ASSERT_EQ(UsageTracker::getInstancesOfFixture(placed).size(), std::size_t(places)) << "one more place";
        EXPECT_TRUE(words.isVisible());
        EXPECT_EQ(words.text(), QStringLiteral("%1 stands at %2 places on the plan now, all one fixture. For a new "
                                               "fixture, drag a type from the library.")
                                    .arg(name)
                                    .arg(places));
    }
    EXPECT_EQ(scripted.runs(), 2);
}

// Leaving the list clears the plan's hover; a row without index is no object.
TEST_F(BrowserTilesInProgram, HoveringARowHighlightsItsFixtureAndLeavingClearsIt)
{
    clickTile(Browser::Fixtures);
    QListView* list = browser->view(Browser::Fixtures);
    ItemUnderMouse& hover = engine->itemUnderMouse();
    const QModelIndex row = rowOf(*list->model(), fixtures[1]);
    emit list->entered(row);
    EXPECT_EQ(hover.kind(), ItemUnderMouse::FixtureKind);
    EXPECT_EQ(hover.id(), int(fixtures[1]));
    emit list->entered(QModelIndex());
    EXPECT_EQ(hover.id(), int(fixtures[1])) << "an index without a row is never fixture 0";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(list->viewport(), &leave);
    EXPECT_EQ(hover.kind(), -1);
    emit list->entered(row);
    emit list->viewportEntered();
    EXPECT_EQ(hover.kind(), -1) << "the empty part of the list";
}

} // namespace BrowserTilesInProgramTestFile

namespace BrowserTilesInProgramTestFile {

// Which drag a drag from the fixture list starts: none without a selected
// row, the one fixture's, or the selection's with two rows selected.
TEST_F(BrowserTilesInProgram, TheFixtureListDragsOneFixtureOrTheSelection)
{
    clickTile(Browser::Fixtures);
    auto* list = qobject_cast<FixtureListView*>(browser->view(Browser::Fixtures));
    ASSERT_NE(list, nullptr);
    QString kind;
    const AppTest::ScriptedDrag scripted([&](QDrag& drag, Qt::DropActions) {
        kind = qobject_cast<const FixtureIdMimeData*>(drag.mimeData())          ? QStringLiteral("one")
               : qobject_cast<const FixtureSelectionMimeData*>(drag.mimeData()) ? QStringLiteral("selection")
                                                                                 : QStringLiteral("other");
        return false;
    });
    VeskoSelectionManager& selection = engine->services().selectionManager();
    selection.clearSelection(VeskoSelectionManager::Fixtures);
    QApplication::processEvents();
    list->startDrag(Qt::CopyAction);
    EXPECT_EQ(scripted.runs(), 0) << "no row selected: no drag";

    selection.selectFixture(fixtures[0], SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    ASSERT_EQ(list->selectionModel()->selectedIndexes().size(), 1);
    list->startDrag(Qt::CopyAction);
    EXPECT_EQ(scripted.runs(), 1);
    EXPECT_EQ(kind, QStringLiteral("one"));
    settle();

    Pellin::Bitvector two(2000);
    two.set(fixtures[0]);
    two.set(fixtures[2]);
    selection.selectFixtures(two, SelectionManager::ClearAndSelect);
    QApplication::processEvents();
    ASSERT_EQ(list->selectionModel()->selectedIndexes().size(), 2);
    list->startDrag(Qt::CopyAction);
    EXPECT_EQ(scripted.runs(), 2);
    EXPECT_EQ(kind, QStringLiteral("selection")) << "the selection, not the pressed row";
    settle();
}

// In the scene editor a press on a group row picks the group's fixtures:
// plain replaces, Ctrl adds, Ctrl on a fully selected group removes them.
// Outside the editor a press only moves the list's own selection. The list
// is the browser's spaces list over the engine's models and selection; its
// scene-editor mode is a state of the test's own, since the program's scene
// editor mode also filters the fixture selection by the edited scene.
TEST_F(BrowserTilesInProgram, PressesOnAGroupPickItsFixturesInTheSceneEditor)
{
    // The hall's own group, holding its three fixtures.
    std::uint32_t group = NoId;
    edit([&] {
        auto made = std::make_shared<Group>();
        made->setSpaceGroup(std::int32_t(hall));
        made->setUserName(QStringLiteral("Hall Lights"));
        for (const std::uint32_t fixture : fixtures)
            made->insertKey(FixOrGroupKey::makeFixture(std::uint16_t(fixture)));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(made));
        group = std::uint32_t(id);
    });
    QApplication::processEvents();
    QStateMachine modes;
    auto* outside = new QState(&modes);
    auto* editing = new QState(&modes);
    QAction enter;
    outside->addTransition(&enter, &QAction::triggered, editing);
    modes.setInitialState(outside);
    modes.start();
    QApplication::processEvents();

    SpaceListView::Services services;
    services.spaces = &engine->spaceModel();
    services.groups = &engine->groupsModel();
    services.selection = &engine->services().selectionManager();
    services.sceneEditor = editing;
    SpaceListView list(engine->itemUnderMouse(), services);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.resize(300, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QModelIndex groupRow;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        if (index.data(256).toInt() == 5 && index.data(257).toUInt() == group)
            groupRow = index;
    }
    ASSERT_TRUE(groupRow.isValid()) << "the hall's group is listed";
    VeskoSelectionManager& selection = engine->services().selectionManager();
    selection.clearSelection(VeskoSelectionManager::Fixtures);
    const QPoint at = list.visualRect(groupRow).center();

    // Outside the scene editor: the group row itself, not its fixtures.
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(selection.selectedCount(VeskoSelectionManager::Fixtures), 0u);
    EXPECT_EQ(list.currentIndex(), groupRow);

    enter.trigger();
    QApplication::processEvents();
    ASSERT_TRUE(editing->active());
    list.setSelectionMode(QAbstractItemView::NoSelection);
    struct Case
    {
        std::vector<std::size_t> before; // indexes into the fixtures
        Qt::KeyboardModifiers modifiers;
        std::size_t after;
        const char* what;
    };
    const Case cases[] = {
        {{0}, Qt::NoModifier, 3, "a plain press replaces"},
        {{0, 1, 2}, Qt::ControlModifier, 0, "Ctrl on a fully selected group removes its fixtures"},
        {{1}, Qt::ControlModifier, 3, "Ctrl on a partly selected group adds all of them"},
    };
    for (const Case& c : cases) {
        Pellin::Bitvector before(2000);
        for (std::size_t i : c.before)
            before.set(fixtures[i]);
        selection.selectFixtures(before, SelectionManager::ClearAndSelect);
        ASSERT_EQ(selection.selectedCount(VeskoSelectionManager::Fixtures), c.before.size());
        QTest::mousePress(list.viewport(), Qt::LeftButton, c.modifiers, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, c.modifiers, at);
        EXPECT_EQ(selection.selectedCount(VeskoSelectionManager::Fixtures), c.after) << c.what;
    }
    // A double click on a group while the scene is edited selects nothing.
    selection.clearSelection(VeskoSelectionManager::Fixtures);
    emit list.doubleClicked(groupRow);
    EXPECT_EQ(selection.selectedCount(VeskoSelectionManager::Fixtures), 0u);
    list.hide();
}

} // namespace BrowserTilesInProgramTestFile
