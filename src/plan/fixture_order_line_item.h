#pragma once

// A line of the effect-order overlay: a link from step to step (dotted
// across a gap in the numbering) or a spoke from a fixture to its step's
// node. Its width is in screen pixels at every zoom.

#include "plan/anti_aliased_graphics_item.h"

#include <QGraphicsLineItem>

class FixtureOrderLineItem : public AntiAliasedGraphicsItem<QGraphicsLineItem>
{
public:
    enum Style : int { Link = 0, GapLink = 1, Spoke = 2 };

    explicit FixtureOrderLineItem(QGraphicsItem* parent = nullptr);
    // Other values change nothing.
    void setStyle(int style);
};
