/*
 * Tests a PlanView together with a real scene and a PlanTransformController, mostly in a shown
 * window with synthetic wheel, mouse, key and gesture input. Zoom and centre live in the
 * controller: input on the view changes them there and the view's transform follows, while
 * scrolling the view is reported back to the controller one event-loop pass later. The fixture
 * wires scene, controller and view in its constructor; tests that depend on viewport size call
 * showAt first. EventScene records what the view passes on to its scene. Positions are compared
 * with a tolerance because scroll bars move in whole pixels.
 */
#include "pellin_widgets/plan/plan_view.h"

#include "pellin_widgets/plan/fit_in_view_request_event.h"
#include "pellin_widgets/plan/graphics_scene_enter_event.h"
#include "pellin_widgets/plan/graphics_scene_leave_event.h"
#include "pellin_widgets/plan/plan_minimap.h"
#include "pellin_widgets/plan/plan_ruler_widget.h"
#include "pellin_widgets/plan/plan_scene.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/plan/view_auto_scroll_event.h"
#include "pellin_widgets/plan/wheel_input.h"

#include <QAction>
#include <QApplication>
#include <QGestureEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace PlanViewTestFile {

// A scene that counts the view's events.
class EventScene : public PlanScene
{
public:
    int enters = 0;
    int leaves = 0;
    int selectAlls = 0;
    std::vector<QPointF> autoScrolls;

    // Counts only and does not call the base, so nothing is really selected.
    void selectAll() override { ++selectAlls; }

protected:
    // Records an event and then always hands it to PlanScene, so cursor and pointer state still
    // work as in a plain scene.
    bool event(QEvent* event) override
    {
        if (event->type() == GraphicsSceneEnterEvent::type())
            ++enters;
        else if (event->type() == GraphicsSceneLeaveEvent::type())
            ++leaves;
        else if (event->type() == ViewAutoScrollEvent::type())
            autoScrolls.push_back(static_cast<ViewAutoScrollEvent*>(event)->delta);
        return PlanScene::event(event);
    }
};

class PlanViewTest : public ::testing::Test
{
protected:
    PlanViewTest()
    {
        // Far larger than the windows used here, so the view can scroll in all directions and keep
        // a point under the pointer without running into an edge.
        m_scene.setSceneRect(-5000, -5000, 10000, 10000);
        m_view.setTransformController(&m_controller);
        m_view.setPlanScene(&m_scene);
    }

    // Waits until the window is exposed, so that layout and viewport size are settled. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void showAt(const QSize& size)
    {
        m_view.resize(size);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    // Turns the wheel over the viewport; 120 is one notch. The accepted flag, if wanted, tells
    // whether the event was taken.
    void wheel(const QPoint& at, int angle, Qt::KeyboardModifiers modifiers, bool* accepted = nullptr)
    {
        const bool taken = TestSupport::turnWheel(m_view.viewport(), at, angle, modifiers);
        if (accepted)
            *accepted = taken;
    }

    // Declared in this order so that the view is destroyed first, while the scene and the
    // controller it refers to still exist.
    EventScene m_scene;
    PlanTransformController m_controller;
    PlanView m_view;
};

TEST_F(PlanViewTest, ZoomToFitBeforeTheFirstShowUsesTheFinalViewport)
{
    PlanScene plan;
    plan.setSceneRect(0, 0, 1000, 500);
    PlanView view;
    PlanTransformController controller;
    view.setTransformController(&controller);
    view.setPlanScene(&plan);
    // With both bars always on, the viewport does not change size when the fit alters the
    // scrollable area.
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.zoomToFit();
    // Before the first show there is no final viewport to fit into, so the request is only
    // remembered and the zoom stays as it was.
    EXPECT_TRUE(view.isFitPending());
    EXPECT_EQ(controller.getZoom(), 100.0);

    const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    // The bar width depends on the style, so it is added to the window to leave a viewport of
    // exactly 610 x 410.
    view.resize(610 + bar, 410 + bar);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.viewport()->size(), QSize(610, 410));
    EXPECT_FALSE(view.isFitPending());
    // The fit leaves out 10 pixels in each direction: 600 / 1000 = 0.6 and 400 / 500 = 0.8, of
    // which the smaller shows the whole plan.
    EXPECT_DOUBLE_EQ(controller.getZoom(), 60.0); // 600 / 1000 < 400 / 500
    EXPECT_EQ(controller.getCenter(), QPointF(500, 250));
    EXPECT_DOUBLE_EQ(view.transform().m11(), 0.6);
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    // One pixel is 1 / 0.6, about 1.67 units, at this zoom, so 2 units allow for rounding to whole
    // pixels.
    EXPECT_NEAR(centre.x(), 500, 2);
    EXPECT_NEAR(centre.y(), 250, 2);
}

// The first layout of a view seldom ends at its first resize: scroll bars
// and neighbouring panels shrink the viewport again before anything is
// painted. A view that keeps its top-left corner on resizes still shows the
// fitted plan in its middle, and the fit's centre is also the view's when
// the controller already held it.
TEST_F(PlanViewTest, ZoomToFitBeforeTheFirstShowStaysCentredWhileTheFirstLayoutShrinksTheViewport)
{
    PlanScene plan;
    plan.setSceneRect(0, 0, 1000, 500);
    PlanView view;
    // As the application's plan: room to scroll beyond the plan, and
    // resizes keep the top-left corner.
    view.setSceneRectMargin(PlanView::RelativeMargin, 3);
    view.setResizeAnchor(QGraphicsView::NoAnchor);
    PlanTransformController controller;
    controller.setCenter(QPointF(500, 250));
    view.setTransformController(&controller);
    view.setPlanScene(&plan);
    view.zoomToFit();
    view.resize(800, 600);
    view.show();
    // The fit has already run inside show(), with no event-loop pass since. The next resize
    // therefore meets a view that is fitted but not yet laid out for good.
    ASSERT_FALSE(view.isFitPending());
    // Still in the same pass of the event loop: the layout goes on.
    view.resize(760, 560);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    // The length of one screen pixel in scene units, used as the tolerance.
    const double pixel = 1.0 / view.transform().m11();
    EXPECT_NEAR(centre.x(), 500, pixel);
    EXPECT_NEAR(centre.y(), 250, pixel);
    EXPECT_EQ(controller.getCenter(), QPointF(500, 250));

    // Later resizes too, until the view is moved: from then on a resize
    // leaves the plan where it is.
    QCoreApplication::processEvents();
    view.resize(740, 540);
    const QPointF still = view.mapToScene(view.viewport()->rect().center());
    // Within the two pixels of the viewport's whole-pixel middle.
    const double refitPixel = 1.0 / view.transform().m11();
    EXPECT_NEAR(still.x(), 500, 2 * refitPixel);
    EXPECT_NEAR(still.y(), 250, 2 * refitPixel);
    // Scrolling counts as moving the view and ends the recentring. The events are processed before
    // the top left corner is read, so that the view has noticed the move.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + 40);
    QCoreApplication::processEvents();
    const QPointF topLeft = view.mapToScene(QPoint(0, 0));
    view.resize(700, 500);
    QCoreApplication::processEvents();
    const QPointF after = view.mapToScene(QPoint(0, 0));
    EXPECT_NEAR(after.x(), topLeft.x(), pixel);
    EXPECT_NEAR(after.y(), topLeft.y(), pixel);
}

TEST_F(PlanViewTest, ZoomToARectangleNeverExceedsTheMaximumZoom)
{
    m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showAt(QSize(800, 600));
    ASSERT_EQ(m_view.viewport()->size(), QSize(800, 600));
    // Ten units in 600 pixels would need 6000 %, so the maximum of 400 % applies; the rectangle's
    // middle (100, 100) must still be centred.
    m_view.zoomToRect(QRectF(95, 95, 10, 10));
    EXPECT_NEAR(m_controller.getZoom(), 400.0, 4); // 200 x 150 units in 800 x 600 pixels
    const QPointF centre = m_view.mapToScene(m_view.viewport()->rect().center());
    EXPECT_NEAR(centre.x(), 100, 2);
    EXPECT_NEAR(centre.y(), 100, 2);

    // The same fit, asked for by an event sent to the view. A rectangle as large as the viewport
    // gives about 100 %, a little less for the fit's margin.
    FitInViewRequestEvent request(QRectF(0, 0, 800, 600));
    QApplication::sendEvent(&m_view, &request);
    EXPECT_NEAR(m_controller.getZoom(), 100.0, 2);
}

TEST_F(PlanViewTest, ControlWheelZoomsAroundThePointer)
{
    showAt(QSize(400, 300));
    struct Row
    {
        QPoint at;
        int angle;
        double zoom;
    };
    // The rows run on one view and build on each other: 100 * 1.05 = 105, then 110.25, and two
    // notches back divide by 1.1025 to reach 100 again.
    const Row rows[] = {{{100, 80}, 120, 105.0}, {{300, 200}, 120, 110.25}, {{50, 250}, -240, 100.0}};
    for (const Row& row : rows) {
        // The scene point under the pointer is noted before the turn and must be found at the same
        // pixel after it.
        const QPointF before = m_view.mapToScene(row.at);
        bool accepted = false;
        wheel(row.at, row.angle, Qt::ControlModifier, &accepted);
        EXPECT_TRUE(accepted);
        EXPECT_NEAR(m_controller.getZoom(), row.zoom, 1e-9);
        const QPointF after = m_view.mapToScene(row.at);
        EXPECT_NEAR(after.x(), before.x(), 1.5) << row.at.x();
        EXPECT_NEAR(after.y(), before.y(), 1.5) << row.at.y();
    }
    // The controller's centre follows the view.
    const QPointF centre = m_view.mapToScene(m_view.viewport()->rect().center() + QPoint(1, 1));
    EXPECT_NEAR(m_controller.getCenter().x(), centre.x(), 1.5);
}

TEST_F(PlanViewTest, ControlWheelInScrollDragModeDoesNothing)
{
    showAt(QSize(400, 300));
    m_controller.getScrollDragAction()->setChecked(true);
    EXPECT_EQ(m_view.dragMode(), QGraphicsView::ScrollHandDrag);
    EXPECT_FALSE(m_view.isInteractive());
    // Starts as true, so the false below can only come from the wheel call.
    bool accepted = true;
    wheel(QPoint(100, 100), 120, Qt::ControlModifier, &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(m_controller.getZoom(), 100.0);
    // Leaving scroll drag has to restore both the drag mode and the interaction with items, as the
    // action changes the two together.
    m_controller.getScrollDragAction()->setChecked(false);
    EXPECT_EQ(m_view.dragMode(), QGraphicsView::NoDrag);
    EXPECT_TRUE(m_view.isInteractive());
}

TEST_F(PlanViewTest, ShiftWheelScrollsSideways)
{
    showAt(QSize(400, 300));
    const int h = m_view.horizontalScrollBar()->value();
    const int v = m_view.verticalScrollBar()->value();
    // A negative angle scrolls towards larger values. With Shift the same turn moves the
    // horizontal bar and must leave the vertical one alone.
    wheel(QPoint(100, 100), -120, Qt::ShiftModifier);
    EXPECT_GT(m_view.horizontalScrollBar()->value(), h);
    EXPECT_EQ(m_view.verticalScrollBar()->value(), v);
    wheel(QPoint(100, 100), -120, Qt::NoModifier);
    EXPECT_GT(m_view.verticalScrollBar()->value(), v);
    EXPECT_EQ(m_controller.getZoom(), 100.0);
}

TEST_F(PlanViewTest, SpaceStartsScrollDragOnlyWithoutAButtonDown)
{
    showAt(QSize(400, 300));
    QWidget* port = m_view.viewport();
    // While a button is held, a drag may be under way in the scene, and Space must not switch the
    // drag mode beneath it.
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::keyPress(&m_view, Qt::Key_Space);
    EXPECT_FALSE(m_controller.getScrollDragAction()->isChecked());
    QTest::keyRelease(&m_view, Qt::Key_Space);
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(100, 100));

    // With the button up again, scroll drag lasts exactly as long as the key is held.
    QTest::keyPress(&m_view, Qt::Key_Space);
    EXPECT_TRUE(m_controller.getScrollDragAction()->isChecked());
    EXPECT_EQ(m_view.dragMode(), QGraphicsView::ScrollHandDrag);
    QTest::keyRelease(&m_view, Qt::Key_Space);
    EXPECT_FALSE(m_controller.getScrollDragAction()->isChecked());
    EXPECT_EQ(m_view.dragMode(), QGraphicsView::NoDrag);
}

TEST_F(PlanViewTest, RemovingOrDestroyingTheSceneResetsTheView)
{
    m_controller.setZoom(250);
    EXPECT_DOUBLE_EQ(m_view.transform().m11(), 2.5);
    // Without a scene the view goes back to the identity, but the controller keeps its 250, which
    // the next scene takes over as a scale of 2.5.
    m_view.setPlanScene(nullptr);
    EXPECT_TRUE(m_view.transform().isIdentity());
    EXPECT_EQ(m_view.scene(), nullptr);

    auto scene = std::make_unique<EventScene>();
    m_view.setPlanScene(scene.get());
    EXPECT_DOUBLE_EQ(m_view.transform().m11(), 2.5);
    // The scene is destroyed while still attached, and the view has to forget its pointer by
    // itself.
    scene.reset();
    EXPECT_EQ(m_view.getPlanScene(), nullptr);
    m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier); // Select All without a scene: nothing
    m_controller.zoomIn();                                     // and zoom changes do not crash
}

TEST_F(PlanViewTest, SelectAllReachesTheScene)
{
    showAt(QSize(300, 200));
    QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_scene.selectAlls, 1);
}

TEST_F(PlanViewTest, ControllerCentreAndViewScrollStayInStep)
{
    showAt(QSize(400, 300));
    m_controller.setCenter(QPointF(1200, -700));
    QPointF centre = m_view.mapToScene(m_view.viewport()->rect().center() + QPoint(1, 1));
    EXPECT_NEAR(centre.x(), 1200, 1.5);
    EXPECT_NEAR(centre.y(), -700, 1.5);

    m_view.horizontalScrollBar()->setValue(m_view.horizontalScrollBar()->value() + 100);
    // Straight after scrolling, the controller still holds the old centre, so code that reads it
    // at this point gets 1200. The wait below runs the event loop until the 100 pixels, 100 units
    // at this zoom, have arrived.
    EXPECT_NEAR(m_controller.getCenter().x(), 1200, 1.5); // one event-loop pass later
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(m_controller.getCenter().x() - 1300) < 1.5; }, 1000));
}

TEST_F(PlanViewTest, PinchZoomsFromTheStartZoom)
{
    showAt(QSize(400, 300));
    // A new pinch gesture has no state yet, so the view takes the event without acting on it.
    QPinchGesture pinch;
    QGestureEvent gesture({&pinch});
    EXPECT_TRUE(QApplication::sendEvent(&m_view, &gesture)); // taken, not passed to the base
    EXPECT_EQ(m_controller.getZoom(), 100.0); // a gesture that has not started changes nothing

    const QPoint at(120, 90);
    const QPointF global = m_view.viewport()->mapToGlobal(QPointF(at));
    m_controller.setZoom(150);
    EXPECT_TRUE(m_view.pinchGesture(Qt::GestureStarted, 1.0, false, global));
    // The scale counts from the zoom held when the pinch started: 2.0 gives 150 * 2 = 300, not 120
    // * 2 = 240.
    m_controller.setZoom(120); // the start zoom is kept
    const QPointF under = m_view.mapToScene(at);
    EXPECT_TRUE(m_view.pinchGesture(Qt::GestureUpdated, 2.0, true, global));
    EXPECT_DOUBLE_EQ(m_controller.getZoom(), 300.0);
    const QPointF after = m_view.mapToScene(at);
    EXPECT_NEAR(after.x(), under.x(), 1.5);
    EXPECT_NEAR(after.y(), under.y(), 1.5);
    // The third argument says whether the scale changed. With false, the 2.5 is ignored, though it
    // would have asked for 375.
    EXPECT_TRUE(m_view.pinchGesture(Qt::GestureUpdated, 2.5, false, global));
    EXPECT_DOUBLE_EQ(m_controller.getZoom(), 300.0); // the scale did not change
    // The end of a gesture changes no zoom and is reported as not handled.
    EXPECT_FALSE(m_view.pinchGesture(Qt::GestureFinished, 1.0, true, global));
}

TEST_F(PlanViewTest, RulersFollowTheZoomAndThePointer)
{
    m_scene.setSceneRect(0, 0, 1000, 1000);
    m_scene.setAsymmetricGridSpacing(QPoint(10, 20));
    m_view.setRulersVisible(true);
    showAt(QSize(400, 300));
    PlanRulerWidget* top = m_view.getHorizontalRuler();
    PlanRulerWidget* left = m_view.getVerticalRuler();
    ASSERT_TRUE(top && left);
    // The horizontal ruler takes the grid's x spacing and the vertical one its y spacing.
    EXPECT_EQ(top->getSpacing(), 10u);
    EXPECT_EQ(left->getSpacing(), 20u);
    // The rulers take 20 pixels at the top and left. QRect::bottom() is inclusive, so the top
    // ruler ends in row 19.
    EXPECT_EQ(m_view.viewport()->geometry().topLeft(), QPoint(20, 20));
    EXPECT_EQ(top->geometry().bottom(), 19);
    m_controller.setZoom(200);
    EXPECT_EQ(top->getPixelsPerUnit(), 2.0);
    // 1000 units at 200 % span 2000 pixels.
    EXPECT_DOUBLE_EQ(top->getEndPixel() - top->getStartPixel(), 2000.0);

    m_scene.setGridSpacing(25);
    EXPECT_EQ(top->getSpacing(), 25u);
    EXPECT_EQ(left->getSpacing(), 25u);

    QTest::mouseMove(m_view.viewport(), QPoint(50, 60));
    const QPointF scenePos = m_view.mapToScene(QPoint(50, 60));
    // Markers are kept in scene coordinates, not pixels.
    EXPECT_DOUBLE_EQ(top->getMarkerPos(), scenePos.x());
    EXPECT_DOUBLE_EQ(left->getMarkerPos(), scenePos.y());
    m_view.updateCursorGuides(PlanView::NoCursorGuide);
    EXPECT_EQ(top->getMarkerPos(), PlanRulerWidget::NoMarker);

    m_view.setRulersVisible(false);
    // The pointer was fetched before the rulers were switched off, so they have to be hidden here
    // and not deleted.
    EXPECT_FALSE(top->isVisible());
    EXPECT_EQ(m_view.viewport()->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(PlanViewTest, MinimapSitsInItsCornerAndMovesWithTheView)
{
    m_scene.setSceneRect(0, 0, 4000, 1000);
    auto* minimap = new PlanMinimap;
    m_view.setMinimap(minimap);
    m_view.getShowMinimapAction()->setChecked(true);
    // Without scroll bars the viewport fills the view, and its last pixel in a 600 x 400 window is
    // (599, 399).
    m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showAt(QSize(600, 400));
    EXPECT_EQ(minimap->geometry().bottomRight(), QPoint(599, 399));
    m_view.resize(700, 500);
    EXPECT_EQ(minimap->geometry().bottomRight(), QPoint(699, 499));
    m_view.getTopLeftAction()->trigger();
    EXPECT_EQ(m_view.getMinimapCorner(), int(PlanView::TopLeft));
    EXPECT_EQ(minimap->geometry().topLeft(), QPoint(0, 0));
    // The corner actions work both ways: triggering one moves the minimap, and choosing a corner
    // in code checks its action.
    m_view.checkMinimapCornerAction(PlanView::TopRight);
    EXPECT_TRUE(m_view.getTopRightAction()->isChecked());
    m_view.getShowMinimapAction()->setChecked(false);
    EXPECT_FALSE(minimap->isVisible());
}

TEST_F(PlanViewTest, PointerEnterAndLeaveReachTheScene)
{
    showAt(QSize(300, 200));
    // Counts are taken relative to here because the real pointer may lie over the window and have
    // caused events while it was shown.
    const int enters = m_scene.enters;
    const int leaves = m_scene.leaves;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_view.viewport(), &enter);
    EXPECT_EQ(m_scene.enters, enters + 1);
    EXPECT_EQ(m_scene.getCursorWidget(), &m_view);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_view.viewport(), &leave);
    EXPECT_EQ(m_scene.leaves, leaves + 1);
    EXPECT_EQ(m_scene.getCursorWidget(), nullptr);
}

TEST_F(PlanViewTest, SceneRectMarginsGrowTheViewsScrollArea)
{
    m_scene.setSceneRect(0, 0, 100, 50);
    m_view.setSceneRectMargin(PlanView::AbsoluteMargin, 10);
    // An absolute margin adds 10 units on each side: 100 + 20 by 50 + 20.
    EXPECT_EQ(m_view.sceneRect(), QRectF(-10, -10, 120, 70));
    m_view.setSceneRectMargin(PlanView::RelativeMargin, 3);
    // A relative margin of 3 means three times the size around the same middle: 300 wide, so (300
    // - 100) / 2 = 100 units on either side.
    EXPECT_EQ(m_view.sceneRect(), QRectF(-100, -50, 300, 150));
    // The margin is applied again when the scene rectangle changes, without another call on the
    // view.
    m_scene.setSceneRect(0, 0, 10, 10);
    EXPECT_EQ(m_view.sceneRect(), QRectF(-10, -10, 30, 30));
}

TEST_F(PlanViewTest, ZoomActionsAndRetranslation)
{
    EXPECT_EQ(m_view.getZoomToFitAction()->text(), QString("Zoom To Fit"));
    EXPECT_TRUE(m_view.getZoomToFitAction()->toolTip().startsWith("Zoom To Fit   "));
    EXPECT_TRUE(m_view.getBottomRightAction()->isChecked());
    // A language change makes the view set its action texts again; they must come back complete.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&m_view, &change);
    EXPECT_EQ(m_view.getShowMinimapAction()->text(), QString("Show Minimap"));
    // The unit scale multiplies the zoom: 2.0 at 100 % gives a transform of 2.0.
    m_view.setUnitScale(2.0);
    EXPECT_DOUBLE_EQ(m_view.transform().m11(), 2.0);
}

TEST_F(PlanViewTest, MiddleDragZoomsToTheRectangle)
{
    // Without bars the viewport is exactly 400 x 300, so the dragged 100 x 75 asks for a factor of
    // 4 in both directions.
    m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showAt(QSize(400, 300));
    QWidget* port = m_view.viewport();
    QEvent enter(QEvent::Enter); // the pointer is over the view: the scene knows its view
    QApplication::sendEvent(port, &enter);
    const QPoint from(100, 75);
    const QPoint to(200, 150); // a quarter of the viewport
    QTest::mousePress(port, Qt::MiddleButton, {}, from);
    QTest::mouseMove(port, from + QPoint(20, 20));
    QTest::mouseMove(port, to);
    // The scene holds the state of the drag. Releasing the button returns it to Idle, and the zoom
    // is already applied by then.
    EXPECT_EQ(m_scene.getInteractionState(), PlanScene::ZoomRectDragging);
    QTest::mouseRelease(port, Qt::MiddleButton, {}, to);
    EXPECT_EQ(m_scene.getInteractionState(), PlanScene::Idle);
    EXPECT_GT(m_controller.getZoom(), 390.0); // four times, less the fitting's small margin
    EXPECT_LE(m_controller.getZoom(), 400.0);
}

TEST_F(PlanViewTest, DragNearTheEdgeScrollsAndTellsTheScene)
{
    // At 200 % pixels and scene units differ, which shows that the scene is told its own units.
    m_controller.setZoom(200);
    showAt(QSize(400, 300));
    QWidget* port = m_view.viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(200, 150));
    // 100 pixels from the edge is too far in to scroll, while 5 pixels is near enough.
    QTest::mouseMove(port, QPoint(100, 150));
    EXPECT_FALSE(m_view.getAutoScroll().isActive());
    QTest::mouseMove(port, QPoint(5, 150));
    EXPECT_TRUE(m_view.getAutoScroll().isActive());
    // Called directly instead of waiting for the scrolling to run, so exactly one event reaches
    // the scene.
    m_view.getAutoScroll().scrollFor(QPoint(-10, 150));
    ASSERT_EQ(m_scene.autoScrolls.size(), 1u);
    EXPECT_DOUBLE_EQ(m_scene.autoScrolls[0].x(), -23 / 2.0); // 23 pixels at 200 %
    EXPECT_DOUBLE_EQ(m_scene.autoScrolls[0].y(), 0);
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_FALSE(m_view.getAutoScroll().isActive());
}

} // namespace PlanViewTestFile
