#pragma once

// The circle on one corner of a space while spaces are edited. Dropped onto
// a neighbouring corner it removes its own corner (when the outline keeps at
// least three); otherwise it moves the corner.

#include "plan/anti_aliased_graphics_item.h"
#include "plan/vesko_plan_space_edit_handle.h"

#include <QGraphicsEllipseItem>

class VertexHandle : public VeskoPlanSpaceEditHandle, public AntiAliasedGraphicsItem<QGraphicsEllipseItem>
{
public:
    VertexHandle(int index, EditedSpaceOutline& spaceItem);

    int type() const override { return HandleType; }
    void updatePosition() override;
    QGraphicsItem* graphicsItem() override { return this; }
    bool drag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double scale) override;
    QString undoText() const override;
    bool removesOnRelease() const { return m_removeOnRelease; }

private:
    // Whether the target may stand where it is; snaps it onto a neighbour
    // when merging is allowed and it comes close.
    bool checkMerge(const QPolygonF& outline, QPointF& target, double scale);

    bool m_removeOnRelease = false;
};
