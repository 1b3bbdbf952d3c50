/*
 * Shows one station of the archive as a badge and connects it to the canvas it lies in. The
 * station id taken by update(const Station&) is what the later calls work from: they look the
 * station, the hover state or the selection up again with it, and -1 marks a badge that has taken
 * no station. Canvas services are found through scene() at each call and not kept, so without a
 * canvas the badge has no picture, is never hovered and selects nothing.
 */
#include "plan/vesko_plan_station_item.h"

#include "appengine/services/touch_device_images.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "model/stations/station.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_canvas.h"
#include "plan/plan_item_callback.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QSvgRenderer>

VeskoPlanStationItem::VeskoPlanStationItem(AbstractPlanItemCallback<VeskoPlanStationItem>* callback,
                                           QGraphicsItem* parent)
    : VeskoPlanItem(parent)
    , m_callback(callback)
{
    setZValue(2.0);
}

// A callback is passed here too, because the destructor calls m_callback without testing it.
VeskoPlanStationItem::VeskoPlanStationItem(QGraphicsItem* parent)
    : VeskoPlanStationItem(&unownedPlanItemCallback<VeskoPlanStationItem>(), parent)
{
}

VeskoPlanStationItem::~VeskoPlanStationItem()
{
    // Members are still intact in the destructor's body, so the callback can read storeKey().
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
    setPos(PlanCanvas::planPositionOf(*this, location));
    setToolTip(Station::getDisplayName(station.getObjectId(), false));
}

void VeskoPlanStationItem::setHardwareType(const StationModel& model)
{
    m_hardwareType = model.hardwareType;
}

void VeskoPlanStationItem::updatePosition()
{
    placeIn(scene());
}

// Renews the position alone; the space id and tint stay as update() left them. A badge without a
// station, or whose station has left the archive, stays where it is.
void VeskoPlanStationItem::placeIn(const QGraphicsScene* plan)
{
    if (m_stationId == -1)
        return;
    const Archive::ConstObjectPtr<Station> station(std::uint32_t(m_stationId), 0);
    if (!station)
        return;
    const SpaceLocation& location = station->getSpaceLocation();
    setPos(PlanCanvas::planPositionIn(plan, location));
}

bool VeskoPlanStationItem::isHovered() const
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    const ItemUnderMouse* hovered = plan ? plan->itemUnderMouse() : nullptr;
    // Without the -1 test, a badge with no station would match a hovered id of -1.
    return m_stationId != -1 && hovered && hovered->stationId() == m_stationId;
}

QSvgRenderer* VeskoPlanStationItem::pictureRenderer() const
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    TouchDeviceImages* images = plan ? plan->stationImages() : nullptr;
    return images ? images->rendererFor(m_hardwareType) : nullptr;
}

QRectF VeskoPlanStationItem::pictureRect(const QRectF& content) const
{
    QSvgRenderer* picture = pictureRenderer();
    if (!picture || !picture->isValid())
        return QRectF();
    QSizeF size = picture->viewBoxF().size();
    if (size.isEmpty())
        return QRectF();
    // A 200 x 100 view box in a 60 x 60 content becomes 60 x 30, centred with 15 free above and
    // below.
    size.scale(content.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), size);
    rect.moveCenter(content.center());
    return rect;
}

void VeskoPlanStationItem::paintContent(QPainter* painter, const QRectF& content)
{
    const QRectF rect = pictureRect(content);
    // A rectangle that isn't empty implies a valid renderer, hence no null test here.
    if (!rect.isEmpty())
        pictureRenderer()->render(painter, rect);
}

void VeskoPlanStationItem::select()
{
    const PlanCanvas* plan = PlanCanvas::of(scene());
    VeskoSelectionManager* selection = plan ? plan->selectionManager() : nullptr;
    // An already selected station is left alone, since ClearAndSelect would drop the others
    // selected with it.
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
