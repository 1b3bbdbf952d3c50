#pragma once

// The plan transforms of spaces: a space's position is stored relative to
// the space that holds it, so mapping a point walks up the space tree. The
// walk is made once per space and kept until that space or one around it
// moves.

#include "commands/plan_coordinates.h"
#include "pellin_core/id_set.h"

#include <QPointF>
#include <QPolygonF>
#include <QTransform>

#include <cstdint>
#include <map>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Space;

class GeometryCache : public PlanCoordinates
{
public:
    // All: a space counts when it holds every point (no points: every space);
    // Any: when it holds at least one (no points: none).
    enum class ContainerMode { All, Any };

    // An object to move into another space where it already stands on the
    // plan: its new position in the target space's coordinates.
    struct Relocation
    {
        std::uint32_t objectId = 0;
        std::uint32_t spaceId = 0;
        QPointF position;

        bool operator==(const Relocation&) const = default;
    };

    // Maps the space's own coordinates to the plan; made on first use. The
    // top space's own position is never applied.
    const QTransform& transform(std::uint32_t spaceId);
    // Through the space's transform, or its inverse; space -1 keeps the point.
    QPointF mapToPlan(const SpaceLocation& location);
    SpaceLocation toSpaceLocation(const QPointF& point, std::uint32_t spaceId);
    // The commands' names for the two above.
    QPointF spaceToPlan(const SpaceLocation& location) override { return mapToPlan(location); }
    SpaceLocation planToSpace(const QPointF& point, std::uint32_t spaceId) override
    {
        return toSpaceLocation(point, spaceId);
    }
    // The same plan point in the target space (-1: plan coordinates); the
    // source itself when the target is its own space.
    SpaceLocation relocate(const SpaceLocation& source, std::uint32_t targetSpaceId);
    // The space's outline on the plan; empty for a space that is not there.
    QPolygonF spaceOutline(std::uint32_t spaceId);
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

    // A plan point in the space's own coordinates; -1 leaves it as it is.
    QPointF mapToSpace(const QPointF& planPoint, std::uint32_t spaceId);
    // The spaces holding the plan points, walked down from the project
    // space: a space is reported only when the space around it is. A set
    // sized to the space array.
    Pellin::Bitvector getContainingSpaceIds(const std::vector<QPointF>& points, ContainerMode mode);
    // The plan positions of the fixture instances or stations of the set,
    // without repeats, ordered by y then x; objects that are gone are skipped.
    std::vector<QPointF> fixtureInstancePositions(const Pellin::Bitvector& instances);
    std::vector<QPointF> stationPositions(const Pellin::Bitvector& stations);
    // The spaces holding every fixture instance (kind 4) or station (kind
    // 50) of the set; any other kind holds no point.
    Pellin::Bitvector getSpacesContainingAll(std::uint32_t kind, const Pellin::Bitvector& ids);
    // For the objects of the set, in ascending id order, that lie in a space
    // other than the target: where they stand on the plan, in the target's
    // coordinates (-1: on the plan). Objects that are gone give nothing.
    std::vector<Relocation> fixtureInstanceRelocations(const Pellin::Bitvector& instances, std::uint32_t targetSpaceId);
    std::vector<Relocation> stationRelocations(const Pellin::Bitvector& stations, std::uint32_t targetSpaceId);

    // Coordinates equal within 1e-12 when either is 0, else within a relative 1e-12.
    static bool samePosition(const QPointF& a, const QPointF& b);

private:
    static QTransform computeTransform(std::uint32_t spaceId);
    bool holds(std::uint32_t spaceId, const std::vector<QPointF>& points, ContainerMode mode);
    void collectContaining(std::uint32_t spaceId, const std::vector<QPointF>& points, ContainerMode mode,
                           Pellin::Bitvector& result);
    template <class T>
    std::vector<QPointF> planPositions(const Pellin::Bitvector& ids);
    template <class T>
    std::vector<Relocation> relocations(const Pellin::Bitvector& ids, std::uint32_t targetSpaceId);

    std::map<std::uint32_t, QTransform> m_transforms;
};
