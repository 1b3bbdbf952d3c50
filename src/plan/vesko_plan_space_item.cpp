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
    m_outline = QPolygonF(QList<QPointF>(outline.begin(), outline.end()));
    if (!outline.empty()) {
        path.addPolygon(m_outline);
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
    // The outline in the space's own colour tells neighbouring spaces apart.
    QPen outlinePen(rgba ? QColor::fromRgb(QColor::fromRgba(rgba).rgb()) : QColor(Qt::black), 0);
    outlinePen.setCosmetic(true);
    setPen(outlinePen);
}

void VeskoPlanSpaceItem::updatePosition()
{
    if (m_spaceId <= 0)
        return;
    if (const Archive::ConstObjectPtr<Space> space(std::uint32_t(m_spaceId), 0); space)
        setPos(space->getLocation().position);
}

SpaceEditHandle::EdgeHit VeskoPlanSpaceItem::edgeHit(const QPointF& spacePoint, double viewScale) const
{
    if (m_spaceId <= 0 || !isSelected())
        return {};
    return hitOutline(m_outline, spacePoint, viewScale);
}
