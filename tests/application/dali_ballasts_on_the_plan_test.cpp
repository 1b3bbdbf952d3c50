// Ballasts found by "Discover DALI Ballasts" as fixtures a user works with:
// the running application (real engine and main window offscreen), the
// project's controller on 127.0.0.1 with a simulated DALI bus, the helper's
// Patch step committed, then the ballasts' cards dragged from the browser
// onto the plan, where they land in a grid in the space under the drop, and
// lit by a scene of that space on the controller played as a process.

#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/dali_discovery_project.h"
#include "application/english_catalogue.h"
#include "application/held_clock_playback.h"
#include "application/scripted_drag.h"
#include "application/timeline_editor_page.h"
#include "commands/add_direct_connect_address_command.h"
#include "commands/create_group_command.h"
#include "commands/create_scene_command.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/delete_timeline_el_command.h"
#include "commands/operation_message_box.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_fixture_order_command.h"
#include "common/appengine/dali_ballast_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_timeline_row_model.h"
#include "helpers/dali_discovery/auto_assign_dali_ballast_types_page.h"
#include "helpers/dali_discovery/confirm_dali_patch_overwrite_page.h"
#include "helpers/dali_discovery/dali_patch_summary_page.h"
#include "helpers/dali_discovery/dali_discovery_helper.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/helper_menu_page.h"
#include "model/core/space.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "models/fixture_filter_model.h"
#include "models/patch_model.h"
#include "node_network/started_played_controller.h"
#include "output/live_output.h"
#include "operations/space_operations.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/placement_grid.h"
#include "plan/timeline_element_painter.h"
#include "plan/timeline_element_painter_parameters.h"
#include "plan/vesko_plan_scene.h"
#include "playback/engine_state_lock.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "style/fixture_selection_mime_data.h"
#include "support/temp_dir.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/browser.h"
#include "widgets/patch/patch_view.h"
#include "widgets/patch/patch_view_renderer.h"
#include "widgets/patch_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/vesko_plan_view.h"

#include "style/vesko_tab_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace DaliBallastsOnThePlanTestFile {

// The number a told DALI level starts with ("128, fading over ..." is 128).
int leadingNumber(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed[digits] >= '0' && trimmed[digits] <= '9')
        ++digits;
    return trimmed.left(digits).toInt();
}

DaliDiscoveryHelper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<DaliDiscoveryHelper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

class DaliBallastsOnThePlan : public AppTest::DaliDiscoveryProject
{
protected:
    bool showsWindow() const override { return true; }
    int typeCount() const override { return 1; }

    void SetUp() override
    {
        DaliDiscoveryProject::SetUp();
        if (HasFatalFailure())
            return;
        // The project space and a hall inside it, as a drawn plan has them.
        edit([&] {
            if (!Archive::findCommittedObject<Space>(0))
                TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 2000, 2000)), NoSpace);
            hall = TarnelOperations::createSpace(QPointF(100, 50), QPolygonF(QRectF(0, 0, 1200, 1200)), 0);
        });
        engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
        engine->gui().showWorkspace();
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        QApplication::processEvents();
    }

    void settle()
    {
        flushStateMachineEvents(&engine->services().stateMachine());
        QApplication::processEvents();
    }

    // Discover on the patch page, then the single ballast type for all.
    void discoverAndPatch(int rows)
    {
        PatchWidget& page = *engine->gui().selectionContext()->pages().patch;
        engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page);
        engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
        QCoreApplication::processEvents();
        bool ran = false;
        QTimer::singleShot(0, [&] {
            DaliDiscoveryHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            ASSERT_TRUE(waitUntil([&] { return helper->nextButton()->isEnabled(); }));
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil(
                [&] { return helper->pageHistory().last().id == DaliDiscoveryHelper::BallastsPage; }, 20000));
            ASSERT_EQ(helper->engine().ballastModel()->rowCount(), rows);
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
            ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::AutoAssignPage);
            helper->autoAssignPage()->itemWidget(true)->click();
            // The summary of what was patched comes before the helper closes.
            ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::SummaryPage);
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        });
        page.discoverAction()->trigger();
        for (int tries = 0; tries < 3 && shownHelper(); ++tries) {
            shownHelper()->reject();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(ran);
        settle();
    }

    std::vector<std::uint32_t> patchedFixtures() const
    {
        std::set<std::uint32_t> ids;
        for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(universe))
            ids.insert(std::uint32_t(entry.objectId));
        return {ids.begin(), ids.end()};
    }

    QListView* fixtureList()
    {
        Browser* browser = engine->gui().browser();
        QWidget* button = browser->toolBar()->widgetForAction(browser->tileAction(Browser::Fixtures));
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        return browser->view(Browser::Fixtures);
    }

    // A rename shows its line edit over the card.
    static bool editorOpen(const QListView& list)
    {
        for (const QLineEdit* editor : list.viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return true;
        return false;
    }

    static QModelIndex rowOf(const QAbstractItemModel& model, std::uint32_t id)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data(257).toUInt() == id)
                return model.index(row, 0);
        return {};
    }

    // A press on the card, moves past the drag distance and a release: the
    // drag's loop is scripted to carry the drag onto the plan at the point.
    // `held` runs while the drag is over the point, before the drop.
    // A quick drag reaches the plan before the program took up anything it
    // posted when the drag began.
    void dragCardTo(QListView& list, const QModelIndex& row, const QPointF& planPoint,
                    Qt::KeyboardModifiers pressModifiers = {}, const std::function<void()>& held = {},
                    bool quick = false)
    {
        VeskoPlanScene& plan = engine->planScene();
        const AppTest::ScriptedDrag scripted([&](QDrag& drag, Qt::DropActions) {
            if (!quick)
                flushStateMachineEvents(&engine->services().stateMachine());
            if (const std::vector<std::uint32_t>* ids = engine->fixturePainter().fixtureIds())
                carried = *ids;
            for (const QEvent::Type type :
                 {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove, QEvent::GraphicsSceneDrop}) {
                if (type == QEvent::GraphicsSceneDrop && held)
                    held();
                QGraphicsSceneDragDropEvent event(type);
                event.setMimeData(drag.mimeData());
                event.setSource(&list);
                event.setScenePos(planPoint);
                event.setPossibleActions(Qt::CopyAction);
                event.setProposedAction(Qt::CopyAction);
                QCoreApplication::sendEvent(&plan, &event);
                lastDropAccepted = event.isAccepted();
            }
            return true;
        });
        const QPoint at = list.visualRect(row).center();
        QTest::mousePress(list.viewport(), Qt::LeftButton, pressModifiers, at);
        for (const QPoint step : {QPoint(4, 0), QPoint(40, 0)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at + step), list.viewport()->mapToGlobal(QPointF(at + step)),
                             Qt::NoButton, Qt::LeftButton, pressModifiers);
            QCoreApplication::sendEvent(list.viewport(), &move);
        }
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, pressModifiers, at + QPoint(40, 0));
        settle();
        drags = scripted.runs();
    }

    QPointF inHall(const QPointF& local) { return engine->geometryCache().mapToPlan(SpaceLocation{hall, local}); }

    // A click on the first ballast's card, then Shift and a click on the
    // last one's: every card between selected.
    void selectCards(QListView& list, const std::vector<std::uint32_t>& ballasts)
    {
        const QModelIndex first = rowOf(*list.model(), ballasts.front());
        const QModelIndex last = rowOf(*list.model(), ballasts.back());
        ASSERT_TRUE(first.isValid() && last.isValid());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(first).center());
        list.scrollTo(last);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, list.visualRect(last).center());
        settle();
    }

    // Nine ballasts discovered and patched, and their cards all selected
    // in the browser's list.
    void selectNineBallasts()
    {
        addGear({0, 1, 2, 3, 4, 5, 6, 7, 8});
        connectUnit();
        discoverAndPatch(9);
        if (HasFatalFailure())
            return;
        nine = patchedFixtures();
        ASSERT_EQ(nine.size(), 9u);
        nineList = fixtureList();
        selectCards(*nineList, nine);
    }
    std::vector<std::uint32_t> nine;
    QListView* nineList = nullptr;

    // Where each ballast's one instance stands in the hall; a ballast not
    // placed once there is missing from the cells (and told).
    std::set<std::pair<int, int>> cellsInHall(const std::vector<std::uint32_t>& ballasts)
    {
        std::set<std::pair<int, int>> cells;
        for (const std::uint32_t ballast : ballasts) {
            const auto instances = UsageTracker::getInstancesOfFixture(ballast);
            EXPECT_EQ(instances.size(), 1u) << "ballast " << ballast;
            if (instances.size() != 1)
                continue;
            const auto instance = Archive::findCommittedObject<FixtureInstance>(*instances.begin());
            EXPECT_TRUE(instance) << "ballast " << ballast;
            if (!instance)
                continue;
            EXPECT_EQ(instance->getLocation().spaceId, hall);
            cells.insert({int(instance->getLocation().position.x()), int(instance->getLocation().position.y())});
        }
        return cells;
    }

    // Three by three from the corner, 300 units apart (the ballast's 200 by
    // 200 and half again).
    static std::set<std::pair<int, int>> threeByThreeFrom(int corner)
    {
        std::set<std::pair<int, int>> grid;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                grid.insert({corner + 300 * column, corner + 300 * row});
        return grid;
    }

    std::uint32_t createSceneInHall()
    {
        std::set<std::uint32_t> before;
        auto it = Archive::ObjectIterator<Scene>::begin();
        while (it.next())
            before.insert(std::uint32_t(it.getObjectId()));
        auto command = std::make_unique<CreateSceneCommand>(Scene::Static, SpaceLocation{hall, QPointF(50, 50)}, 0,
                                                            engine->services().commandServices());
        EXPECT_TRUE(engine->services().undoFramework().push(command));
        auto after = Archive::ObjectIterator<Scene>::begin();
        while (after.next())
            if (!before.count(std::uint32_t(after.getObjectId())))
                return std::uint32_t(after.getObjectId());
        return NoSpace;
    }

    static constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;
    std::uint32_t hall = NoSpace;

    bool lastDropAccepted = false;
    int drags = 0;
    // The fixtures the last drag carried, as the painter took them.
    std::vector<std::uint32_t> carried;
};

// One card dragged onto the hall: that ballast is placed where it drops.
TEST_F(DaliBallastsOnThePlan, OneCardDraggedOntoASpacePlacesItsBallast)
{
    addGear({0, 1, 2, 3});
    connectUnit();
    discoverAndPatch(4);
    const std::vector<std::uint32_t> ballasts = patchedFixtures();
    ASSERT_EQ(ballasts.size(), 4u);
    QListView* list = fixtureList();
    const QModelIndex row = rowOf(*list->model(), ballasts[0]);
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    settle();
    dragCardTo(*list, row, inHall(QPointF(200, 200)));
    EXPECT_EQ(drags, 1);
    EXPECT_TRUE(lastDropAccepted);
    const auto instances = UsageTracker::getInstancesOfFixture(ballasts[0]);
    ASSERT_EQ(instances.size(), 1u);
    const auto instance = Archive::findCommittedObject<FixtureInstance>(*instances.begin());
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->getLocation().spaceId, hall);
}

// The browser hidden and showing another list: the summary says the new
// fixtures are on no plan and how to place them, and its button closes the
// helper with them selected and in view on the browser's fixture list, from
// which one is dragged onto the hall.
TEST_F(DaliBallastsOnThePlan, TheSummarysButtonShowsTheNewFixturesInTheBrowserToBeDragged)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    addGear({0, 1, 2, 3});
    connectUnit();
    Browser& browser = *engine->gui().browser();
    browser.tileAction(Browser::Scenes)->trigger();
    engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(false);
    settle();
    ASSERT_FALSE(browser.isVisible());
    PatchWidget& page = *engine->gui().selectionContext()->pages().patch;
    engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page);
    engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    QString summary;
    QString button;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        DaliDiscoveryHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        ASSERT_TRUE(waitUntil([&] { return helper->nextButton()->isEnabled(); }));
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return helper->pageHistory().last().id == DaliDiscoveryHelper::BallastsPage; }, 20000));
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::AutoAssignPage);
        helper->autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::SummaryPage);
        summary = helper->summaryPage()->summaryLabel()->text();
        QPushButton* show = helper->summaryPage()->selectAddedButton();
        ASSERT_TRUE(show->isVisible());
        button = show->text();
        QTest::mouseClick(show, Qt::LeftButton);
        closed = !helper->isVisible();
        if (!closed)
            helper->reject();
    });
    page.discoverAction()->trigger();
    for (int tries = 0; tries < 3 && shownHelper(); ++tries) {
        shownHelper()->reject();
        QCoreApplication::processEvents();
    }
    settle();
    EXPECT_TRUE(closed) << "the button closes the helper";
    EXPECT_EQ(button, QStringLiteral("Show the new fixtures in the browser"));
    EXPECT_TRUE(summary.contains(QStringLiteral("The 4 new fixtures are not placed on a plan: Show the new fixtures in "
                                                "the browser selects them in the browser's fixture list and closes "
                                                "this helper; drag them from there onto the plan.")))
        << summary.toStdString();
    const std::vector<std::uint32_t> ballasts = patchedFixtures();
    ASSERT_EQ(ballasts.size(), 4u);
    ASSERT_TRUE(browser.isVisible());
    ASSERT_EQ(browser.currentTile(), Browser::Fixtures);
    QListView& list = *browser.view(Browser::Fixtures);
    const Pellin::Bitvector& selected =
        engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures);
    EXPECT_EQ(selected.count(), 4u);
    for (const std::uint32_t ballast : ballasts) {
        EXPECT_TRUE(selected.test(ballast)) << ballast;
        const QModelIndex row = rowOf(*list.model(), ballast);
        ASSERT_TRUE(row.isValid()) << ballast;
        EXPECT_TRUE(list.selectionModel()->isSelected(row)) << ballast;
    }
    const QModelIndex first = rowOf(*list.model(), ballasts.front());
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(first))) << "the first new fixture is in view";
    dragCardTo(list, first, inHall(QPointF(200, 200)));
    EXPECT_TRUE(lastDropAccepted);
    EXPECT_EQ(UsageTracker::getInstancesOfFixture(ballasts.front()).size(), 1u);
}

// All the ballasts' cards selected (a click, then Shift and a click on the
// last) and dragged onto the hall: every one is placed, in a grid from the
// drop point, in one undo step; undone, they are off the plan again.
TEST_F(DaliBallastsOnThePlan, TheSelectedCardsDraggedOntoASpacePlaceEveryBallastInAGrid)
{
    selectNineBallasts();
    if (HasFatalFailure())
        return;
    const std::vector<std::uint32_t>& ballasts = nine;
    QListView* list = nineList;
    ASSERT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 9u);
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int before = stack->count();
    dragCardTo(*list, rowOf(*list->model(), ballasts.back()), inHall(QPointF(100, 100)));
    EXPECT_TRUE(lastDropAccepted);
    EXPECT_EQ(cellsInHall(ballasts), threeByThreeFrom(100));
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), "Place Fixtures");
    stack->undo();
    for (const std::uint32_t ballast : ballasts)
        EXPECT_TRUE(UsageTracker::getInstancesOfFixture(ballast).empty());
    EXPECT_EQ(patchedFixtures().size(), 9u) << "still patched";
}

// The nine dropped near the hall's far corner: their grid would reach 600
// units past the hall's edges; it is moved inside instead, each ballast
// half its size (100) from the edge, its 300-unit pitch kept as the hall has
// the room, and the tip says the grid was moved while it is held there.
TEST_F(DaliBallastsOnThePlan, AGridDroppedNearAnEdgeIsMovedInsideTheSpace)
{
    selectNineBallasts();
    if (HasFatalFailure())
        return;
    const std::vector<std::uint32_t>& ballasts = nine;
    QListView* list = nineList;
    QString tip;
    dragCardTo(*list, rowOf(*list->model(), ballasts.back()), inHall(QPointF(1150, 1100)), {},
               [&] { tip = engine->fixturePainter().stateText().tipText(); });
    EXPECT_TRUE(lastDropAccepted);
    EXPECT_EQ(tip, "The grid is moved to fit inside the space. Press Escape to cancel.");
    EXPECT_EQ(cellsInHall(ballasts), threeByThreeFrom(500));
}

// An L-shaped room over the hall (the hall's square of 1200 without its top
// right corner of 400): the nine cards dragged onto it near each of its
// corners, the notch's inner one too. Each drop places the nine in one step,
// every ballast half its size (100) or more from every edge of the L, the
// 300-unit pitch kept; undone, the nine are selected again and the next
// corner is tried.
TEST_F(DaliBallastsOnThePlan, AGridDroppedNearEachCornerOfAnLShapedRoomLiesWhollyInsideIt)
{
    const QPolygonF ell(
        {QPointF(0, 0), QPointF(800, 0), QPointF(800, 400), QPointF(1200, 400), QPointF(1200, 1200), QPointF(0, 1200)});
    std::uint32_t room = NoSpace;
    edit([&] { room = TarnelOperations::createSpace(QPointF(0, 0), ell, hall); });
    ASSERT_NE(room, NoSpace);
    selectNineBallasts();
    if (HasFatalFailure())
        return;
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    // Each corner, 20 units inside it.
    const QPointF corners[] = {{20, 20}, {780, 20}, {780, 420}, {1180, 420}, {1180, 1180}, {20, 1180}};
    for (const QPointF& corner : corners) {
        const std::string name = "near " + std::to_string(int(corner.x())) + "," + std::to_string(int(corner.y()));
        // The undo of the last drop selected what it removed: the nine again.
        selectCards(*nineList, nine);
        const int before = stack->index();
        dragCardTo(*nineList, rowOf(*nineList->model(), nine.back()),
                   engine->geometryCache().mapToPlan(SpaceLocation{room, corner}));
        EXPECT_TRUE(lastDropAccepted) << name;
        EXPECT_EQ(drags, 1) << name;
        ASSERT_EQ(stack->index(), before + 1) << name << ": one step";
        EXPECT_EQ(stack->text(stack->index() - 1), "Place Fixtures") << name;
        std::vector<QPointF> cells;
        for (const std::uint32_t ballast : nine) {
            const auto instances = UsageTracker::getInstancesOfFixture(ballast);
            ASSERT_EQ(instances.size(), 1u) << name << ", ballast " << ballast;
            const auto instance = Archive::findCommittedObject<FixtureInstance>(*instances.begin());
            ASSERT_TRUE(instance);
            EXPECT_EQ(instance->getLocation().spaceId, room) << name;
            cells.push_back(instance->getLocation().position);
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Half a ballast from every edge, to the unit positions are stored in.
            EXPECT_TRUE(PlacementGrid::isClearInside(ell, cells[i], 99))
                << name << ": cell " << i << " at " << cells[i].x() << "," << cells[i].y();
            const QPointF fromFirst = cells[i] - cells[0];
            EXPECT_NEAR(fromFirst.x(), 300.0 * double(i % 3), 1.0) << name << ", cell " << i;
            EXPECT_NEAR(fromFirst.y(), 300.0 * double(i / 3), 1.0) << name << ", cell " << i;
        }
        stack->undo();
        settle();
        for (const std::uint32_t ballast : nine)
            ASSERT_TRUE(UsageTracker::getInstancesOfFixture(ballast).empty()) << name;
    }
}

// Dropped in the middle of the hall the grid's middle ballast stands on the
// drop point: the grid lies round it, not from it.
TEST_F(DaliBallastsOnThePlan, AGridDroppedWhereItFitsIsCentredOnTheDropPoint)
{
    selectNineBallasts();
    if (HasFatalFailure())
        return;
    QString tip;
    dragCardTo(*nineList, rowOf(*nineList->model(), nine.back()), inHall(QPointF(600, 600)), {},
               [&] { tip = engine->fixturePainter().stateText().tipText(); });
    EXPECT_TRUE(lastDropAccepted);
    EXPECT_EQ(tip, "They are placed in a grid round the drop point. Press Escape to cancel.");
    EXPECT_EQ(cellsInHall(nine), threeByThreeFrom(300));
}

// The nine dragged onto the hall at once, the drop there before the program
// took up what it posted when the drag began: they are placed all the same.
TEST_F(DaliBallastsOnThePlan, AQuickDragOfTheCardsPlacesThemAll)
{
    selectNineBallasts();
    if (HasFatalFailure())
        return;
    dragCardTo(*nineList, rowOf(*nineList->model(), nine.back()), inHall(QPointF(600, 600)), {}, {}, true);
    EXPECT_TRUE(lastDropAccepted);
    EXPECT_EQ(cellsInHall(nine), threeByThreeFrom(300));
}

// Every drop of the cards that places nothing says why, once the drag has
// ended: outside every space, and again with all nine on the plan already.
TEST_F(DaliBallastsOnThePlan, ADropThatPlacesNothingSaysWhy)
{
    selectNineBallasts();
    if (HasFatalFailure())
        return;
    auto* boxes = dynamic_cast<OperationMessageBox*>(&engine->operationMessages());
    ASSERT_NE(boxes, nullptr);
    std::vector<std::pair<QString, QString>> shown;
    boxes->setPresenter([&shown](QMessageBox& box) { shown.emplace_back(box.windowTitle(), box.text()); });
    // Beyond the project's space, which covers 0 to 2000.
    dragCardTo(*nineList, rowOf(*nineList->model(), nine.back()), QPointF(2600, 2600));
    EXPECT_FALSE(lastDropAccepted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Place Fixtures");
    // The source text (the program's catalogue gives "9 fixtures").
    EXPECT_EQ(shown[0].second.toStdString(),
              "Nothing was placed: the drop was outside every space. Drop the 9 fixture(s) on a space to place them.");
    for (const std::uint32_t ballast : nine)
        EXPECT_TRUE(UsageTracker::getInstancesOfFixture(ballast).empty());

    dragCardTo(*nineList, rowOf(*nineList->model(), nine.back()), inHall(QPointF(600, 600)));
    ASSERT_EQ(cellsInHall(nine).size(), 9u);
    EXPECT_EQ(shown.size(), 1u) << "a drop that places says nothing";
    selectCards(*nineList, nine);
    dragCardTo(*nineList, rowOf(*nineList->model(), nine.back()), inHall(QPointF(300, 300)));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].second.toStdString(), "Nothing was placed: the 9 fixture(s) dragged are on the plan already.");
    boxes->setPresenter({});
}

// All nine selected, then the list narrowed to five of them (as it shows
// only an open scene's fixtures): the selection still holds the nine, but a
// drag of the cards carries the five the list shows, and only they are
// placed; the four it hides stay off the plan.
TEST_F(DaliBallastsOnThePlan, ADragCarriesOnlyTheSelectedCardsTheListShows)
{
    selectNineBallasts();
    if (HasFatalFailure())
        return;
    const std::vector<std::uint32_t>& ballasts = nine;
    QListView* list = nineList;
    Pellin::Bitvector shown(2000);
    for (std::size_t i = 0; i < 5; ++i)
        shown.set(ballasts[i]);
    engine->gui().browser()->fixtureFilter()->setFixtures(shown);
    settle();
    ASSERT_EQ(list->model()->rowCount(), 5);
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 5);
    ASSERT_EQ(engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures).count(), 9u)
        << "the hidden four stay selected";
    const QModelIndex row = rowOf(*list->model(), ballasts[4]);
    ASSERT_TRUE(row.isValid());
    QString title;
    dragCardTo(*list, row, inHall(QPointF(100, 100)), {},
               [&] { title = engine->fixturePainter().stateText().titleText(); });
    EXPECT_TRUE(lastDropAccepted);
    EXPECT_EQ(carried, std::vector<std::uint32_t>(ballasts.begin(), ballasts.begin() + 5));
    EXPECT_TRUE(title.startsWith(QStringLiteral("Add 5 fixture(s) to "))) << title.toStdString();
    for (std::size_t i = 0; i < ballasts.size(); ++i)
        EXPECT_EQ(UsageTracker::getInstancesOfFixture(ballasts[i]).size(), i < 5 ? 1u : 0u) << "ballast " << i;
}

// A scene of the hall opened in the editor, then closed without a question
// (clearCurrentScene, as the program does before a project goes): the
// editor's mode ends with its scene and the project's Play is offered
// again, where it stayed disabled with the mode left on and nothing in the
// simulation after the scene's preview.
TEST_F(DaliBallastsOnThePlan, ClosingTheSceneEditorGivesPlayBack)
{
    const std::uint32_t scene = createSceneInHall();
    ASSERT_NE(scene, NoSpace);
    auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(waitUntil([&] { return play->isEnabled(); }, 10000));
    ASSERT_TRUE(engine->sceneEditor()->activate(scene));
    settle();
    ASSERT_TRUE(engine->services().stateMachine().sceneEditorState()->active());
    EXPECT_FALSE(play->isEnabled()) << "a static scene's preview has no transport";
    engine->sceneEditor()->clearCurrentScene();
    settle();
    EXPECT_FALSE(engine->services().stateMachine().sceneEditorState()->active());
    EXPECT_TRUE(waitUntil([&] { return play->isEnabled(); }, 10000));
}

// A plain click on one card of a multiple selection selects that card alone
// when the button comes up and renames nothing; a second click after a
// pause on the card now selected alone starts its rename, and so does F2.
TEST_F(DaliBallastsOnThePlan, APlainClickOnOneCardOfASelectionSelectsItAloneAndRenamesNothing)
{
    addGear({0, 1, 2});
    connectUnit();
    discoverAndPatch(3);
    const std::vector<std::uint32_t> ballasts = patchedFixtures();
    ASSERT_EQ(ballasts.size(), 3u);
    QListView* list = fixtureList();
    const QModelIndex first = rowOf(*list->model(), ballasts[0]);
    const QModelIndex middle = rowOf(*list->model(), ballasts[1]);
    const QModelIndex last = rowOf(*list->model(), ballasts[2]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, list->visualRect(last).center());
    settle();
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 3);

    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualRect(middle).center());
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3) << "the press keeps the selection for a drag";
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualRect(middle).center());
    settle();
    EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList{middle});
    const Pellin::Bitvector& selected = engine->services().selectionManager().selection(VeskoSelectionManager::Fixtures);
    EXPECT_EQ(selected.count(), 1u);
    EXPECT_TRUE(selected.test(ballasts[1]));
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_FALSE(editorOpen(*list)) << "no rename from the narrowing click";

    // Now selected alone: a second click after a pause renames.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(middle).center());
    ASSERT_TRUE(waitUntil([&] { return editorOpen(*list); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(editorOpen(*list));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    EXPECT_TRUE(editorOpen(*list)) << "F2 renames";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// The DALI universe's cells are one channel wide: each ballast's cell shows
// its fixture's number whole, where the numbered name would be cut to "1...".
TEST_F(DaliBallastsOnThePlan, EachPatchCellShowsItsFixturesNumberWhole)
{
    addGear({0, 1, 2, 3});
    connectUnit();
    discoverAndPatch(4);
    PatchWidget& page = *engine->gui().selectionContext()->pages().patch;
    engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page);
    engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
    settle();
    PatchView& view = *page.findChild<PatchView*>(QStringLiteral("patchView"));
    QPixmap target(view.viewport()->size());
    view.viewport()->render(&target);
    const auto& entries = engine->patchModel().entries();
    ASSERT_EQ(entries.size(), 4u);
    for (const PatchModel::Patch& entry : entries) {
        // "1: Lumo Driver": the number before the colon.
        const QString number = entry.label().section(QLatin1Char(':'), 0, 0);
        ASSERT_FALSE(number.isEmpty());
        EXPECT_EQ(view.renderer().cachedNameLabel(entry.startAddress), number) << entry.label().toStdString();
    }
}

// The whole road against the controller played as a process of its own,
// which runs this project (as after an upload) and prints the DALI output it
// receives: its four ballasts found and patched by the helper, dragged onto
// the hall together, lit at 200 in a static scene of the hall through the
// scene editor's intensity card, and the scene played with live output on.
// Every ballast's short address gets the scene's level.
class DaliBallastsOnThePlayedController : public DaliBallastsOnThePlan
{
protected:
    void SetUp() override
    {
        DaliBallastsOnThePlan::SetUp();
        if (HasFatalFailure())
            return;
        engine->sceneEditor()->setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Discard; });
        // The controller runs the project from the start: the file is this
        // project as it is now, its identity the open one's.
        const QString file = folder.file(QStringLiteral("Running.kvproj"));
        QString error;
        ASSERT_TRUE(saveProject(open->project, file, error)) << error.toStdString();
        ASSERT_TRUE(played.start(KIVORRA_FAKE_CONTROLLER,
                                 {playedArgument(PlayedOption::Serial), QStringLiteral("K1234"), playedArgument(PlayedOption::Open),
                                  playedArgument(PlayedOption::DiscoveryPort), QStringLiteral("0"),
                                  playedArgument(PlayedOption::RunsProject), file}))
            << played.error.toStdString();
        const QString address = QStringLiteral("127.0.0.1:%1").arg(played.sessionPort);
        ASSERT_TRUE(engine->services().undoFramework().push(new AddDirectConnectAddressCommand(address)));
        ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().isAuthenticated(unit); }, PlayedAnswerMs))
            << played.output.toStdString();
    }
    void TearDown() override
    {
        if (engine) {
            engine->liveOutputManager().liveOutputAction()->setChecked(false);
            engine->sceneEditor()->clearCurrentScene();
            engine->sceneEditor()->setPrompt({});
        }
        DaliBallastsOnThePlan::TearDown();
    }

    // The four ballasts found, patched and dragged onto the hall together.
    std::vector<std::uint32_t> placeFourBallasts()
    {
        discoverAndPatch(4);
        if (HasFatalFailure())
            return {};
        const std::vector<std::uint32_t> ballasts = patchedFixtures();
        EXPECT_EQ(ballasts.size(), 4u) << played.output.toStdString();
        if (ballasts.size() != 4u)
            return {};
        QListView* list = fixtureList();
        selectCards(*list, ballasts);
        dragCardTo(*list, rowOf(*list->model(), ballasts.front()), inHall(QPointF(200, 200)));
        for (const std::uint32_t ballast : ballasts)
            EXPECT_EQ(UsageTracker::getInstancesOfFixture(ballast).size(), 1u);
        return ballasts;
    }

    // Live output on and the simulation playing, as the tool bar's buttons do.
    void playLive()
    {
        LiveOutputManager& live = engine->liveOutputManager();
        ASSERT_TRUE(waitUntil([&] { return live.controllerStatus() == LiveOutputManager::Usable; }, PlayedAnswerMs))
            << played.output.toStdString();
        live.liveOutputAction()->setChecked(true);
        ASSERT_EQ(live.mode(), LiveOutputManager::LiveOutput);
        auto* play = engine->gui().findChild<QToolButton*>(QStringLiteral("simulationPlayButton"));
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(waitUntil([&] { return play->isEnabled(); }, 10000));
        QTest::mouseClick(play, Qt::LeftButton);
        settle();
    }

    // The hall's ballasts in order, as the fixture order editor commits it
    // (an element on the hall's row plays over them in that order), and a
    // timeline scene of the hall of that length; the timeline's id.
    std::uint32_t timelineOfTheHall(const std::vector<std::uint32_t>& ballasts, std::int32_t length,
                                    std::uint32_t& scene)
    {
        std::map<std::uint32_t, std::int32_t> orders;
        for (const std::uint32_t ballast : ballasts)
            orders[ballast] = std::int32_t(orders.size()) + 1;
        EXPECT_TRUE(engine->services().undoFramework().push(new SetFixtureOrderCommand(engine->services().commandServices(), orders)));
        std::uint32_t timeline = NoSpace;
        edit([&] {
            scene = VeskoOperations::createTimelineScene(SpaceLocation{hall, QPointF(40, 40)});
            timeline = Archive::findCommittedObject<Scene>(scene)->getContentId();
            Archive::editObject<Timeline>(timeline)->setLength(length);
        });
        return timeline;
    }

    // The clock held, the scene started in the hall: its timeline's position
    // is then the time playAt moves the clock on to.
    void startHeldInHall(std::uint32_t scene)
    {
        PlaybackEngine& playback = PlaybackEngine::get();
        PlaybackAPI::setClockPaused(playback, true);
        PlaybackAPI::waitForCommands(playback);
        PlaybackAPI::startSceneInSpace(playback, scene, 0x7fffffff, PlaybackAPI::getEngineTime(playback));
        PlaybackAPI::waitForCommands(playback);
        PlaybackAPI::waitForCommands(playback);
        std::uint16_t flags = 0;
        ASSERT_EQ(PlaybackAPI::getSpaceSceneState(playback, hall, flags) >> 32, scene) << "the hall holds the scene";
        heldPosition = 0;
    }
    bool playAt(std::int32_t at)
    {
        PlaybackEngine& playback = PlaybackEngine::get();
        const bool moved = PlaybackAPI::shiftClock(playback, -1, (at - heldPosition) / 10);
        heldPosition = at;
        // Two passes asked of the engine, not waited for on its held clock:
        // the first takes the shift and plays the frame, the second sends
        // what the first played.
        PlaybackAPI::waitForPass(playback);
        PlaybackAPI::waitForPass(playback);
        // The program's own loop runs on between frames, as it does while
        // the user watches: its sessions stay up.
        QCoreApplication::processEvents();
        return moved;
    }
    // Each ballast's element and the short address it is patched to.
    std::map<std::uint32_t, int> addressOfElements() const
    {
        std::map<std::uint32_t, int> addressOf;
        for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(universe)) {
            const auto fixture = Archive::findCommittedObject<Fixture>(std::uint32_t(entry.objectId));
            if (fixture)
                for (const std::uint32_t element : fixture->getElementIds())
                    addressOf[element] = int(entry.address);
        }
        return addressOf;
    }
    // The level the engine plays on each short address now (DALI's arc
    // levels stop at 254; -1 where the engine plays nothing).
    static std::map<int, int> engineLevels(const std::map<std::uint32_t, int>& addressOf)
    {
        PlaybackEngine& playback = PlaybackEngine::get();
        std::map<int, int> levels;
        EngineStateLock lock(playback);
        for (const auto& [element, address] : addressOf) {
            const PlayFixElement* played = playback.getPlayFixElement(element);
            const PlayParam* intensity = played ? played->getParam(FunctionIntensity) : nullptr;
            levels[address] = intensity ? std::min(int(intensity->getOutput()), 254) : -1;
        }
        return levels;
    }
    // The last level received for a short address, 0 before any (the hall's
    // home level).
    int received(int address) const
    {
        const std::vector<int> levels = levelsAt(address);
        return levels.empty() ? 0 : levels.back();
    }

    // The short addresses (0 to 63) the universe's patch gives the ballasts.
    std::set<int> patchedAddresses() const
    {
        std::set<int> addresses;
        for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(universe))
            addresses.insert(int(entry.address));
        return addresses;
    }

    // The levels the controller received for a short address (0 to 63), in
    // the order they came: its lines "DALI output to address N: level L".
    std::vector<int> levelsAt(int address) const
    {
        const QByteArray prefix = "DALI output to address " + QByteArray::number(address + 1) + ": level ";
        std::vector<int> levels;
        for (const QByteArray& line : played.output.split('\n')) {
            const int at = line.indexOf(prefix);
            if (at >= 0)
                levels.push_back(leadingNumber(line.mid(at + prefix.size())));
        }
        return levels;
    }

    // The levels come in this order (others may lie between).
    static bool cameInOrder(const std::vector<int>& levels, const std::vector<int>& wanted)
    {
        std::size_t next = 0;
        for (const int level : levels)
            if (next < wanted.size() && level == wanted[next])
                ++next;
        return next == wanted.size();
    }

    // The four ballasts found, patched and placed in the hall, the hall's
    // static scene with their level typed into its intensity card, then live
    // output on, the simulation playing and the scene started.
    void playTheHallsSceneLive(int level)
    {
        const std::uint32_t scene = editTheHallsScene(level);
        if (HasFatalFailure())
            return;
        playLive();
        if (HasFatalFailure())
            return;
        PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), scene, 0x7fffffff,
                                       PlaybackAPI::getEngineTime(PlaybackEngine::get()));
        ASSERT_EQ(patchedAddresses().size(), 4u);
    }

    // A new static scene of the hall open in the scene editor, the ballasts
    // selected and their level typed into the intensity card (which the
    // editor previews), not yet committed; NoSpace when a step failed.
    std::uint32_t newSceneWithLevelTyped(const std::vector<std::uint32_t>& ballasts, int level)
    {
        const std::uint32_t scene = createSceneInHall();
        EXPECT_NE(scene, NoSpace);
        if (scene == NoSpace || !engine->sceneEditor()->activate(scene)) {
            ADD_FAILURE() << "the hall's scene did not open in the editor";
            return NoSpace;
        }
        settle();
        Pellin::Bitvector ids(2000);
        for (const std::uint32_t ballast : ballasts)
            ids.set(ballast);
        engine->services().selectionManager().selectFixtures(ids, SelectionManager::ClearAndSelect);
        settle();
        IntensityEditorCardWidget* card = engine->gui().sceneEditorContext()->staticSceneContext()->intensityCard();
        if (!card || !card->isVisible()) {
            ADD_FAILURE() << "the DALI ballasts' intensity card is not shown";
            return NoSpace;
        }
        card->spinBox()->setFocus();
        card->spinBox()->selectAll();
        QTest::keyClicks(card->spinBox(), QString::number(level));
        QTest::keyClick(card->spinBox(), Qt::Key_Enter);
        settle();
        return scene;
    }

    // The four ballasts found, patched and placed in the hall, and the
    // hall's static scene with their level typed into its intensity card and
    // committed (the editor previewed it meanwhile); the scene's id.
    std::uint32_t editTheHallsScene(int level)
    {
        discoverAndPatch(4);
        if (HasFatalFailure())
            return NoSpace;
        const std::vector<std::uint32_t> ballasts = patchedFixtures();
        EXPECT_EQ(ballasts.size(), 4u) << played.output.toStdString();
        if (ballasts.size() != 4u)
            return NoSpace;
        QListView* list = fixtureList();
        const QModelIndex first = rowOf(*list->model(), ballasts.front());
        const QModelIndex last = rowOf(*list->model(), ballasts.back());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, list->visualRect(last).center());
        settle();
        dragCardTo(*list, first, inHall(QPointF(200, 200)));
        for (const std::uint32_t ballast : ballasts)
            EXPECT_EQ(UsageTracker::getInstancesOfFixture(ballast).size(), 1u);

        const std::uint32_t scene = newSceneWithLevelTyped(ballasts, level);
        if (scene == NoSpace)
            return NoSpace;
        EXPECT_TRUE(engine->sceneEditor()->commitEdit());
        settle();
        engine->onArchiveEdit();
        engine->services().selectionManager().clearSelection(VeskoSelectionManager::Fixtures);
        settle();
        return scene;
    }

    // With `level` going to every ballast: "drop" typed to the played
    // controller, the program's new session, live output ended and offered
    // again, one click on its button, and `level` on every ballast again.
    void dropThenSwitchLiveOutputOnAgain(int level)
    {
        const std::set<int> addresses = patchedAddresses();
        const auto countOf = [&](int address) {
            const std::vector<int> levels = levelsAt(address);
            return std::count(levels.begin(), levels.end(), level);
        };
        for (const int address : addresses)
            ASSERT_TRUE(waitUntil([&] { return countOf(address) == 1; }, PlayedAnswerMs))
                << "address " << address + 1 << "\n"
                << played.output.toStdString();
        const qsizetype sessionsBefore = played.output.count("session opened\n");

        played.process.write("drop\n");
        ASSERT_TRUE(waitUntil([&] { return played.saw("session dropped"); }, PlayedAnswerMs))
            << played.output.toStdString();
        ASSERT_TRUE(waitUntil([&] { return played.output.count("session opened\n") > sessionsBefore; }, PlayedAnswerMs))
            << "no new session\n"
            << played.output.toStdString();
        LiveOutputManager& live = engine->liveOutputManager();
        ASSERT_TRUE(waitUntil([&] { return live.controllerStatus() == LiveOutputManager::Usable; }, PlayedAnswerMs))
            << played.output.toStdString();
        // A controller that fell away ends live output here too; the program
        // offers it again rather than driving the site's lights unasked.
        EXPECT_EQ(live.mode(), LiveOutputManager::Off);
        EXPECT_FALSE(live.liveOutputAction()->isChecked());
        EXPECT_TRUE(live.statusText().contains(QStringLiteral("click Live Output to switch it on again")))
            << live.statusText().toStdString();
        for (const int address : addresses)
            EXPECT_EQ(countOf(address), 1) << "address " << address + 1 << " was sent its level with live output off";

        QToolButton* button = nullptr;
        for (QToolButton* each : engine->gui().findChildren<QToolButton*>())
            if (each->defaultAction() == live.liveOutputAction() && each->isVisible())
                button = each;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(live.mode(), LiveOutputManager::LiveOutput);
        for (const int address : addresses)
            EXPECT_TRUE(waitUntil([&] { return countOf(address) == 2; }, PlayedAnswerMs))
                << "address " << address + 1 << " got its level before the drop only\n"
                << played.output.toStdString();
    }

    // The elements added to the timeline as its editor adds them, built,
    // then live output on and the simulation playing.
    void addAndPlayLive(std::uint32_t timeline, const std::vector<CreateTimelineElementsCommand::Element>& elements)
    {
        ASSERT_TRUE(
            engine->services().undoFramework().push(std::make_unique<CreateTimelineElementsCommand>(timeline, elements).release()));
        AppTest::takeUpBuilderWork(*engine);
        playLive();
    }
    // A "White" element of that level on the row.
    static CreateTimelineElementsCommand::Element whiteElement(const FixOrGroupKey& row, std::uint8_t level)
    {
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElWhite);
        element.element.linkedRows.insert(row);
        ColourParameters* white = element.element.parametersAs<ColourParameters>();
        EXPECT_NE(white, nullptr);
        if (!white)
            return element;
        white->colour.red = white->colour.green = white->colour.blue = level;
        white->colour.alpha = 255;
        white->colour.mask = RGBData::MaskAll;
        white->count1 = 1;
        return element;
    }

    static constexpr int PlayedAnswerMs = TestSupport::PeerAnswerTimeoutMs;
    TestSupport::TempDir folder;
    StartedPlayedController played;
    std::int32_t heldPosition = 0;
};

// A timeline scene of the hall with two "White" elements on the hall's row,
// 230 for its first two seconds and 40 for the next two, the second fading
// in over a second, played with live output on: every ballast's short
// address receives 230, then a falling run of steps, then 40.
TEST_F(DaliBallastsOnThePlayedController, ATimelinesWhiteElementsReachEveryPlacedBallastInTurn)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    std::uint32_t scene = NoSpace;
    const std::uint32_t timeline = timelineOfTheHall(ballasts, 6000, scene);
    std::vector<CreateTimelineElementsCommand::Element> elements;
    for (const auto& [level, start] : {std::pair<std::uint8_t, std::int32_t>{230, 0}, {40, 2000}}) {
        CreateTimelineElementsCommand::Element element =
            whiteElement(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)), level);
        element.start = start;
        element.end = start + 2000;
        element.fade = start == 0 ? 0 : 1000;
        elements.push_back(element);
    }
    addAndPlayLive(timeline, elements);
    if (HasFatalFailure())
        return;
    // Played on the held clock a tenth of a second at a time, each frame's
    // level on the bus before the next: the run of steps does not depend on
    // how fast this machine plays.
    startHeldInHall(scene);
    if (HasFatalFailure())
        return;
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    for (std::int32_t at = 50; at < 3600; at += 100) {
        ASSERT_TRUE(playAt(at));
        for (const auto& [shortAddress, engineLevel] : engineLevels(addressOf)) {
            // Copies: clang 14 lets no lambda capture a structured binding.
            const int address = shortAddress;
            const int level = engineLevel;
            ASSERT_GE(level, 0) << "address " << address + 1;
            ASSERT_TRUE(waitUntil([&] { return received(address) == level; }, PlayedAnswerMs))
                << "at " << at << " ms the engine plays " << level << " on address " << address + 1
                << ", the controller last received " << received(address) << "\n"
                << played.output.right(3000).toStdString();
        }
    }
    const std::set<int> addresses = patchedAddresses();
    ASSERT_EQ(addresses.size(), 4u);
    for (const int address : addresses) {
        ASSERT_TRUE(cameInOrder(levelsAt(address), {230, 40}))
            << "address " << address + 1 << "\n"
            << played.output.toStdString();
        // Between them the fade's steps, falling.
        const std::vector<int> levels = levelsAt(address);
        const auto high = std::find(levels.begin(), levels.end(), 230);
        const auto low = std::find(high, levels.end(), 40);
        ASSERT_TRUE(high != levels.end() && low != levels.end());
        EXPECT_GE(low - high, 3) << "steps of the fade at address " << address + 1;
        EXPECT_TRUE(std::is_sorted(high, low + 1, std::greater<int>())) << "address " << address + 1;
    }
}

// A "White" element of 230 on one row of a timeline scene of the hall,
// played with live output on: the short address of every ballast the row
// reaches receives 230 at the played controller, and the others nothing lit.
// `rowOf` gives the row from the placed ballasts.
class DaliRowKindsOnThePlayedController : public DaliBallastsOnThePlayedController
{
protected:
    void whiteOnRowReaches(const std::function<FixOrGroupKey(const std::vector<std::uint32_t>&)>& rowOf,
                           const std::function<bool(std::size_t)>& reached)
    {
        const std::vector<std::uint32_t> ballasts = placeFourBallasts();
        if (HasFatalFailure() || ballasts.empty())
            return;
        std::uint32_t scene = NoSpace;
        const std::uint32_t timeline = timelineOfTheHall(ballasts, 6000, scene);
        CreateTimelineElementsCommand::Element element = whiteElement(rowOf(ballasts), 230);
        element.start = 0;
        element.end = 4000;
        addAndPlayLive(timeline, {element});
        if (HasFatalFailure())
            return;
        startHeldInHall(scene);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(playAt(500));
        std::map<std::uint32_t, int> addressOfFixture;
        for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(universe))
            addressOfFixture[std::uint32_t(entry.objectId)] = int(entry.address);
        for (std::size_t i = 0; i < ballasts.size(); ++i) {
            ASSERT_TRUE(addressOfFixture.count(ballasts[i]));
            const int address = addressOfFixture[ballasts[i]];
            if (reached(i))
                EXPECT_TRUE(waitUntil([&] { return received(address) == 230; }, PlayedAnswerMs))
                    << "ballast " << i + 1 << " at address " << address + 1 << " last received "
                    << received(address) << "\n"
                    << played.output.right(3000).toStdString();
        }
        // Past the time the reached ones took it, the others hold nothing lit.
        for (std::size_t i = 0; i < ballasts.size(); ++i)
            if (!reached(i))
                EXPECT_EQ(received(addressOfFixture[ballasts[i]]), 0) << "ballast " << i + 1;
    }
};

TEST_F(DaliRowKindsOnThePlayedController, AWhiteElementOnTheSpacesRowLightsEveryBallast)
{
    whiteOnRowReaches([&](const std::vector<std::uint32_t>&) {
        return FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall));
    }, [](std::size_t) { return true; });
}

// A group made of the first two ballasts, as "Create group" makes it from the
// selected fixtures: its row reaches those two.
TEST_F(DaliRowKindsOnThePlayedController, AWhiteElementOnAGroupsRowLightsItsBallasts)
{
    whiteOnRowReaches(
        [&](const std::vector<std::uint32_t>& ballasts) {
            Pellin::Bitvector fixtures(Archive::getArrayCapacity(Fixture::_getArrayId()));
            fixtures.set(ballasts[0]);
            fixtures.set(ballasts[1]);
            auto create = std::make_unique<CreateGroupCommand>(fixtures, engine->services().commandServices());
            const CreateGroupCommand* created = create.get();
            EXPECT_TRUE(engine->services().undoFramework().push(create.release()));
            return FixOrGroupKey::makeGroup(std::uint16_t(created->groupId()));
        },
        [](std::size_t i) { return i < 2; });
}

// The third ballast's own row reaches it alone.
TEST_F(DaliRowKindsOnThePlayedController, AWhiteElementOnAFixturesRowLightsThatBallast)
{
    whiteOnRowReaches(
        [&](const std::vector<std::uint32_t>& ballasts) {
            return Archive::findCommittedObject<Fixture>(ballasts[2])->getFixOrGroupKey();
        },
        [](std::size_t i) { return i == 2; });
}

// A timeline scene of the hall (looping, 20 s long) with two "White"
// elements on the hall's row, 100 from 0 to 6 s and 230 from 12 to 18 s,
// both with a release time of 0, played with live output on: each level
// leaves the engine and the bus at its element's end, the second one at 18 s
// though the timeline goes round only at 20 s, where it starts again.
TEST_F(DaliBallastsOnThePlayedController, AWhiteElementsLevelEndsAtItsEndOnTheBus)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    std::uint32_t scene = NoSpace;
    const std::uint32_t timeline = timelineOfTheHall(ballasts, 20000, scene);
    std::vector<CreateTimelineElementsCommand::Element> elements;
    for (const auto& [level, start] : {std::pair<std::uint8_t, std::int32_t>{100, 0}, {230, 12000}}) {
        CreateTimelineElementsCommand::Element element =
            whiteElement(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)), level);
        element.start = start;
        element.end = start + 6000;
        element.release = 0;
        elements.push_back(element);
    }
    addAndPlayLive(timeline, elements);
    if (HasFatalFailure())
        return;
    startHeldInHall(scene);
    if (HasFatalFailure())
        return;
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    const struct
    {
        std::int32_t at;
        int level;
    } times[] = {{5950, 100}, {6050, 0}, {11950, 0}, {12050, 230}, {17950, 230},
                 {18050, 0},  {19000, 0}, {19950, 0}, {20050, 100}};
    for (const auto& [at, wanted] : times) {
        ASSERT_TRUE(playAt(at));
        for (const auto& [shortAddress, engineLevel] : engineLevels(addressOf)) {
            // Copies: clang 14 lets no lambda capture a structured binding.
            const int address = shortAddress;
            const int level = wanted;
            EXPECT_EQ(engineLevel, level) << "the engine at " << at << " ms on address " << address + 1;
            ASSERT_TRUE(waitUntil([&] { return received(address) == level; }, PlayedAnswerMs))
                << "at " << at << " ms address " << address + 1 << " should hold " << level
                << ", the controller last received " << received(address) << "\n"
                << played.output.right(3000).toStdString();
        }
    }
}

// Two "Set Level" elements on the hall's row, 180 and then 60 with a DALI
// fade code of its own, played with live output on: every ballast's short
// address receives 180, then 60 (the ballast fades itself: one command,
// told with its fade time).
TEST_F(DaliBallastsOnThePlayedController, ATimelinesSetLevelElementsReachEveryPlacedBallast)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    std::uint32_t scene = NoSpace;
    const std::uint32_t timeline = timelineOfTheHall(ballasts, 6000, scene);
    std::vector<CreateTimelineElementsCommand::Element> elements;
    for (const auto& [level, code, start] : {std::tuple{180, 0, 0}, std::tuple{60, 4, 2000}}) {
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElDaliSetLevel);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
        DaliLevelParameters* set = element.element.parametersAs<DaliLevelParameters>();
        ASSERT_NE(set, nullptr);
        set->level = std::uint8_t(level);
        set->fadeCode = std::uint8_t(code);
        element.start = start;
        element.end = start + 2000;
        elements.push_back(element);
    }
    addAndPlayLive(timeline, elements);
    if (HasFatalFailure())
        return;
    PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), scene, 0x7fffffff,
                                   PlaybackAPI::getEngineTime(PlaybackEngine::get()));
    const std::set<int> addresses = patchedAddresses();
    ASSERT_EQ(addresses.size(), 4u);
    for (const int address : addresses)
        EXPECT_TRUE(waitUntil(
            [&] {
                return cameInOrder(levelsAt(address), {180, 60});
            },
            PlayedAnswerMs))
            << "address " << address + 1 << "\n"
            << played.output.toStdString();
    // The ballast fades to the 60 itself: the one command carries the
    // element's fade time (code 4, 2 s), the 180 none.
    for (const int address : addresses) {
        const QByteArray prefix = "DALI output to address " + QByteArray::number(address + 1) + ": level ";
        EXPECT_TRUE(played.output.contains(prefix + "60, fading over 2.0 s (fade time 4)\n"))
            << played.output.toStdString();
        EXPECT_TRUE(played.output.contains(prefix + "180\n")) << played.output.toStdString();
    }
}

// Every built-in preset painted on the hall's row as the painter paints it,
// each for a second with a second's rest after it, played with live output
// on the engine's held clock: at each step, once the controller has the
// level, the level it last received for every ballast's short address is
// the one the engine plays on that ballast at that frame (DALI's arc levels
// stop at 254).
TEST_F(DaliBallastsOnThePlayedController, EveryPresetsLevelReachesEveryBallastAtTheEnginesFrame)
{
    constexpr std::int32_t PresetLength = 1000;
    constexpr std::int32_t PresetSlot = 2000;
    constexpr std::int32_t SampleStep = 200;
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    const VeskoPresetLibrary& library = engine->presetLibrary();
    const int count = library.getBuiltInCount();
    ASSERT_GT(count, 0);
    std::uint32_t scene = NoSpace;
    const std::uint32_t timeline = timelineOfTheHall(ballasts, count * PresetSlot, scene);
    TimelineElementPainterParameters& painter = engine->timelineElementPainter().parameters();
    std::vector<CreateTimelineElementsCommand::Element> elements;
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) {
        const PresetTemplates::Library::Entry& entry = library.entries().at(std::size_t(index));
        painter.setPresetTemplateId(entry.id);
        CreateTimelineElementsCommand::Element element;
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
        element.element.assignParameters(painter.values());
        element.start = index * PresetSlot;
        element.end = element.start + PresetLength;
        elements.push_back(element);
        names.push_back(entry.factory->getName().toStdString());
    }
    addAndPlayLive(timeline, elements);
    if (HasFatalFailure())
        return;
    startHeldInHall(scene);
    if (HasFatalFailure())
        return;
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);

    // The presets that lit the ballasts: the comparison is not one of dark buses.
    std::set<std::size_t> lit;
    for (std::size_t preset = 0; preset < names.size(); ++preset) {
        const std::int32_t start = std::int32_t(preset) * PresetSlot;
        for (std::int32_t at = SampleStep / 2; at < PresetSlot; at += SampleStep) {
            ASSERT_TRUE(playAt(start + at));
            for (const auto& [shortAddress, engineLevel] : engineLevels(addressOf)) {
                const int address = shortAddress;
                const int level = engineLevel;
                ASSERT_GE(level, 0) << "address " << address + 1;
                if (level > 0 && at < PresetLength)
                    lit.insert(preset);
                EXPECT_TRUE(waitUntil([&] { return received(address) == level; }, PlayedAnswerMs))
                    << names[preset] << " at " << at << " ms: the engine plays " << level << " on address "
                    << address + 1 << ", the controller last received " << received(address) << "\n"
                    << played.output.right(3000).toStdString();
                if (received(address) != level)
                    return; // the levels after it are read against a bus that did not follow
            }
        }
    }
    EXPECT_GE(lit.size() * 2, names.size()) << "most presets light a ballast";
}

// A ballast taken out on site, the bus discovered again and the patch kept:
// its fixture stays patched at its short address and its level still goes
// there, as kept patch plays, and the summary says that fixture drives no
// ballast now.
TEST_F(DaliBallastsOnThePlayedController, AFixtureKeptWhereNoBallastAnswersIsToldAsDrivingNone)
{
    const AppTest::EnglishCatalogue english;
    ASSERT_TRUE(english.isLoaded());
    const std::uint32_t scene = editTheHallsScene(200);
    if (HasFatalFailure() || scene == NoSpace)
        return;
    std::int32_t atTwo = -1;
    for (const auto& entry : PatchCache::instance().entries().entriesOfUniverse(universe))
        if (entry.address == 1)
            atTwo = entry.objectId;
    ASSERT_GE(atTwo, 0);
    played.process.write("dali remove 2\n");
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("DALI ballast at short address 2 removed"); },
                          PlayedAnswerMs))
        << played.output.toStdString();
    QString summary;
    PatchWidget& page = *engine->gui().selectionContext()->pages().patch;
    engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page);
    engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        DaliDiscoveryHelper* helper = shownHelper();
        ASSERT_NE(helper, nullptr);
        ran = true;
        ASSERT_TRUE(waitUntil([&] { return helper->nextButton()->isEnabled(); }));
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] { return helper->pageHistory().last().id == DaliDiscoveryHelper::BallastsPage; }, 20000));
        ASSERT_EQ(helper->engine().ballastModel()->rowCount(), 3);
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::PatchOverwritePage);
        helper->patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
        ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::AutoAssignPage);
        helper->autoAssignPage()->itemWidget(true)->click();
        ASSERT_EQ(helper->pageHistory().last().id, DaliDiscoveryHelper::SummaryPage);
        summary = helper->summaryPage()->summaryLabel()->text();
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    page.discoverAction()->trigger();
    for (int tries = 0; tries < 3 && shownHelper(); ++tries) {
        shownHelper()->reject();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(ran);
    settle();
    ASSERT_EQ(patchedAddresses().size(), 4u) << "the fixture at 2 stays patched";
    const auto fixture = Archive::findCommittedObject<Fixture>(std::uint32_t(atTwo));
    ASSERT_TRUE(fixture);
    EXPECT_TRUE(summary.contains(QStringLiteral("still patched at their short address: fixture %1 at 2. The fixture "
                                                "drives no ballast now: the levels go to short address 2, where no "
                                                "ballast answers, and light nothing until a ballast answers there "
                                                "again.")
                                     .arg(fixture->getUserNumber())))
        << summary.toStdString();
    playLive();
    if (HasFatalFailure())
        return;
    const qsizetype before = played.output.size();
    PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), scene, 0x7fffffff,
                                   PlaybackAPI::getEngineTime(PlaybackEngine::get()));
    // Kept patch plays: the level goes to short address 2 as to the others.
    for (const int address : {0, 1, 2, 3}) {
        const QByteArray line = "DALI output to address " + QByteArray::number(address + 1) + ": level 200";
        EXPECT_TRUE(waitUntil([&] { return played.output.mid(before).contains(line); }, PlayedAnswerMs))
            << line.toStdString() << "\n"
            << played.output.mid(before).toStdString();
    }
}

TEST_F(DaliBallastsOnThePlayedController, TheScenesLevelReachesEveryPlacedBallast)
{
    playTheHallsSceneLive(200);
    if (HasFatalFailure())
        return;
    for (const int address : patchedAddresses()) {
        // Short addresses are told as 1 to 64 (the scene's fade time after
        // the level).
        const auto got = [&] {
            const std::vector<int> levels = levelsAt(address);
            return std::find(levels.begin(), levels.end(), 200) != levels.end();
        };
        EXPECT_TRUE(waitUntil(got, PlayedAnswerMs)) << "address " << address + 1 << "\n"
                                                    << played.output.toStdString();
    }
}

// The hall's scene typed at 254 in the scene editor (which previews it on
// the ballasts) and committed, then Live Output and Play with no scene
// started: the desktop shows the ballasts off, and so must the bus from the
// first level live output sends, never the editor's last preview.
TEST_F(DaliBallastsOnThePlayedController, PlayAfterEditingASceneStartsTheBusAtWhatTheDesktopShows)
{
    ASSERT_NE(editTheHallsScene(254), NoSpace);
    const qsizetype before = played.output.size();
    playLive();
    if (HasFatalFailure())
        return;
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    for (const auto& [element, address] : addressOf) {
        const QByteArray prefix = "DALI output to address " + QByteArray::number(address + 1) + ": level ";
        ASSERT_TRUE(waitUntil([&] { return played.output.indexOf(prefix, before) >= 0; }, PlayedAnswerMs))
            << prefix.toStdString() << "\n"
            << played.output.toStdString();
        const qsizetype at = played.output.indexOf(prefix, before) + prefix.size();
        EXPECT_EQ(leadingNumber(played.output.mid(at, 3)), 0)
            << "address " << address + 1 << "\n"
            << played.output.mid(before).toStdString();
    }
    const std::map<int, int> shown = engineLevels(addressOf);
    for (const auto& [address, level] : shown)
        EXPECT_EQ(level, 0) << "the engine plays address " << address + 1;
}

// The controller drops the session while live output plays the hall's
// scene (a cut cable, a restart): the program connects again on its own, the
// status line offers live output again, and one click on the switch puts the
// level the scene holds on every ballast again. Nothing in the engine
// changed meanwhile, so only a renewal of what the bus was sent before
// brings it back: DALI levels otherwise leave only when they change.
TEST_F(DaliBallastsOnThePlayedController, AfterADroppedSessionOneClickPutsTheHeldLevelsOnTheBusAgain)
{
    playTheHallsSceneLive(200);
    if (HasFatalFailure())
        return;
    dropThenSwitchLiveOutputOnAgain(200);
}

// As above with a timeline's Set Level element holding the ballasts at 150:
// a DALI element sends its level once, as the ballast fades itself, so the
// bus gets it again only from the renewal.
TEST_F(DaliBallastsOnThePlayedController, AfterADroppedSessionOneClickPutsASetLevelElementsLevelOnTheBusAgain)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    std::uint32_t scene = NoSpace;
    const std::uint32_t timeline = timelineOfTheHall(ballasts, 3600000, scene);
    CreateTimelineElementsCommand::Element element;
    element.element.setType(TimelineElDaliSetLevel);
    element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
    DaliLevelParameters* set = element.element.parametersAs<DaliLevelParameters>();
    ASSERT_NE(set, nullptr);
    set->level = 150;
    set->fadeCode = 0;
    element.start = 0;
    element.end = 3600000;
    addAndPlayLive(timeline, {element});
    if (HasFatalFailure())
        return;
    PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), scene, 0x7fffffff,
                                   PlaybackAPI::getEngineTime(PlaybackEngine::get()));
    ASSERT_EQ(patchedAddresses().size(), 4u);
    dropThenSwitchLiveOutputOnAgain(150);
}

// A timeline scene of the hall open in the timeline editor, "White"
// elements on the hall's row of 200 from 0.5 s to 2 s and of 80 from 4 s on,
// nothing lit between, played with Live Output on through the main window's
// buttons. Once every ballast had its 200 and fell to 0 the user interrupts
// the play, nothing lit, and plays again:
// from then on, read over time until the 80 has reached every ballast, the
// level the controller last received for each short address is the one the
// engine plays there. Where the interruption told the controller that live
// output ended (it then plays its own levels), the levels must come anew.
class DaliTimelinePlayedAgainOnThePlayedController : public DaliBallastsOnThePlayedController
{
protected:
    // The main window's tool button of that name or for that action that
    // is not hidden (Play and Pause share a place), as the user clicks it.
    QToolButton* shownButton(const std::function<bool(QToolButton*)>& is) const
    {
        QToolButton* found = nullptr;
        for (QToolButton* each : engine->gui().findChildren<QToolButton*>())
            if (is(each) && (!found || (found->isHidden() && !each->isHidden())))
                found = each;
        return found;
    }
    void click(const std::function<bool(QToolButton*)>& is, const char* what)
    {
        QToolButton* button = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (button = shownButton(is)) && button->isEnabled(); }, 10000)) << what;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void clickTransport(const char* name)
    {
        click([name](QToolButton* each) { return each->objectName() == QLatin1String(name); }, name);
    }
    void clickLiveOutput()
    {
        QAction* live = engine->liveOutputManager().liveOutputAction();
        click([live](QToolButton* each) { return each->defaultAction() == live; }, "Live Output");
    }

    // The last level received for the address after `from` in the output; -1 for none.
    int receivedAfter(int address, qsizetype from) const
    {
        const QByteArray prefix = "DALI output to address " + QByteArray::number(address + 1) + ": level ";
        int level = -1;
        for (qsizetype at = played.output.indexOf(prefix, from); at >= 0;
             at = played.output.indexOf(prefix, at + prefix.size()))
            level = leadingNumber(played.output.mid(at + prefix.size(), 3));
        return level;
    }

    void playInterruptAndPlayAgain(const std::function<void()>& interrupt, bool endTold)
    {
        const std::vector<std::uint32_t> ballasts = placeFourBallasts();
        if (HasFatalFailure() || ballasts.empty())
            return;
        // A DMX port of the controller beside its DALI bus: live output's
        // records reach the controller too, which reports following them.
        edit([&] {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), id,
                               Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 1))));
        });
        std::uint32_t scene = NoSpace;
        const std::uint32_t timeline = timelineOfTheHall(ballasts, 60000, scene);
        std::vector<CreateTimelineElementsCommand::Element> elements;
        for (const auto& [level, start, end] : {std::tuple<std::uint8_t, std::int32_t, std::int32_t>{200, 500, 2000},
                                                {80, 4000, 60000}}) {
            CreateTimelineElementsCommand::Element element =
                whiteElement(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)), level);
            element.start = start;
            element.end = end;
            element.fade = 0;
            elements.push_back(element);
        }
        ASSERT_TRUE(engine->services().undoFramework().push(
            std::make_unique<CreateTimelineElementsCommand>(timeline, elements).release()));
        AppTest::takeUpBuilderWork(*engine);
        ASSERT_NE(AppTest::openTimelineEditor(*engine, scene), nullptr);
        playLive();
        if (HasFatalFailure())
            return;
        const std::set<int> addresses = patchedAddresses();
        ASSERT_EQ(addresses.size(), 4u);
        // The first element lit every ballast and fell to 0 as it ended.
        for (const int address : addresses)
            ASSERT_TRUE(waitUntil([&] { return cameInOrder(levelsAt(address), {200, 0}); }, PlayedAnswerMs))
                << "address " << address + 1 << "\n"
                << played.output.toStdString();

        const qsizetype mark = played.output.size();
        interrupt();
        if (HasFatalFailure())
            return;
        const std::map<std::uint32_t, int> addressOf = addressOfElements();
        ASSERT_EQ(addressOf.size(), 4u);
        const auto controllerHas = [&](int address) {
            return endTold ? receivedAfter(address, mark) : received(address);
        };
        const auto lowEverywhere = [&] {
            return std::all_of(addresses.begin(), addresses.end(),
                               [&](int address) { return receivedAfter(address, mark) == 80; });
        };
        for (int sample = 0; sample < 100 && !lowEverywhere(); ++sample) {
            for (const int address : addresses) {
                int engineLevel = -1;
                ASSERT_TRUE(waitUntil(
                    [&] {
                        engineLevel = std::max(engineLevels(addressOf)[address], 0);
                        return controllerHas(address) == engineLevel;
                    },
                    PlayedAnswerMs))
                    << "sample " << sample << ": the desktop plays " << engineLevel << " on address " << address + 1
                    << ", the controller has " << controllerHas(address) << " since played again\n"
                    << played.output.mid(mark).toStdString();
            }
            // The next sample a tenth of a second of the play later.
            waitUntil([] { return false; }, 100);
        }
        EXPECT_TRUE(lowEverywhere()) << played.output.mid(mark).toStdString();
    }
};

TEST_F(DaliTimelinePlayedAgainOnThePlayedController, StopThenPlaySendsTheLevelsFromTheFirstFrame)
{
    playInterruptAndPlayAgain(
        [&] {
            clickTransport("simulationStopButton");
            // Live Output stays on, waiting for Play: neither the controller's
            // report of its own playback nor one sent before it heard of the
            // end switches it off.
            ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
            ASSERT_TRUE(waitUntil([&] { return played.saw("live output off: ended by the program"); }, PlayedAnswerMs))
                << played.output.toStdString();
            clickTransport("simulationPlayButton");
            ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
        },
        true);
}

// The timeline editor's preview played under Live Output, stopped and the
// editor closed: live output ends at the controller once, told by the
// program (the controller takes its bus back at once rather than at its wait
// for a record), and nothing opens it again after the end.
TEST_F(DaliTimelinePlayedAgainOnThePlayedController, StopThenClosingTheEditorEndsLiveOutputOnce)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    edit([&] {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Universe::_getArrayId(), id,
                           Archive::PointerBase(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 1))));
    });
    std::uint32_t scene = NoSpace;
    const std::uint32_t timeline = timelineOfTheHall(ballasts, 60000, scene);
    CreateTimelineElementsCommand::Element element =
        whiteElement(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)), 254);
    element.start = 0;
    element.end = 60000;
    element.fade = 0;
    ASSERT_TRUE(engine->services().undoFramework().push(
        std::make_unique<CreateTimelineElementsCommand>(timeline, std::vector{element}).release()));
    AppTest::takeUpBuilderWork(*engine);
    ASSERT_NE(AppTest::openTimelineEditor(*engine, scene), nullptr);
    playLive();
    if (HasFatalFailure())
        return;
    const std::set<int> addresses = patchedAddresses();
    ASSERT_EQ(addresses.size(), 4u);
    for (const int address : addresses)
        ASSERT_TRUE(waitUntil([&] { return receivedAfter(address, 0) == 254; }, PlayedAnswerMs))
            << "address " << address + 1 << "\n"
            << played.output.toStdString();
    const qsizetype mark = played.output.size();
    clickTransport("simulationStopButton");
    ASSERT_TRUE(engine->sceneEditor()->commitEdit());
    settle();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    // Past the controller's wait for a record.
    waitUntil([] { return false; }, 3000);
    const QByteArray after = played.output.mid(mark);
    const qsizetype ended = after.indexOf("live output off: ended by the program");
    EXPECT_EQ(after.count("live output off: ended by the program"), 1) << after.toStdString();
    EXPECT_EQ(after.count("live output off: no record for"), 0) << after.toStdString();
    ASSERT_GE(ended, 0) << after.toStdString();
    EXPECT_EQ(after.mid(ended).count("live output on"), 0) << after.toStdString();
    EXPECT_EQ(after.mid(ended).count("DALI output to address"), 0) << after.toStdString();
}

// Stopped, Live Output switched off and on again while nothing plays, then Play.
TEST_F(DaliTimelinePlayedAgainOnThePlayedController, StopLiveOutputOffAndOnThenPlaySendsTheLevelsFromTheFirstFrame)
{
    playInterruptAndPlayAgain(
        [&] {
            clickTransport("simulationStopButton");
            clickLiveOutput();
            ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::Off);
            clickLiveOutput();
            ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
            clickTransport("simulationPlayButton");
        },
        true);
}

TEST_F(DaliTimelinePlayedAgainOnThePlayedController, PauseThenPlayKeepsTheLevelsFollowingTheDesktop)
{
    playInterruptAndPlayAgain(
        [&] {
            clickTransport("simulationPauseButton");
            clickTransport("simulationPlayButton");
        },
        false);
}

TEST_F(DaliTimelinePlayedAgainOnThePlayedController, LiveOutputOffThenOnSendsTheLevelsAgain)
{
    playInterruptAndPlayAgain(
        [&] {
            clickLiveOutput();
            ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::Off);
            clickLiveOutput();
            ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
        },
        true);
}

// A timeline scene of the hall holding one "Set Level" element of 254 over
// every ballast for its first ten seconds; the scene's id.
class DaliPreviewsOnThePlayedController : public DaliTimelinePlayedAgainOnThePlayedController
{
protected:
    std::uint32_t fullTimelineScene(const std::vector<std::uint32_t>& ballasts, std::uint32_t& timeline)
    {
        std::uint32_t scene = NoSpace;
        timeline = timelineOfTheHall(ballasts, 20000, scene);
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElDaliSetLevel);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(hall)));
        DaliLevelParameters* set = element.element.parametersAs<DaliLevelParameters>();
        EXPECT_NE(set, nullptr);
        if (!set)
            return NoSpace;
        set->level = 254;
        set->fadeCode = 0;
        element.start = 0;
        element.end = 10000;
        EXPECT_TRUE(engine->services().undoFramework().push(
            std::make_unique<CreateTimelineElementsCommand>(timeline, std::vector{element}).release()));
        AppTest::takeUpBuilderWork(*engine);
        return scene;
    }

    // The timeline scene open in its editor and its preview played from the
    // transport until the engine plays 254 on every ballast.
    void previewUntilFull(std::uint32_t scene, const std::map<std::uint32_t, int>& addressOf)
    {
        ASSERT_NE(AppTest::openTimelineEditor(*engine, scene), nullptr);
        clickTransport("simulationPlayButton");
        ASSERT_TRUE(waitUntil(
            [&] {
                const std::map<int, int> levels = engineLevels(addressOf);
                return std::all_of(levels.begin(), levels.end(), [](const auto& each) { return each.second == 254; });
            },
            PlayedAnswerMs));
    }
};

// The hall's scene set to Full in the scene editor (previewed there) and
// committed, a timeline of the hall at 254 previewed in the timeline editor
// and the editor closed, then Live Output and Play as the user clicks them:
// the simulation starts with the hall off, and from the first level live
// output sends each ballast is sent the desktop's 0, never a 254 of the
// previews.
TEST_F(DaliPreviewsOnThePlayedController, PlayAfterPreviewingInBothEditorsSendsOnlyWhatTheDesktopShows)
{
    ASSERT_NE(editTheHallsScene(254), NoSpace);
    const std::vector<std::uint32_t> ballasts = patchedFixtures();
    ASSERT_EQ(ballasts.size(), 4u);
    std::uint32_t timeline = NoSpace;
    const std::uint32_t scene = fullTimelineScene(ballasts, timeline);
    ASSERT_NE(scene, NoSpace);
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    previewUntilFull(scene, addressOf);
    if (HasFatalFailure())
        return;
    clickTransport("simulationStopButton");
    engine->sceneEditor()->clearCurrentScene();
    settle();

    const qsizetype before = played.output.size();
    clickLiveOutput();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    clickTransport("simulationPlayButton");
    for (const auto& [element, shortAddress] : addressOf) {
        const int address = shortAddress;
        ASSERT_TRUE(waitUntil([&] { return receivedAfter(address, before) >= 0; }, PlayedAnswerMs))
            << "address " << address + 1 << " was sent nothing\n"
            << played.output.mid(before).toStdString();
    }
    // A moment of the play more, in which nothing else may come.
    waitUntil([] { return false; }, 500);
    for (const auto& [element, shortAddress] : addressOf) {
        const QByteArray prefix = "DALI output to address " + QByteArray::number(shortAddress + 1) + ": level ";
        for (qsizetype at = played.output.indexOf(prefix, before); at >= 0;
             at = played.output.indexOf(prefix, at + prefix.size()))
            EXPECT_EQ(leadingNumber(played.output.mid(at + prefix.size(), 3)), 0)
                << "address " << shortAddress + 1 << "\n"
                << played.output.mid(before).toStdString();
    }
    for (const auto& [address, level] : engineLevels(addressOf))
        EXPECT_EQ(level, 0) << "the desktop shows address " << address + 1;
}

// Live Output on and the timeline's preview playing its 254 on the bus: the
// user deletes the element, the preview plays on without it and the desktop
// shows the ballasts off; the bus follows, each ballast's last level 0.
TEST_F(DaliPreviewsOnThePlayedController, ADaliElementDeletedWhileItsPreviewPlaysLiveLeavesTheBusAtTheDesktopsLevel)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    std::uint32_t timeline = NoSpace;
    const std::uint32_t scene = fullTimelineScene(ballasts, timeline);
    ASSERT_NE(scene, NoSpace);
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    clickLiveOutput();
    previewUntilFull(scene, addressOf);
    if (HasFatalFailure())
        return;
    for (const auto& [element, shortAddress] : addressOf) {
        const int address = shortAddress;
        ASSERT_TRUE(waitUntil([&] { return received(address) == 254; }, PlayedAnswerMs))
            << "address " << address + 1 << "\n"
            << played.output.toStdString();
    }

    ASSERT_TRUE(engine->services().undoFramework().push(new DeleteTimelineElCommand(timeline, {0})));
    AppTest::takeUpBuilderWork(*engine);
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::map<int, int> levels = engineLevels(addressOf);
            return std::all_of(levels.begin(), levels.end(), [](const auto& each) { return each.second == 0; });
        },
        PlayedAnswerMs));
    for (const auto& [element, shortAddress] : addressOf) {
        const int address = shortAddress;
        EXPECT_TRUE(waitUntil([&] { return received(address) == 0; }, PlayedAnswerMs))
            << "the desktop shows address " << address + 1 << " off, the bus keeps " << received(address) << "\n"
            << played.output.toStdString();
    }
    clickTransport("simulationStopButton");
}


// Scenes of the hall made in the scene editor as a user makes them (opened,
// the ballasts selected, the level typed into the intensity card, which the
// editor previews on the desktop, then Commit clicked), and Play from the
// main window's transport with Live Output on: what the bus gets from the
// first frame on is compared with what the desktop shows.
class DaliScenesPreviewedThenPlayedLive : public DaliTimelinePlayedAgainOnThePlayedController
{
protected:
    // The hall's new static scene, its ballasts' level typed and committed.
    std::uint32_t makeSceneAt(const std::vector<std::uint32_t>& ballasts, int level)
    {
        const std::uint32_t scene = newSceneWithLevelTyped(ballasts, level);
        if (scene == NoSpace)
            return NoSpace;
        // The editor previews the level on the desktop.
        const std::map<std::uint32_t, int> addressOf = addressOfElements();
        EXPECT_TRUE(waitUntil(
            [&] {
                const std::map<int, int> levels = engineLevels(addressOf);
                return std::all_of(levels.begin(), levels.end(),
                                   [&](const auto& each) { return each.second == std::min(level, 254); });
            },
            PlayedAnswerMs))
            << "the editor does not preview " << level;
        QAction* commit = engine->sceneEditor()->commitAction();
        EXPECT_NE(commit, nullptr);
        if (!commit)
            return NoSpace;
        click([commit](QToolButton* each) { return each->defaultAction() == commit; }, "Commit");
        engine->onArchiveEdit();
        engine->services().selectionManager().clearSelection(VeskoSelectionManager::Fixtures);
        settle();
        return scene;
    }

    // Scenes "Full" (254) and "All Off" (0) of the hall made in the editor.
    void makeFullAndAllOff(const std::vector<std::uint32_t>& ballasts)
    {
        ASSERT_NE(makeSceneAt(ballasts, 254), NoSpace);
        ASSERT_NE(makeSceneAt(ballasts, 0), NoSpace);
    }

    // From `from` in the controller's output on, every ballast got a level,
    // all of them 0 (the desktop shows the hall off), and still only 0 once
    // the engine has sent twenty passes more (a level left from before
    // would come ahead of the first frame's).
    void expectOnlyOffSince(qsizetype from, const std::map<std::uint32_t, int>& addressOf)
    {
        for (const auto& [element, shortAddress] : addressOf) {
            const int address = shortAddress;
            ASSERT_TRUE(waitUntil([&] { return receivedAfter(address, from) >= 0; }, PlayedAnswerMs))
                << "address " << address + 1 << " was sent nothing\n"
                << played.output.mid(from).toStdString();
        }
        PlaybackEngine& playback = PlaybackEngine::get();
        const std::uint64_t passes = playback.getOutputPassCount();
        ASSERT_TRUE(waitUntil([&] { return playback.getOutputPassCount() >= passes + 20; }, PlayedAnswerMs));
        for (const auto& [element, address] : addressOf) {
            const QByteArray prefix = "DALI output to address " + QByteArray::number(address + 1) + ": level ";
            for (qsizetype at = played.output.indexOf(prefix, from); at >= 0;
                 at = played.output.indexOf(prefix, at + prefix.size()))
                EXPECT_EQ(leadingNumber(played.output.mid(at + prefix.size(), 3)), 0)
                    << "address " << address + 1 << "\n"
                    << played.output.mid(from).toStdString();
        }
        const QByteArray broadcast = "DALI output to all ballasts: level ";
        for (qsizetype at = played.output.indexOf(broadcast, from); at >= 0;
             at = played.output.indexOf(broadcast, at + broadcast.size()))
            EXPECT_EQ(leadingNumber(played.output.mid(at + broadcast.size(), 3)), 0)
                << played.output.mid(from).toStdString();
        for (const auto& [address, level] : engineLevels(addressOf))
            EXPECT_EQ(level, 0) << "the desktop shows address " << address + 1;
    }
};

TEST_F(DaliScenesPreviewedThenPlayedLive, ScenesMadeThenLiveOutputThenPlaySendOnlyTheDesktopsOff)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    makeFullAndAllOff(ballasts);
    if (HasFatalFailure())
        return;
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    const qsizetype before = played.output.size();
    clickLiveOutput();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    clickTransport("simulationPlayButton");
    expectOnlyOffSince(before, addressOf);
}

TEST_F(DaliScenesPreviewedThenPlayedLive, ScenesMadeWithLiveOutputOnThenPlaySendOnlyTheDesktopsOff)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    clickLiveOutput();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    makeFullAndAllOff(ballasts);
    if (HasFatalFailure())
        return;
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    const qsizetype before = played.output.size();
    clickTransport("simulationPlayButton");
    expectOnlyOffSince(before, addressOf);
}

TEST_F(DaliScenesPreviewedThenPlayedLive, PlayStopPlayAfterTheScenesSendsOnlyTheDesktopsOff)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    makeFullAndAllOff(ballasts);
    if (HasFatalFailure())
        return;
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    qsizetype before = played.output.size();
    clickLiveOutput();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    clickTransport("simulationPlayButton");
    expectOnlyOffSince(before, addressOf);
    if (HasFatalFailure())
        return;
    clickTransport("simulationStopButton");
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    before = played.output.size();
    clickTransport("simulationPlayButton");
    expectOnlyOffSince(before, addressOf);
}

// Scene "Full" playing live in the hall, the run interrupted as opening an
// editor interrupts it (the engine keeps what it played, its ticks
// suspended), Live Output switched off and on meanwhile (the controller
// plays its own levels and takes the desktop's anew), then Play: the run
// starts anew with the hall off, and the bus gets that from the first frame,
// never the interrupted run's 254.
TEST_F(DaliScenesPreviewedThenPlayedLive, PlayAfterAnInterruptedRunSendsOnlyTheStartsLevels)
{
    const std::vector<std::uint32_t> ballasts = placeFourBallasts();
    if (HasFatalFailure() || ballasts.empty())
        return;
    const std::uint32_t full = makeSceneAt(ballasts, 254);
    ASSERT_NE(full, NoSpace);
    const std::map<std::uint32_t, int> addressOf = addressOfElements();
    ASSERT_EQ(addressOf.size(), 4u);
    clickLiveOutput();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    clickTransport("simulationPlayButton");
    PlaybackAPI::startSceneInSpace(PlaybackEngine::get(), full, 0x7fffffff,
                                   PlaybackAPI::getEngineTime(PlaybackEngine::get()));
    for (const auto& [element, shortAddress] : addressOf) {
        const int address = shortAddress;
        ASSERT_TRUE(waitUntil([&] { return received(address) == 254; }, PlayedAnswerMs))
            << "address " << address + 1 << "\n"
            << played.output.toStdString();
    }

    engine->simulationController().stop(false);
    settle();
    ASSERT_EQ(engine->simulationController().state(), SimulationController::State::Stopped);
    clickLiveOutput();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::Off);
    const std::uint64_t renewals = OutputLive::daliOutputRenewals();
    clickLiveOutput();
    ASSERT_EQ(engine->liveOutputManager().mode(), LiveOutputManager::LiveOutput);
    // The controller's next status says it takes live output again; a
    // renewal then re-sent what the elements held. Nothing is sent while the
    // simulation is stopped: over a few of the controller's statuses no
    // renewal comes, and what Play sends is read below.
    EXPECT_FALSE(waitUntil([&] { return OutputLive::daliOutputRenewals() > renewals; }, 3000))
        << "a renewal went out while the simulation was stopped";
    const qsizetype before = played.output.size();
    clickTransport("simulationPlayButton");
    expectOnlyOffSince(before, addressOf);
}

} // namespace DaliBallastsOnThePlanTestFile
