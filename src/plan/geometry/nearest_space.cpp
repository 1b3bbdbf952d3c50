#include "plan/geometry/nearest_space.h"

#include "archive/typed_access.h"
#include "model/core/space.h"
#include "plan/geometry/geometry_cache.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>

#include <limits>

namespace {

QPointF nearestOnSegment(const QPointF& a, const QPointF& b, const QPointF& p)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    if (length <= 0)
        return a;
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0);
    return a + ab * t;
}

// The outline point nearest to p.
QPointF nearestOnOutline(const QPolygonF& outline, const QPointF& p)
{
    QPointF best = outline.first();
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF candidate = nearestOnSegment(outline[i], outline[(i + 1) % outline.size()], p);
        const double distance = QLineF(candidate, p).length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// From the outline point a little way toward the outline's middle, as
// little as the outline allows: one unit, then twice as far each time.
QPointF justInside(const QPolygonF& outline, const QPointF& edge)
{
    const QPointF middle = outline.boundingRect().center();
    const double length = QLineF(edge, middle).length();
    if (length <= 0)
        return middle;
    const QPointF direction = (middle - edge) / length;
    for (double distance = 1; distance < length; distance *= 2) {
        const QPointF candidate = edge + direction * distance;
        if (outline.containsPoint(candidate, Qt::OddEvenFill))
            return candidate;
    }
    return middle;
}

} // namespace

namespace NearestSpace {

std::optional<SpaceLocation> placementNear(GeometryCache& geometry, const QPointF& planPoint)
{
    std::optional<std::uint32_t> bestSpace;
    QPointF bestPoint;
    QPolygonF bestOutline;
    double bestDistance = std::numeric_limits<double>::max();
    auto each = Archive::ObjectIterator<Space>::begin();
    while (each.next()) {
        const auto id = std::uint32_t(each.getObjectId());
        const QPolygonF outline = geometry.spaceOutline(id);
        if (outline.size() < 3)
            continue;
        const QPointF edge = nearestOnOutline(outline, planPoint);
        const double distance = QLineF(edge, planPoint).length();
        if (distance < bestDistance) {
            bestDistance = distance;
            bestSpace = id;
            bestPoint = edge;
            bestOutline = outline;
        }
    }
    if (!bestSpace)
        return std::nullopt;
    return geometry.toSpaceLocation(justInside(bestOutline, bestPoint), *bestSpace);
}

} // namespace NearestSpace
