/*
 * Checks which way and how far an auto-scroll controller moves a scroll area for a given pointer
 * position. The fixture joins the area, the controller and a recorder of the scrolled signal. A
 * test calls start with the axes, then passes points in viewport coordinates straight to scrollFor
 * instead of waiting for the timer, and reads the recorded delta and the scroll bars.
 */
#include "pellin_widgets/auto_scroll_controller.h"

#include "pellin_widgets/signal_recorder.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace AutoScrollControllerTestFile {

// A 200 x 200 viewport over a 2000 x 2000 widget, scrolled to the middle.
class AutoScrollTest : public ::testing::Test
{
protected:
    AutoScrollTest()
    {
        // Without a frame or scroll bars the viewport is the full 200 x 200, so 0 and 199 are its
        // outermost pixels.
        m_area.setFrameShape(QFrame::NoFrame);
        m_area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        content->resize(2000, 2000);
        m_area.setWidget(content);
        m_area.resize(200, 200);
        m_area.show();
        // Each bar runs from 0 to 1800 (2000 - 200), so 900 leaves room for the largest step of 64
        // either way.
        m_area.horizontalScrollBar()->setValue(900);
        m_area.verticalScrollBar()->setValue(900);
        QObject::connect(&m_controller, &AutoScrollController::scrolled, m_scrolled.slot());
    }

    QScrollArea m_area;
    AutoScrollController m_controller{&m_area};
    SignalRecorder<QPoint> m_scrolled;
};

TEST_F(AutoScrollTest, StepGrowsWithTheDistanceOutsideTheViewport)
{
    struct Row
    {
        QPoint pointer;
        QPoint delta;
    };
    const Row rows[] = {
        {{-10, 100}, {-23, 0}},  // 16 + 48 * 10 / 64, truncated
        {{-64, 100}, {-64, 0}},  // the maximum at the ramp distance
        {{-500, 100}, {-64, 0}}, // and beyond
        {{5, 100}, {-16, 0}},    // inside the left band
        {{100, 209}, {0, 23}},   // 10 below the last row (199)
        {{-10, -10}, {-23, -23}},
    };
    for (const Row& row : rows) {
        // The previous row moved the bars, so they go back to 900 before the recorder is cleared;
        // start then restores an axis that an earlier scrollFor may have dropped.
        m_area.horizontalScrollBar()->setValue(900);
        m_area.verticalScrollBar()->setValue(900);
        m_scrolled.calls.clear();
        m_controller.start(AutoScrollController::BothAxes);
        m_controller.scrollFor(row.pointer);
        ASSERT_EQ(m_scrolled.count(), 1) << row.pointer.x() << "," << row.pointer.y();
        EXPECT_EQ(std::get<0>(m_scrolled.calls[0]), row.delta) << row.pointer.x() << "," << row.pointer.y();
        EXPECT_EQ(m_area.horizontalScrollBar()->value(), 900 + row.delta.x());
        EXPECT_EQ(m_area.verticalScrollBar()->value(), 900 + row.delta.y());
        m_controller.stop(AutoScrollController::BothAxes);
    }
}

TEST_F(AutoScrollTest, BackInTheMiddleTheTimerStopsWithoutSignal)
{
    m_controller.start(AutoScrollController::BothAxes);
    EXPECT_TRUE(m_controller.isActive());
    m_controller.scrollFor(QPoint(-10, 100)); // vertical has nothing to do and is dropped
    EXPECT_EQ(m_controller.getAxes(), unsigned(AutoScrollController::Horizontal));
    EXPECT_TRUE(m_controller.isActive());
    m_controller.scrollFor(QPoint(100, 100));
    EXPECT_FALSE(m_controller.isActive());
    EXPECT_EQ(m_scrolled.count(), 1);
}

TEST_F(AutoScrollTest, ScrollZoneAndDisabling)
{
    // The left band ends at 15 and the right one begins at 183, which is 199 - 16; a point left of
    // the viewport counts as in the zone too.
    EXPECT_TRUE(m_controller.isInScrollZone(QPoint(15, 100)));
    EXPECT_FALSE(m_controller.isInScrollZone(QPoint(16, 100)));
    EXPECT_FALSE(m_controller.isInScrollZone(QPoint(182, 182)));
    EXPECT_TRUE(m_controller.isInScrollZone(QPoint(183, 100)));
    EXPECT_TRUE(m_controller.isInScrollZone(QPoint(-40, 100)));

    m_controller.setEnabled(false);
    EXPECT_FALSE(m_controller.isInScrollZone(QPoint(-40, 100)));
    m_controller.start(AutoScrollController::BothAxes);
    EXPECT_FALSE(m_controller.isActive());

    m_controller.setEnabled(true);
    m_controller.start(AutoScrollController::BothAxes);
    m_controller.setEnabled(false);
    EXPECT_FALSE(m_controller.isActive());
}

TEST_F(AutoScrollTest, WithoutRampTheMinimumStepApplies)
{
    m_controller.setRampDistance(0);
    m_controller.start(AutoScrollController::Horizontal);
    // With the default ramp, 300 pixels outside would give 64; a ramp of 0 leaves no distance to
    // grow over, so the step stays at 16.
    m_controller.scrollFor(QPoint(-300, 100));
    ASSERT_EQ(m_scrolled.count(), 1);
    EXPECT_EQ(std::get<0>(m_scrolled.calls[0]), QPoint(-16, 0));
}

} // namespace AutoScrollControllerTestFile
