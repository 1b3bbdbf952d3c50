/*
 * Collects the ids of scene items and hands them to the selection, skipping the call when the set
 * is empty.
 */
#include "plan/scene_selection_interface.h"

#include "appengine/services/vesko_selection_manager.h"
#include "plan/vesko_plan_scene_item.h"

void SceneSelectionInterface::collect(const QGraphicsItem* item, const QRectF&, Pellin::Bitvector& ids) const
{
    // The type test is what makes the static_cast below valid.
    if (item->type() == VeskoPlanSceneItem::Type)
        addId(ids, static_cast<const VeskoPlanSceneItem*>(item)->storeKey());
}

void SceneSelectionInterface::apply(VeskoSelectionManager& selection, const Pellin::Bitvector& ids, int flags) const
{
    if (ids.any())
        selection.selectScenes(ids, flags);
}
