/*
 * Builds the tree of space items and keeps it consistent while an edit changes it. A link whose
 * parent has no item yet goes to a pending list, and removals gather in a queue;
 * resolvePendingParents must run before flushRemovals, so that a child moved elsewhere has left
 * its old parent before that parent is deleted.
 */
#include "plan/space_plan_item_store.h"

#include "model/core/space.h"

VeskoPlanSpaceItem* SpacePlanItemStore::createItem(const Space& space, QGraphicsItem* parent)
{
    auto* item = new VeskoPlanSpaceItem(callback(), parent);
    item->update(space);
    return enter(item->spaceId(), item);
}

void SpacePlanItemStore::setParentSpace(VeskoPlanSpaceItem* item, int parentId)
{
    if (VeskoPlanSpaceItem* parent = this->item(parentId)) {
        item->setParentItem(parent);
        return;
    }
    m_pending.emplace_back(item, parentId);
    item->setParentItem(nullptr);
}

void SpacePlanItemStore::resolvePendingParents()
{
    // The stored child pointer may be stale, so it is only compared with the map's entries until a
    // match is found.
    for (const auto& [child, parentId] : m_pending) {
        // A pending item removed meanwhile is no longer in the map.
        bool alive = false;
        for (const auto& entry : m_items)
            alive = alive || entry.second == child;
        if (alive)
            child->setParentItem(item(parentId));
    }
    m_pending.clear();
}

void SpacePlanItemStore::queueRemovals(const std::vector<int>& ids)
{
    m_removals.reserve(m_removals.size() + ids.size());
    m_removals.insert(m_removals.end(), ids.begin(), ids.end());
}

void SpacePlanItemStore::flushRemovals()
{
    for (const int id : m_removals)
        removeItem(id);
    m_removals.clear();
}

void SpacePlanItemStore::clear()
{
    m_pending.clear();
    m_removals.clear();
    if (VeskoPlanSpaceItem* root = item(0))
        delete root; // its descendants go with it, each nulling its entry
    for (auto& entry : m_items)
        delete entry.second;
    m_items.clear();
}

void SpacePlanItemStore::moveHighlight(int oldSpaceId, int newSpaceId)
{
    // Off comes before on, so equal ids leave the item highlighted.
    if (VeskoPlanSpaceItem* old = item(oldSpaceId))
        old->setHighlighted(false);
    if (VeskoPlanSpaceItem* now = item(newSpaceId))
        now->setHighlighted(true);
}
