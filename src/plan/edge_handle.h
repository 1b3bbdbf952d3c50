#pragma once

// The square on one side of a space while spaces are edited: dragging it
// moves the whole side along its normal, snapped for sides that run along
// an axis.

#include "plan/anti_aliased_graphics_item.h"
#include "plan/vesko_plan_space_edit_handle.h"

#include <QGraphicsRectItem>

class EdgeHandle : public VeskoPlanSpaceEditHandle, public AntiAliasedGraphicsItem<QGraphicsRectItem>
{
public:
    EdgeHandle(int index, EditedSpaceOutline& spaceItem);

    int type() const override { return HandleType; }
    void updatePosition() override;
    QGraphicsItem* graphicsItem() override { return this; }
    bool drag(const QPointF& offset, Qt::KeyboardModifiers modifiers, double scale) override;
    QString undoText() const override;
};
