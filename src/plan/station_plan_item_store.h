#pragma once

// The plan items of stations, by station id.

#include "plan/plan_item_store.h"
#include "plan/vesko_plan_station_item.h"

class Station;

class StationPlanItemStore : public PlanItemStore<Station, VeskoPlanStationItem>
{
public:
    VeskoPlanStationItem* createItem(const Station& station, QGraphicsItem* parent = nullptr);
    void repaintAll();
};
