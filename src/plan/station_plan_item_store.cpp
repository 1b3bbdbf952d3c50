/*
 * Fills each new item from its station before filing it, since the constructor gets no station and
 * the key comes from the item.
 */
#include "plan/station_plan_item_store.h"

#include "model/stations/station.h"

VeskoPlanStationItem* StationPlanItemStore::createItem(const Station& station, QGraphicsItem* parent)
{
    auto* item = new VeskoPlanStationItem(callback(), parent);
    item->update(station);
    return enter(item->storeKey(), item);
}

void StationPlanItemStore::repaintAll()
{
    for (const auto& entry : m_items)
        if (entry.second)
            entry.second->update();
}
