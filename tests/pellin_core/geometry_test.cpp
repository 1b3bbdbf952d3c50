/*
 * Checks the rounding, polygon, scaling and alignment helpers with small figures whose results can
 * be worked out by hand. The polygon tests share square(), whose winding matters because the
 * clipper decides by the direction of each edge which side is inside. Integer and floating-point
 * overloads are tested side by side, since QRect has inclusive right and bottom edges and QRectF
 * does not.
 */
#include "pellin_core/geometry.h"

#include <QLineF>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <gtest/gtest.h>

#include <cmath>

namespace GeometryTestFile {

using namespace Pellin;

// A square whose points run so that its interior is on the inner side of every edge.
std::vector<QPointF> square(double left, double top, double side)
{
    return {QPointF(left, top), QPointF(left, top + side), QPointF(left + side, top + side),
            QPointF(left + side, top)};
}

TEST(Geometry, Rounding)
{
    // The negative margin shows that rounding goes towards positive or negative infinity, not away
    // from zero: -0.5 becomes 0 with ceil and -1 with floor.
    EXPECT_EQ(Pellin::ceil(QMarginsF(0.2, 1.0, -0.5, 2.7)), QMargins(1, 1, 0, 3));
    EXPECT_EQ(Pellin::floor(QMarginsF(0.2, 1.0, -0.5, 2.7)), QMargins(0, 1, -1, 2));
    EXPECT_EQ(Pellin::ceil(QSizeF(10.1, 4.0)), QSize(11, 4));
    EXPECT_EQ(Pellin::floor(QSizeF(10.9, 4.0)), QSize(10, 4));

    // The rectangle spans 0.5 to 10.5 on each axis. The near edge rounds up to 1 and the far edge
    // down to 10, which leaves 9 whole pixels, the last of them at 9.
    const QRect contained = containedRect(QRectF(0.5, 0.5, 10, 10));
    EXPECT_EQ(contained.topLeft(), QPoint(1, 1));
    EXPECT_EQ(contained.bottomRight(), QPoint(9, 9));
    EXPECT_EQ(containedRect(QRectF(2, 3, 4, 5)), QRect(2, 3, 4, 5));
}

TEST(Geometry, LinesAndArea)
{
    // The edge runs down the screen, as y grows downwards, and its inner side is the one with the
    // larger x. This is the direction of the first edge of square().
    const QLineF edge(QPointF(0, 0), QPointF(0, 10));
    EXPECT_TRUE(inside(QPointF(5, 5), edge));
    EXPECT_FALSE(inside(QPointF(-5, 5), edge));
    EXPECT_TRUE(inside(QPointF(0, 20), edge)); // on the line counts as inside

    // The lines are treated as endless: the third pair meets at (2, 7), which lies on neither
    // segment. Parallel lines have no crossing and yield (0, 0), so that result alone does not
    // prove that two lines cross.
    EXPECT_EQ(intersect(QLineF(0, 0, 10, 10), QLineF(0, 10, 10, 0)), QPointF(5, 5));
    EXPECT_EQ(intersect(QLineF(0, 0, 1, 0), QLineF(0, 5, 3, 5)), QPointF(0, 0)); // parallel
    EXPECT_EQ(intersect(QLineF(2, 0, 2, 1), QLineF(0, 7, 1, 7)), QPointF(2, 7));

    const std::vector<QPointF> clockwise{QPointF(0, 0), QPointF(0, 3), QPointF(4, 0)};
    const std::vector<QPointF> anticlockwise{QPointF(0, 0), QPointF(4, 0), QPointF(0, 3)};
    // Half of 4 * 3 is 6, and the sign that the winding would give is dropped. A single point
    // encloses nothing and gives 0.
    EXPECT_DOUBLE_EQ(area(clockwise), 6.0);
    EXPECT_DOUBLE_EQ(area(anticlockwise), 6.0);
    EXPECT_DOUBLE_EQ(area({QPointF(1, 1)}), 0.0);
    EXPECT_DOUBLE_EQ(area(square(-2, -2, 4)), 16.0);
}

TEST(Geometry, ClipContainedSubjectIsUnchanged)
{
    const std::vector<QPointF> subject = square(2, 2, 3);
    // Compares the lists point by point, so the order and the starting vertex must survive as well
    // as the shape.
    EXPECT_EQ(clip(subject, square(0, 0, 10)), subject);
}

TEST(Geometry, ClipOutsideSubjectIsEmpty)
{
    EXPECT_TRUE(clip(square(20, 20, 3), square(0, 0, 10)).empty());
}

TEST(Geometry, ClipOverlap)
{
    const std::vector<QPointF> result = clip(square(5, 5, 10), square(0, 0, 10));
    // The squares share the range 5 to 10 on both axes, hence 5 * 5. The checks below don't fix
    // which vertex comes first.
    EXPECT_DOUBLE_EQ(area(result), 25.0);
    ASSERT_EQ(result.size(), 4u);
    for (const QPointF& p : result) {
        EXPECT_GE(p.x(), 5.0);
        EXPECT_LE(p.x(), 10.0);
        EXPECT_GE(p.y(), 5.0);
        EXPECT_LE(p.y(), 10.0);
    }
    // Too few points: the subject comes back as it is.
    const std::vector<QPointF> line{QPointF(20, 20), QPointF(30, 30)};
    EXPECT_EQ(clip(line, square(0, 0, 10)), line);
    EXPECT_EQ(clip(square(20, 20, 1), {QPointF(0, 0), QPointF(1, 1)}), square(20, 20, 1));
}

TEST(Geometry, ClipDropsRepeatedPoints)
{
    // Only one vertex touches the clip square's right edge: the walk meets it
    // as an intersection and as a point, and keeps it once.
    const std::vector<QPointF> triangle{QPointF(12, 2), QPointF(10, 5), QPointF(12, 8)};
    EXPECT_EQ(clip(triangle, square(0, 0, 10)), std::vector<QPointF>{QPointF(10, 5)});
}

TEST(Geometry, ScaleRect)
{
    struct Case
    {
        ScaleMode mode;
        QRect target;
        QRect expected;
    };
    const QRect areaRect(0, 0, 200, 200);
    // Fit takes the smaller of the factors 2 and 4, giving 200 by 100 and a top of (200 - 100) / 2
    // = 50. Fill takes the larger, giving 400 by 200 and a left edge of (200 - 400) / 2 = -100, so
    // it reaches beyond the area. CentreOnly keeps the size and ignores the old position.
    const Case cases[] = {
        {ScaleMode::Fit, QRect(0, 0, 100, 50), QRect(0, 50, 200, 100)},
        {ScaleMode::Fill, QRect(0, 0, 100, 50), QRect(-100, 0, 400, 200)},
        {ScaleMode::CentreOnly, QRect(7, 7, 100, 50), QRect(50, 75, 100, 50)},
        {ScaleMode::Stretch, QRect(0, 0, 100, 50), QRect(0, 0, 200, 200)},
    };
    for (const Case& c : cases) {
        QRect target = c.target;
        scaleRect(areaRect, c.mode, target);
        EXPECT_EQ(target, c.expected) << int(c.mode);
    }

    QRectF targetF(0, 0, 100, 50);
    scaleRect(QRectF(0, 0, 200, 200), ScaleMode::Fit, targetF);
    EXPECT_EQ(targetF, QRectF(0, 50, 200, 100));
    QRectF centred(0, 0, 10, 10);
    scaleRect(QRectF(0, 0, 25, 25), ScaleMode::CentreOnly, centred);
    EXPECT_EQ(centred, QRectF(7.5, 7.5, 10, 10));
}

TEST(Geometry, AlignedRect)
{
    const QRect area(10, 20, 100, 50);
    const QSize size(20, 10);
    EXPECT_EQ(alignedRect(Qt::AlignLeft | Qt::AlignTop, size, area), QRect(10, 20, 20, 10));
    // Right and bottom are 10 + 100 - 20 = 90 and 20 + 50 - 10 = 60: the area's own offset counts.
    // Centring halves the spare room, so x is 10 + 80 / 2 = 50.
    EXPECT_EQ(alignedRect(Qt::AlignRight | Qt::AlignBottom, size, area), QRect(90, 60, 20, 10));
    EXPECT_EQ(alignedRect(Qt::AlignCenter, size, area), QRect(50, 40, 20, 10));

    const QRectF areaF(10, 20, 100, 50);
    const QSizeF sizeF(20, 10);
    EXPECT_EQ(alignedRect(Qt::AlignRight | Qt::AlignBottom, sizeF, areaF), QRectF(90, 60, 20, 10));
    EXPECT_EQ(alignedRect(Qt::AlignCenter, QSizeF(21, 11), areaF), QRectF(49.5, 39.5, 21, 11));
}

TEST(Geometry, Corners)
{
    EXPECT_EQ(alignmentForCorner(Qt::TopLeftCorner), Qt::AlignTop | Qt::AlignLeft);
    EXPECT_EQ(alignmentForCorner(Qt::TopRightCorner), Qt::AlignTop | Qt::AlignRight);
    EXPECT_EQ(alignmentForCorner(Qt::BottomLeftCorner), Qt::AlignBottom | Qt::AlignLeft);
    EXPECT_EQ(alignmentForCorner(Qt::BottomRightCorner), Qt::AlignBottom | Qt::AlignRight);

    const QRect r(10, 20, 100, 50); // right 109, bottom 69
    EXPECT_EQ(pointForCorner(Qt::TopLeftCorner, r), QPoint(10, 20));
    // The corner is left plus width, 110, and not QRect::right(), which is 109. That way the
    // integer and floating-point versions agree.
    EXPECT_EQ(pointForCorner(Qt::TopRightCorner, r), QPoint(110, 20));
    EXPECT_EQ(pointForCorner(Qt::BottomLeftCorner, r), QPoint(10, 70));
    EXPECT_EQ(pointForCorner(Qt::BottomRightCorner, r), QPoint(110, 70));
    const QRectF f(0.5, 1.5, 2, 3);
    EXPECT_EQ(pointForCorner(Qt::BottomRightCorner, f), QPointF(2.5, 4.5));
    EXPECT_EQ(pointForCorner(Qt::TopRightCorner, f), QPointF(2.5, 1.5));
}

} // namespace GeometryTestFile
