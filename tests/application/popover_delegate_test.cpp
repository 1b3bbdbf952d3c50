// The application's popover look: the arrow's margin on the edge facing the
// anchor, the close button's row and place, and the frame painted with or
// without an arrow.

#include "style/vesko_popover_widget_delegate.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace PopoverDelegateTestFile {

// The edge comes in as an int so that a test can also pass values that name no single side; it is
// cast to Qt::Edge only for the call.
QImage painted(const VeskoPopoverWidgetDelegate& delegate, int edge)
{
    // QImage leaves its pixels uninitialised, so the fill has to come before painting. Without it
    // two pictures of the same frame could differ and the comparisons below would mean nothing.
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    delegate.paint(&painter, QRect(0, 0, 199, 99), Qt::Edge(edge), 0, false, false);
    return image;
}

TEST(VeskoPopoverDelegate, TheArrowEdgeGetsSixteenPixelsAndNoEdgeNone)
{
    VeskoPopoverWidgetDelegate delegate;
    EXPECT_EQ(delegate.contentsMargins(false), QMargins(0, 0, 0, 0));
    // Qt's edges are separate bits: top 1, left 2, right 4, bottom 8. So 3 is top and left
    // together and 5 is top and right together, and both are expected to give no margin at all.
    const std::pair<int, QMargins> cases[] = {
        {Qt::LeftEdge, {16, 0, 0, 0}}, {Qt::BottomEdge, {0, 0, 0, 16}}, {3, {0, 0, 0, 0}},
        {Qt::RightEdge, {0, 0, 16, 0}}, {Qt::TopEdge, {0, 16, 0, 0}},   {5, {0, 0, 0, 0}},
    };
    for (const auto& [edge, margins] : cases) {
        delegate.setArrowEdge(Qt::Edge(edge));
        EXPECT_EQ(delegate.contentsMargins(false), margins) << edge;
    }
}

TEST(VeskoPopoverDelegate, TheCloseButtonHasARowOfItsOwnInTheTopRightCorner)
{
    VeskoPopoverWidgetDelegate delegate;
    delegate.setArrowEdge(Qt::TopEdge);
    // The 40 is made of 16 for the arrow on top and 24 for the button's row.
    EXPECT_EQ(delegate.contentsMargins(true), QMargins(0, 40, 0, 0));
    const QRect popover(0, 0, 200, 100);
    // The button is 16 square and 8 in from the right: 200 - 8 - 16 = 176. Its top is 8 below the
    // arrow's margin: 16 + 8 = 24.
    EXPECT_EQ(delegate.closeRect(popover), QRectF(176, 24, 16, 16));
    // x 180 lies within 176 to 192, while 170 in the next check is left of the button at the same
    // height.
    EXPECT_TRUE(delegate.closeButtonContains(popover, QPoint(180, 30)));
    EXPECT_FALSE(delegate.closeButtonContains(popover, QPoint(170, 30)));
}

TEST(VeskoPopoverDelegate, EdgesThatAreNoEdgePaintTheFrameWithoutAnArrow)
{
    VeskoPopoverWidgetDelegate delegate;
    delegate.setArrowEdge(Qt::Edge(0));
    const QImage plain = painted(delegate, 0);
    EXPECT_NE(plain.pixel(100, 50), QColor(Qt::transparent).rgba()) << "the frame is filled";
    for (int edge : {3, 5})
        EXPECT_EQ(painted(delegate, edge), plain) << edge;
    EXPECT_TRUE(VeskoPopoverWidgetDelegate::arrowRect(QRect(0, 0, 200, 100), Qt::Edge(3), 0).isEmpty());
    // With the arrow on top: the chevron in the top margin, 4 in from the edge.
    delegate.setArrowEdge(Qt::TopEdge);
    // The offset of 10 moves the chevron along the edge from the middle. The picture below is
    // painted with offset 0, so there it starts at 102 - 10 = 92.
    EXPECT_EQ(VeskoPopoverWidgetDelegate::arrowRect(QRect(0, 0, 200, 100), Qt::TopEdge, 10), QRectF(102, 4, 15, 8));
    const QImage arrowed = painted(delegate, Qt::TopEdge);
    // One pixel that is not transparent is enough. The loops cover the chevron's 15 by 8 box,
    // which lies wholly within the 16 pixels of the top margin.
    bool inked = false;
    for (int y = 4; y < 12; ++y)
        for (int x = 92; x < 107; ++x)
            inked = inked || qAlpha(arrowed.pixel(x, y)) != 0;
    EXPECT_TRUE(inked);
}

} // namespace PopoverDelegateTestFile
