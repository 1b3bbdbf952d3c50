#include "plan/vesko_plan_station_item.h"

#include "appengine/services/touch_device_images.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/stations/station.h"
#include "plan/geometry/geometry_cache.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_canvas.h"
#include "plan/plan_item_callback.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QSvgRenderer>

VeskoPlanStationItem::VeskoPlanStationItem(AbstractPlanItemCallback<VeskoPlanStationItem>* callback,
                                           const PlanItemContext& context, QGraphicsItem* parent)
    : VeskoPlanItem(parent), m_callback(callback), m_context(context)
{
    setZValue(2.0);
}

VeskoPlanStationItem::VeskoPlanStationItem(const PlanItemContext& context, QGraphicsItem* parent)
    : VeskoPlanStationItem(&unownedPlanItemCallback<VeskoPlanStationItem>(), context, parent)
{
}

VeskoPlanStationItem::~VeskoPlanStationItem()
{
    m_callback->itemDestroyed(this);
}

void VeskoPlanStationItem::update(const Station& station)
{
    setHardwareType(station.getModel());
    m_stationId = int(station.getObjectId());
    const SpaceLocation& location = station.getSpaceLocation();
    m_spaceId = int(location.spaceId);
    // A dangling space id gives no tint.
    const Archive::ConstObjectPtr<Space> space(location.spaceId, 0);
    setSpaceColour(space ? space->getColour() : 0);
    setPos(m_context.geometry ? m_context.geometry->transform(location.spaceId).map(location.position) : location.position);
    setToolTip(Station::getDisplayName(station.getObjectId(), false));
}

void VeskoPlanStationItem::setHardwareType(const StationModel& model)
{
    m_hardwareType = model.hardwareType;
}

void VeskoPlanStationItem::updatePosition()
{
    if (m_stationId == -1)
        return;
    const Archive::ConstObjectPtr<Station> station(std::uint32_t(m_stationId), 0);
    if (!station)
        return;
    const SpaceLocation& location = station->getSpaceLocation();
    setPos(m_context.geometry ? m_context.geometry->transform(location.spaceId).map(location.position) : location.position);
}

bool VeskoPlanStationItem::isHovered() const
{
    return m_stationId != -1 && m_context.itemUnderMouse && m_context.itemUnderMouse->stationId() == m_stationId;
}

QRectF VeskoPlanStationItem::pictureRect(const QRectF& content) const
{
    QSvgRenderer* picture = m_context.stationImages ? m_context.stationImages->rendererFor(m_hardwareType) : nullptr;
    if (!picture || !picture->isValid())
        return QRectF();
    QSizeF size = picture->viewBoxF().size();
    if (size.isEmpty())
        return QRectF();
    size.scale(content.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), size);
    rect.moveCenter(content.center());
    return rect;
}

void VeskoPlanStationItem::paintContent(QPainter* painter, const QRectF& content)
{
    const QRectF rect = pictureRect(content);
    if (!rect.isEmpty())
        m_context.stationImages->rendererFor(m_hardwareType)->render(painter, rect);
}

void VeskoPlanStationItem::select()
{
    VeskoSelectionManager* selection = m_context.selection;
    if (selection && m_stationId != -1
        && !selection->isSelected(VeskoSelectionManager::Stations, std::uint32_t(m_stationId)))
        selection->selectStation(std::uint32_t(m_stationId), SelectionManager::ClearAndSelect);
}

void VeskoPlanStationItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    select();
    if (PlanCanvas* plan = PlanCanvas::of(scene()))
        plan->openContextMenu(VeskoSelectionManager::Stations, m_stationId, event->screenPos());
}
