#pragma once

// The selection model of media-clip lists: rows of array 7 selected through
// the application's media-clip operations.

#include "models/vesko_selection_model_bridge.h"

class MediaClipSelectionModel : public VeskoSelectionModelBridge
{
    Q_OBJECT

public:
    MediaClipSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent = nullptr);
};
