/*
 * Rounds, measures, clips and places plane shapes, keeping no state between calls. Clipping rests
 * on two smaller functions: inside decides which points stay on the inner side of a clip edge, and
 * intersect makes the new points where the outline crosses it. The integer and floating-point
 * placing functions differ because the right and bottom of a QRect name its last pixel, while a
 * QRectF ends at x + width.
 */
#include "pellin_core/geometry.h"

#include <QLineF>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <cmath>

namespace Pellin {

// Rounds toward positive infinity, not away from zero: 1.2 becomes 2, but -1.5 becomes -1.
QMargins ceil(const QMarginsF& margins)
{
    return QMargins(int(std::ceil(margins.left())), int(std::ceil(margins.top())), int(std::ceil(margins.right())),
                    int(std::ceil(margins.bottom())));
}

QMargins floor(const QMarginsF& margins)
{
    return QMargins(int(std::floor(margins.left())), int(std::floor(margins.top())),
                    int(std::floor(margins.right())), int(std::floor(margins.bottom())));
}

QSize ceil(const QSizeF& size)
{
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QSize floor(const QSizeF& size)
{
    return QSize(int(std::floor(size.width())), int(std::floor(size.height())));
}

QRect containedRect(const QRectF& rect)
{
    const QPoint topLeft(int(std::ceil(rect.x())), int(std::ceil(rect.y())));
    // The -1 turns the end edge into the last whole pixel: x 0.5 and width 3 give left 1 and right
    // 2. A rectangle too thin to hold a whole pixel comes out invalid, with right below left.
    const QPoint bottomRight(int(std::floor(rect.x() + rect.width())) - 1,
                             int(std::floor(rect.y() + rect.height())) - 1);
    return QRect(topLeft, bottomRight);
}

bool inside(const QPointF& p, const QLineF& edge)
{
    const double x1 = edge.x1(), y1 = edge.y1(), x2 = edge.x2(), y2 = edge.y2();
    // The sign of the cross product tells the side. For an edge from (0, 0) to (10, 0), the point
    // (5, -1) gives -10 and is inside. An edge of zero length gives 0 for every point, so it cuts
    // nothing away.
    return (p.y() - y1) * (x2 - x1) - (p.x() - x1) * (y2 - y1) <= 0;
}

QPointF intersect(const QLineF& a, const QLineF& b)
{
    const double x1 = a.x1(), y1 = a.y1(), x2 = a.x2(), y2 = a.y2();
    const double x3 = b.x1(), y3 = b.y1(), x4 = b.x2(), y4 = b.y2();
    const double denominator = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    // Guards the divisions below. The (0, 0) is no real crossing, so a caller that cannot rule out
    // parallel lines must check for them itself.
    if (denominator == 0)
        return QPointF(0, 0);
    const double d1 = x1 * y2 - y1 * x2;
    const double d2 = x3 * y4 - y3 * x4;
    return QPointF((d1 * (x3 - x4) - (x1 - x2) * d2) / denominator,
                   (d1 * (y3 - y4) - (y1 - y2) * d2) / denominator);
}

double area(const std::vector<QPointF>& polygon)
{
    if (polygon.size() < 2)
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const QPointF& p = polygon[i];
        const QPointF& q = polygon[(i + 1) % polygon.size()];
        // Shoelace sum; the modulo above closes the outline. A 4 by 3 rectangle from the origin
        // sums to 24 either way round but for the sign, which abs drops, so the area is 12.
        sum += p.x() * q.y() - q.x() * p.y();
    }
    return std::abs(sum) / 2;
}

// Each clip edge cuts what the edge before it left. The clip polygon must be convex and wound so
// that inside holds for its interior, as (0, 0), (0, 10), (10, 10), (10, 0) is; the reverse order
// would discard the interior.
std::vector<QPointF> clip(const std::vector<QPointF>& subject, const std::vector<QPointF>& clipPolygon)
{
    std::vector<QPointF> output = subject;
    // With too few points on either side there is nothing to clip, and the subject comes back
    // unchanged, repeated points included.
    if (subject.size() < 3 || clipPolygon.size() < 3)
        return output;

    const std::size_t n = clipPolygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (output.empty())
            break;
        const QLineF edge(clipPolygon[i], clipPolygon[(i + 1) % n]);
        const std::vector<QPointF> input = std::move(output);
        output.clear();
        // Starting from the last point makes the closing side of the outline the first one tested.
        QPointF previous = input.back();
        for (const QPointF& current : input) {
            const bool currentInside = inside(current, edge);
            const bool previousInside = inside(previous, edge);
            if (currentInside) {
                // On the way in, the crossing must go before the current point to keep the outline
                // in order.
                if (!previousInside)
                    output.push_back(intersect(QLineF(previous, current), edge));
                output.push_back(current);
            } else if (previousInside) {
                output.push_back(intersect(QLineF(previous, current), edge));
            }
            previous = current;
        }
    }

    // Drop repeated points that the clipping leaves where a vertex lies on an edge.
    std::vector<QPointF> result;
    result.reserve(output.size());
    for (const QPointF& p : output) {
        // Only neighbours are compared, so the last point may still equal the first.
        if (result.empty() || !(result.back() == p))
            result.push_back(p);
    }
    return result;
}

void scaleRect(const QRect& area, ScaleMode mode, QRect& target)
{
    if (mode == ScaleMode::Stretch) {
        target = area;
        return;
    }
    if (mode == ScaleMode::Fit)
        target.setSize(target.size().scaled(area.size(), Qt::KeepAspectRatio));
    else if (mode == ScaleMode::Fill)
        target.setSize(target.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding));
    // Both halves use right minus left, one less than the width, so they round alike. Fitting 200
    // x 100 into a 100 x 100 area at the origin gives 100 x 50, with left 49 - 49 = 0 and top 49 -
    // 24 = 25.
    const int left = (area.left() + area.right()) / 2 - (target.right() - target.left()) / 2;
    const int top = (area.top() + area.bottom()) / 2 - (target.bottom() - target.top()) / 2;
    target.moveTo(left, top);
}

void scaleRect(const QRectF& area, ScaleMode mode, QRectF& target)
{
    if (mode == ScaleMode::Stretch) {
        target = area;
        return;
    }
    if (mode == ScaleMode::Fit)
        target.setSize(target.size().scaled(area.size(), Qt::KeepAspectRatio));
    else if (mode == ScaleMode::Fill)
        target.setSize(target.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding));
    const QPointF topLeft = area.topLeft() + QPointF(area.width() / 2, area.height() / 2)
        - QPointF(target.width() / 2, target.height() / 2);
    target.moveTopLeft(topLeft);
}

QRect alignedRect(Qt::Alignment alignment, const QSize& size, const QRect& rect)
{
    int x = rect.left();
    int y = rect.top();
    const int w = size.width();
    const int h = size.height();
    // Without a horizontal flag x stays at the left edge, and right wins over centre if both are
    // set. Vertically, centre is tested before bottom.
    if (alignment & Qt::AlignRight)
        x = rect.right() - w + 1;
    else if (alignment & Qt::AlignHCenter)
        x += (rect.right() - w - rect.left() + 1) / 2;
    if (alignment & Qt::AlignVCenter)
        y += (rect.bottom() - h - rect.top() + 1) / 2;
    else if (alignment & Qt::AlignBottom)
        y = rect.bottom() - h + 1;
    return QRect(x, y, w, h);
}

QRectF alignedRect(Qt::Alignment alignment, const QSizeF& size, const QRectF& rect)
{
    double x = rect.x();
    double y = rect.y();
    if (alignment & Qt::AlignRight)
        x += rect.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x += (rect.width() - size.width()) / 2;
    if (alignment & Qt::AlignVCenter)
        y += (rect.height() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y += rect.height() - size.height();
    return QRectF(x, y, size.width(), size.height());
}

Qt::Alignment alignmentForCorner(Qt::Corner corner)
{
    switch (corner) {
    case Qt::TopLeftCorner:
        return Qt::AlignTop | Qt::AlignLeft;
    case Qt::TopRightCorner:
        return Qt::AlignTop | Qt::AlignRight;
    case Qt::BottomLeftCorner:
        return Qt::AlignBottom | Qt::AlignLeft;
    case Qt::BottomRightCorner:
        return Qt::AlignBottom | Qt::AlignRight;
    }
    return Qt::AlignTop | Qt::AlignLeft;
}

QPoint pointForCorner(Qt::Corner corner, const QRect& rect)
{
    switch (corner) {
    case Qt::TopLeftCorner:
        return QPoint(rect.left(), rect.top());
    case Qt::TopRightCorner:
        // The +1 moves from the last pixel to the outer edge, so this agrees with the
        // floating-point overload.
        return QPoint(rect.right() + 1, rect.top());
    case Qt::BottomLeftCorner:
        return QPoint(rect.left(), rect.bottom() + 1);
    case Qt::BottomRightCorner:
        return QPoint(rect.right() + 1, rect.bottom() + 1);
    }
    return rect.topLeft();
}

QPointF pointForCorner(Qt::Corner corner, const QRectF& rect)
{
    switch (corner) {
    case Qt::TopLeftCorner:
        return QPointF(rect.x(), rect.y());
    case Qt::TopRightCorner:
        return QPointF(rect.x() + rect.width(), rect.y());
    case Qt::BottomLeftCorner:
        return QPointF(rect.x(), rect.y() + rect.height());
    case Qt::BottomRightCorner:
        return QPointF(rect.x() + rect.width(), rect.y() + rect.height());
    }
    return rect.topLeft();
}

} // namespace Pellin
