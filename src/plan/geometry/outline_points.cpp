/*
 * Projects a point onto single segments, takes the best of them for a closed outline, and steps
 * from an outline point towards the centre of the bounding box.
 */
#include "plan/geometry/outline_points.h"

#include <QLineF>

#include <algorithm>
#include <limits>

namespace OutlinePoints {

QPointF nearestOnSegment(const QPointF& a, const QPointF& b, const QPointF& p)
{
    const QPointF ab = b - a;
    // This is the squared length, which the projection below divides by; a segment of no length
    // returns early to avoid dividing by 0.
    const double length = QPointF::dotProduct(ab, ab);
    if (length <= 0)
        return a;
    // From (0, 0) to (10, 0), the point (13, 5) gives 130 / 100 = 1.3, clamped to 1, so the end
    // (10, 0) is nearest.
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0);
    return a + ab * t;
}

QPointF nearestOnOutline(const QPolygonF& outline, const QPointF& p)
{
    QPointF best = outline.first();
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < outline.size(); ++i) {
        // The remainder wraps the last index to 0, which adds the closing segment.
        const QPointF candidate = nearestOnSegment(outline[i], outline[(i + 1) % outline.size()], p);
        const double distance = QLineF(candidate, p).length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

QPointF justInside(const QPolygonF& outline, const QPointF& edge)
{
    const QPointF middle = outline.boundingRect().center();
    const double length = QLineF(edge, middle).length();
    if (length <= 0)
        return middle;
    const QPointF direction = (middle - edge) / length;
    // With the middle 10 units away, the steps tried are 1, 2, 4 and 8.
    for (double distance = 1; distance < length; distance *= 2) {
        const QPointF candidate = edge + direction * distance;
        if (outline.containsPoint(candidate, Qt::OddEvenFill))
            return candidate;
    }
    return middle;
}

} // namespace OutlinePoints
