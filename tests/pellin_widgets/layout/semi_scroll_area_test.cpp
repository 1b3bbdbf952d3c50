/*
 * Checks a scroll area that scrolls in one direction and fits its widget to the viewport in the
 * other, and a stacked widget that sizes itself by its current page. Expected scroll positions are
 * worked out from the viewport's height, measured after show(), because the frame around it
 * depends on the style.
 */
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "pellin_widgets/layout/shrink_wrapped_stacked_widget.h"
#include "support/wait_until.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace SemiScrollAreaTestFile {

class Sized : public QWidget
{
public:
    explicit Sized(QSize hint)
        : m_hint(hint)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

TEST(SemiScrollAreaTest, VerticalAreaGivesTheWidgetTheViewportWidth)
{
    SemiScrollArea area(Qt::Vertical);
    area.resize(300, 200);
    auto* content = new Sized(QSize(100, 600));
    content->resize(100, 600);
    area.setWidget(content);
    area.show();
    EXPECT_EQ(content->width(), area.viewport()->width());
    EXPECT_EQ(content->height(), 600);
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 600 - area.viewport()->height());
    area.resize(250, 200);
    EXPECT_EQ(content->width(), area.viewport()->width());
}

TEST(SemiScrollAreaTest, MinimumSizeHintWithoutWidget)
{
    SemiScrollArea area(Qt::Vertical);
    // The room that the bar and the frame on both sides take, which comes on top of the content's
    // width. Without a widget 50 stands in for that width; the height is 100 either way.
    const int e = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area)
        + 2 * area.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &area);
    EXPECT_EQ(area.minimumSizeHint(), QSize(e + 50, 100));
    area.setWidget(new Sized(QSize(70, 40)));
    EXPECT_EQ(area.minimumSizeHint(), QSize(e + 70, 100));
}

TEST(SemiScrollAreaTest, ShrinkingContentKeepsThePositionUntilScrolledBack)
{
    SemiScrollArea area(Qt::Vertical);
    area.resize(200, 200);
    auto* content = new Sized(QSize(100, 600));
    area.setWidget(content);
    area.show();
    const int h = area.viewport()->height();
    area.verticalScrollBar()->setValue(600 - h);
    // The new range would end at 300 - h, but the value stays at 600 - h, so the view does not
    // jump. Scrolling back to 0 brings the maximum down.
    content->resize(content->width(), 300);
    EXPECT_EQ(area.verticalScrollBar()->value(), 600 - h);
    area.verticalScrollBar()->setValue(0);
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 300 - h);
}

TEST(SemiScrollAreaTest, AutoScrollOverTheTopBandMovesTwentyPixelsPerTick)
{
    SemiScrollArea area(Qt::Vertical);
    area.resize(200, 200);
    auto* content = new Sized(QSize(100, 1000));
    area.setWidget(content);
    area.setAutoScrollEnabled(true);
    area.show();
    area.verticalScrollBar()->setValue(100);
    // The event carries content coordinates: with the area scrolled to 100, viewport y 5 is
    // content y 105.
    const QPoint inBand = content->mapFrom(area.viewport(), QPoint(50, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(inBand), content->mapToGlobal(QPointF(inBand)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content, &move);
    ASSERT_TRUE(area.autoScrolling());
    QTest::qWait(150);
    const int afterOne = area.verticalScrollBar()->value();
    // The number of ticks in the wait depends on the machine, so only whole steps of 20 are
    // checked: 80, 60 and so on.
    EXPECT_EQ((100 - afterOne) % 20, 0);
    EXPECT_LT(afterOne, 100);
    // At 0 there is nowhere left to go, and the scrolling ends without a further mouse event.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return area.verticalScrollBar()->value() == 0; }, 2000));
    EXPECT_FALSE(area.autoScrolling());
}

TEST(ShrinkWrappedStackedWidgetTest, HorizontalStackReportsCurrentHeightAndWidestWidth)
{
    ShrinkWrappedStackedWidget stack;
    stack.addWidget(new Sized(QSize(80, 100)));
    stack.addWidget(new Sized(QSize(150, 300)));
    // Only the height follows the current page, 100 and then 300; the width stays that of the
    // widest page, 150, so switching pages does not change it.
    stack.setShrinkWrapped(Qt::Horizontal);
    stack.setCurrentIndex(0);
    EXPECT_EQ(stack.sizeHint().height(), 100);
    EXPECT_EQ(stack.sizeHint().width(), 150);
    stack.setCurrentIndex(1);
    EXPECT_EQ(stack.sizeHint().height(), 300);
    EXPECT_EQ(stack.minimumSizeHint().height(), 300);
    ShrinkWrappedStackedWidget empty;
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

TEST(SemiScrollAreaTest, EnsureVisibleScrollsOnlyAsFarAsNeeded)
{
    SemiScrollArea area(Qt::Vertical);
    area.resize(200, 200);
    area.setWidget(new Sized(QSize(100, 1000)));
    area.show();
    const int h = area.viewport()->height();
    struct Case
    {
        int start, position, margin, expected;
    };
    const Case cases[] = {
        {0, 50, 10, 0},                  // already visible
        {0, 500, 10, 500 + 10 - h},      // beyond the end: just into view
        {400, 300, 20, 280},             // before the start
        {400, 5, 20, 0},                 // never below 0
        {0, 5000, 0, 1000 - h},          // never beyond the maximum
    };
    for (const Case& c : cases) {
        // Each case sets its own start, so none depends on where the one before it ended. In the
        // fourth, 5 - 20 = -15 is held at 0.
        area.verticalScrollBar()->setValue(c.start);
        area.ensureVisible(c.position, c.margin);
        EXPECT_EQ(area.verticalScrollBar()->value(), c.expected) << c.position;
    }
}

} // namespace SemiScrollAreaTestFile
