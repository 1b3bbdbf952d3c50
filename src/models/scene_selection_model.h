#pragma once

// The selection model of scene lists: rows of array 48 selected through the
// application's scene operations.

#include "models/vesko_selection_model_bridge.h"

class SceneSelectionModel : public VeskoSelectionModelBridge
{
    Q_OBJECT

public:
    SceneSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent = nullptr);
};
