/*
 * Turns requested coordinates into the positions that instances may really take, and notes which
 * spaces are touched. Each request is checked against the outline of the instance's space before
 * it enters the map.
 */
#include "commands/position_change_set.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "operations/space_geometry.h"

#include <algorithm>

PositionChangeSet::PositionChangeSet() : m_spaces(UsageTracker::Lookup::arrayBits(Space::_getArrayId())) {}

void PositionChangeSet::record(std::uint32_t instanceId, double x, bool xGiven, double y, bool yGiven)
{
    const auto instance = Archive::findCommittedObject<FixtureInstance>(instanceId);
    if (!instance)
        return;
    const SpaceLocation& location = instance->getLocation();
    const QPointF current = location.position;
    // An axis that is not given keeps its present value: from (10, 20) with only x = 15, the
    // wanted point is (15, 20).
    const QPointF wanted(xGiven ? x : current.x(), yGiven ? y : current.y());
    const QPointF allowed = TarnelOperations::constrainPointMove(location.spaceId, current, wanted - current,
                                                                 [](const QPointF& delta) { return delta; });
    // Noted before the test for no movement, so a move blocked entirely is still reported although
    // it is not recorded.
    if (allowed != wanted - current)
        m_stopped = true;
    if (allowed.x() == 0 && allowed.y() == 0)
        return;
    m_positions[instanceId] = current + allowed;
    Pellin::safeBitvectorSet(m_spaces, location.spaceId, false);
}

bool PositionChangeSet::sameInstances(const PositionChangeSet& other) const
{
    // Comparing sizes first keeps the walk inside the other map. Both maps are in id order, so
    // equal sets line up pair by pair.
    return m_positions.size() == other.m_positions.size()
           && std::equal(m_positions.begin(), m_positions.end(), other.m_positions.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}
