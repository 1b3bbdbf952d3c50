#pragma once

// The plan items of stations, by station id.

#include "plan/plan_item_context.h"
#include "plan/plan_item_store.h"
#include "plan/vesko_plan_station_item.h"

class Station;

class StationPlanItemStore : public PlanItemStore<Station, VeskoPlanStationItem>
{
public:
    explicit StationPlanItemStore(const PlanItemContext& context);

    VeskoPlanStationItem* createItem(const Station& station, QGraphicsItem* parent = nullptr);
    void repaintAll();

private:
    const PlanItemContext& m_context;
};
