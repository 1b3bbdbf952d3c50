/*
 * Checks space outlines and limits drags so that spaces and points stay inside their container.
 * spacePolygon gives an outline in the space's own coordinates; placedOutline shifts it by the
 * space's location into those of its parent, and polygons must be in one system before they are
 * compared. The outline checks cover crossings, area, parent, child spaces and placed objects. The
 * two move functions collect possible displacements in a CandidateDisplacements set through
 * addBoundaryCrossings and pick one from it. Rings must arrive closed, as outlineEdges adds no
 * closing edge.
 */
#include "operations/space_geometry.h"

#include "appengine/usage_tracker/space_extent.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"

#include <algorithm>
#include <cmath>

namespace TarnelOperations {

namespace {

QPointF truncated(const QPointF& point)
{
    // Dropping the fraction rounds towards zero: (3.7, -3.7) becomes (3, -3), so rounding does not
    // lengthen a limited move on either axis.
    return QPointF(std::trunc(point.x()), std::trunc(point.y()));
}

template <class T, class Visit>
void forEachCommitted(const Pellin::Bitvector& ids, Visit&& visit)
{
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        if (const Archive::ConstObjectPtr<T> object = Archive::findObject<T>(static_cast<Archive::ObjectId>(id)))
            visit(*object);
    }
}

// The positions an outline must keep inside: the space's fixture instances,
// its scenes of a known type and its stations, each in id order.
std::vector<QPointF> placedObjectPositions(std::uint32_t spaceId)
{
    std::vector<QPointF> positions;
    forEachCommitted<FixtureInstance>(UsageTracker::getSpaceFixtureBits(spaceId), [&](const FixtureInstance& instance) {
        positions.push_back(instance.getLocation().position);
    });
    forEachCommitted<Scene>(UsageTracker::getSpaceSceneBits(spaceId), [&](const Scene& scene) {
        if (scene.hasKnownType())
            positions.push_back(scene.getLocation().position);
    });
    forEachCommitted<Station>(UsageTracker::getSpaceStationBits(spaceId), [&](const Station& station) {
        positions.push_back(station.getSpaceLocation().position);
    });
    return positions;
}

double squaredDistanceToSegment(const QPointF& point, const QLineF& segment)
{
    const QPointF d = segment.p2() - segment.p1();
    const double length2 = d.x() * d.x() + d.y() * d.y();
    double t = 0;
    // The nearest point is clamped to the segment: for (13, 4) and a segment from (0, 0) to (10,
    // 0), t is 1.3, cut to 1, and the result is 25. A zero-length segment keeps t at 0, which
    // gives the distance to its point and avoids a division by zero.
    if (length2 > 0) {
        const QPointF w = point - segment.p1();
        t = std::clamp((w.x() * d.x() + w.y() * d.y()) / length2, 0.0, 1.0);
    }
    const QPointF nearest = segment.p1() + d * t;
    const QPointF off = point - nearest;
    return off.x() * off.x() + off.y() * off.y();
}

// A cheap test before the exact one: a vertex clearly outside the container
// (not inside and away from every edge) rules the placement out. Vertices on
// an edge are left to the exact test.
bool verticesMayFit(const QPolygonF& moved, const QPolygonF& container, const std::vector<QLineF>& containerEdges)
{
    // Compared with squared distances, so it stands for a distance of 0.001.
    constexpr double Tolerance2 = 1e-6;
    for (const QPointF& vertex : moved) {
        if (container.containsPoint(vertex, Qt::OddEvenFill))
            continue;
        const bool onEdge = std::any_of(containerEdges.begin(), containerEdges.end(), [&](const QLineF& edge) {
            return squaredDistanceToSegment(vertex, edge) <= Tolerance2;
        });
        if (!onEdge)
            return false;
    }
    return true;
}

} // namespace

PointPredicate pointInShapePredicate(const QPolygonF& outline)
{
    const QRectF bounds = outline.boundingRect();
    const QPolygonF rectangle(bounds);
    // A polygon built from a rectangle has five points, the top-left one twice, so a closed ring
    // that starts at another corner takes the general path below. The rectangle test counts points
    // on the edge as inside. Both predicates hold copies and may outlive the outline.
    if (outline.size() == rectangle.size()
        && std::is_permutation(outline.begin(), outline.end(), rectangle.begin(),
                               [](const QPointF& a, const QPointF& b) { return a == b; }))
        return [bounds](const QPointF& point) { return bounds.contains(point); };
    return [outline](const QPointF& point) { return outline.containsPoint(point, Qt::OddEvenFill); };
}

QPolygonF spacePolygon(const Space& space)
{
    const std::vector<QPointF>& outline = space.getOutline();
    return QPolygonF(QList<QPointF>(outline.begin(), outline.end()));
}

QPolygonF placedOutline(const Space& space)
{
    return spacePolygon(space).translated(space.getLocation().position);
}

bool isPointInSpace(const QPointF& point, std::uint32_t spaceId)
{
    const Archive::ConstObjectPtr<Space> space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(spaceId));
    return space && isPointInSpace(point, *space);
}

bool isPointInSpace(const QPointF& point, const Space& space)
{
    return pointInShapePredicate(spacePolygon(space))(point);
}

std::vector<QLineF> outlineEdges(const QPolygonF& outline)
{
    std::vector<QLineF> edges;
    for (qsizetype i = 1; i < outline.size(); ++i)
        edges.emplace_back(outline[i - 1], outline[i]);
    return edges;
}

bool outlineContains(const QPolygonF& outer, const QPolygonF& inner)
{
    // Whatever part of inner lies outside outer survives the subtraction. With outer 0 to 10 and
    // inner 5 to 12 across, the strip from 10 to 12 remains and the answer is false; an empty
    // inner outline counts as contained.
    return outer.united(inner).subtracted(outer).isEmpty();
}

Pellin::Bitvector spacesInsideOutline(std::uint32_t spaceId, const QPolygonF& outline)
{
    Pellin::Bitvector children = UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Children);
    for (auto id = children.find_first(); id != Pellin::Bitvector::npos; id = children.find_next(id)) {
        const auto child = Archive::findObject<Space>(static_cast<Archive::ObjectId>(id));
        // Clearing the current bit does not disturb the walk, as find_next looks for the bits
        // after it.
        if (!child || !outlineContains(outline, placedOutline(*child)))
            children.reset(id);
    }
    return children;
}

bool isValidSpaceOutline(const QPolygonF& outline)
{
    const std::vector<QLineF> edges = outlineEdges(outline);
    const std::size_t m = edges.size();
    // Every edge against every other that is not itself or a neighbour in the ring.
    for (std::size_t i = 0; i < m; ++i) {
        // k leaves out the edge itself (0) and its neighbours (1 and m - 1), which share a corner
        // with it. With four edges just k = 2, the opposite one, is tested; with three there is
        // nothing to test.
        for (std::size_t k = 2; k + 2 <= m; ++k) {
            QPointF crossing;
            if (edges[i].intersects(edges[(i + k) % m], &crossing) == QLineF::BoundedIntersection)
                return false;
        }
    }
    // The sign of this sum depends on the direction of the ring, hence the absolute value below.
    // It is twice the area, so the area must exceed 0.0005; points on one line give 0 and fail.
    double twiceArea = 0;
    for (qsizetype k = 0; k + 1 < outline.size(); ++k)
        twiceArea += outline[k].x() * outline[k + 1].y() - outline[k].y() * outline[k + 1].x();
    return std::abs(twiceArea) > 0.001;
}

bool hasUsableOutlinePoints(const QPolygonF& outline)
{
    if (outline.size() > MaxOutlinePoints)
        return false;
    return std::all_of(outline.begin(), outline.end(), [](const QPointF& point) {
        return std::isfinite(point.x()) && std::isfinite(point.y()) && std::abs(point.x()) <= MaxOutlineCoordinate
            && std::abs(point.y()) <= MaxOutlineCoordinate;
    });
}

bool isAcceptableSpaceOutline(const QPolygonF& outline)
{
    if (outline.size() < 3 || !hasUsableOutlinePoints(outline))
        return false;
    // Repeated points would make zero-length edges, whose neighbours would
    // count as crossing at the point they share.
    QPolygonF ring;
    ring.reserve(outline.size() + 1);
    for (const QPointF& point : outline) {
        if (ring.isEmpty() || ring.last() != point)
            ring.append(point);
    }
    if (!ring.isClosed())
        ring.append(ring.first());
    // Four points are a closed triangle. Input A, A, B, C becomes A, B, C, A and may pass; A, B, A
    // stays at three points and fails.
    return ring.size() >= 4 && isValidSpaceOutline(ring);
}

bool canSetSpaceOutline(const Space& space, const QPolygonF& outline, const QPointF& position)
{
    if (!isValidSpaceOutline(outline))
        return false;
    const std::uint32_t parentId = space.getLocation().spaceId;
    if (parentId != 0xFFFFFFFFu) {
        const auto parent = Archive::findObject<Space>(static_cast<Archive::ObjectId>(parentId));
        // The position shifts the outline into the parent's coordinates. Child spaces and placed
        // objects are relative to this space, so further down they are tested against the
        // unshifted outline. A parent that is not found sets no limit.
        if (parent && !outlineContains(spacePolygon(*parent), outline.translated(position)))
            return false;
    }
    const std::uint32_t spaceId = space.getObjectId();
    const Pellin::Bitvector children = UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Children);
    bool childrenInside = true;
    forEachCommitted<Space>(children, [&](const Space& child) {
        childrenInside = childrenInside && outlineContains(outline, placedOutline(child));
    });
    if (!childrenInside)
        return false;
    const PointPredicate inside = pointInShapePredicate(outline);
    const std::vector<QPointF> positions = placedObjectPositions(spaceId);
    return std::all_of(positions.begin(), positions.end(), inside);
}

void addBoundaryCrossings(CandidateDisplacements& candidates, const std::vector<QLineF>& edges,
                          const QPointF& start, const QPointF& displacement, const DisplacementTransform& transform,
                          unsigned mode)
{
    // Bit 0 runs the segment backwards, for container corners that meet an edge of the moving
    // outline; bit 1 keeps crossings at the start point. Backwards, a corner at (10, 0), a
    // displacement of (6, 0) and an outline edge at x = 7 meet at (7, 0), which gives the
    // displacement (3, 0).
    const bool backwards = (mode & 1u) != 0;
    const bool keepStart = (mode & 2u) != 0;
    const QLineF segment(start, backwards ? start - displacement : start + displacement);
    for (const QLineF& edge : edges) {
        QPointF crossing;
        if (edge.intersects(segment, &crossing) != QLineF::BoundedIntersection)
            continue;
        if (!keepStart && crossing == start)
            continue;
        candidates.insert(transform(backwards ? start - crossing : crossing - start));
    }
}

QPointF constrainPointMove(std::uint32_t spaceId, const QPointF& start, const QPointF& displacement,
                           const DisplacementTransform& transform)
{
    const Archive::ConstObjectPtr<Space> space = Archive::findObject<Space>(static_cast<Archive::ObjectId>(spaceId));
    if (!space)
        return displacement;
    // A drag that ends outside stops at the first crossing, even one at its
    // start (a point on the edge dragged outwards does not move).
    const bool endInside = isPointInSpace(start + displacement, *space);
    // The whole displacement is a candidate too, so a drag that meets no edge is not cut short.
    CandidateDisplacements candidates{transform(displacement)};
    addBoundaryCrossings(candidates, outlineEdges(spacePolygon(*space)), start, displacement, transform,
                         endInside ? 0u : 2u);
    return truncated(*candidates.begin());
}

QPointF constrainSpaceMove(const Space& space, const QPointF& displacement, const DisplacementTransform& transform)
{
    const auto parent = Archive::findObject<Space>(static_cast<Archive::ObjectId>(space.getLocation().spaceId));
    // The project space has no parent to stay inside.
    if (!parent)
        return truncated(transform(displacement));
    const QPolygonF moved = placedOutline(space);
    const QPolygonF container = spacePolygon(*parent);
    const std::vector<QLineF> movedEdges = outlineEdges(moved);
    const std::vector<QLineF> containerEdges = outlineEdges(container);
    CandidateDisplacements candidates{transform(displacement)};
    // Contact arises where a moving corner reaches a container edge or a container corner reaches
    // a moving edge, so both kinds are collected. The second matters where the container has
    // inward corners.
    for (const QPointF& vertex : moved)
        addBoundaryCrossings(candidates, containerEdges, vertex, displacement, transform, 0u);
    for (const QPointF& vertex : container)
        addBoundaryCrossings(candidates, movedEdges, vertex, displacement, transform, 1u);
    // Candidates are tried from the end of the set, and the first at which the entire outline lies
    // inside the parent wins. The vertex test runs first to spare the costlier subtraction. If
    // none fits, the space does not move.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const QPolygonF placed = moved.translated(*it);
        if (verticesMayFit(placed, container, containerEdges) && placed.subtracted(container).isEmpty())
            return truncated(*it);
    }
    return QPointF(0, 0);
}

QRectF spaceOutlineBounds(const Space& space)
{
    return spacePolygon(space).boundingRect();
}

QRectF spaceContentBounds(std::uint32_t spaceId)
{
    return SpaceExtent(spaceId).toRect();
}

} // namespace TarnelOperations
