#pragma once

// The item of a space on the plan: its outline at its position inside the
// space that holds it (the item of that space is its parent item), filled
// with a light tint of its colour. The space tree of the plan is the tree of
// these items under the item of space 0.

#include "plan/abstract_plan_item_callback.h"

#include <QColor>
#include <QGraphicsPathItem>

class Space;

class VeskoPlanSpaceItem : public QGraphicsPathItem
{
public:
    static constexpr int Type = QGraphicsItem::UserType + 1;

    VeskoPlanSpaceItem(AbstractPlanItemCallback<VeskoPlanSpaceItem>* callback, QGraphicsItem* parent = nullptr);
    ~VeskoPlanSpaceItem() override;

    int type() const override { return Type; }
    int storeKey() const { return m_spaceId; }
    int spaceId() const { return m_spaceId; }

    // Takes the space's outline, position and colour.
    void update(const Space& space);
    using QGraphicsItem::update;
    // Re-reads the position of the committed space.
    void updatePosition();

private:
    AbstractPlanItemCallback<VeskoPlanSpaceItem>* m_callback;
    int m_spaceId = -1;
};
