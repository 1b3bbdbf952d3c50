// Filling the plan from the open project and keeping it in step with every
// committed edit.

#include "plan/vesko_plan_scene.h"

#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "pellin_widgets/layer_compositor.h"
#include "plan/geometry/geometry_cache.h"

#include <map>
#include <vector>

namespace {

constexpr std::size_t InstanceCapacity = 4000;

int idOf(const Archive::ObjectBase& object)
{
    return int(object.getObjectId());
}

} // namespace

void VeskoPlanScene::loadLayout()
{
    if (const Archive::ConstObjectPtr<Layout> layout(0, 0); layout)
        applyLayout(nullptr, *layout);
    if (const Archive::ConstObjectPtr<Space> root(Space::TopLevelSpaceId, 0); root) {
        VeskoPlanSpaceItem* rootItem = m_spaces.createItem(*root);
        addItem(rootItem);
        addSubspaces(rootItem);
    }
    auto instances = Archive::ObjectIterator<FixtureInstance>::begin(0);
    while (instances.next())
        m_fixtures.createItem(*instances.get());
    for (const auto& entry : m_fixtures.entries())
        addItem(entry.second);
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    while (scenes.next())
        m_scenes.createItem(*scenes.get());
    for (const auto& entry : m_scenes.entries())
        addItem(entry.second);
    auto stations = Archive::ObjectIterator<Station>::begin(0);
    while (stations.next())
        m_stations.createItem(*stations.get());
    for (const auto& entry : m_stations.entries())
        addItem(entry.second);
    m_fixtures.applyHighlightToAllItems();
}

void VeskoPlanScene::addSubspaces(const VeskoPlanSpaceItem* root)
{
    // Children by parent, in ascending ids; the tree is built depth first.
    std::map<int, std::vector<Archive::ConstObjectPtr<Space>>> children;
    auto spaces = Archive::ObjectIterator<Space>::begin(0);
    while (spaces.next()) {
        const Archive::ConstObjectPtr<Space>& space = spaces.get();
        if (space->getObjectId() != Space::TopLevelSpaceId && space->getLocation().spaceId <= 0x7FFFFFFFu)
            children[int(space->getLocation().spaceId)].push_back(space);
    }
    std::vector<const VeskoPlanSpaceItem*> stack{root};
    // The space array holds at most a few dozen spaces; a stored cycle
    // never reaches the root and is not drawn.
    while (!stack.empty()) {
        const VeskoPlanSpaceItem* parent = stack.back();
        stack.pop_back();
        const auto found = children.find(parent->spaceId());
        if (found == children.end())
            continue;
        for (auto child = found->second.rbegin(); child != found->second.rend(); ++child) {
            if (m_spaces.item(idOf(**child)))
                continue;
            VeskoPlanSpaceItem* item = m_spaces.createItem(**child, const_cast<VeskoPlanSpaceItem*>(parent));
            stack.push_back(item);
        }
        children.erase(found);
    }
}

void VeskoPlanScene::clear()
{
    m_movingScene = nullptr;
    m_movingStation = nullptr;
    m_fixtures.clear();
    m_scenes.clear();
    m_stations.clear();
    m_spaces.clear();
    if (m_compositor)
        m_compositor->clearLayers();
    m_backgroundLayers.forget();
    setSceneRect(QRectF(0, 0, 0, 0));
}

void VeskoPlanScene::fixturesChanged(const Archive::ArrayChange<Fixture>& changes)
{
    if (changes.modified.empty())
        return;
    Pellin::Bitvector instances(InstanceCapacity);
    for (const auto& [old, now] : changes.modified) {
        // The instances that place the fixture, found through their items.
        for (const auto& [id, item] : m_fixtures.entries())
            if (item && item->fixtureId() == idOf(*now))
                Pellin::safeBitvectorSet(instances, std::uint32_t(id), false);
    }
    for (auto id = instances.find_first(); id != Pellin::Bitvector::npos; id = instances.find_next(id)) {
        VeskoPlanFixtureItem* item = m_fixtures.item(int(id));
        const Archive::ConstObjectPtr<FixtureInstance> instance(std::uint32_t(id), 0);
        if (item && instance)
            item->setFixtureInstance(*instance); // the model or its elements may have changed
    }
}

void VeskoPlanScene::fixtureInstancesChanged(const Archive::ArrayChange<FixtureInstance>& changes)
{
    for (const auto& added : changes.added)
        addItem(m_fixtures.createItem(*added));
    for (const auto& removed : changes.removed)
        m_fixtures.removeItem(idOf(*removed));
    for (const auto& [old, now] : changes.modified) {
        VeskoPlanFixtureItem* item = m_fixtures.item(idOf(*now));
        if (!item)
            continue;
        if (old->getFixtureId() == now->getFixtureId())
            item->updateFixtureInstance(*now);
        else
            item->setFixtureInstance(*now);
    }
    m_fixtures.applyHighlightToAllItems();
}

void VeskoPlanScene::dropMoving(int arrayId, int id)
{
    if (arrayId == 48 && m_movingScene && m_movingScene->sceneId() == id)
        cancelInteraction();
    if (arrayId == 50 && m_movingStation && m_movingStation->storeKey() == id)
        cancelInteraction();
}

void VeskoPlanScene::scenesChanged(const Archive::ArrayChange<Scene>& changes)
{
    for (const auto& added : changes.added)
        if (VeskoPlanSceneItem* item = m_scenes.createItem(*added))
            addItem(item);
    for (const auto& removed : changes.removed) {
        dropMoving(48, idOf(*removed));
        if (m_movingScene && m_movingScene->sceneId() == idOf(*removed))
            m_movingScene = nullptr;
        m_scenes.removeItem(idOf(*removed));
    }
    for (const auto& [old, now] : changes.modified)
        if (VeskoPlanSceneItem* item = m_scenes.item(idOf(*now)))
            item->update(*now);
}

void VeskoPlanScene::stationsChanged(const Archive::ArrayChange<Station>& changes)
{
    for (const auto& added : changes.added)
        addItem(m_stations.createItem(*added));
    for (const auto& removed : changes.removed) {
        dropMoving(50, idOf(*removed));
        if (m_movingStation && m_movingStation->storeKey() == idOf(*removed))
            m_movingStation = nullptr;
        m_stations.removeItem(idOf(*removed));
    }
    for (const auto& [old, now] : changes.modified)
        if (VeskoPlanStationItem* item = m_stations.item(idOf(*now)))
            item->update(*now);
}

void VeskoPlanScene::spacesChanged(const Archive::ArrayChange<Space>& changes)
{
    for (const auto& added : changes.added) {
        VeskoPlanSpaceItem* item = m_spaces.createItem(*added);
        if (idOf(*added) == 0)
            addItem(item);
        else
            m_spaces.setParentSpace(item, int(added->getLocation().spaceId));
    }
    for (const auto& [old, now] : changes.modified)
        spaceModified(*old, *now);
    std::vector<int> removed;
    removed.reserve(changes.removed.size());
    for (const auto& space : changes.removed)
        removed.push_back(space ? idOf(*space) : -1);
    m_spaces.queueRemovals(removed);
}

void VeskoPlanScene::spaceModified(const Space& old, const Space& now)
{
    VeskoPlanSpaceItem* item = m_spaces.item(idOf(now));
    if (!item)
        return;
    if (old.getLocation().spaceId != now.getLocation().spaceId && idOf(now) != 0)
        m_spaces.setParentSpace(item, int(now.getLocation().spaceId));
    item->update(now);
    const bool moved = old.getLocation().spaceId != now.getLocation().spaceId
        || old.getLocation().position != now.getLocation().position || old.getOutline() != now.getOutline();
    if (moved) {
        Pellin::Bitvector one(32);
        Pellin::safeBitvectorSet(one, std::uint32_t(idOf(now)), true);
        // Items of the space and the spaces below read fresh transforms; only
        // a new place drops transforms, those of other spaces stay.
        const bool placed = old.getLocation().spaceId != now.getLocation().spaceId
            || old.getLocation().position != now.getLocation().position;
        if (m_context.geometry && placed)
            m_context.geometry->invalidate(one);
        updateItemPositions(one);
    }
    if (old.getColour() != now.getColour())
        applySpaceColour(now);
}

void VeskoPlanScene::applySpaceColour(const Space& space)
{
    Pellin::Bitvector one(32);
    Pellin::safeBitvectorSet(one, std::uint32_t(idOf(space)), true);
    for (AbstractVeskoPlanItem* item : itemsInSpaces(one)) {
        // Items of a sub-space keep their own space's colour.
        const Archive::ConstObjectPtr<Space> own(std::uint32_t(item->spaceId()), 0);
        item->setSpaceColour(own ? own->getColour() : 0);
    }
}

void VeskoPlanScene::editFinished()
{
    m_spaces.resolvePendingParents();
    m_spaces.flushRemovals();
}

void VeskoPlanScene::updateItemsInSpaces(const Pellin::Bitvector& spaces)
{
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id))
        if (VeskoPlanSpaceItem* item = m_spaces.item(int(id)))
            item->updatePosition();
    updateItemPositions(spaces);
}

void VeskoPlanScene::updateItemPositions(const Pellin::Bitvector& spaces)
{
    for (AbstractVeskoPlanItem* item : itemsInSpaces(spaces))
        item->updatePosition();
}
