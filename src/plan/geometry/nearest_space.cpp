/*
 * Measures the distance from the plan point to each space's outline, keeps the closest, and moves
 * the point found there a little inwards before converting it to that space's coordinates.
 */
#include "plan/geometry/nearest_space.h"

#include "archive/typed_access.h"
#include "model/core/space.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/outline_points.h"

#include <QLineF>
#include <QPolygonF>

#include <limits>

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
        // Fewer than three points enclose no area; this also passes over a space for which
        // spaceOutline() returned nothing.
        if (outline.size() < 3)
            continue;
        const QPointF edge = OutlinePoints::nearestOnOutline(outline, planPoint);
        const double distance = QLineF(edge, planPoint).length();
        // The strict comparison lets the space met first win a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestSpace = id;
            bestPoint = edge;
            bestOutline = outline;
        }
    }
    if (!bestSpace)
        return std::nullopt;
    // The outline and the edge point are in plan coordinates, so the step inwards comes before the
    // conversion.
    return geometry.toSpaceLocation(OutlinePoints::justInside(bestOutline, bestPoint), *bestSpace);
}

} // namespace NearestSpace
