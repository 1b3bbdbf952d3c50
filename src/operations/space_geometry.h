#pragma once

// The geometry that keeps every fixture instance, scene, station and child
// space inside the outline of the space holding it: point and outline tests,
// the validity of an outline, whether a space may take a new outline, and the
// constraints that shorten a drag so that a point or a whole space stops at an
// outline. Outlines are closed rings in the space's own coordinates (the last
// vertex repeats the first, as QPolygonF(QRectF) gives them); a space's
// position places its origin in the parent's coordinates. Nothing here writes:
// every function reads committed objects, and objects that are gone are
// skipped.

#include "pellin_core/id_set.h"

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class Space;

namespace TarnelOperations {

using PointPredicate = std::function<bool(const QPointF&)>;
// What a move constraint does to every candidate displacement before weighing
// it; the position commands pass the identity.
using DisplacementTransform = std::function<QPointF(const QPointF&)>;

// Displacements ordered by squared length, shortest first; of two with the
// same length the first inserted stays.
struct ShorterDisplacement
{
    bool operator()(const QPointF& a, const QPointF& b) const
    {
        return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
    }
};
using CandidateDisplacements = std::set<QPointF, ShorterDisplacement>;

// An axis-aligned rectangle (its five vertices in any order, under fuzzy
// equality) counts points on its edges as inside; any other outline leaves
// them to the odd-even rule.
PointPredicate pointInShapePredicate(const QPolygonF& outline);

QPolygonF spacePolygon(const Space& space);
// The outline in the parent's coordinates.
QPolygonF placedOutline(const Space& space);

// False for a space that is not in the archive.
bool isPointInSpace(const QPointF& point, std::uint32_t spaceId);
bool isPointInSpace(const QPointF& point, const Space& space);

// The segments joining consecutive vertices (n - 1 of them).
std::vector<QLineF> outlineEdges(const QPolygonF& outline);
bool outlineContains(const QPolygonF& outer, const QPolygonF& inner);
// The direct children of the space whose placed outlines lie inside the
// polygon (in that space's coordinates); a set sized to the space array.
Pellin::Bitvector spacesInsideOutline(std::uint32_t spaceId, const QPolygonF& outline);

// No two edges that are not neighbours cross, and the ring encloses an area.
bool isValidSpaceOutline(const QPolygonF& outline);

// The bounds an outline handed to a space command must keep: the crossing
// test above compares every edge with every other, so a longer outline would
// stall the user interface; the largest layout is far inside the coordinates.
inline constexpr qsizetype MaxOutlinePoints = 1000;
inline constexpr double MaxOutlineCoordinate = 1e7;
// Every point finite and within MaxOutlineCoordinate, at most
// MaxOutlinePoints points.
bool hasUsableOutlinePoints(const QPolygonF& outline);
// Usable points, at least three, and, without repeated consecutive points
// and closed into a ring (the first point repeated at the end when it is not
// there), a valid outline.
bool isAcceptableSpaceOutline(const QPolygonF& outline);
// The outline is valid, lies inside the parent when placed at the position,
// and still holds every child space, fixture instance, scene and station.
bool canSetSpaceOutline(const Space& space, const QPolygonF& outline, const QPointF& position);

// The bounded crossings of the edges with the segment from `start` along
// `displacement` (mode bit 0: against it, candidates start minus crossing;
// mode bit 1: a crossing at the start counts too), through the transform.
void addBoundaryCrossings(CandidateDisplacements& candidates, const std::vector<QLineF>& edges,
                          const QPointF& start, const QPointF& displacement, const DisplacementTransform& transform,
                          unsigned mode);
// How far a point of the space may move: the drag stops where it first meets
// the outline; coordinates truncated toward zero. A missing space allows the
// whole displacement.
QPointF constrainPointMove(std::uint32_t spaceId, const QPointF& start, const QPointF& displacement,
                           const DisplacementTransform& transform);
// How far the space may move inside its parent; (0, 0) when no candidate
// keeps it inside, the whole displacement for a space without a parent.
QPointF constrainSpaceMove(const Space& space, const QPointF& displacement, const DisplacementTransform& transform);

QRectF spaceOutlineBounds(const Space& space);
// The positions of the space's instances, scenes and stations and its child
// outlines, in its coordinates; the null rectangle for an empty space.
QRectF spaceContentBounds(std::uint32_t spaceId);

} // namespace TarnelOperations
