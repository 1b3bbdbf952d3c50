/*
 * Gives a line of the overlay its pen, in a width and pattern chosen by style.
 */
#include "plan/fixture_order_line_item.h"

#include "pellin_core/gui/interface_scale.h"
#include "plan/fixture_order_colour.h"

#include <QPen>

FixtureOrderLineItem::FixtureOrderLineItem(QGraphicsItem* parent) : AntiAliasedGraphicsItem(parent)
{
    // Below the markers at 11 and the step nodes at 12, so line ends disappear under the circles.
    setZValue(10.0);
}

void FixtureOrderLineItem::setStyle(int style)
{
    if (style != Link && style != GapLink && style != Spoke)
        return;
    QPen pen(fixtureOrderColour(), Pellin::dpiScaled(style == Spoke ? 2 : 4), style == GapLink ? Qt::DotLine : Qt::SolidLine,
             Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen ignores the view's scale, which keeps the width constant while zooming.
    pen.setCosmetic(true);
    setPen(pen);
}

