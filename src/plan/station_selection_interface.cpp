/*
 * Gathers station items' keys into an id set without consulting the band, then passes the set to
 * the selection manager; an empty set makes no call there.
 */
#include "plan/station_selection_interface.h"

#include "appengine/services/vesko_selection_manager.h"
#include "plan/vesko_plan_station_item.h"

void StationSelectionInterface::collect(const QGraphicsItem* item, const QRectF&, Pellin::Bitvector& ids) const
{
    if (item->type() == VeskoPlanStationItem::Type)
        addId(ids, static_cast<const VeskoPlanStationItem*>(item)->storeKey());
}

void StationSelectionInterface::apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const
{
    if (ids.any())
        selection.selectStations(ids, flags);
}
