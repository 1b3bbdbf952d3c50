/*
 * Checks how presses add up to multiple clicks, and how cell positions are rounded to steps that
 * depend on the zoom. ClickCounter takes its time from a callable, so the test moves a variable
 * instead of waiting. PositionQuantisation derives a step per axis from the minimum spacing and
 * the unit size, and then rounds cells to multiples of that step.
 */
#include "scheduling/views/click_counter.h"
#include "scheduling/views/position_quantisation.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <gtest/gtest.h>

using Scheduling::Mouse::ClickCounter;
using Scheduling::Mouse::PositionQuantisation;

namespace ClickCounterTestFile {

// Uses one point as local, scene and global position, so the result does not depend on which of
// them the counter reads.
QMouseEvent pressAt(QPointF global, Qt::MouseButton button)
{
    return QMouseEvent(QEvent::MouseButtonPress, global, global, global, button, button, Qt::NoModifier);
}

TEST(ClickCounter, CountsPressesCloseInTimeAndPlace)
{
    // In microseconds, while the style hint below is in milliseconds; this is why the intervals
    // are multiplied by 1000. The counter reads the variable through the lambda at the time of a
    // press.
    std::int64_t now = 1'000'000'000;
    ClickCounter counter([&now] { return now; });
    const std::int64_t interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Keeps interval / 2 above zero and makes the steps of 1000, one millisecond, shorter than the
    // interval.
    ASSERT_GT(interval, 2);

    counter.press(pressAt(QPointF(100, 100), Qt::LeftButton));
    EXPECT_EQ(counter.clickCount(), 1);
    now += 1000 * (interval / 2);
    counter.press(pressAt(QPointF(101, 101), Qt::LeftButton)); // |dx| + |dy| = 2
    EXPECT_EQ(counter.clickCount(), 2);
    now += 1000 * (interval / 2);
    counter.press(pressAt(QPointF(100, 100), Qt::LeftButton));
    EXPECT_EQ(counter.clickCount(), 3);

    now += 1000;
    // Distance is measured from the previous press at (100, 100): 2 + 1 = 3 is too far, and the
    // count starts again at 1 despite the short delay.
    counter.press(pressAt(QPointF(102, 101), Qt::LeftButton)); // 3 pixels away
    EXPECT_EQ(counter.clickCount(), 1);
    now += 1000;
    counter.press(pressAt(QPointF(102, 101), Qt::RightButton));
    // Same place and in time, but another button starts a new series.
    EXPECT_EQ(counter.clickCount(), 1);
    now += 1000 * interval; // exactly the interval still counts
    counter.press(pressAt(QPointF(102, 101), Qt::RightButton));
    EXPECT_EQ(counter.clickCount(), 2);
    now += 1000 * (interval + 1);
    counter.press(pressAt(QPointF(102, 101), Qt::RightButton));
    EXPECT_EQ(counter.clickCount(), 1);
}

TEST(PositionQuantisation, StepFollowsTheCellSize)
{
    struct Case
    {
        double pixelsPerCell;
        int step;
    };
    // The expected step is the largest of 1, 3, 5, 10, 15, 30 and 60 that does not exceed 20 /
    // pixelsPerCell, and at least 1. For example 20 / 6 = 3.3 gives 3, 20 / 0.25 = 80 gives 60,
    // and 20 / 25 = 0.8 gives 1.
    const Case cases[] = {{1.0, 15}, {4.0, 5}, {25.0, 1}, {0.25, 60}, {0.5, 30}, {2.0, 10}, {6.0, 3}, {19.9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerCell);
        PositionQuantisation q;
        q.setMinimumSpacing(20);
        q.setAxes(PositionQuantisation::YAxis);
        q.setUnitSize(QSizeF(50.0, c.pixelsPerCell));
        EXPECT_EQ(q.stepY(), c.step);
        EXPECT_EQ(q.stepX(), 1);
    }
}

TEST(PositionQuantisation, UnusableUnitSizesAreIgnored)
{
    PositionQuantisation q;
    q.setMinimumSpacing(20);
    q.setAxes(PositionQuantisation::XAxis | PositionQuantisation::YAxis);
    EXPECT_EQ(q.stepX(), 15);
    q.setUnitSize(QSizeF(0.0, 4.0));
    // One bad dimension rejects the whole size: the valid width of 4 is not taken over, and both
    // axes keep the initial 1.0.
    q.setUnitSize(QSizeF(4.0, -1.0));
    EXPECT_EQ(q.unitSize(), QSizeF(1.0, 1.0));
    EXPECT_EQ(q.stepY(), 15);
    q.setMinimumSpacing(0);
    EXPECT_EQ(q.minimumSpacing(), 1);
}

TEST(PositionQuantisation, RoundsByStep)
{
    struct Case
    {
        int value;
        PositionQuantisation::Rounding rounding;
        int expected;
    };
    // Down and Up follow the number line, not the distance from zero, so -22 goes down to -30 and
    // up to -15. Nearest splits between 22, which is 7 from 15, and 23, which is 7 from 30. Exact
    // multiples stay put.
    const Case cases[] = {
        {22, PositionQuantisation::Down, 15},     {22, PositionQuantisation::Nearest, 15},
        {22, PositionQuantisation::Up, 30},       {23, PositionQuantisation::Nearest, 30},
        {-22, PositionQuantisation::Down, -30},   {-22, PositionQuantisation::Nearest, -15},
        {-22, PositionQuantisation::Up, -15},     {30, PositionQuantisation::Up, 30},
        {0, PositionQuantisation::Down, 0},       {-15, PositionQuantisation::Down, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.rounding);
        EXPECT_EQ(PositionQuantisation::quantise(c.value, 15, c.rounding), c.expected);
    }
    PositionQuantisation q;
    q.setMinimumSpacing(20);
    q.setAxes(PositionQuantisation::YAxis);
    // Only y is quantised, with step 15 from the initial unit size; x passes through unchanged.
    EXPECT_EQ(q.quantise(QPoint(22, 22), PositionQuantisation::Up), QPoint(22, 30));
}

} // namespace ClickCounterTestFile
