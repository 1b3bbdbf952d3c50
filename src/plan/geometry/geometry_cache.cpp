/*
 * Turns positions stored relative to a space into plan positions and back, keeping one transform
 * per space in a map that is filled on demand. Point mapping, outlines, containment tests and
 * relocations go through transform(), which walks the parent chain only on a miss. A computed
 * transform includes the offsets of the spaces around it, so moves have to be reported to
 * onSpaceArrayChanged() or later answers use old positions. Containment starts at space 0 and goes
 * down the tree; a relocation maps an object to the plan and then into the target space.
 */
#include "plan/geometry/geometry_cache.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "appengine/usage_tracker/record_lookup.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/stations/station.h"
#include "operations/space_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The space array holds 30 spaces: a longer chain of parents is a stored
// cycle, and the walk ends there.
constexpr int SpaceCapacity = 30;
// Space -1 as an unsigned id: a location that carries it is already in plan coordinates.
constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;

// As plan points compare (and QPointF's ==): within 1e-12 when either is 0,
// otherwise within 1e-12 of the smaller magnitude.
bool sameCoordinate(double a, double b)
{
    // The relative test below would accept only an exact match against 0, since the smaller
    // magnitude is then 0; with the absolute limit 1e-13 and 0 count as equal.
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    // For 1000 and 1000.0000000005 the left side is about 500 and the right side 1000, so they
    // count as the same coordinate.
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

bool GeometryCache::samePosition(const QPointF& a, const QPointF& b)
{
    return sameCoordinate(a.x(), b.x()) && sameCoordinate(a.y(), b.y());
}

// Only looks the entry up; unlike transform() it never computes a missing one.
const QTransform* GeometryCache::find(std::uint32_t objectId) const
{
    const auto found = m_transforms.find(objectId);
    return found == m_transforms.end() ? nullptr : &found->second;
}

// The reference points into a std::map, whose entries stay where they are when others are added,
// so it holds until this space's entry is erased or the cache is cleared.
const QTransform& GeometryCache::transform(std::uint32_t spaceId)
{
    auto found = m_transforms.find(spaceId);
    if (found == m_transforms.end())
        found = m_transforms.emplace(spaceId, computeTransform(spaceId)).first;
    return found->second;
}

QPointF GeometryCache::mapToPlan(const SpaceLocation& location)
{
    if (location.spaceId == NoSpace)
        return location.position;
    return transform(location.spaceId).map(location.position);
}

SpaceLocation GeometryCache::toSpaceLocation(const QPointF& point, std::uint32_t spaceId)
{
    SpaceLocation location;
    location.spaceId = spaceId;
    location.position = mapToSpace(point, spaceId);
    return location;
}

SpaceLocation GeometryCache::relocate(const SpaceLocation& source, std::uint32_t targetSpaceId)
{
    // Returning the source untouched also spares it the rounding of a trip to the plan and back.
    if (targetSpaceId == source.spaceId)
        return source;
    return toSpaceLocation(mapToPlan(source), targetSpaceId);
}

QPolygonF GeometryCache::spaceOutline(std::uint32_t spaceId)
{
    const auto space = Archive::findCommittedObject<Space>(spaceId);
    if (!space)
        return {};
    return transform(spaceId).map(TarnelOperations::spacePolygon(*space));
}

// Adds up the positions from the space outwards. A space at (2, 3) inside one at (10, 0) that lies
// in the top space gives a shift of (12, 3), so its own point (1, 1) lands on (13, 4).
QTransform GeometryCache::computeTransform(std::uint32_t spaceId)
{
    QTransform result;
    std::uint32_t id = spaceId;
    // The loop ends on reaching the top space, before its position could be added.
    for (int steps = 0; id != Space::TopLevelSpaceId && steps < SpaceCapacity; ++steps) {
        const auto space = Archive::findObject<Space>(Archive::ObjectId(id), 0);
        // A parent that cannot be found ends the walk, and the offsets gathered so far stand.
        if (!space)
            break;
        const QPointF& position = space->getLocation().position;
        result.translate(position.x(), position.y());
        id = space->getLocation().spaceId;
    }
    return result;
}

// The spaces below have to go too, because the moved space's position is part of their sums.
// Erasing an id that was never cached does nothing, and dropped entries are computed again on the
// next transform().
void GeometryCache::invalidate(const Pellin::Bitvector& spaces)
{
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        m_transforms.erase(std::uint32_t(id));
        const auto below = UsageTracker::getSubSpaces(std::uint32_t(id), UsageTracker::SubSpaceMode::Descendants);
        for (auto sub = below.find_first(); sub != Pellin::Bitvector::npos; sub = below.find_next(sub))
            m_transforms.erase(std::uint32_t(sub));
    }
}

void GeometryCache::onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes)
{
    Pellin::Bitvector moved(SpaceCapacity);
    for (const auto& [before, after] : changes.modified) {
        // An edit that touches neither the position nor the parent leaves the transforms valid, so
        // the cached entries are kept.
        if (samePosition(before->getLocation().position, after->getLocation().position)
            && before->getLocation().spaceId == after->getLocation().spaceId)
            continue;
        const auto id = std::uint32_t(after->getObjectId());
        // The set has room for ids 0 to 29 only; a higher id is erased from the map directly
        // instead of being set out of range.
        if (id < moved.size())
            moved.set(id);
        else
            m_transforms.erase(id);
    }
    if (moved.any())
        invalidate(moved);
    for (const auto& space : changes.removed)
        m_transforms.erase(std::uint32_t(space->getObjectId()));
}

QPointF GeometryCache::mapToSpace(const QPointF& planPoint, std::uint32_t spaceId)
{
    // Plan coordinates need no inverse, and asking for a transform here would add a map entry for
    // an id that is no space.
    if (spaceId == Archive::INVALID_OBJECT)
        return planPoint;
    return transform(spaceId).inverted().map(planPoint);
}

bool GeometryCache::holds(std::uint32_t spaceId, const std::vector<QPointF>& points, ContainerMode mode)
{
    const auto space = Archive::findCommittedObject<Space>(spaceId);
    // A missing space holds nothing, even in the All mode with no points.
    if (!space)
        return false;
    // One inverse and one outline test per space, not per point.
    const QTransform toSpace = transform(spaceId).inverted();
    const TarnelOperations::PointPredicate contains =
        TarnelOperations::pointInShapePredicate(TarnelOperations::spacePolygon(*space));
    // The polygon is in the space's own coordinates, so the plan point is brought there before the
    // test.
    auto inside = [&](const QPointF& point) { return contains(toSpace.map(point)); };
    return mode == ContainerMode::All ? std::all_of(points.begin(), points.end(), inside)
                                      : std::any_of(points.begin(), points.end(), inside);
}

// Walks depth first and adds to the result. A space that fails the test ends its branch, so the
// spaces inside it are not tested at all.
void GeometryCache::collectContaining(std::uint32_t spaceId, const std::vector<QPointF>& points, ContainerMode mode,
                                      Pellin::Bitvector& result)
{
    // A loaded project could hold a loop of parents: each space is visited once.
    if (spaceId >= result.size() || result.test(spaceId) || !holds(spaceId, points, mode))
        return;
    // Set before going down, so that a loop of parents leading back here meets the test above and
    // stops.
    result.set(spaceId);
    const UsageTracker::IdBits children = UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceMode::Children);
    for (auto child = children.find_first(); child != UsageTracker::IdBits::npos; child = children.find_next(child))
        collectContaining(std::uint32_t(child), points, mode, result);
}

// The set doubles as the walk's record of visited spaces. If space 0 itself fails the test, the
// result stays empty.
Pellin::Bitvector GeometryCache::getContainingSpaceIds(const std::vector<QPointF>& points, ContainerMode mode)
{
    Pellin::Bitvector result = UsageTracker::Lookup::arrayBits(Space::_getArrayId());
    collectContaining(0, points, mode, result);
    return result;
}

namespace {

// These two overloads give the templates below one name for getters that differ between the two
// types.
const SpaceLocation& locationOf(const FixtureInstance& instance)
{
    return instance.getLocation();
}

const SpaceLocation& locationOf(const Station& station)
{
    return station.getSpaceLocation();
}

} // namespace

// Collects the plan positions first and then sorts them, because std::unique removes only
// neighbouring repeats.
template <class T>
std::vector<QPointF> GeometryCache::planPositions(const Pellin::Bitvector& ids)
{
    std::vector<QPointF> points;
    points.reserve(ids.count());
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        const auto object = Archive::findCommittedObject<T>(std::uint32_t(id));
        if (!object)
            continue;
        const SpaceLocation& location = locationOf(*object);
        points.push_back(location.spaceId == Archive::INVALID_OBJECT
                             ? location.position
                             : transform(location.spaceId).map(location.position));
    }
    // Compares exactly, not within samePosition()'s tolerance, so that sorting and removing
    // repeats agree on what is equal. The points (5, 1), (0, 2), (5, 1) become (5, 1), (0, 2).
    auto byRow = [](const QPointF& a, const QPointF& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); };
    std::sort(points.begin(), points.end(), byRow);
    points.erase(std::unique(points.begin(), points.end(),
                             [&](const QPointF& a, const QPointF& b) { return !byRow(a, b) && !byRow(b, a); }),
                 points.end());
    return points;
}

std::vector<QPointF> GeometryCache::fixtureInstancePositions(const Pellin::Bitvector& instances)
{
    return planPositions<FixtureInstance>(instances);
}

std::vector<QPointF> GeometryCache::stationPositions(const Pellin::Bitvector& stations)
{
    return planPositions<Station>(stations);
}

Pellin::Bitvector GeometryCache::getSpacesContainingAll(std::uint32_t kind, const Pellin::Bitvector& ids)
{
    std::vector<QPointF> points;
    if (kind == FixtureInstance::_getArrayId())
        points = fixtureInstancePositions(ids);
    else if (kind == Station::_getArrayId())
        points = stationPositions(ids);
    // With no points, because the kind is another one or the objects are gone, the All mode passes
    // for each existing space the walk reaches from space 0.
    return getContainingSpaceIds(points, ContainerMode::All);
}

// Reads the objects and returns the moves without applying them. An object at (1, 1) in a space
// shifted by (10, 0) stands at (11, 1) on the plan; for a target shifted by (4, 4) its new
// position is (7, -3).
template <class T>
std::vector<GeometryCache::Relocation> GeometryCache::relocations(const Pellin::Bitvector& ids,
                                                                  std::uint32_t targetSpaceId)
{
    std::vector<Relocation> result;
    result.reserve(ids.count());
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
        const auto object = Archive::findCommittedObject<T>(std::uint32_t(id));
        // Objects already in the target are left out, so each entry stands for a real change of
        // space.
        if (!object || locationOf(*object).spaceId == targetSpaceId)
            continue;
        const SpaceLocation target = relocate(locationOf(*object), targetSpaceId);
        result.push_back(Relocation{std::uint32_t(id), targetSpaceId, target.position});
    }
    return result;
}

std::vector<GeometryCache::Relocation> GeometryCache::fixtureInstanceRelocations(const Pellin::Bitvector& instances,
                                                                                 std::uint32_t targetSpaceId)
{
    return relocations<FixtureInstance>(instances, targetSpaceId);
}

std::vector<GeometryCache::Relocation> GeometryCache::stationRelocations(const Pellin::Bitvector& stations,
                                                                         std::uint32_t targetSpaceId)
{
    return relocations<Station>(stations, targetSpaceId);
}
