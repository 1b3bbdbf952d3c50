#include "plan/vesko_plan_space_item.h"

#include "archive/typed_access.h"
#include "model/core/space.h"

#include <QPainterPath>
#include <QPen>

VeskoPlanSpaceItem::VeskoPlanSpaceItem(AbstractPlanItemCallback<VeskoPlanSpaceItem>* callback, QGraphicsItem* parent)
    : QGraphicsPathItem(parent), m_callback(callback)
{
    setZValue(0);
    setFlag(QGraphicsItem::ItemIsSelectable);
    QPen pen(Qt::black, 0);
    pen.setCosmetic(true);
    setPen(pen);
}

VeskoPlanSpaceItem::~VeskoPlanSpaceItem()
{
    m_callback->itemDestroyed(this);
}

void VeskoPlanSpaceItem::update(const Space& space)
{
    m_spaceId = int(space.getObjectId());
    QPainterPath path;
    const std::vector<QPointF>& outline = space.getOutline();
    if (!outline.empty()) {
        path.addPolygon(QPolygonF(QList<QPointF>(outline.begin(), outline.end())));
        path.closeSubpath();
    }
    setPath(path);
    // The top space is the plan itself: its position is never applied.
    setPos(m_spaceId == 0 ? QPointF() : space.getLocation().position);
    const std::uint32_t rgba = space.getColour();
    QColor fill = rgba ? QColor::fromRgba(rgba) : QColor(Qt::transparent);
    if (rgba)
        fill.setAlphaF(0.08f);
    setBrush(fill);
}

void VeskoPlanSpaceItem::updatePosition()
{
    if (m_spaceId <= 0)
        return;
    if (const Archive::ConstObjectPtr<Space> space(std::uint32_t(m_spaceId), 0); space)
        setPos(space->getLocation().position);
}
