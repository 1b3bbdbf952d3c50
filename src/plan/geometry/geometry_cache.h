#pragma once

// The plan transforms of spaces: a space's position is stored relative to
// the space that holds it, so mapping a point walks up the space tree. The
// walk is made once per space and kept until that space or one around it
// moves.

#include "commands/plan_coordinates.h"
#include "pellin_core/id_set.h"

#include <QTransform>

#include <cstdint>
#include <map>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Space;

class GeometryCache : public PlanCoordinates
{
public:
    // Maps the space's own coordinates to the plan; made on first use. The
    // top space's own position is never applied.
    const QTransform& transform(std::uint32_t spaceId);
    // Through the space's transform, or its inverse; space -1 keeps the point.
    QPointF spaceToPlan(const SpaceLocation& location) override;
    SpaceLocation planToSpace(const QPointF& point, std::uint32_t spaceId) override;
    // Null when the object has no cached transform.
    const QTransform* find(std::uint32_t objectId) const;
    void insert(std::uint32_t objectId, const QTransform& transform) { m_transforms[objectId] = transform; }
    void erase(std::uint32_t objectId) { m_transforms.erase(objectId); }
    // The given spaces and every space below them.
    void invalidate(const Pellin::Bitvector& spaces);
    void clear() { m_transforms.clear(); }
    bool isEmpty() const { return m_transforms.empty(); }

    // A moved space drops its transform and those of the spaces inside it;
    // a removed one drops its own.
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);

    // Coordinates equal within a relative tolerance of 1e-12.
    static bool samePosition(const QPointF& a, const QPointF& b);

private:
    static QTransform computeTransform(std::uint32_t spaceId);

    std::map<std::uint32_t, QTransform> m_transforms;
};
