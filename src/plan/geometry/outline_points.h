#pragma once

// Points of a space's outline that more than one placement needs: the point
// of a segment, or of the closed outline, nearest to a plan point, and a
// point a little way inside from one on the outline.

#include <QPointF>
#include <QPolygonF>

namespace OutlinePoints {

// The point of the segment from a to b nearest to p.
QPointF nearestOnSegment(const QPointF& a, const QPointF& b, const QPointF& p);

// The point of the closed outline (its last point joined to its first)
// nearest to p; the outline holds at least one point.
QPointF nearestOnOutline(const QPolygonF& outline, const QPointF& p);

// From the outline point a little way toward the outline's middle, as
// little as the outline allows: one unit, then twice as far each time; the
// middle where no such step lands inside.
QPointF justInside(const QPolygonF& outline, const QPointF& edge);

} // namespace OutlinePoints
