/*
 * Finds the canvas behind a graphics scene and gives the helpers that plan items share. The
 * position helpers go through the scene to the canvas's own mapping, and the view helpers work
 * from the widget that delivered a mouse event.
 */
#include "plan/plan_canvas.h"

#include "model/core/space_location.h"
#include "pellin_core/gui/interface_scale.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPen>
#include <QWidget>

PlanCanvas* PlanCanvas::of(QGraphicsScene* scene)
{
    return dynamic_cast<PlanCanvas*>(scene);
}

const PlanCanvas* PlanCanvas::of(const QGraphicsScene* scene)
{
    return dynamic_cast<const PlanCanvas*>(scene);
}

QPointF PlanCanvas::planPositionOf(const QGraphicsItem& item, const SpaceLocation& location)
{
    return planPositionIn(item.scene(), location);
}

QPointF PlanCanvas::planPositionIn(const QGraphicsScene* scene, const SpaceLocation& location)
{
    // A null scene casts to null too, so an item in no scene takes the fallback.
    const PlanCanvas* canvas = of(scene);
    return canvas ? canvas->planPosition(location) : location.position;
}

QTransform PlanCanvas::viewTransform(QGraphicsSceneMouseEvent* event)
{
    // The event's widget is the viewport; its parent is the view. Without either, the identity
    // gives a scale of 1.
    QWidget* viewport = event ? event->widget() : nullptr;
    auto* view = viewport ? qobject_cast<QGraphicsView*>(viewport->parentWidget()) : nullptr;
    return view ? view->viewportTransform() : QTransform();
}

double PlanCanvas::viewScale(QGraphicsSceneMouseEvent* event)
{
    return viewTransform(event).m11();
}

void PlanCanvas::styleHandle(QGraphicsEllipseItem& handle)
{
    QPen pen(Qt::black, Pellin::dpiScaled(1));
    // Keeps the rim's width out of the view's zoom.
    pen.setCosmetic(true);
    handle.setPen(pen);
    handle.setBrush(Qt::white);
    const double radius = Pellin::dpiScaled(6);
    // Centred on the item's origin, so its position is the handle's middle.
    handle.setRect(QRectF(-radius, -radius, 2 * radius, 2 * radius));
    handle.setFlag(QGraphicsItem::ItemIgnoresTransformations);
}
