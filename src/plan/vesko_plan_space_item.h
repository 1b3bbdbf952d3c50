#pragma once

// The item of a space on the plan: its outline at its position inside the
// space that holds it (the item of that space is its parent item), filled
// with a light tint of its colour and outlined in it. The space tree of the plan is the tree of
// these items under the item of space 0. While the space editor runs, a
// selected item offers its edges for new vertices.

#include "plan/abstract_plan_item_callback.h"
#include "plan/space_edit_handle.h"

#include <QColor>
#include <QGraphicsPathItem>
#include <QPolygonF>

class Space;

class VeskoPlanSpaceItem : public QGraphicsPathItem, public SpaceEditHandle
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
    // The outline in the space's coordinates, as last taken.
    const QPolygonF& outline() const { return m_outline; }

    // SpaceEditHandle: a selected space other than the project space offers
    // its edges.
    int editedSpaceId() const override { return m_spaceId; }
    EdgeHit edgeHit(const QPointF& spacePoint, double viewScale) const override;

private:
    AbstractPlanItemCallback<VeskoPlanSpaceItem>* m_callback;
    int m_spaceId = -1;
    QPolygonF m_outline;
};
