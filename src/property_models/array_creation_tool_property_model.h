#pragma once

// The settings of the fixture-array tool (rows, columns, spacing) shown in its
// panel.

#include "property_models/vesko_property_model.h"

class VeskoAppEngine;

class ArrayCreationToolPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit ArrayCreationToolPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ArrayCreationToolPropertyModel() override;


    // Follow the open project's edits.
    void onLayoutChanged();
};
