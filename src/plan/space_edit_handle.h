#pragma once

// What the space editor asks of a space's edit handle on the plan: which
// space it edits and where along its outline a point lies. The editor maps
// the pointer into the handle's space and asks every handle in turn; the
// handle that answers with an edge is where a click inserts a vertex. A
// handle answers only while its space is selected; the shared rule keeps a
// click near a vertex from adding another beside it.

#include <QPointF>
#include <QPolygonF>

class SpaceEditHandle
{
public:
    struct EdgeHit
    {
        // The outline index the new vertex would take: edge i joins points
        // i - 1 and i. -1 for no hit.
        int edge = -1;
        // The point moved onto that edge, in the space's coordinates.
        QPointF point;

        bool isHit() const { return edge >= 0; }
    };

    // Within this many view pixels of a vertex no edge is offered.
    static constexpr double VertexClearance = 7.5;
    // The edge must pass within this many view pixels of the point.
    static constexpr double EdgeReach = 5.0;

    virtual ~SpaceEditHandle() = default;

    virtual int editedSpaceId() const = 0;
    // The point in the space's own coordinates; no hit while the space is
    // not selected.
    virtual EdgeHit edgeHit(const QPointF& spacePoint, double viewScale) const = 0;

    // The rule over an outline in the space's coordinates: no hit within
    // VertexClearance / scale of any vertex, otherwise the first edge within
    // EdgeReach / scale. A scale that is not positive hits nothing.
    static EdgeHit hitOutline(const QPolygonF& outline, const QPointF& point, double viewScale);
};
