/*
 * Only configures the base bridge, with the scene selection, 500 ids (as in
 * SceneFilterModel::SceneCapacity) and the id role.
 */
#include "models/scene_selection_model.h"

#include "appengine/services/vesko_selection_manager.h"

SceneSelectionModel::SceneSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent)
    : VeskoSelectionModelBridge(manager, model, VeskoSelectionManager::Scenes, 500, ObjectIdRole, parent)
{
}
