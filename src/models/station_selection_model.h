#pragma once

// The selection model of station lists: rows of array 50 selected through
// the application's station operations, which select each station's remote
// device with it.

#include "models/vesko_selection_model_bridge.h"

class StationSelectionModel : public VeskoSelectionModelBridge
{
    Q_OBJECT

public:
    StationSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent = nullptr);
};
