#pragma once

// The properties of the selected stations and their connection state.

#include "property_models/vesko_property_model.h"

class VeskoAppEngine;

class StationPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit StationPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~StationPropertyModel() override;


    // Follow the open project's edits.
    void refreshConnectionState();
};
