/*
 * Finds the outline edge nearest enough to a point, testing all vertices before any edge so that a
 * corner blocks the edges meeting there.
 */
#include "plan/space_edit_handle.h"

#include "plan/geometry/outline_points.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

SpaceEditHandle::EdgeHit SpaceEditHandle::hitOutline(const QPolygonF& outline, const QPointF& point, double viewScale)
{
    if (!(viewScale > 0) || !std::isfinite(viewScale))
        return {};
    // At scale 2 the clearance is 3.75 units and the reach 2.5.
    const double clearance = VertexClearance / viewScale;
    const double reach = EdgeReach / viewScale;
    for (const QPointF& vertex : outline) {
        if (QLineF(vertex, point).length() <= clearance)
            return {};
    }
    for (qsizetype i = 1; i < outline.size(); ++i) {
        const QPointF onEdge = OutlinePoints::nearestOnSegment(outline[i - 1], outline[i], point);
        if (QLineF(onEdge, point).length() <= reach)
            return {int(i), onEdge};
    }
    return {};
}
