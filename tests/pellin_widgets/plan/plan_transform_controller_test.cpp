/*
 * Drives a PlanTransformController without any view, through its setters and its actions, and
 * compares the resulting zoom, centre, signals and enabled states. Zoom is a percentage kept
 * within a range; changes go by a factor of 1.05 per step, or from preset to preset once stops are
 * set. ZoomRecorder is connected after the setup, so its count covers just the calls under test.
 */
#include "pellin_widgets/plan/plan_transform_controller.h"

#include "pellin_widgets/signal_recorder.h"

#include <cmath>

#include <QAction>
#include <QKeySequence>

#include <gtest/gtest.h>

namespace PlanTransformControllerTestFile {

using Op = PlanTransformController::ZoomOperation;

// Keeps each zoom change together with the operation that caused it, so tests can tell a step from
// a stop or a plain set.
struct ZoomRecorder
{
    explicit ZoomRecorder(PlanTransformController& controller)
    {
        QObject::connect(&controller, &PlanTransformController::zoomLevelChanged, recorder.slot());
    }
    SignalRecorder<double, Op> recorder;
};

TEST(PlanTransformController, DefaultsStepInAndOutByFivePercent)
{
    PlanTransformController controller;
    EXPECT_EQ(controller.getZoom(), 100.0);
    EXPECT_EQ(controller.getMinimumZoom(), 20.0);
    EXPECT_EQ(controller.getMaximumZoom(), 400.0);
    ZoomRecorder zoom(controller);

    controller.getZoomInAction()->trigger();
    EXPECT_DOUBLE_EQ(controller.getZoom(), 105.0);
    controller.zoomActual();
    controller.getZoomOutAction()->trigger();
    // Zooming out divides by the factor that zooming in multiplies by, giving about 95.24 and not
    // 95, so one step in and one out cancel each other.
    EXPECT_DOUBLE_EQ(controller.getZoom(), 100.0 / 1.05);

    ASSERT_EQ(zoom.recorder.count(), 3);
    EXPECT_EQ(std::get<1>(zoom.recorder.calls[0]), PlanTransformController::ZoomStep);
    EXPECT_EQ(std::get<1>(zoom.recorder.calls[1]), PlanTransformController::ZoomActual);
    EXPECT_EQ(std::get<1>(zoom.recorder.calls[2]), PlanTransformController::ZoomStep);
}

TEST(PlanTransformController, AtTheMaximumZoomInDoesNothingAndIsDisabled)
{
    PlanTransformController controller;
    // Values beyond the range are clamped, not refused: 1000 becomes 400, and 1 further down
    // becomes 20.
    controller.setZoom(1000);
    EXPECT_EQ(controller.getZoom(), 400.0);
    EXPECT_FALSE(controller.getZoomInAction()->isEnabled());
    EXPECT_TRUE(controller.getZoomOutAction()->isEnabled());
    ZoomRecorder zoom(controller);
    // At the limit both calls leave the zoom unchanged and must not emit, since listeners would
    // otherwise react to nothing.
    controller.zoomIn();
    controller.zoomBySteps(3);
    EXPECT_EQ(controller.getZoom(), 400.0);
    EXPECT_EQ(zoom.recorder.count(), 0);

    controller.setZoom(1);
    EXPECT_EQ(controller.getZoom(), 20.0);
    EXPECT_TRUE(controller.getZoomInAction()->isEnabled());
    EXPECT_FALSE(controller.getZoomOutAction()->isEnabled());
}

TEST(PlanTransformController, ZoomByStepsCompoundsTheStep)
{
    struct Row
    {
        double from;
        double steps;
        double expected;
    };
    // Steps are powers of 1.05: two give 100 * 1.1025 = 110.25, and half a step is the square
    // root. A hundred steps down would end near 0.76 and are held at the minimum of 20.
    const Row rows[] = {{100, 2, 110.25}, {105, -1, 100}, {100, 0.5, 100 * std::sqrt(1.05)}, {100, -100, 20}};
    for (const Row& row : rows) {
        PlanTransformController controller;
        controller.setZoom(row.from);
        ZoomRecorder zoom(controller);
        controller.zoomBySteps(row.steps);
        EXPECT_DOUBLE_EQ(controller.getZoom(), row.expected) << row.from << " " << row.steps;
        ASSERT_EQ(zoom.recorder.count(), 1);
        EXPECT_EQ(std::get<1>(zoom.recorder.calls[0]), PlanTransformController::ZoomStep);
    }
}

TEST(PlanTransformController, StopsPickTheNextAndPreviousPreset)
{
    struct Row
    {
        double from;
        bool in;
        double expected;
        int emissions;
        Op operation;
    };
    // From 37 the neighbours are 50 and 20. A zoom that is itself a stop is passed over, so 50
    // goes to 100 or 20. At either end nothing is emitted, and the operation in those two rows is
    // a filler that is not compared.
    const Row rows[] = {
        {37, true, 50, 1, PlanTransformController::ZoomInStop},
        {37, false, 20, 1, PlanTransformController::ZoomOutStop},
        {100, true, 100, 0, PlanTransformController::ZoomSet},
        {1, false, 1, 0, PlanTransformController::ZoomSet},
        {50, true, 100, 1, PlanTransformController::ZoomInStop},
        {50, false, 20, 1, PlanTransformController::ZoomOutStop},
    };
    for (const Row& row : rows) {
        PlanTransformController controller;
        // The range has to be widened before the zoom is set; with the default minimum of 20 the
        // row starting at 1 would be clamped.
        controller.setZoomRange(1, 100);
        controller.setZoomStops({1, 2, 5, 10, 20, 50, 100});
        controller.setZoom(row.from);
        ZoomRecorder zoom(controller);
        row.in ? controller.zoomIn() : controller.zoomOut();
        EXPECT_EQ(controller.getZoom(), row.expected) << row.from << (row.in ? " in" : " out");
        ASSERT_EQ(zoom.recorder.count(), row.emissions);
        if (row.emissions) {
            EXPECT_EQ(std::get<1>(zoom.recorder.calls[0]), row.operation);
        }
    }
}

TEST(PlanTransformController, NarrowingTheRangeClampsTheZoomAndUpdatesTheActions)
{
    PlanTransformController controller;
    ZoomRecorder zoom(controller);
    // The current 100 lies above the new maximum, so it is pulled to 80 and reported once as
    // ZoomSet.
    controller.setZoomRange(50, 80);
    EXPECT_EQ(controller.getZoom(), 80.0);
    ASSERT_EQ(zoom.recorder.count(), 1);
    EXPECT_EQ(zoom.recorder.calls[0], std::make_tuple(80.0, PlanTransformController::ZoomSet));
    EXPECT_FALSE(controller.getZoomInAction()->isEnabled());

    controller.setZoom(60);
    // 60 is still allowed, so no signal follows, yet it is now the minimum and the zoom out action
    // must be disabled all the same.
    controller.setZoomRange(60, 70);
    EXPECT_EQ(zoom.recorder.count(), 2); // only the setZoom
    EXPECT_TRUE(controller.getZoomInAction()->isEnabled());
    EXPECT_FALSE(controller.getZoomOutAction()->isEnabled());

    PlanTransformController actual;
    actual.setZoomRange(1, 80);
    actual.setZoom(10);
    // Actual size means 100, but the range wins and the result is 80.
    actual.getZoomActualAction()->trigger();
    EXPECT_EQ(actual.getZoom(), 80.0);
}

// Two coordinates count as equal by relative difference, and near zero by an absolute one. A
// purely relative test would see 1e-14 and 0 as different and emit a third time.
TEST(PlanTransformController, CentreChangesBelowFuzzyPrecisionAreIgnored)
{
    PlanTransformController controller;
    SignalRecorder<QPointF> centre;
    QObject::connect(&controller, &PlanTransformController::centerChanged, centre.slot());
    controller.setCenter(QPointF(10, 20));
    controller.setCenter(QPointF(10 + 1e-14, 20));
    controller.setCenter(QPointF(1e-14, 20)); // zero against 10 is a real change
    controller.setCenter(QPointF(0, 20));     // within 1e-12 of zero
    ASSERT_EQ(centre.count(), 2);
    EXPECT_EQ(std::get<0>(centre.calls[1]), QPointF(1e-14, 20));
}

TEST(PlanTransformController, ActionsCarryShortcutsAndToolTips)
{
    PlanTransformController controller;
    const auto zoomIn = controller.getZoomInAction()->shortcuts();
    // Uses contains because the action may carry other keys besides this one.
    EXPECT_TRUE(zoomIn.contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
    EXPECT_EQ(controller.getZoomActualAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_EQ(controller.getZoomActualAction()->toolTip(),
              QStringLiteral("Zoom Actual   ") + QKeySequence(Qt::CTRL | Qt::Key_0).toString(QKeySequence::NativeText));
    EXPECT_TRUE(controller.getScrollDragAction()->isCheckable());
    EXPECT_FALSE(controller.getScrollDragAction()->isChecked());
    EXPECT_EQ(controller.getZoomActualAction()->shortcutContext(), Qt::WindowShortcut);
}

} // namespace PlanTransformControllerTestFile
