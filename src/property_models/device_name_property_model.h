#pragma once

// The name of the selected remote device or station.

#include "property_models/vesko_property_model.h"

class VeskoServices;

class DeviceNamePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit DeviceNamePropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~DeviceNamePropertyModel() override;
};
