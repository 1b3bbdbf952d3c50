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
#include "plan/fixture_order_items.h"
#include "plan/geometry/geometry_cache.h"

#include <map>
#include <vector>

namespace {

int idOf(const Archive::ObjectBase& object)
{
    return int(object.getObjectId());
}

// What an instance's item draws of it: where it stands, how it is turned,
// its size and its shape. An edit of anything else leaves the item as it is.
bool placementDiffers(const FixtureInstance& before, const FixtureInstance& after)
{
    return before.getLocation() != after.getLocation() || before.getAngle() != after.getAngle()
           || before.getWidth() != after.getWidth() || before.getHeight() != after.getHeight()
           || before.getPlanShape() != after.getPlanShape();
}

} // namespace

void VeskoPlanScene::loadLayout()
{
    ++m_contentsGeneration;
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
    // A gesture the closing interrupted (its release never came) ends here,
    // so that no band stays on the plan and the next project starts idle.
    PlanScene::cancelInteraction(false);
    ++m_contentsGeneration;
    cancelMove();
    cancelInteraction();
    m_movingScene = nullptr;
    m_movingStation = nullptr;
    // The overlay points at fixture items: it goes before them.
    if (m_orderItems)
        m_orderItems->clear();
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
    // Only the model and the elements shape an item's renderer; the name and
    // number are its tooltip, named again when a tip is asked for. Other
    // fixture settings leave the plan as it is.
    Pellin::Bitvector rebuild;
    Pellin::Bitvector retitle;
    for (const auto& [old, now] : changes.modified) {
        if (old->getModelId() != now->getModelId() || old->getElementIds() != now->getElementIds())
            Pellin::safeBitvectorSet(rebuild, std::uint32_t(idOf(*now)), true);
        else if (old->getUserName() != now->getUserName() || old->getUserNumber() != now->getUserNumber())
            Pellin::safeBitvectorSet(retitle, std::uint32_t(idOf(*now)), true);
    }
    if (rebuild.none() && retitle.none())
        return;
    // One walk over the items finds the instances that place these fixtures.
    for (const auto& [id, item] : m_fixtures.entries()) {
        if (!item || item->fixtureId() < 0)
            continue;
        const auto fixture = std::uint32_t(item->fixtureId());
        if (Pellin::safeBitvectorTest(rebuild, fixture)) {
            if (const Archive::ConstObjectPtr<FixtureInstance> instance(std::uint32_t(id), 0); instance)
                item->setFixtureInstance(*instance);
        } else if (Pellin::safeBitvectorTest(retitle, fixture)) {
            item->toolTipChanged();
        }
    }
}

void VeskoPlanScene::fixtureInstancesChanged(const Archive::ArrayChange<FixtureInstance>& changes)
{
    if (!changes.added.empty() || !changes.removed.empty())
        ++m_contentsGeneration;
    for (const auto& added : changes.added)
        addItem(m_fixtures.createItem(*added));
    for (const auto& removed : changes.removed) {
        dropMoving(4, idOf(*removed));
        m_fixtures.removeItem(idOf(*removed));
    }
    for (const auto& [old, now] : changes.modified) {
        if (old->getFixtureId() == now->getFixtureId() && !placementDiffers(*old, *now))
            continue;
        VeskoPlanFixtureItem* item = m_fixtures.item(idOf(*now));
        if (!item)
            continue;
        if (old->getFixtureId() == now->getFixtureId()) {
            item->updateFixtureInstance(*now);
        } else {
            item->setFixtureInstance(*now);
            m_fixtures.applyPatch(*item);
        }
    }
    m_fixtures.applyHighlightToAllItems();
}

void VeskoPlanScene::dropMoving(int arrayId, int id)
{
    // A removed object leaves the band's sets; a click on it is forgotten.
    if (m_selectionHandler && id >= 0) {
        m_selectionHandler->objectRemoved(std::uint32_t(arrayId), std::uint32_t(id));
        if (arrayId == 4)
            m_selectionHandler->cancelPendingSelection();
    }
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
    if (!changes.added.empty() || !changes.removed.empty())
        ++m_contentsGeneration;
    // A handle dragged now may go with its outline's rebuild: the drag ends.
    if (m_activeHandle) {
        m_activeHandle = nullptr;
        if (getInteractionState() == HandlePressed)
            setInteractionState(Idle);
    }
    for (const auto& added : changes.added) {
        VeskoPlanSpaceItem* item = m_spaces.createItem(*added);
        if (idOf(*added) == 0)
            addItem(item);
        else
            m_spaces.setParentSpace(item, int(added->getLocation().spaceId));
    }
    for (const auto& [old, now] : changes.modified)
        spaceModified(*old, *now);
    if (m_spaceEditing && !changes.added.empty())
        setSpaceEditing(true);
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
        if (m_services.shared.geometry && placed)
            m_services.shared.geometry->invalidate(one);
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
    ++m_contentsGeneration;
}

PlanCanvas::Contents VeskoPlanScene::contents() const
{
    Contents held;
    held.spaces.reserve(m_spaces.entries().size());
    for (const auto& [id, item] : m_spaces.entries())
        if (item)
            held.spaces.push_back(id);
    held.fixtureInstances.reserve(m_fixtures.entries().size());
    for (const auto& [id, item] : m_fixtures.entries())
        if (item)
            held.fixtureInstances.push_back(id);
    return held;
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
