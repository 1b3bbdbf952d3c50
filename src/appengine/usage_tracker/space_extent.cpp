/*
 * Builds the bounding box of a space's direct content. The constructor does all the work: it takes
 * sets of ids from the usage index, loads the objects and passes their points to add(), which
 * widens four running limits. Nothing changes the limits afterwards, so empty() and toRect() only
 * read them.
 */
#include "appengine/usage_tracker/space_extent.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "model/core/space.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"

#include <algorithm>

namespace {

// T selects the archive array, so ids must hold ids of that same array. An id that yields no
// object is skipped, because visit needs a reference.
template <class T, class Visit>
void forEachCommitted(const UsageRecords::IdBits& ids, Visit&& visit)
{
    for (std::size_t id = ids.find_first(); id != UsageRecords::IdBits::npos; id = ids.find_next(id)) {
        const Archive::ConstObjectPtr<T> object(Archive::get(T::_getArrayId(), static_cast<Archive::ObjectId>(id)));
        if (object)
            visit(*object);
    }
}

} // namespace

SpaceExtent::SpaceExtent(std::uint32_t space)
{
    forEachCommitted<Space>(UsageTracker::getSubSpaces(space, UsageTracker::SubSpaceMode::Children),
                            [&](const Space& child) {
                                const QPointF origin = child.getLocation().position;
                                // Outline vertices are relative to the child's location: vertex
                                // (1, 2) of a child at (10, 20) counts as (11, 22).
                                for (const QPointF& vertex : child.getOutline())
                                    add(vertex + origin);
                            });
    forEachCommitted<FixtureInstance>(UsageTracker::getSpaceFixtureBits(space), [&](const FixtureInstance& instance) {
        add(instance.getLocation().position);
    });
    forEachCommitted<Scene>(UsageTracker::getSpaceSceneBits(space), [&](const Scene& scene) {
        if (scene.getType() != Scene::Off)
            add(scene.getLocation().position);
    });
    forEachCommitted<Station>(UsageTracker::getSpaceStationBits(space),
                              [&](const Station& station) { add(station.getSpaceLocation().position); });
}

bool SpaceExtent::empty() const
{
    return m_minX == std::numeric_limits<double>::max();
}

QRectF SpaceExtent::toRect() const
{
    // The untouched starting limits would give a negative infinite size. Points (2, 3) and (5, 1)
    // give x 2, y 1, width 3, height 2.
    if (empty())
        return QRectF(0, 0, 0, 0);
    return QRectF(m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY);
}

void SpaceExtent::add(const QPointF& point)
{
    m_minX = std::min(m_minX, point.x());
    m_maxX = std::max(m_maxX, point.x());
    m_minY = std::min(m_minY, point.y());
    m_maxY = std::max(m_maxY, point.y());
}
