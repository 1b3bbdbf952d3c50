/*
 * Gives a handle its pen, its brush and a square centred on the item's origin, so that setting its
 * position puts the middle of the handle on that point.
 */
#include "plan/configure_edit_handle_item.h"

#include "pellin_core/gui/interface_scale.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QPen>

void configureEditHandleItem(QAbstractGraphicsShapeItem* item)
{
    const double r = Pellin::dpiScaled(6);
    QPen pen(Qt::black, Pellin::dpiScaled(1), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    item->setPen(pen);
    item->setBrush(Qt::white);
    const QRectF square(-r, -r, 2 * r, 2 * r);
    if (auto* vertex = dynamic_cast<QGraphicsEllipseItem*>(item))
        vertex->setRect(square);
    else if (auto* edge = dynamic_cast<QGraphicsRectItem*>(item))
        edge->setRect(square);
    // Makes r count in view pixels, not in units of the plan.
    item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
}
