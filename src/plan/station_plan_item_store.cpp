#include "plan/station_plan_item_store.h"

#include "model/stations/station.h"

StationPlanItemStore::StationPlanItemStore(const PlanItemContext& context) : m_context(context) {}

VeskoPlanStationItem* StationPlanItemStore::createItem(const Station& station, QGraphicsItem* parent)
{
    auto* item = new VeskoPlanStationItem(callback(), m_context, parent);
    item->update(station);
    return enter(item->storeKey(), item);
}

void StationPlanItemStore::repaintAll()
{
    for (const auto& entry : m_items)
        if (entry.second)
            entry.second->update();
}
