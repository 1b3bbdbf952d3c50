#pragma once

// A node of the effect-order overlay: the larger circle at the centre of an
// order step, or the small marker on a fixture taking part. Its size is in
// screen pixels at every zoom.

#include "plan/anti_aliased_graphics_item.h"

#include <QGraphicsEllipseItem>

class FixtureOrderNodeItem : public AntiAliasedGraphicsItem<QGraphicsEllipseItem>
{
public:
    enum Style : int { StepNode = 0, FixtureMarker = 1 };

    explicit FixtureOrderNodeItem(QGraphicsItem* parent = nullptr);
    // Other values change nothing.
    void setStyle(int style);
};
