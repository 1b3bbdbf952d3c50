/*
 * Creates the items of scenes, files them under their ids and passes live states and repaints on
 * to them.
 */
#include "plan/scene_plan_item_store.h"

#include "model/programming/scene.h"

VeskoPlanSceneItem* ScenePlanItemStore::createItem(const Scene& scene, QGraphicsItem* parent)
{
    if (!scene.hasKnownType())
        return nullptr;
    auto* item = new VeskoPlanSceneItem(callback(), parent);
    // The item must be filled from the scene first, because its sceneId() is the key it is entered
    // under.
    item->update(scene);
    return enter(item->sceneId(), item);
}

void ScenePlanItemStore::setSceneState(std::uint32_t sceneId, std::uint8_t state)
{
    // Larger ids would not fit the int key used below.
    if (sceneId > 0x7FFFFFFFu)
        return;
    if (VeskoPlanSceneItem* found = item(int(sceneId)))
        found->setState(state);
}

void ScenePlanItemStore::repaintAll()
{
    for (const auto& entry : m_items)
        if (entry.second)
            entry.second->update();
}
