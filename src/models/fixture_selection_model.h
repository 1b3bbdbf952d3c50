#pragma once

// The selection model of fixture lists: rows of array 2 selected through the
// application's fixture operations (a fixture with its elements and instances).

#include "models/vesko_selection_model_bridge.h"

class FixtureSelectionModel : public VeskoSelectionModelBridge
{
    Q_OBJECT

public:
    FixtureSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent = nullptr);
};
