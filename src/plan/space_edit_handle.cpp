#include "plan/space_edit_handle.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// The point of the segment nearest to p.
QPointF nearestOnSegment(const QLineF& segment, const QPointF& p)
{
    const QPointF d = segment.p2() - segment.p1();
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    if (lengthSquared <= 0)
        return segment.p1();
    const QPointF r = p - segment.p1();
    const double t = std::clamp((r.x() * d.x() + r.y() * d.y()) / lengthSquared, 0.0, 1.0);
    return segment.p1() + t * d;
}

} // namespace

SpaceEditHandle::EdgeHit SpaceEditHandle::hitOutline(const QPolygonF& outline, const QPointF& point, double viewScale)
{
    if (!(viewScale > 0) || !std::isfinite(viewScale))
        return {};
    const double clearance = VertexClearance / viewScale;
    const double reach = EdgeReach / viewScale;
    for (const QPointF& vertex : outline) {
        if (QLineF(vertex, point).length() <= clearance)
            return {};
    }
    for (qsizetype i = 1; i < outline.size(); ++i) {
        const QPointF onEdge = nearestOnSegment(QLineF(outline[i - 1], outline[i]), point);
        if (QLineF(onEdge, point).length() <= reach)
            return {int(i), onEdge};
    }
    return {};
}
