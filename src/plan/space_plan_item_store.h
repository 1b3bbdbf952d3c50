#pragma once

// The plan items of spaces, by space id, linked into one tree under the item
// of space 0. Within one edit a space may arrive before the space that holds
// it, and a removed space may still hold a child the same edit moves away:
// links wait until the edit ends, and removals run after them.

#include "plan/plan_item_store.h"
#include "plan/vesko_plan_space_item.h"

#include <utility>
#include <vector>

class Space;

class SpacePlanItemStore : public PlanItemStore<Space, VeskoPlanSpaceItem>
{
public:
    VeskoPlanSpaceItem* createItem(const Space& space, QGraphicsItem* parent = nullptr);

    void setParentSpace(VeskoPlanSpaceItem* item, int parentId);
    void resolvePendingParents();
    // The active space is drawn highlighted: the old one's item loses it.
    void moveHighlight(int oldSpaceId, int newSpaceId);
    void queueRemovals(const std::vector<int>& ids);
    void flushRemovals();
    // Deletes the tree from its root, then every item that was never linked
    // into it (it would be lost otherwise).
    void clear() override;

    std::size_t pendingLinkCount() const { return m_pending.size(); }

private:
    std::vector<std::pair<VeskoPlanSpaceItem*, int>> m_pending;
    std::vector<int> m_removals;
};
