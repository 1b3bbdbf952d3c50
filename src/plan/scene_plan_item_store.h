#pragma once

// The plan items of scenes, by scene id: only scenes of a known type get one.
// Relays the scenes' live states to their items.

#include "plan/plan_item_store.h"
#include "plan/vesko_plan_scene_item.h"

class Scene;

class ScenePlanItemStore : public PlanItemStore<Scene, VeskoPlanSceneItem>
{
public:
    // Null for a scene of an unknown type.
    VeskoPlanSceneItem* createItem(const Scene& scene, QGraphicsItem* parent = nullptr);
    // A state for a scene without an item is ignored.
    void setSceneState(std::uint32_t sceneId, std::uint8_t state);
    void repaintAll();
};
