/*
 * Gives an overlay circle its colour, size and stacking; until setStyle() has run it has an empty
 * rectangle.
 */
#include "plan/fixture_order_node_item.h"

#include "plan/fixture_order_colour.h"

#include <QBrush>

FixtureOrderNodeItem::FixtureOrderNodeItem(QGraphicsItem* parent) : AntiAliasedGraphicsItem(parent)
{
    setBrush(QBrush(fixtureOrderColour()));
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
}

void FixtureOrderNodeItem::setStyle(int style)
{
    if (style == StepNode) {
        // Centred on the origin, so setPos() places the middle of the circle.
        setRect(-5, -5, 10, 10);
        setZValue(12.0);
    } else if (style == FixtureMarker) {
        setRect(-3, -3, 6, 6);
        setZValue(11.0);
    }
}

