/*
 * Sets up the shared selection bridge for media clips; selecting and index lookup are left to the
 * base class.
 */
#include "models/media_clip_selection_model.h"

#include "appengine/services/vesko_selection_manager.h"

MediaClipSelectionModel::MediaClipSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model,
                                                 QObject* parent)
    : VeskoSelectionModelBridge(manager, model, VeskoSelectionManager::MediaClips, 256, ObjectIdRole, parent)
{
}
