/*
 * Collects sampler items for a group or a space from the committed project and the usage tracker's
 * indexes. Both paths walk a bit set in ascending id order and share one helper that fills an
 * item, but the group path walks fixtures and the space path walks instances. Objects that can no
 * longer be found are skipped, so a result may be shorter than its bit set.
 */
#include "appengine/usage_tracker/fixture_sampler_items.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/core/space_ancestor_iterator.h"
#include "model/programming/database_group_context.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds an extent up to whole elements within 1 to 65535: 0.4 gives 1, 2.3 gives 3 and 70000
// gives 65535.
std::uint16_t gridCount(double extent)
{
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(extent >= 1.0))
        return 1;
    // The limit is applied before the cast, because converting a double too large for the target
    // type is undefined.
    return static_cast<std::uint16_t>(std::min(std::ceil(extent), 65535.0));
}

// False when the instance's fixture is gone.
bool makeItem(const FixtureInstance& instance, QPointF position, FixtureSamplerItem& item)
{
    const auto fixture = Archive::findCommittedObject<Fixture>(instance.getFixtureId());
    if (!fixture)
        return false;
    item.fixtureId = instance.getFixtureId();
    item.position = position;
    item.rotation = instance.getAngle();
    item.spacingX = instance.getWidth();
    item.spacingY = instance.getHeight();
    // Without its model the fixture still yields an item, with the default grid of 1 by 1.
    if (const auto model = Archive::findCommittedObject<FixtureModel>(fixture->getModelId())) {
        const auto [width, height] = model->getSpec().geometryExtent();
        item.columns = gridCount(width);
        item.rows = gridCount(height);
    }
    return true;
}

// The instance's position on the plan: its own plus that of every space it
// sits in (the walk ends at the top, bounded against cycles).
QPointF planPosition(const FixtureInstance& instance)
{
    // An instance at (10, 5) in a space at (100, 0) that lies in a space at (20, 30) ends at (130,
    // 35). Only positions are added; no rotation is applied.
    QPointF position = instance.getLocation().position;
    for (SpaceAncestorIterator it(instance.getLocation().spaceId); it != SpaceAncestorIterator::end(); ++it)
        position += it.space()->getLocation().position;
    return position;
}

} // namespace

std::vector<FixtureSamplerItem> samplerItemsOfGroup(std::uint32_t groupId)
{
    std::vector<FixtureSamplerItem> items;
    const auto group = Archive::findCommittedObject<Group>(groupId);
    if (!group)
        return items;
    Pellin::Bitvector fixtures = UsageTracker::Lookup::arrayBits(Fixture::_getArrayId());
    group->getFixtureIds(fixtures, DatabaseGroupContext());
    for (auto bit = fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = fixtures.find_next(bit)) {
        const UsageTracker::IdSet instances = UsageTracker::getInstancesOfFixture(static_cast<std::uint32_t>(bit));
        if (instances.empty())
            continue;
        // Only the first instance counts, so a fixture appears at most once. If that instance
        // cannot be found, the fixture is left out and no other instance is tried.
        const auto instance = Archive::findCommittedObject<FixtureInstance>(*instances.begin());
        FixtureSamplerItem item;
        if (instance && makeItem(*instance, planPosition(*instance), item))
            items.push_back(item);
    }
    return items;
}

std::vector<FixtureSamplerItem> samplerItemsOfSpace(std::uint32_t spaceId)
{
    std::vector<FixtureSamplerItem> items;
    // These bits are instance ids, so a fixture placed twice in the space yields two items, unlike
    // in a group.
    const Pellin::Bitvector instances = UsageTracker::getSpaceFixtureBits(spaceId);
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto instance = Archive::findCommittedObject<FixtureInstance>(static_cast<std::uint32_t>(bit));
        FixtureSamplerItem item;
        if (instance && makeItem(*instance, instance->getLocation().position, item))
            items.push_back(item);
    }
    return items;
}
