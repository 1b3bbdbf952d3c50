/*
 * Passes the base class its fixed arguments for stations; the selection behaviour itself is
 * inherited.
 */
#include "models/station_selection_model.h"

#include "appengine/services/vesko_selection_manager.h"

StationSelectionModel::StationSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent)
    : VeskoSelectionModelBridge(manager, model, VeskoSelectionManager::Stations, 100, ObjectIdRole, parent)
{
}
