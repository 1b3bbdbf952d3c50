/*
 * Sets the shared selection bridge to the manager's Fixtures operations, with rows identified
 * through ObjectIdRole.
 */
#include "models/fixture_selection_model.h"

#include "appengine/services/vesko_selection_manager.h"

FixtureSelectionModel::FixtureSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent)
    : VeskoSelectionModelBridge(manager, model, VeskoSelectionManager::Fixtures, 2000, ObjectIdRole, parent)
{
}
