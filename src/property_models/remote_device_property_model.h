#pragma once

// The properties of the selected remote devices.

#include "property_models/vesko_property_model.h"

class VeskoAppEngine;

class RemoteDevicePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit RemoteDevicePropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~RemoteDevicePropertyModel() override;
};
