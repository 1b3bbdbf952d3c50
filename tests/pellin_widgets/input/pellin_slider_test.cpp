/*
 * Checks a slider that marks a default value, snaps to it and can be cleared. The tests turn
 * pixels into values with valueAtPixel and find the mark with defaultPosition, so they need no
 * fixed coordinates for either. Mouse events then exercise dragging and double clicks, and
 * rendered images show whether the handle is drawn. A position of -1 means that there is no mark.
 */
#include "pellin_widgets/input/pellin_slider.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace PellinSliderTestFile {

// A horizontal 0..200 slider with default 100, its groove about 200 pixels.
class PellinSliderTest : public ::testing::Test
{
protected:
    // The named style keeps the groove and handle geometry independent of the desktop's own style.
    PellinSliderTest()
        : m_style(QStyleFactory::create("Fusion"))
    {
        m_slider.setStyle(m_style.get());
        m_slider.setOrientation(Qt::Horizontal);
        m_slider.setRange(0, 200);
        m_slider.setDefaultValue(100);
        m_slider.resize(210, 24);
        m_slider.show();
    }

    // setStyle does not take ownership, so the style is declared before the slider and is
    // destroyed after it.
    std::unique_ptr<QStyle> m_style;
    PellinSlider m_slider;
};

TEST_F(PellinSliderTest, SnapsToTheDefaultWithinFourPixels)
{
    const int mark = m_slider.defaultPosition();
    ASSERT_GT(mark, 0);
    struct Row
    {
        int offset;
        bool snap;
        bool isDefault;
    };
    // One pixel is worth about one value here. Four pixels off still snaps to 100 and five does
    // not; without snapping, even two pixels off must give another value.
    const Row rows[] = {{0, true, true},   {4, true, true},   {-4, true, true}, {5, true, false},
                        {-5, true, false}, {3, false, false}, {-2, false, false}};
    for (const Row& row : rows) {
        const int value = m_slider.valueAtPixel(mark + row.offset, row.snap);
        if (row.isDefault)
            EXPECT_EQ(value, 100) << row.offset;
        else
            EXPECT_NE(value, 100) << row.offset << (row.snap ? "" : " without snap");
    }
}

TEST_F(PellinSliderTest, DraggingTheHandleSnapsUnlessAltIsHeld)
{
    const int mark = m_slider.defaultPosition();
    const int middle = m_slider.height() / 2;
    for (const bool alt : {false, true}) {
        m_slider.setValue(20);
        int start = -1; // the handle's start at value 20
        // Scans for the first pixel that reads 20 or more, without snapping, so that a mark nearby
        // could not shift the result.
        for (int x = 0; x < m_slider.width() && start < 0; ++x)
            if (m_slider.valueAtPixel(x, false) >= 20)
                start = x;
        // Two pixels further in, the press lands on the handle and not on its edge.
        const QPoint press(start + 2, middle);
        QTest::mousePress(&m_slider, Qt::LeftButton, {}, press);
        ASSERT_TRUE(m_slider.isSliderDown());
        // Moves the handle's start to three pixels past the mark, inside the four-pixel reach, so
        // only Alt can keep it from snapping.
        const QPointF to(press.x() + (mark - start) + 3, middle);
        QMouseEvent move(QEvent::MouseMove, to, m_slider.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         alt ? Qt::AltModifier : Qt::NoModifier);
        QApplication::sendEvent(&m_slider, &move);
        if (alt)
            EXPECT_NE(m_slider.sliderPosition(), 100);
        else
            EXPECT_EQ(m_slider.sliderPosition(), 100);
        // Ends the drag, so that the second round starts with a released handle.
        QTest::mouseRelease(&m_slider, Qt::LeftButton, {}, to.toPoint());
        EXPECT_FALSE(m_slider.isSliderDown());
    }
}

TEST_F(PellinSliderTest, ClearHidesTheHandleUntilTheNextValue)
{
    m_slider.setValue(40);
    QImage shown(m_slider.size(), QImage::Format_ARGB32);
    m_slider.render(&shown);
    m_slider.clear();
    EXPECT_TRUE(m_slider.isCleared());
    EXPECT_FALSE(m_slider.hasTracking());
    // Clearing hides the handle but keeps the number, which is why setting 40 again has to count
    // as a new value.
    EXPECT_EQ(m_slider.value(), 40);
    QImage cleared(m_slider.size(), QImage::Format_ARGB32);
    m_slider.render(&cleared);
    EXPECT_NE(shown, cleared);

    m_slider.setValue(40); // the same value shows it again
    EXPECT_FALSE(m_slider.isCleared());
    EXPECT_TRUE(m_slider.hasTracking());
    QImage again(m_slider.size(), QImage::Format_ARGB32);
    m_slider.render(&again);
    // Equal images show that the handle comes back exactly as it was drawn before.
    EXPECT_EQ(shown, again);
}

TEST_F(PellinSliderTest, DoubleClickOnTheHandleRestoresTheDefault)
{
    // At 0 the handle sits at the left end, so the far right is bare groove and x = 4 is on the
    // handle.
    m_slider.setValue(0);
    // On the groove far from the handle: nothing.
    QTest::mouseDClick(&m_slider, Qt::LeftButton, {}, QPoint(m_slider.width() - 3, m_slider.height() / 2));
    EXPECT_NE(m_slider.value(), 100);
    // A double click on the groove may have moved the value, so the handle is put back at the left
    // end.
    m_slider.setValue(0);
    QTest::mouseDClick(&m_slider, Qt::LeftButton, {}, QPoint(4, m_slider.height() / 2));
    EXPECT_EQ(m_slider.value(), 100);
}

TEST_F(PellinSliderTest, DefaultsOutsideOrWithoutARangeDrawNoMark)
{
    // 300 lies beyond the maximum of 200, so there is no mark and the last pixel reads plain 200
    // even with snapping on.
    m_slider.setDefaultValue(300);
    EXPECT_EQ(m_slider.defaultPosition(), -1);
    EXPECT_EQ(m_slider.valueAtPixel(m_slider.width() - 1, true), 200);

    // With equal ends no pixel can be matched to a value: the default is in range but gets no
    // mark, and pixel 50 reads 5.
    m_slider.setRange(5, 5);
    m_slider.setDefaultValue(5);
    EXPECT_EQ(m_slider.defaultPosition(), -1);
    EXPECT_EQ(m_slider.valueAtPixel(50, true), 5);
    QImage image(m_slider.size(), QImage::Format_ARGB32);
    m_slider.render(&image); // no division by zero
    QTest::mousePress(&m_slider, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseRelease(&m_slider, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(m_slider.value(), 5);
}

TEST_F(PellinSliderTest, TheMarkFollowsResizeAndOrientation)
{
    const int before = m_slider.defaultPosition();
    m_slider.resize(410, 24);
    // The width grows by 200 pixels, so a mark in the middle moves by about 100; 50 leaves room
    // for the style's margins.
    EXPECT_GT(m_slider.defaultPosition(), before + 50);
    m_slider.setOrientation(Qt::Vertical);
    m_slider.resize(24, 410);
    // A vertical slider counts from the bottom: the middle stays in the middle.
    EXPECT_NEAR(m_slider.defaultPosition(), before * 2, 30);
    EXPECT_EQ(m_slider.statusTip().isEmpty(), false);
    // The status tip is there only while a default is set, so removing the default must empty it.
    m_slider.setDefaultValue(PellinSlider::NoDefault);
    EXPECT_TRUE(m_slider.statusTip().isEmpty());
}

} // namespace PellinSliderTestFile
