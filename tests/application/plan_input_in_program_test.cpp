// Working on the plan of the running program with the mouse and the
// keyboard, through the real view of the main window offscreen: the rubber
// band follows the pointer and leaves nothing behind, clicks select, arrow
// keys move the selection by one undo step each.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_change_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/opened_plan.h"
#include "application/picture_run.h"
#include "application/scripted_drag.h"
#include "archive/access.h"
#include "model/core/fixture_model_key.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "pellin_widgets/plan/plan_scene.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "plan/fixture_order_items.h"
#include "plan/fixture_order_node_item.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_space_item.h"
#include "property_models/scene_property_model.h"
#include "style/fixture_mime_types.h"
#include "style/fixture_model_key_mime_data.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace PlanInputInProgramTestFile {

using AppTest::OpenedPlan;

// Where the opened project's objects lie on the plan: instance 1 in the
// project space; the other instance and both scenes inside space 2.
const QPointF FirstFixture = AppTest::OpenedPlanFile::Before;
const QPointF EmptyPlan(7000, 1000);

// The viewport point of a plan point.
QPoint onView(const VeskoPlanView& view, const QPointF& planPoint)
{
    return view.mapFromScene(planPoint);
}

// Whether a viewport picture of the plan differs from another anywhere.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// What the window shows of the viewport: the window's own backing store, so
// that areas a paint left behind show as they are (a fresh render of the
// widget would hide them).
QImage pictureOf(VeskoPlanView& view)
{
    QTest::qWait(100);
    QWidget* port = view.viewport();
    const QPoint at = port->mapTo(port->window(), QPoint(0, 0));
    const QImage window = QGuiApplication::primaryScreen()->grabWindow(port->window()->winId()).toImage();
    return window.copy(QRect(at, port->size())).convertToFormat(QImage::Format_RGB32);
}

// A press, two moves and a release on the viewport, as the mouse sends them.
void bandDrag(VeskoPlanView& view, const QPoint& from, const QPoint& to, const std::function<void()>& whileHeld = {})
{
    QWidget* port = view.viewport();
    QTest::mouseMove(port, from);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(port, (from + to) / 2);
    QTest::mouseMove(port, to);
    if (whileHeld)
        whileHeld();
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
}

TEST(PlanInputInProgram, TheBandFollowsThePointerAndLeavesAClearPlan)
{
    std::unique_ptr<OpenedPlan> shown = std::make_unique<OpenedPlan>();
    ASSERT_TRUE(shown->opened);
    ASSERT_TRUE(shown->exposed);
    VeskoPlanView& view = *shown->gui.planView();
    VeskoPlanScene& plan = shown->engine.planScene();
    QTest::qWait(100);
    const QImage before = pictureOf(view);

    // From an empty part of the plan (right of the spaces) down and right.
    const QPoint from = onView(view, QPointF(7000, 1000));
    const QPoint to = from + QPoint(120, 90);
    bandDrag(view, from, to, [&] {
        QGraphicsRectItem* band = plan.getRubberBandItem();
        ASSERT_EQ(band->scene(), &plan);
        EXPECT_EQ(plan.getInteractionState(), PlanScene::RubberBandDragging);
        const QRect shownBand = view.mapFromScene(band->mapRectToScene(band->rect())).boundingRect();
        // Under the pointer to a pixel of rounding.
        EXPECT_LE((shownBand.topLeft() - from).manhattanLength(), 2);
        EXPECT_LE((shownBand.bottomRight() - to).manhattanLength(), 3);
    });
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
    EXPECT_EQ(plan.getRubberBandItem()->scene(), nullptr);
    EXPECT_EQ(differingPixels(before, pictureOf(view)), 0) << "the band left a mark";

    // Closing and opening the project again shows the same clean plan.
    shown.reset();
    shown = std::make_unique<OpenedPlan>();
    ASSERT_TRUE(shown->opened);
    VeskoPlanView& again = *shown->gui.planView();
    QTest::qWait(100);
    EXPECT_EQ(shown->engine.planScene().getRubberBandItem()->scene(), nullptr);
    EXPECT_EQ(differingPixels(before, pictureOf(again)), 0) << "the mark survived reopening";
}

// The view scrolls by itself while a band is dragged at its edge: the band
// still ends under the pointer.
TEST(PlanInputInProgram, TheBandFollowsThePointerWhileTheViewScrolls)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    // Zoomed in on the plan's middle, so that there is room to scroll.
    view.setTransform(QTransform::fromScale(2, 2));
    view.centerOn(plan.sceneRect().center());
    QTest::qWait(50);
    ASSERT_LT(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->maximum());
    QWidget* port = view.viewport();
    const QPoint from(port->width() / 2, port->height() / 2);
    const QPoint edge(port->width() - 3, port->height() / 2);
    QTest::mouseMove(port, from);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(port, (from + edge) / 2);
    // The scrolling reads the pointer where the platform has it.
    QCursor::setPos(port->mapToGlobal(edge));
    QTest::mouseMove(port, edge);
    const int scrolledFrom = view.horizontalScrollBar()->value();
    QTest::qWait(400);
    ASSERT_GT(view.horizontalScrollBar()->value(), scrolledFrom) << "the view scrolled at its edge";
    ASSERT_EQ(plan.getInteractionState(), PlanScene::RubberBandDragging);
    const QRectF band = plan.getRubberBandRect();
    const QPointF pointer = view.mapToScene(edge);
    EXPECT_NEAR(band.right(), pointer.x(), 1) << "the band's end stays under the pointer";
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, edge);
    EXPECT_EQ(plan.getRubberBandItem()->scene(), nullptr);
}

// A band whose release never reached the plan (it went to another window)
// gives way to the next press: the new band starts under the pointer.
TEST(PlanInputInProgram, ABandWhoseReleaseWasLostGivesWayToTheNextPress)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    QWidget* port = view.viewport();
    const QPoint first = onView(view, EmptyPlan);
    QTest::mouseMove(port, first);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseMove(port, first + QPoint(60, 40));
    ASSERT_EQ(plan.getInteractionState(), PlanScene::RubberBandDragging);
    // The next press, elsewhere, with only its own button down.
    const QPoint second = first + QPoint(150, 100);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseMove(port, second + QPoint(30, 20));
    QTest::mouseMove(port, second + QPoint(60, 40));
    QGraphicsRectItem* band = plan.getRubberBandItem();
    const QRect shownBand = view.mapFromScene(band->mapRectToScene(band->rect())).boundingRect();
    EXPECT_LE((shownBand.topLeft() - second).manhattanLength(), 2) << "the band starts at the new press";
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, second + QPoint(60, 40));
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
    EXPECT_EQ(band->scene(), nullptr);
}

// Closing the project in the middle of a band (the release never reaches
// the plan) leaves no band behind for the next project.
TEST(PlanInputInProgram, ClosingDuringABandLeavesTheNextPlanClean)
{
    std::unique_ptr<OpenedPlan> shown = std::make_unique<OpenedPlan>();
    ASSERT_TRUE(shown->opened);
    VeskoPlanView* view = shown->gui.planView();
    QTest::qWait(100);
    const QImage before = pictureOf(*view);
    const QPoint from = onView(*view, EmptyPlan);
    QTest::mouseMove(view->viewport(), from);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view->viewport(), from + QPoint(40, 30));
    QTest::mouseMove(view->viewport(), from + QPoint(80, 60));
    ASSERT_EQ(shown->engine.planScene().getInteractionState(), PlanScene::RubberBandDragging);
    shown.reset();
    shown = std::make_unique<OpenedPlan>();
    ASSERT_TRUE(shown->opened);
    VeskoPlanScene& plan = shown->engine.planScene();
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
    EXPECT_EQ(plan.getRubberBandItem()->scene(), nullptr);
    EXPECT_EQ(differingPixels(before, pictureOf(*shown->gui.planView())), 0) << "a band survived reopening";
    // The button comes up somewhere; the plan stays idle.
    QTest::mouseRelease(shown->gui.planView()->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(80, 60));
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
}

// The fixture instance other than instance 1 (it lies in space 2).
std::uint32_t otherInstance()
{
    auto instances = Archive::ObjectIterator<FixtureInstance>::begin(0);
    while (instances.next())
        if (std::uint32_t(instances.getObjectId()) != AppTest::OpenedPlanFile::MovedInstance)
            return std::uint32_t(instances.getObjectId());
    return 0;
}

QPointF planPositionOf(const VeskoPlanScene& plan, std::uint32_t instance)
{
    const QGraphicsItem* item = plan.fixtureItem(int(instance));
    return item ? item->mapToScene(QPointF(0, 0)) : QPointF();
}

void click(VeskoPlanView& view, const QPointF& planPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = view.mapFromScene(planPoint);
    QTest::mouseMove(view.viewport(), at);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, at);
}

TEST(PlanInputInProgram, ClicksCtrlClicksBandsAndArrowsWorkOnTheRealPlan)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    const std::uint32_t first = AppTest::OpenedPlanFile::MovedInstance;
    const std::uint32_t second = otherInstance();
    ASSERT_NE(plan.fixtureItem(int(second)), nullptr);

    // A click selects the instance and its item shows it.
    click(view, FirstFixture);
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, first));
    EXPECT_TRUE(plan.fixtureItem(int(first))->isSelected());
    // Ctrl adds the other at the press.
    click(view, planPositionOf(plan, second), Qt::ControlModifier);
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, first));
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, second));
    // A click on one of the two selects it alone at the release.
    click(view, FirstFixture);
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, first));
    EXPECT_FALSE(selection.isSelected(VeskoSelectionManager::FixtureInstances, second));
    EXPECT_FALSE(plan.fixtureItem(int(second))->isSelected());
    // A click on empty plan clears the fixtures.
    click(view, EmptyPlan);
    EXPECT_FALSE(selection.isSelected(VeskoSelectionManager::FixtureInstances, Pellin::NoId));

    // A band over the first instance only selects it while it is dragged.
    const QPointF corner = FirstFixture + QPointF(1200, 1200);
    bandDrag(view, view.mapFromScene(corner), view.mapFromScene(FirstFixture - QPointF(100, 100)));
    EXPECT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, first));
    EXPECT_FALSE(selection.isSelected(VeskoSelectionManager::FixtureInstances, second));

    // An arrow key moves the selection by one undoable step of the grid or the unit.
    QUndoStack* stack = shown.engine.services().undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    const int steps = stack->count();
    const QPointF before = planPositionOf(plan, first);
    view.setFocus();
    QTest::keyClick(view.viewport(), Qt::Key_Right);
    EXPECT_EQ(stack->count(), steps + 1);
    const QPointF moved = planPositionOf(plan, first);
    EXPECT_GT(moved.x(), before.x());
    EXPECT_DOUBLE_EQ(moved.y(), before.y());
    shown.engine.services().undoFramework().undoAction()->trigger();
    EXPECT_EQ(planPositionOf(plan, first), before);
}

// Drops are taken only in the state that places what they carry, and only
// from drags of this process: a drop from another program names the same
// formats but Qt gives it no source.
TEST(PlanInputInProgram, DropsComeOnlyFromThisProgramInTheirOwnState)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    QWidget& source = *shown.gui.planView();
    const auto enter = [&](QMimeData* data, QWidget* from) {
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDragEnter);
        event.setMimeData(data);
        event.setSource(from);
        event.setAccepted(true);
        QCoreApplication::sendEvent(&plan, &event);
        return event.isAccepted();
    };
    FixtureModelKeyMimeData type(FixtureModelKey(1, 1, 1));
    ASSERT_TRUE(type.hasFormat(FixtureMimeTypes::FixtureType));
    EXPECT_FALSE(enter(&type, &source)) << "not placing fixtures: refused at the enter";
    plan.setInteractionState(VeskoPlanScene::PlacingFixtures);
    EXPECT_TRUE(enter(&type, &source));
    EXPECT_FALSE(enter(&type, nullptr)) << "a drag from another process";
    QMimeData foreign;
    foreign.setData(FixtureMimeTypes::FixtureType, "1");
    EXPECT_FALSE(enter(&foreign, &source)) << "Qt's own data with our name";
    plan.setInteractionState(VeskoPlanScene::Idle);
}

// A space of its own on the plan, 1 m square at (6000, 500) in the project
// space, made as a user's edit is.
std::uint32_t addSquareSpace()
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::EditContext edit(0);
    auto space = std::make_shared<Space>();
    space->setLocation(SpaceLocation{0, QPointF(6000, 500)});
    space->setColour(0xFF2060C0u);
    space->setOutline({QPointF(0, 0), QPointF(1000, 0), QPointF(1000, 1000), QPointF(0, 1000)});
    Archive::addObject(45, id, Archive::PointerBase(space));
    edit.commit();
    return std::uint32_t(id);
}

void drag(VeskoPlanView& view, const QPointF& from, const QPointF& to)
{
    QWidget* port = view.viewport();
    const QPoint a = view.mapFromScene(from);
    const QPoint b = view.mapFromScene(to);
    QTest::mouseMove(port, a);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(port, (a + b) / 2);
    QTest::mouseMove(port, b);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, b);
}

TEST(PlanInputInProgram, ACornerDraggedWhileSpacesAreEditedIsOneUndoStep)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    const std::uint32_t space = addSquareSpace();
    QCoreApplication::processEvents();
    VeskoPlanSpaceItem* item = plan.spaceItem(int(space));
    ASSERT_NE(item, nullptr);
    shown.engine.services().selectionManager().selectSpace(space, SelectionManager::ClearAndSelect);
    EXPECT_FALSE(item->handlesShown()) << "not while spaces are not edited";
    VeskoStateMachine& modes = shown.engine.services().stateMachine();
    modes.postEvent(new QEvent(VeskoStateChangeEvent<ActivateSpaceEditorName>::type()));
    flushStateMachineEvents(&modes);
    ASSERT_TRUE(item->handlesShown());
    ASSERT_EQ(item->handles().size(), 8u) << "a side and a corner handle for each of four corners";

    QUndoStack* stack = shown.engine.services().undoFramework().activeStack();
    const int steps = stack->count();
    // Corner 2 (the far one) out by 600 mm right and down (the grid may snap it).
    drag(view, QPointF(7000, 1500), QPointF(7600, 2100));
    EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
    ASSERT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), QStringLiteral("Move Space Vertex"));
    const auto moved = Archive::findObject<Space>(Archive::ObjectId(space));
    ASSERT_TRUE(moved);
    const QPointF corner = moved->getLocation().position + moved->getOutline().at(2);
    EXPECT_GT(corner.x(), 7000);
    EXPECT_GT(corner.y(), 1500);
    shown.engine.services().undoFramework().undoAction()->trigger();
    const auto back = Archive::findObject<Space>(Archive::ObjectId(space));
    EXPECT_EQ(back->getLocation().position + back->getOutline().at(2), QPointF(7000, 1500));

    modes.postEvent(new QEvent(VeskoStateChangeEvent<DeactivateSpaceEditorName>::type()));
    flushStateMachineEvents(&modes);
    EXPECT_FALSE(item->handlesShown());
}

// Started by the picture test below on a virtual display: the plan while
// the effect order is edited (fixture 1 step 1, the other step 2), grabbed
// from the screen, with the places of the two fixtures.
TEST(PlanOrderPicture, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_ORDER_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by PlanOrderPicture.TheOverlayShowsOnAVirtualDisplay";
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.exposed);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    {
        Archive::EditContext edit(0);
        std::uint32_t step = 1;
        auto fixtures = Archive::ObjectIterator<Fixture>::beginEdit(0);
        while (fixtures.next())
            fixtures.current()->setFixtureOrder(step++);
        edit.commit();
    }
    // The whole plan in view.
    QTest::qWait(300);
    const QRectF whole = plan.sceneRect();
    const double scale = std::min(view.viewport()->width() / whole.width(), view.viewport()->height() / whole.height());
    view.setTransform(QTransform::fromScale(scale, scale));
    view.centerOn(whole.center());
    QTest::qWait(300);
    const auto grab = [&](const QString& name) {
        QTest::qWait(800);
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(shown.gui.winId()).toImage();
        return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32).save(prefix + name);
    };
    ASSERT_TRUE(grab(QStringLiteral("before.png")));
    VeskoStateMachine& modes = shown.engine.services().stateMachine();
    modes.postEvent(new QEvent(VeskoStateChangeEvent<ActivateFixtureOrderEditorName>::type()));
    flushStateMachineEvents(&modes);
    ASSERT_EQ(modes.currentStateName(), QStringLiteral("EditFixtureOrder"));
    ASSERT_NE(plan.fixtureOrderItems(), nullptr);
    ASSERT_EQ(plan.fixtureOrderItems()->stepNodes().size(), 2u);
    ASSERT_TRUE(grab(QStringLiteral("ordering.png")));
    // The link between the two steps' nodes, in the window.
    const QPointF a = plan.fixtureOrderItems()->stepNodes()[0]->pos();
    const QPointF b = plan.fixtureOrderItems()->stepNodes()[1]->pos();
    const QRect inView = view.mapFromScene(QRectF(a, b).normalized()).boundingRect().adjusted(-6, -6, 6, 6);
    const QRect link(view.viewport()->mapTo(&shown.gui, inView.topLeft()), inView.size());
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write(QStringLiteral("%1 %2 %3 %4\n").arg(link.x()).arg(link.y()).arg(link.width()).arg(link.height()).toLatin1());
}

TEST(PlanOrderPicture, TheOverlayShowsOnAVirtualDisplay)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_ORDER_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("order-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_ORDER_PICTURE"), prefix,
                                            QStringLiteral("PlanOrderPicture.GrabbedFromTheScreen")));
    const QImage before(prefix + QStringLiteral("before.png"));
    const QImage ordering(prefix + QStringLiteral("ordering.png"));
    ASSERT_FALSE(before.isNull());
    ASSERT_EQ(before.size(), ordering.size());
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 1u);
    const QRect link = places[0].intersected(ordering.rect());
    ASSERT_GT(link.width() * link.height(), 16) << places[0].x() << "," << places[0].y() << " " << places[0].width()
                                                << "x" << places[0].height() << " in " << ordering.width() << "x"
                                                << ordering.height();
    // The overlay's nodes and link changed the pixels there, and in colours
    // the plan did not have before.
    int changed = 0;
    for (int y = link.top(); y <= link.bottom(); ++y)
        for (int x = link.left(); x <= link.right(); ++x)
            changed += before.pixel(x, y) != ordering.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 20);
    EXPECT_GE(TestSupport::colourCount(ordering, link), 3);
}

} // namespace PlanInputInProgramTestFile

namespace PlanInputInProgramTestFile {

// A selected fixture dragged on the plan, as the pointer makes the drag:
// a click selects it, a press a while later (not a double click) and moves
// past the drag distance start the drag; the platform then delivers its drag
// events to the view with the move the system proposes, the first before the
// program has run its queued events (the pointer is on the plan as the drag
// starts), and the keys held.
struct PlanDrag
{
    int runs = 0;
    bool enterAccepted = false;
    int stateDuringDrag = -1;
    int addedSteps = -1;
};

enum class DragEnd {
    Dropped,
    // Escape, a release outside the window or a lost pointer grab: the plan
    // sees the drag leave and the platform's drag ends with nothing dropped.
    Left
};

PlanDrag dragFirstFixture(OpenedPlan& shown, const QPointF& to, Qt::KeyboardModifiers held,
                          DragEnd end = DragEnd::Dropped)
{
    PlanDrag result;
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    // Each drag's clock starts well after the last one's: no press is ever
    // taken for the second of a double click.
    static std::int64_t lastDrag = 0;
    lastDrag += 100000;
    auto uptime = std::make_shared<std::int64_t>(lastDrag);
    plan.setUptimeClock([uptime] { return *uptime; });
    const std::uint32_t first = AppTest::OpenedPlanFile::MovedInstance;
    click(view, FirstFixture);
    if (!shown.engine.services().selectionManager().isSelected(VeskoSelectionManager::FixtureInstances, first))
        return result;
    *uptime += 2000;
    QUndoStack* stack = shown.engine.services().undoFramework().activeStack();
    if (!stack)
        return result;
    const int steps = stack->count();
    const QPointF before = planPositionOf(plan, first);
    QWidget* port = view.viewport();
    const AppTest::ScriptedDrag scripted([&](QDrag& drag, Qt::DropActions actions) {
        // As the view hands them on: in-process drags name their source,
        // which only the platform's drag manager gives a QDropEvent.
        const auto send = [&](QEvent::Type type, const QPointF& at) {
            QGraphicsSceneDragDropEvent event(type);
            event.setMimeData(drag.mimeData());
            event.setSource(port);
            event.setScenePos(at);
            event.setButtons(Qt::LeftButton);
            event.setModifiers(held);
            event.setPossibleActions(actions);
            event.setProposedAction(Qt::MoveAction);
            QCoreApplication::sendEvent(&plan, &event);
            return event.isAccepted();
        };
        result.enterAccepted = send(QEvent::GraphicsSceneDragEnter, before);
        flushStateMachineEvents(&shown.engine.services().stateMachine());
        result.stateDuringDrag = plan.getInteractionState();
        send(QEvent::GraphicsSceneDragMove, to);
        send(end == DragEnd::Dropped ? QEvent::GraphicsSceneDrop : QEvent::GraphicsSceneDragLeave, to);
        return true;
    });
    const QPoint at = view.mapFromScene(before);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, at);
    for (const QPoint step : {QPoint(4, 0), QPoint(30, 10), QPoint(60, 20)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at + step), port->mapToGlobal(QPointF(at + step)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
    }
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, at + QPoint(60, 20));
    flushStateMachineEvents(&shown.engine.services().stateMachine());
    QCoreApplication::processEvents();
    plan.setUptimeClock({});
    result.runs = scripted.runs();
    result.addedSteps = stack->count() - steps;
    return result;
}

// The instance lands where it is dropped (a grid point), in one undo step.
TEST(PlanInputInProgram, ASelectedFixtureDraggedOnThePlanMovesWhereItIsDropped)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    const std::uint32_t first = AppTest::OpenedPlanFile::MovedInstance;
    const QPointF to = planPositionOf(plan, first) + QPointF(500, 250);
    const PlanDrag drag = dragFirstFixture(shown, to, Qt::NoModifier);
    EXPECT_EQ(drag.runs, 1);
    EXPECT_TRUE(drag.enterAccepted) << "the view takes the drag as it starts";
    EXPECT_EQ(drag.stateDuringDrag, int(VeskoPlanScene::MovingFixtures));
    EXPECT_EQ(drag.addedSteps, 1) << "one step";
    const QPointF moved = planPositionOf(plan, first);
    EXPECT_NEAR(moved.x(), to.x(), 1.0);
    EXPECT_NEAR(moved.y(), to.y(), 1.0);
}

// A drag that ends without a drop (Escape, a release outside the window, a
// lost grab) leaves every fixture where it was, adds no undo step and ends
// the move: the plan takes the next press as a click again.
TEST(PlanInputInProgram, ADragEndedWithoutADropLeavesThePlanAsItWas)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    const std::uint32_t first = AppTest::OpenedPlanFile::MovedInstance;
    const QPointF before = planPositionOf(plan, first);
    const std::size_t instances = Archive::getArrayObjectCount(FixtureInstance::_getArrayId());
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        SCOPED_TRACE(held == Qt::NoModifier ? "a move" : "a copy");
        const PlanDrag drag = dragFirstFixture(shown, before + QPointF(500, 250), held, DragEnd::Left);
        EXPECT_EQ(drag.runs, 1);
        EXPECT_EQ(drag.stateDuringDrag, int(VeskoPlanScene::MovingFixtures));
        EXPECT_EQ(drag.addedSteps, 0);
        EXPECT_EQ(planPositionOf(plan, first), before);
        EXPECT_EQ(Archive::getArrayObjectCount(FixtureInstance::_getArrayId()), instances);
        EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
        EXPECT_EQ(shown.engine.services().stateMachine().currentStateName(), QStringLiteral("Select"));
    }
}

// With Alt held at the drop the fixture stays and a copy of it, a fixture of
// its own, lands where it is dropped and becomes the selection, in one undo
// step that takes the copy away again.
TEST(PlanInputInProgram, AFixtureDraggedWithAltHeldLeavesACopyWhereItIsDropped)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanScene& plan = shown.engine.planScene();
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    const std::uint32_t first = AppTest::OpenedPlanFile::MovedInstance;
    const QPointF before = planPositionOf(plan, first);
    const QPointF to = before + QPointF(500, 250);
    const std::size_t fixtures = Archive::getArrayObjectCount(Fixture::_getArrayId());
    const std::size_t instances = Archive::getArrayObjectCount(FixtureInstance::_getArrayId());
    const PlanDrag drag = dragFirstFixture(shown, to, Qt::AltModifier);
    EXPECT_EQ(drag.runs, 1);
    EXPECT_EQ(drag.addedSteps, 1) << "one step";
    EXPECT_EQ(planPositionOf(plan, first), before) << "the source stays";
    EXPECT_EQ(Archive::getArrayObjectCount(Fixture::_getArrayId()), fixtures + 1);
    EXPECT_EQ(Archive::getArrayObjectCount(FixtureInstance::_getArrayId()), instances + 1);
    const Pellin::Bitvector& selected = selection.selection(VeskoSelectionManager::FixtureInstances);
    ASSERT_EQ(selected.count(), 1u);
    const auto copy = std::uint32_t(selected.find_first());
    EXPECT_NE(copy, first);
    const QPointF copied = planPositionOf(plan, copy);
    EXPECT_NEAR(copied.x(), to.x(), 1.0);
    EXPECT_NEAR(copied.y(), to.y(), 1.0);
    shown.engine.services().undoFramework().undoAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Archive::getArrayObjectCount(Fixture::_getArrayId()), fixtures);
    EXPECT_EQ(Archive::getArrayObjectCount(FixtureInstance::_getArrayId()), instances);
    EXPECT_EQ(plan.fixtureItem(int(copy)), nullptr);
}

} // namespace PlanInputInProgramTestFile

namespace PlanInputInProgramTestFile {

// Ctrl+A with the plan in front, as the keyboard gives it: every fixture on
// the plan is selected, as a band over the whole plan would select them.
TEST(PlanInputInProgram, ControlASelectsEveryFixtureOnThePlan)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    QApplication::setActiveWindow(&shown.gui);
    view.setFocus();
    QCoreApplication::processEvents();
    std::size_t onPlan = 0;
    auto instances = Archive::ObjectIterator<FixtureInstance>::begin(0);
    while (instances.next())
        onPlan += shown.engine.planScene().fixtureItem(int(instances.getObjectId())) ? 1 : 0;
    ASSERT_GE(onPlan, 2u);
    ASSERT_EQ(selection.selection(VeskoSelectionManager::FixtureInstances).count(), 0u);
    QTest::keyClick(view.viewport(), Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(selection.selection(VeskoSelectionManager::FixtureInstances).count(), onPlan);
    EXPECT_GE(selection.selection(VeskoSelectionManager::Fixtures).count(), 1u);
}

} // namespace PlanInputInProgramTestFile

namespace PlanInputInProgramTestFile {

// Zoomed out until a fixture is three pixels across, a click a few pixels
// beside it still takes it, as the pointer lands when one aims at a dot;
// a click clearly beside it selects nothing. (The other fixture lies up and
// to the left, a few pixels away: the clicks go the other ways.)
TEST(PlanInputInProgram, AClickBesideAFixtureDrawnAFewPixelsAcrossTakesIt)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoPlanScene& plan = shown.engine.planScene();
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    auto uptime = std::make_shared<std::int64_t>(1000);
    plan.setUptimeClock([uptime] { return *uptime; });
    const std::uint32_t first = AppTest::OpenedPlanFile::MovedInstance;
    const QGraphicsItem* item = plan.fixtureItem(int(first));
    ASSERT_NE(item, nullptr);
    const QRectF footprint = item->sceneBoundingRect();
    ASSERT_GT(footprint.width(), 0.0);
    const double scale = 3.0 / footprint.width();
    view.setTransform(QTransform::fromScale(scale, scale));
    view.centerOn(footprint.center());
    QCoreApplication::processEvents();
    ASSERT_LE(view.mapFromScene(footprint).boundingRect().width(), 5);
    const QPoint dot = view.mapFromScene(footprint.center());
    const QPoint empty = view.mapFromScene(EmptyPlan);
    struct Row
    {
        QPoint offset;
        bool takes;
    };
    for (const Row& row : {Row{{0, 0}, true}, Row{{4, 0}, true}, Row{{0, 4}, true}, Row{{3, -3}, true},
                           Row{{12, 0}, false}, Row{{0, 15}, false}}) {
        SCOPED_TRACE(testing::Message() << "clicked " << row.offset.x() << "," << row.offset.y() << " from the dot");
        *uptime += 2000;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        ASSERT_FALSE(selection.isSelected(VeskoSelectionManager::FixtureInstances, first));
        *uptime += 2000;
        QTest::mouseMove(view.viewport(), dot + row.offset);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, dot + row.offset);
        EXPECT_EQ(selection.isSelected(VeskoSelectionManager::FixtureInstances, first), row.takes);
        EXPECT_EQ(plan.getInteractionState(), PlanScene::Idle);
    }
    plan.setUptimeClock({});
}

} // namespace PlanInputInProgramTestFile

namespace PlanInputInProgramTestFile {

// A group, a scene and a placed fixture selected together (the selection's
// own operations keep these kinds apart; the test joins them in one batch of
// its base): the scene's Delete action on the window and "Remove from canvas"
// are both enabled and share the keys. Delete or Backspace on the plan takes
// the placed fixture off the canvas in one undo step, as it does alone,
// where before Qt refused the key as ambiguous and nothing happened; the
// group and the scene stay.
TEST(PlanInputInProgram, DeleteOnThePlanWithGroupsScenesAndFixturesSelectedRemovesThePlacedFixtures)
{
    OpenedPlan shown;
    ASSERT_TRUE(shown.opened);
    VeskoPlanView& view = *shown.gui.planView();
    VeskoSelectionManager& selection = shown.engine.services().selectionManager();
    std::uint32_t group = 0;
    {
        Archive::EditContext edit(0);
        group = AppTest::OpenedPlanFile::put(5, Archive::PointerBase(std::make_shared<Group>()));
        edit.commit();
    }
    QCoreApplication::processEvents();
    std::uint32_t scene = 0;
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    while (scenes.next())
        scene = std::uint32_t(scenes.getObjectId());
    click(view, FirstFixture);
    const std::uint32_t first = AppTest::OpenedPlanFile::MovedInstance;
    ASSERT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, first));
    // The kinds join the fixture in one batch of the shared selection.
    selection.lock();
    static_cast<SelectionManager&>(selection).select(VeskoSelectionManager::Groups, group, SelectionManager::Select);
    static_cast<SelectionManager&>(selection).select(VeskoSelectionManager::Scenes, scene, SelectionManager::Select);
    selection.unlock();
    QCoreApplication::processEvents();
    ASSERT_TRUE(selection.isSelected(VeskoSelectionManager::Groups, group));
    ASSERT_TRUE(selection.isSelected(VeskoSelectionManager::Scenes, scene));
    ASSERT_TRUE(shown.engine.scenePropertyModel().action(ScenePropertyModel::DeleteAction)->isEnabled());

    const int instances = AppTest::OpenedPlanFile::countOf<FixtureInstance>();
    const int groups = AppTest::OpenedPlanFile::countOf<Group>();
    const int sceneCount = AppTest::OpenedPlanFile::countOf<Scene>();
    QUndoStack* stack = shown.engine.services().undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(testing::Message() << QKeySequence(key).toString().toStdString());
        ASSERT_TRUE(selection.isSelected(VeskoSelectionManager::FixtureInstances, first));
        const int steps = stack->index();
        view.setFocus();
        QTest::keyClick(view.viewport(), key);
        QCoreApplication::processEvents();
        EXPECT_EQ(AppTest::OpenedPlanFile::countOf<FixtureInstance>(), instances - 1);
        EXPECT_EQ(shown.engine.planScene().fixtureItem(int(first)), nullptr);
        EXPECT_EQ(AppTest::OpenedPlanFile::countOf<Scene>(), sceneCount);
        EXPECT_EQ(AppTest::OpenedPlanFile::countOf<Group>(), groups);
        EXPECT_EQ(stack->index(), steps + 1);
        // Undone, the instance is back and selected with the others again.
        shown.engine.services().undoFramework().undoAction()->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(AppTest::OpenedPlanFile::countOf<FixtureInstance>(), instances);
        ASSERT_NE(shown.engine.planScene().fixtureItem(int(first)), nullptr);
        selection.lock();
        selection.selectFixtureInstance(first, SelectionManager::Select);
        static_cast<SelectionManager&>(selection).select(VeskoSelectionManager::Groups, group,
                                                         SelectionManager::Select);
        static_cast<SelectionManager&>(selection).select(VeskoSelectionManager::Scenes, scene,
                                                         SelectionManager::Select);
        selection.unlock();
        QCoreApplication::processEvents();
    }
}

} // namespace PlanInputInProgramTestFile
