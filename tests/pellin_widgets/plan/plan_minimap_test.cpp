/*
 * Checks the minimap's size, its viewport outline and the two-way link between the zoom controls
 * and a PlanTransformController. The controller holds zoom and centre: the slider, clicks and the
 * wheel write to it, and the slider follows its changes. Tests that click, turn the wheel or grab
 * pixels show the widget and wait for its exposure first, because mapping and painting depend on
 * its real size.
 */
#include "pellin_widgets/plan/plan_minimap.h"

#include "pellin_widgets/input/pellin_slider.h"
#include "pellin_widgets/plan/plan_minimap_view.h"
#include "pellin_widgets/plan/plan_scene.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "pellin_widgets/plan/plan_view.h"
#include "pellin_widgets/plan/wheel_input.h"
#include "pellin_widgets/signal_recorder.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

TEST(PlanMinimap, SizeHintKeepsTheScenesAspect)
{
    struct Row
    {
        QRectF scene;
        QSize hint;
    };
    // The longer side becomes 200 and the other keeps the ratio: 4000 x 1000 gives 200 x 50. A
    // scene with no height or no width has no usable ratio and yields an empty hint.
    const Row rows[] = {
        {{0, 0, 4000, 1000}, {200, 50}},
        {{0, 0, 1000, 4000}, {50, 200}},
        {{-50, -50, 300, 300}, {200, 200}},
        {{0, 0, 0, 0}, {0, 0}},
        {{0, 0, 100, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        PlanScene scene;
        scene.setSceneRect(row.scene);
        PlanMinimapView view;
        view.setScene(&scene);
        EXPECT_EQ(view.sizeHint(), row.hint) << row.scene.width() << " x " << row.scene.height();
        EXPECT_EQ(view.minimumSizeHint(), row.hint);
    }
    PlanMinimapView empty;
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

TEST(PlanMinimap, ViewportRectangleIsClippedAndOutlinedInRed)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 400, 400);
    scene.setBackgroundColour(Qt::white);
    PlanMinimapView view;
    view.setViewportRect(QRectF(0, 0, 10, 10)); // no scene: ignored
    EXPECT_EQ(view.getViewportRect(), QRectF(0, 0, 0, 0));
    view.setScene(&scene);
    view.setViewportRect(QRectF(200, 200, 400, 400));
    EXPECT_EQ(view.getViewportRect(), QRectF(200, 200, 200, 200));
    view.resize(view.sizeHint());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The map is 200 pixels wide for 400 scene units, so the clipped rectangle covers 100 x 100
    // pixels. A thin outline of it has about 400 red pixels, while a filled one would have 10000
    // and break the upper limit.
    const QImage image = view.viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                ++red;
    EXPECT_GT(red, 100); // the outline of a quarter of the map
    EXPECT_LT(red, 600);
}

TEST(PlanMinimap, SliderAndControllerFollowEachOtherWithoutFeedback)
{
    PlanTransformController controller;
    PlanMinimap minimap;
    minimap.setTransformController(&controller);
    PellinSlider* slider = minimap.getZoomSlider();
    EXPECT_EQ(slider->minimum(), 20);
    EXPECT_EQ(slider->maximum(), 400);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(slider->getDefaultValue(), 100);
    EXPECT_EQ(minimap.getZoomInButton()->defaultAction(), controller.getZoomInAction());

    SignalRecorder<double, PlanTransformController::ZoomOperation> zoom;
    QObject::connect(&controller, &PlanTransformController::zoomLevelChanged, zoom.slot());
    slider->setValue(250);
    EXPECT_EQ(controller.getZoom(), 250.0);
    EXPECT_EQ(zoom.count(), 1);

    controller.zoomBySteps(1);
    // One step multiplies the zoom by 1.05: 250 becomes 262.5, of which the integer slider can
    // show just 262.
    EXPECT_EQ(slider->value(), 262);
    EXPECT_EQ(zoom.count(), 2); // the slider did not set the zoom again
    // Had the slider written its rounded value back, the zoom would now be 262.
    EXPECT_DOUBLE_EQ(controller.getZoom(), 262.5);

    minimap.setTransformController(nullptr);
    EXPECT_EQ(slider->maximum(), 0);
    EXPECT_EQ(minimap.getZoomInButton()->defaultAction(), nullptr);
}

TEST(PlanMinimap, ClicksCentreAndControlWheelZoomsWholeSteps)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 400, 200);
    PlanTransformController controller;
    PlanMinimapView view;
    view.setTransformController(&controller);
    view.setScene(&scene);
    view.resize(view.sizeHint());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Two scene units share one minimap pixel here, so the tolerance of 3 below absorbs the
    // rounding of the click position.
    const QPoint at = view.mapFromScene(QPointF(300, 50));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    EXPECT_NEAR(controller.getCenter().x(), 300, 3);
    EXPECT_NEAR(controller.getCenter().y(), 50, 3);

    const QPoint other = view.mapFromScene(QPointF(100, 150));
    TestSupport::turnWheel(view.viewport(), other, 60, Qt::ControlModifier);
    EXPECT_EQ(controller.getZoom(), 100.0); // less than a notch
    EXPECT_NEAR(controller.getCenter().x(), 100, 3); // but centred
    // A notch is 120, so 240 makes two steps: 100 * 1.05 * 1.05 = 110.25. Adding the earlier 60
    // would still give just two whole notches.
    TestSupport::turnWheel(view.viewport(), other, 240, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(controller.getZoom(), 110.25);
}

TEST(PlanMinimap, WheelZoomInThePlanViewMovesTheSlider)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 2000, 1000);
    PlanTransformController controller;
    PlanView view;
    view.setTransformController(&controller);
    view.setPlanScene(&scene);
    auto* minimap = new PlanMinimap;
    view.setMinimap(minimap);
    view.getShowMinimapAction()->setChecked(true);
    view.resize(500, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The scene was set before the minimap was attached, so the view has to hand it on at that
    // point.
    EXPECT_EQ(minimap->getMinimapView()->scene(), &scene);
    EXPECT_TRUE(minimap->isVisible());

    TestSupport::turnWheel(view.viewport(), QPoint(200, 150), 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(controller.getZoom(), 105.0);
    EXPECT_EQ(minimap->getZoomSlider()->value(), 105);
}
